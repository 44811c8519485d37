/*
 * Checks the colour name table and the reading and writing of colours as text. Names have indices
 * from 1 up; 0 means that no name was found. Test cases fill a colour with other values before
 * reading, which shows whether a failed read resets it or leaves it alone: a named colour goes to
 * index 0 and black, a byte colour with too few tokens keeps what it had.
 */
#include "base/ValueRecords.h"
#include "docmodel/ColorNames.h"

#include <gtest/gtest.h>
#include <set>

using namespace qwk;

namespace {

struct Rgb {
    int r, g, b;
};

void expectColor(const Color3I& c, Rgb want, const std::wstring& context)
{
    EXPECT_EQ(c.r, want.r) << context;
    EXPECT_EQ(c.g, want.g) << context;
    EXPECT_EQ(c.b, want.b) << context;
    EXPECT_EQ(c.reserved, 0u) << context;
    EXPECT_EQ(c.padding, 0) << context;
}

} // namespace

TEST(ColorNames, TableHoldsDistinctLowerCaseNamesThatFindThemselves)
{
    std::set<std::wstring> seen;
    for (int i = 1; i <= kColorNameCount; ++i) {
        const std::wstring name = colorNameByIndex(i);
        ASSERT_FALSE(name.empty()) << i;
        for (wchar_t c : name)
            EXPECT_TRUE(c >= L'a' && c <= L'z') << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        Color3I found(1, 2, 3);
        // aqua (3) and cyan (21) share one colour, so each name must lead back to its own index,
        // not to the first entry of that colour.
        EXPECT_EQ(lookupColorName(name, found), i) << name;
        const Color3I byIndex = colorByIndex(i);
        EXPECT_TRUE(found == byIndex) << name;
    }
    // Neighbouring names stand in alphabetical order, gray and grey spellings next to each other.
    EXPECT_EQ(colorNameByIndex(54), L"gray");
    // As text "grey" sorts after "green", so the table is not strictly sorted here and a plain
    // binary search over it could miss names.
    EXPECT_EQ(colorNameByIndex(55), L"grey");
    EXPECT_EQ(colorNameByIndex(56), L"green");
    EXPECT_EQ(colorNameByIndex(148), L"none");
}

