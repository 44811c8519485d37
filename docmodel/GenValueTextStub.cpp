// Stand-ins for the text forms of typed values until the value formatting
// and parsing join the library; delete this file when they do.
#include "docmodel/GenValue.h"

namespace qwk {

std::wstring GenValue::toString() const
{
    return std::wstring();
}

std::wstring GenValue::toWrappedString(const std::wstring& indent, int maxLineLength) const
{
    return std::wstring();
}

bool GenValue::fromString(const std::wstring& text)
{
    return false;
}

} // namespace qwk
