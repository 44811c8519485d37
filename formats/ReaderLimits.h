// Limits the scene readers put on what a file may give, beside the nesting
// and count limits each reader keeps: the longest string of a string field.
#pragma once

#include <cstddef>
#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

// The longest SFString, or item of an MFString or MFUrl, in bytes of UTF-8.
// Longer ones are reported and left out, so that one string cannot take the
// memory of a whole scene many times over as it is copied.
constexpr size_t kMaxStringBytes = size_t(1) << 24;

// True unless the value is a string or string list holding a longer string.
bool stringsWithinLimit(const qwk::GenValue& value);
// The same for one string already copied out.
inline bool stringWithinLimit(const std::wstring& text)
{
    return text.size() <= kMaxStringBytes;
}

} // namespace vrml
