/*
 * Checks how GStringList packs a StringList into one block of bytes and reads it back. The layout
 * is a 32-bit count, a 32-bit offset for each string, counted from the start of the block, and
 * then the strings as zero-terminated 16-bit units. The tests fill a list through assign, or
 * through assignBytes with damaged bytes, and read it with count, get, appendTo and equals, which
 * must agree on what a bad offset means.
 */
#include "base/GStringList.h"
#include "base/StringList.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace qwk;

namespace {

int32_t int32At(const GStringList& g, int offset)
{
    int32_t v;
    std::memcpy(&v, g.data() + offset, 4); // little-endian host
    return v;
}

} // namespace

TEST(GStringList, NewListHoldsACountOfZero)
{
    GStringList g;
    EXPECT_EQ(g.size(), 4);
    EXPECT_EQ(int32At(g, 0), 0);
    EXPECT_EQ(g.count(), 0);
}

TEST(GStringList, PacksCountOffsetsAndZeroTerminatedUnits)
{
    StringList list;
    list.add(L"a");
    list.add(L"");
    GStringList g;
    g.assign(list);
    // Count 4, two offsets 8, "a" with its terminator 4 and the lone terminator of the empty
    // string 2 make 18 bytes, so the strings start at 12 and 16.
    ASSERT_EQ(g.size(), 18);
    EXPECT_EQ(g.capacity(), 18);
    EXPECT_EQ(int32At(g, 0), 2);
    EXPECT_EQ(int32At(g, 4), 12);
    EXPECT_EQ(int32At(g, 8), 16);
    const unsigned char strings[] = {'a', 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(g.data() + 12, strings, sizeof strings), 0);
    EXPECT_EQ(g.count(), 2);
    EXPECT_EQ(g.get(0), L"a");
    EXPECT_EQ(g.get(1), L"");

    // Packing a shorter list reallocates to the exact size again.
    StringList one;
    one.add(std::wstring(1, wchar_t(0xE9)));
    g.assign(one);
    EXPECT_EQ(g.size(), 4 + 4 + 4);
    EXPECT_EQ(g.capacity(), 12);
    EXPECT_EQ(g.data()[8], 0xE9);
    EXPECT_EQ(g.get(0), std::wstring(1, wchar_t(0xE9)));
}

TEST(GStringList, AppendToAddsThePrefix)
{
    StringList list;
    list.add(L"x.png");
    list.add(L"y.png");
    GStringList g;
    g.assign(list);
    StringList out;
    out.add(L"kept");
    g.appendTo(out, L"http://h/");
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.get(0), L"kept");
    EXPECT_EQ(out.get(1), L"http://h/x.png");
    EXPECT_EQ(out.get(2), L"http://h/y.png");
}

TEST(GStringList, BadCountsAndOffsetsReadAsNoString)
{
    // Bytes as a file might hold them: n too large, one offset out of range,
    // one string without its terminating unit.
    const unsigned char bytes[] = {9, 0, 0, 0, 200, 0, 0, 0, 12, 0, 0, 0, 'h', 0, 'i', 0};
    GStringList g;
    g.assignBytes(bytes, sizeof bytes);
    // The block claims 9 strings, but the 12 bytes after the count have room for 3 offsets. Offset
    // 200 lies past the end; offset 12 gives "hi", which the end of the block cuts off. The bytes
    // of "hi" also serve as the third offset, far out of range.
    EXPECT_EQ(g.count(), 3);
    EXPECT_EQ(g.get(0), L"");
    EXPECT_EQ(g.get(1), L"hi");
    EXPECT_EQ(g.get(3), L"");
    StringList out;
    g.appendTo(out, L"");
    EXPECT_EQ(out.count(), 3);
}

TEST(GStringList, EqualsReadsTheStringsInPlaceAsGetDoes)
{
    auto listOf = [](std::initializer_list<const wchar_t*> items) {
        StringList list;
        for (const wchar_t* s : items)
            list.add(s);
        return list;
    };
    GStringList g;
    g.assign(listOf({L"Walk", L"", L"Fly"}));
    // "Fl" and "Flyer" catch a comparison that stops at the end of the shorter string.
    struct Case {
        StringList other;
        bool equal;
    } cases[] = {
        {listOf({L"Walk", L"", L"Fly"}), true},   {listOf({L"Walk", L""}), false},
        {listOf({L"Walk", L"", L"Fl"}), false},   {listOf({L"Walk", L"", L"Flyer"}), false},
        {listOf({L"Walk", L"x", L"Fly"}), false}, {listOf({L"Fly", L"", L"Walk"}), false},
        {listOf({L"Walk", L"", L"Fla"}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.equals(c.other), c.equal)
            << c.other.get(0) << "," << c.other.get(1) << "," << c.other.get(2);
    EXPECT_TRUE(GStringList().equals(StringList()));

    // The damaged bytes of the test above read as "", "hi" and "".
    const unsigned char bytes[] = {9, 0, 0, 0, 200, 0, 0, 0, 12, 0, 0, 0, 'h', 0, 'i', 0};
    GStringList damaged;
    damaged.assignBytes(bytes, sizeof bytes);
    EXPECT_TRUE(damaged.equals(listOf({L"", L"hi", L""})));
    EXPECT_FALSE(damaged.equals(listOf({L"", L"h", L""})));
    EXPECT_FALSE(damaged.equals(listOf({L"x", L"hi", L""})));
}
