// The input handling of nodes whose "add..." and "remove..." events edit one
// of their MFNode fields: NurbsSet's geometry and a trimmed surface's contours.
#pragma once

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;
class PNode;

// Adds every node of the MFNode value to the target field in list order, or
// takes each one out; the field refuses duplicates and ignores absent nodes,
// and each change sends the field. Nothing for a value without a node list.
void editNodeList(PField* target, const qwk::GenValue& value, bool add);

// With the event name reduced to its field name: addName and removeName edit
// the target through editNodeList. Any other event is assigned to its field as usual.
void editNodeListOrAssign(PNode* owner, PField* target, const wchar_t* addName, const wchar_t* removeName,
                          const std::wstring& eventName, const qwk::GenValue& value, FieldEvent* event);

} // namespace vrml
