// One empty text that lives as long as the program, for callers that hand out
// or pass a reference to "no text" (an absent name, an unset field).
#pragma once

#include <string>

namespace qwk {

inline const std::wstring kEmptyText;

} // namespace qwk
