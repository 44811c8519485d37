// The base name of an event as a view into its text, for the lookups that run
// on every field access and must not allocate (stripEventAffixes copies it).
#pragma once

#include <string_view>

namespace qwk {

// Without a leading "set_", then without a "_changed" whose first occurrence
// ends the text.
std::wstring_view eventFieldName(std::wstring_view name);

} // namespace qwk
