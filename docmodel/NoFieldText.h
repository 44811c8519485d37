// The containerField text of a node that stands in no field of its parent
// (a child of a scene or a prototype body, or one whose field is not known).
#pragma once

#include <string>

namespace qwk {

inline const std::wstring kNoFieldText = L"##";

} // namespace qwk
