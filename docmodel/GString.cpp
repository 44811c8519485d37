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
    std::wstring out;
    // One allocation for the longest text the units can hold.
    out.reserve(static_cast<size_t>(size() / 2));
    const unsigned char* p = data();
    for (int i = 0; i + 1 < size(); i += 2) {
        const auto unit = static_cast<uint16_t>(p[i] | (p[i + 1] << 8));
        if (unit == 0)
            break;
        out += static_cast<wchar_t>(unit);
    }
    return out;
}

} // namespace qwk
