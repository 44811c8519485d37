// Font metrics measured with FreeType from the faces fontconfig finds; no
// display and no OpenGL context take part.
#include "ScopedFontSource.h"
#include "base/StringList.h"
#include "render/FontFace.h"
#include "render/FontMan.h"
#include "render/FontSource.h"
#include "render/GlFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace vrml {
namespace {

qwk::StringList families(std::initializer_list<const wchar_t*> names)
{
    qwk::StringList list;
    for (const wchar_t* n : names)
        list.add(n);
    return list;
}

// Each generic name is mapped to a face first, and that face is looked up at weight 400, upright.
// The file found must also open, since a path alone does not prove that the face can be read.
TEST(FontMetrics, GenericFamiliesResolveToInstalledFaces)
{
    for (const wchar_t* family : {L"SERIF", L"SANS", L"TYPEWRITER"}) {
        // Copying wide characters one by one into a narrow string is enough here because the names
        // are plain ASCII.
        SCOPED_TRACE(std::string(family, family + std::wcslen(family)));
        const std::optional<FontFile> file = fontconfigFontFile(FontMan::faceOfFamily(family), 400, false);
        ASSERT_TRUE(file.has_value());
        const std::unique_ptr<FontFace> face = FontFace::open(*file);
        ASSERT_NE(face, nullptr) << file->path;
        EXPECT_FALSE(face->familyName().empty());
    }
}

TEST(FontMetrics, AdvancesComeFromTheFace)
{
    FontMan fonts;
    ASSERT_TRUE(fonts.init(true, nullptr));
    GlFont* serif = fonts.defaultFont();
    ASSERT_NE(serif, nullptr);
    // The font carries the name that was asked for, even where fontconfig supplies a different
    // installed face.
    EXPECT_EQ(serif->faceName, L"Times New Roman");
    EXPECT_EQ(serif->weight, 400);
    EXPECT_FALSE(serif->italic);
    GlFont* mono = fonts.findFont(families({L"TYPEWRITER"}), L"PLAIN", L"");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->faceName, L"Courier New");

    EXPECT_GT(serif->advanceX[int{'W'}], serif->advanceX[int{'i'}]);
    // Codes 33 to 126 are the printable ASCII characters without the space. In a fixed-pitch face
    // each of them is as wide as M.
    for (int c = 33; c < 127; ++c)
        EXPECT_FLOAT_EQ(mono->advanceX[c], mono->advanceX[int{'M'}]) << char(c);
    for (const GlFont* font : {serif, mono}) {
        EXPECT_EQ(font->firstChar, 0);
        EXPECT_EQ(font->glyphCount, 128);
        EXPECT_EQ(font->lineHeight, 1.0f);
        for (int c = 32; c < 127; ++c) {
            EXPECT_GT(font->advanceX[c], 0.0f) << char(c);
            EXPECT_LT(font->advanceX[c], 10.0f) << char(c);
            EXPECT_EQ(font->advanceY[c], 0.0f) << char(c);
        }
        // Codes past the glyph range have no advance.
        EXPECT_EQ(font->advanceX[200], 0.0f);
        // The end of the range is exclusive, so 'Z' + 1 is needed to take Z into the maximum.
        EXPECT_EQ(font->columnWidth, *std::max_element(font->advanceX + 'A', font->advanceX + 'Z' + 1));
    }
}

// A font that the search had to make is kept in the manager. Asking again must give the same
// pointer and leave the number of fonts unchanged.
TEST(FontMetrics, SearchMakesEachFontOnce)
{
    FontMan fonts;
    ASSERT_TRUE(fonts.init(true, nullptr));
    GlFont* sans = fonts.findFont(families({L"SANS"}), L"PLAIN", L"");
    ASSERT_NE(sans, nullptr);
    const size_t made = fonts.fonts().size();
    EXPECT_EQ(fonts.findFont(families({L"SANS"}), L"PLAIN", L""), sans);
    // Lower-case "bold" is plain, so it finds the same font.
    EXPECT_EQ(fonts.findFont(families({L"SANS"}), L"bold", L""), sans);
    EXPECT_EQ(fonts.fonts().size(), made);

    // An unknown family comes first: fontconfig substitutes a face for it,
    // and the font keeps the name it was asked for.
    GlFont* unknown = fonts.findFont(families({L"No Such Face Qx", L"SANS"}), L"BOLD", L"");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->faceName, L"No Such Face Qx");
    EXPECT_EQ(unknown->weight, 700);
    EXPECT_FALSE(unknown->italic);
    EXPECT_GT(unknown->advanceX[int{'A'}], 0.0f);
}

// A renderer asks for its default font deferred: no face is looked up until
// a font is wanted, and then the default font is still made first.
TEST(FontMetrics, DeferredDefaultFontIsMadeOnFirstNeedAndStaysFirst)
{
    std::vector<std::wstring> looked;
    // Notes the face of each lookup and passes the request on to fontconfig, so real fonts are
    // still made. It captures looked by reference, which is why the list is declared before it.
    const test::ScopedFontSource counting([&](const std::wstring& face, int weight, bool italic) {
        looked.push_back(face);
        return fontconfigFontFile(face, weight, italic);
    });
    FontMan fonts;
    fonts.initDeferred(true, nullptr);
    EXPECT_TRUE(looked.empty());
    GlFont* sans = fonts.findFont(families({L"SANS"}), L"BOLD", L"");
    ASSERT_NE(sans, nullptr);
    // One search causes two lookups: first the postponed default font, then the bold sans that was
    // asked for.
    ASSERT_EQ(looked.size(), 2u);
    EXPECT_EQ(looked[0], L"Times New Roman");
    GlFont* serif = fonts.defaultFont();
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->faceName, L"Times New Roman");
    EXPECT_EQ(fonts.fonts().size(), 2u);
    EXPECT_EQ(fonts.fonts()[1].get(), sans);
    EXPECT_EQ(looked.size(), 2u) << "the default font is made once";

    FontMan plain;
    plain.initDeferred(false, nullptr);
    EXPECT_EQ(plain.defaultFont(), nullptr);
    // A manager set up without a default font has nothing to make up for, so asking for it looks
    // up no face.
    EXPECT_EQ(looked.size(), 2u);
}

// Covers two ways to fail: no file is found, or the file found cannot be opened. In both,
// createFont returns null and the manager stays empty, with no half-made font in its list.
TEST(FontMetrics, NoFaceMakesNoFont)
{
    {
        const test::ScopedFontSource noFaces(test::ScopedFontSource::none());
        FontMan fonts;
        EXPECT_FALSE(fonts.init(true, nullptr));
        EXPECT_EQ(fonts.createFont(L"Arial", 400, false, nullptr), nullptr);
        EXPECT_TRUE(fonts.fonts().empty());
        EXPECT_TRUE(fonts.init(false, nullptr)); // nothing asked for
    }
    {
        const test::ScopedFontSource unreadable(
            [](const std::wstring&, int, bool) -> std::optional<FontFile> {
                // The lookup itself succeeds here, so the failure comes only when the face is
                // opened.
                return FontFile{"/nonexistent/face.ttf", 0};
            });
        FontMan fonts;
        EXPECT_EQ(fonts.createFont(L"Arial", 400, false, nullptr), nullptr);
        EXPECT_TRUE(fonts.fonts().empty());
    }
}

} // namespace
} // namespace vrml
