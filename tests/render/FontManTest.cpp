/*
 * Checks how a font is picked from family names and a style, and how those names map to faces,
 * weights and slant. The search is driven with fonts made in memory while a font source that finds
 * nothing is in force, so the answer depends only on what the manager already holds. A last test
 * fills in glyph advances by hand to check the column width.
 */
#include "render/FontMan.h"

#include "ScopedFontSource.h"
#include "base/StringList.h"
#include "render/GlFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

// The properties the search compares. The other arguments of GlFont are the same for each font
// made here.
struct MadeFont {
    const wchar_t* face;
    int weight;
    bool italic;
};

} // namespace

// Fonts made in memory; index 0 is the default font. No face can be found,
// so the search cannot make a font and falls through to the nearest one.
TEST(FontSearch, ExactThenNearestThenDefault)
{
    // Must outlive the loop: were a real source in force, the search could make a new Arial
    // instead of falling back to a font from the table.
    const test::ScopedFontSource noFaces(test::ScopedFontSource::none());
    struct Case {
        const char* name;
        std::vector<MadeFont> fonts;
        std::vector<const wchar_t*> families;
        const wchar_t* style;
        int expected; // index into fonts, -1 for null
    };
    const MadeFont serif{L"Times New Roman", 400, false};
    // The fallback goes from exact match to same slant, then same face, then the default font. For
    // BOLD, which is 700 upright, "same italic" prefers Arial 400 upright over Arial 700 italic,
    // so slant counts for more than weight.
    const Case cases[] = {
        {"no family", {serif, {L"Arial", 400, false}}, {}, L"PLAIN", 0},
        {"mapped family", {serif, {L"Arial", 400, false}}, {L"SANS"}, L"PLAIN", 1},
        {"lower-case bold is plain",
         {serif, {L"Arial", 700, false}, {L"Arial", 400, false}},
         {L"SANS"},
         L"bold",
         2},
        {"BOLDITALIC", {serif, {L"Arial", 700, false}, {L"Arial", 700, true}}, {L"SANS"}, L"BOLDITALIC", 2},
        {"same weight and italic",
         {serif, {L"Arial", 400, false}, {L"Arial", 700, true}, {L"Arial", 700, false}},
         {L"Unknown Face", L"SANS"},
         L"BOLD",
         3},
        {"same italic",
         {serif, {L"Arial", 700, true}, {L"Arial", 400, false}},
         {L"Unknown Face", L"SANS"},
         L"BOLD",
         2},
        {"any of the face", {serif, {L"Arial", 400, true}}, {L"Unknown Face", L"SANS"}, L"BOLD", 1},
        {"default font", {serif, {L"Courier New", 700, false}}, {L"Unknown Face", L"SANS"}, L"BOLD", 0},
        {"family order wins",
         {serif, {L"Courier New", 400, false}, {L"Arial", 400, false}},
         {L"SANS", L"TYPEWRITER"},
         L"PLAIN",
         2},
        {"empty manager", {}, {L"SANS"}, L"PLAIN", -1},
        {"empty manager, no family", {}, {}, L"PLAIN", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontMan fonts;
        std::vector<GlFont*> made;
        // Fonts are added in table order, so an index in expected is valid for made, and the first
        // font becomes the default.
        for (const MadeFont& f : c.fonts)
            made.push_back(fonts.addFont(std::make_unique<GlFont>(f.face, 12, f.weight, f.italic, 0.01f)));
        qwk::StringList list;
        for (const wchar_t* f : c.families)
            list.add(f);
        GlFont* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
        EXPECT_EQ(fonts.findFont(list, c.style, L""), expected);
    }
}

TEST(FontSearch, StyleAndFamilyTable)
{
    EXPECT_EQ(FontMan::faceOfFamily(L"SERIF"), L"Times New Roman");
    EXPECT_EQ(FontMan::faceOfFamily(L"SANS"), L"Arial");
    EXPECT_EQ(FontMan::faceOfFamily(L"TYPEWRITER"), L"Courier New");
    // The generic names are matched with case. A name that is not one of them comes back unchanged
    // as the face to look for.
    EXPECT_EQ(FontMan::faceOfFamily(L"sans"), L"sans");
    EXPECT_EQ(FontMan::weightOfStyle(L"BOLD"), 700);
    EXPECT_EQ(FontMan::weightOfStyle(L"BOLDITALIC"), 700);
    EXPECT_EQ(FontMan::weightOfStyle(L"ITALIC"), 400);
    EXPECT_TRUE(FontMan::italicOfStyle(L"ITALIC"));
    EXPECT_TRUE(FontMan::italicOfStyle(L"BOLDITALIC"));
    EXPECT_FALSE(FontMan::italicOfStyle(L"BOLD"));
    // Style names are matched with case as well, so lower-case italic counts as plain.
    EXPECT_FALSE(FontMan::italicOfStyle(L"italic"));
}

TEST(FontData, ColumnWidthIsTheWidestCapital)
{
    GlFont font(L"Arial", 12, 400, false, 0.01f);
    EXPECT_EQ(font.firstChar, 0);
    EXPECT_EQ(font.glyphCount, 128);
    EXPECT_EQ(font.lineHeight, 1.0f);
    font.advanceX[int{'W'}] = 0.9f;
    font.advanceX[int{'I'}] = 0.3f;
    font.advanceX[int{'m'}] = 1.2f; // not a capital
    // Of the three advances set, 1.2 belongs to a small letter and is ignored, which leaves W with
    // 0.9.
    font.updateColumnWidth();
    EXPECT_EQ(font.columnWidth, 0.9f);
}
