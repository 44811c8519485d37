/*
 * Checks the functions that tie a scene format code to its file extensions, encoding, header line,
 * save choice and XML doctype. The first three tests run over tables with one row per extension or
 * code and compare each function's answer with a column of the row. Rows with codes that have no
 * format are there on purpose, to fix the answers for them: false, an empty extension or a null
 * format. The tests share no state and can run in any order.
 */
#include "x3ddoc/SceneFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reading is lenient about letter case and knows the binary and "xml"
// extensions; saving goes by the exact extension and falls back to XML 3.2.
TEST(SceneFormats, ReadAndSavedCodesOfAnExtensionSideBySide)
{
    // Holds both answers for one extension, because they can differ: WRL is read as 20 like wrl,
    // but saved as 302, since only the exact lower-case form counts there.
    struct Case {
        const wchar_t* extension;
        int read;
        int saved;
    };
    const Case cases[] = {
        {L"wrl", 20, 20},   {L"WRL", 20, 302},   {L"x3dv", 32, 32}, {L"X3Dv", 32, 302}, {L"x3d", 302, 302},
        {L"xml", 302, 302}, {L"ov3d", 100, 302}, {L"gz", 0, 302},   {L"", 0, 302},
    };
    for (const Case& c : cases) {
        const std::wstring extension = c.extension;
        // The failure message narrows the extension character by character, which is enough for
        // the plain ASCII names in the table.
        EXPECT_EQ(vrml::readFormatOfExtension(extension), c.read)
            << std::string(extension.begin(), extension.end());
        EXPECT_EQ(vrml::savedFormatOfExtension(extension), c.saved)
            << std::string(extension.begin(), extension.end());
    }
}

TEST(SceneFormats, EachCodeHasOneEncodingAndOnlyTheDispatchedAreSaved)
{
    struct Case {
        int code;
        bool saved;
        bool classic;
        bool xml;
        bool binary;
        const char* header;
    };
    // Code 31 shows that a header alone doesn't make a format one that is saved: it has a classic
    // header, yet each of its flags is false. Codes 0 and 21 have no header and no flag set.
    const Case cases[] = {
        {20, true, true, false, false, "#VRML V2.0 utf8"},  {30, true, true, false, false, "#X3D V3.0 utf8"},
        {31, false, false, false, false, "#X3D V3.1 utf8"}, {32, true, true, false, false, "#X3D V3.2 utf8"},
        {100, true, false, false, true, nullptr},           {300, true, false, true, false, nullptr},
        {301, true, false, true, false, nullptr},           {302, true, false, true, false, nullptr},
        {0, false, false, false, false, nullptr},           {21, false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vrml::isSavedCode(c.code), c.saved) << c.code;
        EXPECT_EQ(vrml::isClassicSceneCode(c.code), c.classic) << c.code;
        EXPECT_EQ(vrml::isXmlSceneCode(c.code), c.xml) << c.code;
        EXPECT_EQ(vrml::isBinarySceneCode(c.code), c.binary) << c.code;
        const vrml::SceneFormat* format = vrml::sceneFormat(c.code);
        // The format is null for an unknown code, so it is tested before use. EXPECT_STREQ takes
        // two null pointers as equal, so a null header fits both an unknown code and a format
        // without a classic header.
        EXPECT_STREQ(format ? format->classicHeader : nullptr, c.header) << c.code;
    }
}

// Save writes the extension of the code's save dialog; the choice of a save
// format offers five codes, in the order of the table.
TEST(SceneFormats, SavedExtensionAndSaveChoiceOfEachCode)
{
    struct Case {
        int code;
        const wchar_t* extension;
        const char* choice;
    };
    // Being saved and being offered are separate: 301 has an extension but no choice name, and 100
    // has neither.
    const Case cases[] = {
        {20, L"wrl", "VRML 2.0"},  {30, L"x3dv", "X3DV 3.0"}, {31, L"", nullptr},
        {32, L"x3dv", "X3DV 3.2"}, {100, L"", nullptr},       {300, L"x3d", "X3D 3.0"},
        {301, L"x3d", nullptr},    {302, L"x3d", "X3D 3.2"},  {0, L"", nullptr},
        {303, L"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vrml::savedExtensionOfFormat(c.code), c.extension) << c.code;
        // The choice column serves two checks: a code is offered exactly when it has a name to
        // show.
        EXPECT_EQ(vrml::isSaveChoiceFormat(c.code), c.choice != nullptr) << c.code;
        const vrml::SceneFormat* format = vrml::sceneFormat(c.code);
        EXPECT_STREQ(format ? format->saveChoiceName : nullptr, c.choice) << c.code;
    }
    std::vector<int> offered;
    for (const vrml::SceneFormat* format : vrml::saveChoiceFormats())
        offered.push_back(format->code);
    EXPECT_EQ(offered, (std::vector<int>{20, 30, 32, 300, 302}));
    // The default must be one of the offered codes, or the choice would start on a format that
    // isn't in the list.
    EXPECT_TRUE(vrml::isSaveChoiceFormat(vrml::kDefaultSaveChoice));
}

TEST(SceneFormats, XmlDoctypeOfEachVersionAndOfOtherCodes)
{
    // Filled by each call with the DTD file name, while the public id is the return value; the
    // second call overwrites what the first one left.
    std::wstring dtd;
    EXPECT_EQ(vrml::xmlDoctypeOfFormat(301, dtd), L"ISO//Web3D//DTD X3D 3.1//EN");
    EXPECT_EQ(dtd, L"x3d-3.1.dtd");
    // A code of no XML version keeps the 3.2 id with the 3.0 DTD, as saved files always had.
    EXPECT_EQ(vrml::xmlDoctypeOfFormat(32, dtd), L"ISO//Web3D//DTD X3D 3.2//EN");
    EXPECT_EQ(dtd, L"x3d-3.0.dtd");
}

} // namespace
