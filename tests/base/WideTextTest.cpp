/*
 * Checks the conversions between byte strings and wide text, the small text helpers built for wide
 * strings, and the reading of UTF-16 files. Widening gives each byte its own character; narrowing
 * reverses that up to 255 and writes UTF-8 above it, so bytes that pass through wide text come
 * back unchanged whatever their encoding, as long as no zero byte is among them.
 */
#include "base/WideText.h"
#include "tests/common/RequireEnv.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

using namespace qwk;

namespace {

// Byte 0 is left out because toNarrow stops at it and would cut the round trip short. Byte b
// stands at index b - 1.
std::string allBytesFrom1()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

} // namespace

TEST(WideText, EveryByteWidensToItsValueAndNarrowsBack)
{
    const std::string bytes = allBytesFrom1();
    const std::wstring wide = toWide(bytes);
    ASSERT_EQ(wide.size(), 255u);
    // The upper half matters most: where char is signed, a byte such as 0xE9 is negative and must
    // still widen to 233.
    for (int b = 1; b < 256; ++b)
        EXPECT_EQ(static_cast<int>(wide[static_cast<size_t>(b - 1)]), b);
    EXPECT_EQ(toNarrow(wide), bytes);
    // The character 0 ends the narrow text; everything before it stays.
    EXPECT_EQ(toNarrow(toWide(std::string("ab\0cd", 5))), "ab");
}

TEST(WideText, ConversionIgnoresTheCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "C.UTF-8"))
        ORVEL_ENV_MISSING() << "C.UTF-8 not installed";
    const std::string bytes = allBytesFrom1();
    EXPECT_EQ(toNarrow(toWide(bytes)), bytes);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(WideText, CharacterAbove255NarrowsToItsUtf8Bytes)
{
    struct Case {
        std::wstring wide;
        std::string narrow;
    };
    // 0xFF still narrows to one byte, while 0x100 is the first to become two, C4 80. A value
    // beyond Unicode becomes EF BF BD, the replacement character. The first literal is split
    // because "\xAC" followed directly by "b" would be read as one longer hex escape.
    const Case cases[] = {
        {std::wstring(L"a") + wchar_t(0x20AC) + L"b", "a\xE2\x82\xAC"
                                                      "b"},
        {std::wstring(1, wchar_t(0x100)), "\xC4\x80"},
        {std::wstring(1, wchar_t(0x10437)), "\xF0\x90\x90\xB7"},
        {std::wstring(L"x") + wchar_t(0x110000), "x\xEF\xBF\xBD"}, // beyond Unicode
        {std::wstring(1, wchar_t(0xFF)), "\xFF"},
        // The character 0 ends the text right after a multi-byte character too.
        {std::wstring(1, wchar_t(0x20AC)) + wchar_t(0) + L"x", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toNarrow(c.wide), c.narrow);
}

TEST(WideText, Trim)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"   ", L""}, {L"", L""},           {L"  two words  ", L"two words"}, {L"\r\n\tword\t\r\n", L"word"},
        {L"x", L"x"},  {L"\vx\v", L"\vx\v"}, // a vertical tab is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(trim(c.in), c.out) << "input: " << c.in;
}

TEST(WideText, CaseMapsOnlyAsciiLetters)
{
    // "@", "[", "`" and "{" are the direct neighbours of the two letter ranges, so a range one too
    // wide would change them. 0xC9 and 0xE9 are a case pair in Latin-1 and must stay as they are.
    const std::wstring mixed = std::wstring(L"aZ09@[`{") + wchar_t(0xC9) + wchar_t(0xE9);
    EXPECT_EQ(toLowerCase(mixed), std::wstring(L"az09@[`{") + wchar_t(0xC9) + wchar_t(0xE9));
    EXPECT_EQ(toUpperCase(mixed), std::wstring(L"AZ09@[`{") + wchar_t(0xC9) + wchar_t(0xE9));
}

TEST(WideText, ReplaceAll)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* out;
    };
    // Matches are taken from left to right without overlap, so "aaaa" holds "aa" twice. An empty
    // search text matches nothing.
    const Case cases[] = {
        {L"aaa", L"a", L"aa", L"aaaaaa"}, // inserted text is never searched again
        {L"abc", L"", L"x", L"abc"},
        {L"aaaa", L"aa", L"b", L"bb"},
        {L"a&quot;b&quot;", L"&quot;", L"\"", L"a\"b\""},
        {L"abc", L"x", L"y", L"abc"},
        {L"abc", L"b", L"", L"ac"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.out) << c.text << " " << c.from;
}

TEST(WideText, LessNoCaseComparesLowerCasedCodes)
{
    EXPECT_TRUE(lessNoCase(L"A", L"b"));
    EXPECT_TRUE(lessNoCase(L"a", L"B"));
    EXPECT_FALSE(lessNoCase(L"B", L"a"));
    // Neither text is less than the other, so a sort or map using this order treats them as equal.
    EXPECT_FALSE(lessNoCase(L"abc", L"ABC"));
    EXPECT_FALSE(lessNoCase(L"ABC", L"abc"));
    EXPECT_TRUE(lessNoCase(L"", L"a"));
    EXPECT_TRUE(lessNoCase(L"ab", L"abc"));
    EXPECT_TRUE(lessNoCase(L"Z", std::wstring(1, wchar_t(0xE9)))); // codes above 127 sort last
    EXPECT_TRUE(lessNoCase(L"_", L"a")); // "_" (95) is below "a" (97) once lower-cased
}

TEST(WideText, Utf16FilesBecomeUtf8WithoutTheirMark)
{
    using std::string_literals::operator""s;
    struct Case {
        const char* what;
        std::string bytes;
        bool marked;
        std::string utf8;
    };
    // The s suffix keeps the zero bytes, at which a plain literal would end. The pair D83D DE00
    // joins to 0x1F600, or F0 9F 98 80; a lone half or a leftover byte becomes EF BF BD. Input
    // without a mark gives an empty text, just as a mark alone does, so only hasUtf16Mark tells
    // them apart.
    const Case cases[] = {
        {"little endian",
         "\xFF\xFE"
         "A\0\xE9\0\xE5\x65"s,
         true, "A\xC3\xA9\xE6\x97\xA5"},
        {"big endian",
         "\xFE\xFF"
         "\0A\0\xE9\x65\xE5"s,
         true, "A\xC3\xA9\xE6\x97\xA5"},
        {"surrogate pair",
         "\xFF\xFE"
         "\x3D\xD8\x00\xDE"s,
         true, "\xF0\x9F\x98\x80"},
        {"lone high surrogate",
         "\xFF\xFE"
         "\x3D\xD8"
         "a\0"s,
         true,
         "\xEF\xBF\xBD"
         "a"},
        {"lone low surrogate",
         "\xFE\xFF"
         "\xDE\x00"s,
         true, "\xEF\xBF\xBD"},
        {"odd last byte",
         "\xFF\xFE"
         "a\0b"s,
         true, "a\xEF\xBF\xBD"},
        {"zero unit kept",
         "\xFF\xFE"
         "a\0\0\0b\0"s,
         true, "a\0b"s},
        {"mark alone", "\xFF\xFE"s, true, ""},
        {"no mark", "a\0b\0"s, false, ""},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "a"s,
         false, ""},
        {"one byte", "\xFF"s, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasUtf16Mark(c.bytes.data(), c.bytes.size()), c.marked) << c.what;
        EXPECT_EQ(utf16FileToUtf8(c.bytes.data(), c.bytes.size()), c.utf8) << c.what;
    }
}
