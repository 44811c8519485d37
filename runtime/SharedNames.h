// Names that many runtime objects carry (field names, node type names) are
// stored once for the program's life and shared by address.
#pragma once

#include <string>

namespace vrml {

// The one stored copy of the name; the same address for equal names.
const std::wstring& internName(const std::wstring& name);

} // namespace vrml
