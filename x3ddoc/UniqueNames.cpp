/*
 * Counts up until the callback reports a candidate free: "Box" from 3, with "Box_3" taken, gives
 * "Box_4".
 */
#include "x3ddoc/UniqueNames.h"

namespace vrml {

std::wstring numberedFreeName(const std::wstring& name, const std::function<bool(const std::wstring&)>& taken,
                              int& number)
{
    for (;; ++number) {
        std::wstring candidate = name + L"_" + std::to_wstring(number);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace vrml
