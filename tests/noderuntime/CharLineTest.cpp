/*
 * Checks how one line of text is turned into character codes, glyph offsets, a size and a
 * position. A line takes its codes from the string when constructed, layoutGlyphs then sets
 * offsets and extents from the font's advances, fitLength scales the extent, and justify places
 * the pen. The tests often overwrite width or height between these steps to get round numbers. No
 * real font is needed, because the metrics are filled in by hand.
 */
#include "noderuntime/CharLine.h"

#include "base/BoundingBox.h"
#include "render/GlFont.h"
#include "render/RnText.h"

#include <gtest/gtest.h>

#include <memory>

namespace vrml {
namespace {

// Fixed advances: A 0.6, B 0.7, every other code 0.5, columns 0.8 wide.
GlFont testFont()
{
    GlFont font(L"Test", 12, 400, false, 0.0f);
    for (float& a : font.advanceX)
        a = 0.5f;
    font.advanceX[size_t{'A'}] = 0.6f;
    font.advanceX[size_t{'B'}] = 0.7f;
    font.columnWidth = 0.8f;
    return font;
}

struct Offsets {
    std::vector<double> x;
    std::vector<double> y;
};

// The size is asserted first so that the loop cannot read past the line's offsets. The tolerance
// covers the font's float advances, which are compared with doubles.
void expectOffsets(const CharLine& line, const Offsets& expected)
{
    ASSERT_EQ(line.offsetsX.size(), expected.x.size());
    for (size_t i = 0; i < expected.x.size(); ++i) {
        EXPECT_NEAR(line.offsetsX[i], expected.x[i], 1e-6) << i;
        EXPECT_NEAR(line.offsetsY[i], expected.y[i], 1e-6) << i;
    }
}

// An offset is a move made before its glyph, and the glyph's advance then moves the pen on. Right
// to left, A moves back by 0.6 and its advance returns to 0, so B moves by -(0.6 + 0.7) = -1.3. In
// a column glyphs are centred: A starts at (0.8 - 0.6) / 2 = 0.1 and ends at 0.7, so B moves by
// -0.65 to reach 0.05.
TEST(CharLine, GlyphLayoutInEachDirection)
{
    GlFont font = testFont();
    struct Case {
        const char* name;
        bool horizontal;
        bool leftToRight;
        bool topToBottom;
        Offsets offsets;
        double width;
        double height;
    } cases[] = {
        {"left to right", true, true, true, {{0, 0}, {0, 0}}, 1.3, 1.0},
        {"right to left", true, false, true, {{-0.6, -1.3}, {0, 0}}, 1.3, 1.0},
        {"top to bottom", false, true, true, {{0.1, -0.65}, {-1.0, -1.0}}, 0.8, 2.0},
        {"bottom to top", false, true, false, {{0.1, -0.65}, {0.0, 1.0}}, 0.8, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharLine line(L"AB", font);
        line.layoutGlyphs(c.horizontal, c.leftToRight, c.topToBottom, font);
        expectOffsets(line, c.offsets);
        EXPECT_NEAR(line.width, c.width, 1e-6);
        EXPECT_NEAR(line.height, c.height, 1e-6);
        EXPECT_EQ(line.scaleX, 1.0);
    }
}

// A length or maxExtent of 0 or less sets no constraint. The length is applied first and the limit
// caps the result: length 4 with limit 3 turns an extent of 2 into 3, a scale of 1.5. A limit
// alone shrinks but never stretches.
TEST(CharLine, FittingToLengthAndMaxExtent)
{
    GlFont font = testFont();
    struct Case {
        const char* name;
        bool horizontal;
        double extent; // width or height before fitting
        double maxExtent;
        double length;
        double fitted;
    } cases[] = {
        {"stretched to its length", true, 2, 0, 4, 4},
        {"compressed to maxExtent", true, 2, 1, 0, 1},
        {"length limited by maxExtent", true, 2, 3, 4, 3},
        {"maxExtent above the width leaves it", true, 2, 5, 0, 2},
        {"negative values count as 0", true, 2, -1, -4, 2},
        {"vertical", false, 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharLine line(L"AB", font);
        // The extent from the layout is replaced by the case's own value right after, so the
        // expected scale is simply fitted / extent.
        line.layoutGlyphs(c.horizontal, true, true, font);
        (c.horizontal ? line.width : line.height) = c.extent;
        line.fitLength(c.maxExtent, c.length, c.horizontal);
        EXPECT_DOUBLE_EQ(c.horizontal ? line.width : line.height, c.fitted);
        EXPECT_DOUBLE_EQ(c.horizontal ? line.scaleX : line.scaleY, c.fitted / c.extent);
        EXPECT_EQ(c.horizontal ? line.scaleY : line.scaleX, 1.0);
    }
}

// Three lines of height 1 step down by 1 each: "first" starts at 0, "begin" one unit lower at -1,
// and "end" at 2 so that the last line lands on 0. With spacing 2 the two lines lie 2 apart, at 1
// and -1.
TEST(CharLine, JustificationAcrossLines)
{
    GlFont font = testFont();
    struct Case {
        const char* name;
        int minor;
        double spacing;
        int count;
        std::vector<double> pens;
    } cases[] = {
        {"first", 0, 1, 3, {0, -1, -2}},
        {"end", 3, 1, 3, {2, 1, 0}},
        {"begin", 1, 1, 3, {-1, -2, -3}},
        {"unknown minor acts as begin", 7, 1, 3, {-1, -2, -3}},
        {"spacing scales only the step", 0, 2, 2, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.count; ++i) {
            CharLine line(L"A", font);
            line.layoutGlyphs(true, true, true, font);
            // The extent passed is one unit per line and leaves the spacing out.
            line.justify(1, c.minor, true, true, true, 0, 0, 0, c.count * 1.0, i, c.count, c.spacing);
            EXPECT_DOUBLE_EQ(line.penY, c.pens[size_t(i)]) << i;
            EXPECT_DOUBLE_EQ(line.edgeY, c.pens[size_t(i)]) << i;
        }
    }
}

TEST(CharLine, RightToLeftEndAndTheBox)
{
    GlFont font = testFont();
    CharLine line(L"AB", font);
    line.layoutGlyphs(true, false, true, font);
    line.width = 3;
    line.justify(3, 0, true, false, true, 0, 0, 3, 1, 0, 1, 1);
    // Right-to-left text starts at its right end, so the pen is at 3 while the left edge lies one
    // width further back, at 0.
    EXPECT_DOUBLE_EQ(line.penX, 3);
    EXPECT_DOUBLE_EQ(line.edgeX, 0);

    CharLine boxed(L"AB", font);
    boxed.width = 2;
    boxed.height = 1;
    qwk::DBoundingBox box;
    boxed.getBounds(box);
    // The box starts at the pen, here 0, and reaches half a unit below the baseline for a line of
    // height 1.
    EXPECT_EQ(box.min, qwk::Point3D(0, -0.5, 0));
    EXPECT_EQ(box.max, qwk::Point3D(2, 1, 0));

    // The caller owns the render line that is returned, hence the unique_ptr.
    std::unique_ptr<RnCharLine> render(line.createRnCharLine());
    EXPECT_FALSE(render->wholeLine);
    EXPECT_EQ(render->x, 3);
    EXPECT_EQ(render->chars, line.chars);
}

TEST(CharLine, CharactersOutsideTheGlyphsBecomeSpaces)
{
    GlFont font = testFont();
    // The byte strings are split into two literals where an A follows, because a hex escape would
    // otherwise take the A as another digit. The last case, 0x10041, cut to 16 bits would become
    // 0x41, the code of A, and must give a space instead.
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<uint16_t> chars;
    } cases[] = {
        {"ascii stays", L"A\x01\x7f", {'A', 1, 127}},
        {"NUL", std::wstring(L"A\0B", 3), {'A', ' ', 'B'}},
        {"two UTF-8 bytes are one character", L"x\xC3\xA9y", {'x', ' ', 'y'}},
        {"a stray byte is its own character",
         L"\xE9"
         L"A",
         {' ', 'A'}},
        {"a truncated sequence keeps the next character",
         L"\xE2\x82"
         L"A",
         {' ', ' ', 'A'}},
        {"no narrowing into another code", std::wstring(1, wchar_t(0x10041)), {' '}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharLine line(c.text, font);
        EXPECT_EQ(line.chars, c.chars);
        // The constructor already sizes the offsets by resulting characters, not by input length:
        // the two-byte case has four input units but three characters.
        EXPECT_EQ(line.offsetsX.size(), c.chars.size());
    }
}

} // namespace
} // namespace vrml
