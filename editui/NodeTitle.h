// The title of a node as the node dialogs show it for the node a field holds.
#pragma once

#include <string>

namespace vrml {
class ZNode;
}

// "" for an empty handle; the type name, with " (DEF=name)" when the node has a DEF name.
std::wstring nodeTitle(const vrml::ZNode& node);
