#include "docmodel/GString.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace qwk {

namespace {

// The unit at index i, stored low byte first: on a little-endian machine
// that is one 16-bit load.
inline unsigned unitAt(const unsigned char* p, size_t i)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t unit;
        std::memcpy(&unit, p + 2 * i, sizeof unit);
        return unit;
    } else {
        return p[2 * i] | (p[2 * i + 1] << 8);
    }
}

} // namespace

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
    const size_t units = static_cast<size_t>(size() / 2);
    size_t length = 0;
    while (length < units && unitAt(p, length) != 0)
        ++length;
    std::wstring out(length, L'\0');
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<wchar_t>(unitAt(p, i));
    return out;
}

bool GString::holds(const std::wstring& s) const
{
    // get() stops at the first 0 unit or at the end of the units.
    const unsigned char* p = data();
    const size_t units = static_cast<size_t>(size() / 2);
    const size_t length = s.size();
    if (units < length || (units > length && unitAt(p, length) != 0))
        return false;
    for (size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<wchar_t>(unitAt(p, i));
        if (unit == 0 || unit != s[i])
            return false;
    }
    return true;
}

} // namespace qwk
