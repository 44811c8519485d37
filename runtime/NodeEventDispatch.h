// The per-type table of input handlers: an input event addressed to a node
// goes to its runtime data's handler when the node's type has one.
#pragma once

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PNode;

// False when the type has no handler (the caller assigns the value itself).
// A prototype instance hands the event to the data of its body's first node.
bool dispatchToRuntimeData(PNode* node, const std::wstring& name, const qwk::GenValue& value,
                           FieldEvent* event);
// Whether an input event of that name reaches the node at all: the node has
// the field with input access, and its type does not drop its inputs.
bool takesInputEvent(const PNode* node, const std::wstring& name);
// GeoTouchSensor inputs go to no handler, not even the default one.
bool dropsInputEvents(const PNode* node);
// A hint for loops over many routes: asks memory for one level of what an
// input to the node reads (0 its runtime data, then the data's own levels
// for the types that have them). Nothing is changed.
void prefetchInputTarget(const PNode* node, int level);

} // namespace vrml
