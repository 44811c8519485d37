// What the node tree shows of a node, without widgets: its label, its picture
// index and the children listed under it, each with the field that holds it.
#pragma once

#include <string>
#include <vector>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk
namespace vrml {
class G3dField;
}

// "Transform: Name=T", " (children) Shape", " (children) USE T", one
// " (field IS protoField)" per IS connection of a node inside a scope;
// "NULL Node" without a node. parentField is null for a top-level item.
std::wstring nodeTreeLabel(qwk::GenElem* node, qwk::GenSubBase* parentField);
// The node type's id; 128 for a prototype instance (also when its declaration
// is missing), 129 for an external-prototype instance, 130 for a USE, 0 for
// an unregistered type name.
int nodeTreeImage(qwk::GenElem* node);
// The nodes held by the node's fields in field order (a Script's declared
// fields after its own, an instance's field values), each with its field.
// Both lists are emptied first.
void nodeTreeChildren(qwk::GenElem* node, std::vector<qwk::GenSubBase*>& fields,
                      std::vector<qwk::GenElem*>& children);
// Whether nodeTreeChildren would list any node: the walk ends at the first.
bool nodeTreeHasChildren(qwk::GenElem* node);
// The generic part behind a field reference, as the tree records it: the
// attribute or the field element; null for a null reference.
qwk::GenSubBase* fieldPartOf(const vrml::G3dField& field);
