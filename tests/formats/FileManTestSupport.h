// Helpers of the file manager and document file tests: scene files in a
// scratch folder, and a probe for the classic writer, which is still on its
// way (its tests skip until it is there).
#pragma once

#include "tests/base/ScratchFolder.h"

#include "base/WideText.h"
#include "formats/VrmlWriter.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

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

inline bool classicWriterReady()
{
    vrml::G3dDoc doc(L"", nullptr, false);
    std::string out;
    return vrml::VrmlWriter(out).write(&doc, 20);
}

} // namespace filetest

#define SKIP_UNTIL_CLASSIC_WRITER()                                                                          \
    if (!filetest::classicWriterReady())                                                                     \
    GTEST_SKIP() << "needs the classic writer"
