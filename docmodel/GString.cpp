#include "docmodel/GString.h"

#include <cstdint>

namespace qwk {

GString::GString() : CharArray(2)
{
    data()[0] = 0;
    data()[1] = 0;
}

std::wstring GString::get() const
{
    // The text ends at the first 0 unit: find it, then make the string at
    // its final size in one go (no growth check per character).
    const unsigned char* p = data();
    const int units = size() / 2;
    int length = 0;
    while (length < units && (p[2 * length] | p[2 * length + 1]) != 0)
        ++length;
    std::wstring out(static_cast<size_t>(length), L'\0');
    for (int i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = static_cast<wchar_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return out;
}

bool GString::holds(const std::wstring& s) const
{
    // get() stops at the first 0 unit or at the end of the units.
    const unsigned char* p = data();
    const size_t units = static_cast<size_t>(size() / 2);
    const size_t length = s.size();
    if (units < length || (units > length && (p[2 * length] | p[2 * length + 1]) != 0))
        return false;
    for (size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<wchar_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (unit == 0 || unit != s[i])
            return false;
    }
    return true;
}

} // namespace qwk
