// Helpers of the file manager and document file tests: scratch folders,
// wide paths and a small XML scene to read.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "base/WideText.h"

#include <string>

namespace filetest {

inline std::wstring wide(const std::string& text)
{
    return qwk::toWide(text);
}

// A small X3D XML scene with one DEF'd Transform of that name.
inline std::string xmlScene(const std::string& defName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<X3D profile=\"Interchange\" version=\"3.2\">\n"
           "  <Scene>\n"
           "    <Transform DEF=\"" +
           defName +
           "\"/>\n"
           "  </Scene>\n"
           "</X3D>\n";
}

} // namespace filetest
