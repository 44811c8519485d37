// Brings node-valued runtime fields back in step with their document fields
// after an edit moved, inserted or removed node elements: the field then
// holds what a fresh build of the document would store there, in that order.
#pragma once

namespace qwk {
class GenElem;
}

namespace vrml {

class G3dField;
class PField;
class PNode;

// The runtime node a document node element is bridged to; null without a bridge.
PNode* bridgedNode(const qwk::GenElem* element);

// Sets the runtime field to the nodes of its document field's bridged
// elements, in document order, each once; leaving is an element on its way
// out, which no longer counts. For a scope's root field the document field
// is the scope element's. With onlyAdding, a field that would lose a node it
// holds is left as it is. True when the field's value changed; nothing is sent.
bool followNodeField(PField* field, const G3dField& docField, const qwk::GenElem* leaving,
                     bool onlyAdding = false);

// Every node-valued field of a bridged node element, or the root field of a
// bridged scope element, follows its document field; each field that
// changed is sent; onlyAdding as for followNodeField.
void followNodeFields(qwk::GenElem* holder, bool onlyAdding = false);

// True when no node child of the same field follows the child in its
// parent: a node built for it and appended to its field is in its place.
bool isLastNodeOfField(const qwk::GenElem* child);

} // namespace vrml