TEST(ColorNames, LookupByNameAndIndex)
{
    struct Case {
        const wchar_t* name;
        int index;
        Rgb rgb;
    };
    const Case cases[] = {
        {L"aliceblue", 1, {240, 248, 255}},    {L"yellowgreen", 147, {154, 205, 50}},
        {L"mediumturquoise", 95, {72, 209, 204}}, {L"midnightblue", 97, {25, 25, 112}},
        {L"red", 120, {255, 0, 0}},            {L"aqua", 3, {0, 255, 255}},
        {L"cyan", 21, {0, 255, 255}},          {L"fuchsia", 49, {255, 0, 255}},
        {L"magenta", 86, {255, 0, 255}},       {L"darkslategrey", 38, {47, 79, 79}},
        {L"none", 148, {0, 0, 0}},             {L"Red", 0, {0, 0, 0}},
        {L"RED", 0, {0, 0, 0}},                {L" red", 0, {0, 0, 0}},
        {L"red ", 0, {0, 0, 0}},               {L"", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A miss still writes black over 9 9 9, the same colour that "none" has; only the index, 0
        // or 148, tells them apart.
        Color3I color(9, 9, 9);
        EXPECT_EQ(lookupColorName(c.name, color), c.index) << c.name;
        expectColor(color, c.rgb, c.name);
    }
    EXPECT_EQ(colorNameByIndex(0), L"");
    EXPECT_EQ(colorNameByIndex(149), L"");
    EXPECT_EQ(colorNameByIndex(-1), L"");
    expectColor(colorByIndex(0), {0, 0, 0}, L"0");
    expectColor(colorByIndex(149), {0, 0, 0}, L"149");
    expectColor(colorByIndex(144), {255, 255, 255}, L"white");
}

TEST(ColorNames, SplitColorTokensAppends)
{
    std::vector<std::wstring> tokens{L"kept"};
    // Commas, spaces, tabs and line ends all separate, and a run of them yields no empty token;
    // "3x" passes because tokens are not checked as numbers.
    splitColorTokens(L",\t 1,,2 \r\n3x ,", tokens);
    const std::vector<std::wstring> want{L"kept", L"1", L"2", L"3x"};
    EXPECT_EQ(tokens, want);
}

TEST(ColorText, NamedColourReadsNameOrRgbForm)
{
    struct Case {
        const wchar_t* text;
        int index;
        Rgb rgb;
        const wchar_t* written;
    };
    // Values keep their low byte: 256 gives 0, -1 gives 255 and 300 gives 300 - 256 = 44. "50%"
    // reads as 50. The form needs lower-case "rgb(" at the start, ")" as the last character and
    // three values, or the result is black.
    const Case cases[] = {
        {L"aliceblue", 1, {240, 248, 255}, L"aliceblue"},
        {L"red", 120, {255, 0, 0}, L"red"},
        {L"none", 148, {0, 0, 0}, L"none"},
        {L"Red", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"rgb(10,20,30)", 0, {10, 20, 30}, L"rgb(10,20,30)"},
        {L"rgb(10 20 30)", 0, {10, 20, 30}, L"rgb(10,20,30)"},
        {L"rgb(10,,20,,30)", 0, {10, 20, 30}, L"rgb(10,20,30)"},
        {L"rgb( 255 , 0 , 0 )", 0, {255, 0, 0}, L"rgb(255,0,0)"},
        {L"rgb(1, 2, 3)", 0, {1, 2, 3}, L"rgb(1,2,3)"},
        {L"rgb(50%,0,0)", 0, {50, 0, 0}, L"rgb(50,0,0)"},
        {L"rgb(256,-1,300)", 0, {0, 255, 44}, L"rgb(0,255,44)"},
        {L"rgb(10,20)", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"RGB(10,20,30)", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"rgb(10,20,30) ", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"rgb (10,20,30)", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"rgb()", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"rgb(1)", 0, {0, 0, 0}, L"rgb(0,0,0)"},
        {L"", 0, {0, 0, 0}, L"rgb(0,0,0)"},
    };
    for (const Case& c : cases) {
        NColor3I color(5, Color3I(7, 7, 7));
        color.fromText(c.text);
        EXPECT_EQ(color.index, c.index) << c.text;
        expectColor(color.color, c.rgb, c.text);
        EXPECT_EQ(color.toText(), c.written) << c.text;
    }
    EXPECT_EQ(NColor3I().toText(), L"none");
    // An index past the table still counts as a named one and gives the empty name, while a
    // negative index writes the stored colour.
    EXPECT_EQ(NColor3I(149, Color3I(1, 2, 3)).toText(), L"");
    EXPECT_EQ(NColor3I(-4, Color3I(1, 2, 3)).toText(), L"rgb(1,2,3)");
}

TEST(ColorText, ByteColourNeedsThreeTokens)
{
    struct Case {
        const wchar_t* text;
        Rgb rgb;
    };
    // Numbers stop at the first character that does not fit: 12.7 gives 12 and x gives 0. A fourth
    // token is ignored, and two tokens or none leave 9 8 7 in place.
    const Case cases[] = {
        {L"255 0 0", {255, 0, 0}},     {L"255,0,0", {255, 0, 0}},  {L"255, 0, 0", {255, 0, 0}},
        {L"255\t0\t0", {255, 0, 0}},   {L"256 -1 300", {0, 255, 44}}, {L"12.7 1 2 99", {12, 1, 2}},
        {L"x 1 2", {0, 1, 2}},         {L"255 0", {9, 8, 7}},      {L"", {9, 8, 7}},
    };
    for (const Case& c : cases) {
        Color3I color(9, 8, 7);
        color.fromText(c.text);
        expectColor(color, c.rgb, c.text);
    }
    EXPECT_EQ(Color3I(255, 128, 0).toText(), L"255 128 0");
    EXPECT_EQ(Color3I().toText(), L"0 0 0");
}
