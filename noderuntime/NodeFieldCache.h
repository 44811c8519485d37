// Field look-ups every runtime-data constructor makes once: a node's field, or
// the current value inside it, by X3D name; null when the node lacks the field.
#pragma once

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class PNode;

PField* cacheField(PNode* owner, const wchar_t* name);
const qwk::GenValue* cacheValue(PNode* owner, const wchar_t* name);
// The node held by an SFNode field; null for a null or empty field.
PNode* sfNodeOf(const PField* field);

} // namespace vrml
