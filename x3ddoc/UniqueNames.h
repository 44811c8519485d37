// The rule by which a name already taken is made unique, shared by the
// readers (a DEF name given twice) and the scene import (names both scenes use).
#pragma once

#include <functional>
#include <string>

namespace vrml {

// The name, "_" and the lowest number from `number` on that is not taken;
// `number` comes back as the number used.
std::wstring numberedFreeName(const std::wstring& name, const std::function<bool(const std::wstring&)>& taken,
                              int& number);

} // namespace vrml
