// A string list written as a braced list of wide strings, for tests.
#pragma once

#include "base/StringList.h"

#include <initializer_list>

namespace testsupport {

inline qwk::StringList listOf(std::initializer_list<const wchar_t*> items)
{
    qwk::StringList list;
    for (const wchar_t* item : items)
        list.add(item);
    return list;
}

} // namespace testsupport
