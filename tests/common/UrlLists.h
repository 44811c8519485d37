// A list of URLs written as a braced list of wide strings, for the tests of
// the picture cache and its handles.
#pragma once

#include "base/StringList.h"

#include <initializer_list>

namespace testsupport {

inline qwk::StringList urlList(std::initializer_list<const wchar_t*> items)
{
    qwk::StringList list;
    for (const wchar_t* url : items)
        list.add(url);
    return list;
}

} // namespace testsupport
