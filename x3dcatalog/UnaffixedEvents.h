// The events that X3D names without the "set_" and "_changed" affixes, per
// node type. The route-name conversion keeps such a name as it stands.
#pragma once

#include <string>

namespace vrml {

// Exact, case-sensitive match of the node type and the event name.
bool isUnaffixedEvent(const std::wstring& nodeTypeName, const std::wstring& eventName);

} // namespace vrml
