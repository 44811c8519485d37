/*
 * Checks how lists of strings are written as quoted text and read back. Two pairs of functions are
 * covered: formatStringList with parseStringList, and formatQuotedStrings with parseQuotedStrings,
 * while splitQuotedStrings is tested as the splitter that decodes no entities. The helpers turn a
 * StringList into a vector and back, so the tests can state lists as literals and compare them
 * whole. Most tests pin exact texts first and then send harder items through a writer and its
 * matching reader.
 */
#include "docmodel/QuotedStrings.h"
#include "base/StringList.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qwk;

namespace {

std::vector<std::wstring> itemsOf(const StringList& list)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(list.get(i));
    return items;
}

StringList listOf(const std::vector<std::wstring>& items)
{
    StringList list;
    for (const std::wstring& s : items)
        list.add(s);
    return list;
}

} // namespace

TEST(QuotedStrings, SplitTakesTheTextsBetweenQuotePairs)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> items;
    };
    // An item counts once its closing quote is found: the text "a" "b with the last quote missing
    // gives a alone, and a lone opening quote gives nothing, although a text with no quote at all
    // is one item.
    const Case cases[] = {
        {L"", {}},
        {L"abc def", {L"abc def"}},
        {L"  a\\b  ", {L"  a\\b  "}}, // no quote: the whole text, backslashes as they stand
        {L"\"a\" \"b\"", {L"a", L"b"}},
        {L"\"a\",\"b\"", {L"a", L"b"}},
        {L"\"a\"\n\"b\"", {L"a", L"b"}},
        {L"\"\"", {L""}},
        {L"\"a\" \"b", {L"a"}},
        {L"\"a", {}},
        {L"before \"a\" between \"b\" after", {L"a", L"b"}},
        {L"\"say \\\"hi\\\"\"", {L"say \"hi\""}},
        {L"\"c:\\\\dir\" \"d\"", {L"c:\\dir", L"d"}},
        {L"\"c:\\dir\\file.png\"", {L"c:\\dir\\file.png"}}, // single backslashes stay
        {L"\"a\\\\\" \"b\"", {L"a\\", L"b"}},
        {L"\"a\\\" \"b\"", {L"a\" "}}, // the escaped quote does not close the item
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsOf(*splitQuotedStrings(c.text)), c.items) << c.text;
}

TEST(QuotedStrings, EntityDecoding)
{
    EXPECT_EQ(itemsOf(*parseStringList(L"\"say &quot;hi&quot;\" \"it&apos;s\"")),
              (std::vector<std::wstring>{L"say \"hi\"", L"it's"}));
    // Here backslash and entity together stand for a quote, as formatQuotedStrings writes it.
    // parseStringList reads the same letters as an escaped ampersand and keeps &quot;, so the two
    // readers cannot be swapped.
    EXPECT_EQ(itemsOf(*parseQuotedStrings(L"\"x\\&quot;y\" \"z\"")),
              (std::vector<std::wstring>{L"x\"y", L"z"}));
}

// An item holding the entity letters themselves (code in a Script's url, a
// label about markup) is written with "\&" and reads back unchanged.
TEST(QuotedStrings, EntityLettersInAnItemSurviveTheText)
{
    EXPECT_EQ(formatStringList(listOf({L"Doesn&apos;t"})), L"\"Doesn\\&apos;t\"");
    EXPECT_EQ(itemsOf(*parseStringList(L"\"a\\&quot;b\" \"c\\&amp;\" d\\&apos;")),
              (std::vector<std::wstring>{L"a&quot;b", L"c\\&amp;"}));
    EXPECT_EQ(itemsOf(*parseStringList(L"d\\&apos;")), (std::vector<std::wstring>{L"d\\'"}));
    // The two backslashes pair up into one, which leaves the ampersand unescaped, so the entity is
    // decoded.
    EXPECT_EQ(itemsOf(*parseStringList(L"\"e\\\\&apos;\"")), (std::vector<std::wstring>{L"e\\'"}));
    const std::vector<std::vector<std::wstring>> lists = {
        {L"Doesn&apos;t"},
        {L"x &quot;y&quot; z", L"it's"},
        {L"\\&apos;", L"\\\\&quot;\\", L"&amp;apos;"},
        {L"&apos", L"&quot", L"&"},
    };
    for (const auto& items : lists)
        EXPECT_EQ(itemsOf(*parseStringList(formatStringList(listOf(items)))), items);
}

TEST(QuotedStrings, StringListText)
{
    struct Case {
        std::vector<std::wstring> items;
        const wchar_t* text;
    };
    // The two rows with long items both hold 25 letters, 12 + 13 and 11 + 13 + 1, yet the first
    // breaks and the second does not: the number of items matters as well as the sum.
    const Case cases[] = {
        {{}, L""},
        {{L"abc def"}, L"abc def"},
        {{L"c:\\dir"}, L"c:\\dir"},
        {{L""}, L"\"\""},
        {{L"say \"hi\""}, L"\"say \\\"hi\\\"\""},
        {{L"a", L"b"}, L"\"a\"\"b\""},
        {{L"a\\b", L"\""}, L"\"a\\\\b\"\"\\\"\""},
        {{L"twelve chars", L"thirteen char"}, L"\"twelve chars\"\n\"thirteen char\""},
        {{L"eleven char", L"thirteen char", L"x"}, L"\"eleven char\"\"thirteen char\"\"x\""},
    };
    for (const Case& c : cases) {
        const StringList list = listOf(c.items);
        const std::wstring text = formatStringList(list);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(itemsOf(*splitQuotedStrings(text)), c.items) << text;
    }
    const StringList three = listOf({L"abc", L"def", L"ghi"});
    // The limit is compared with the 9 letters of the items, without their quotes; at 8 every item
    // gets its own line.
    EXPECT_EQ(formatWrappedStringList(three, 9), L"\"abc\"\"def\"\"ghi\"");
    EXPECT_EQ(formatWrappedStringList(three, 8), L"\"abc\"\n\"def\"\n\"ghi\"");
}

TEST(QuotedStrings, FormatQuotedStringsReadsBack)
{
    EXPECT_EQ(formatQuotedStrings(listOf({L"x\"y", L"z"}), L" "), L"\"x\\&quot;y\" \"z\"");
    // A single item loses its outer quotes but keeps the escaped entity.
    EXPECT_EQ(formatQuotedStrings(listOf({L"x\"y"}), L" "), L"x\\&quot;y");
    EXPECT_EQ(formatQuotedStrings(listOf({}), L" "), L"");
    EXPECT_EQ(formatQuotedLines(listOf({L"a", L"b"})), L"\"a\"\n\"b\"");
    const std::vector<std::vector<std::wstring>> lists = {
        {L"x\"y", L"z"}, {L"c:\\dir\\", L"a\\\"b"}, {L"one \"two\""}, {L"c:\\dir"}, {L"a", L"", L"\\\\"}};
    for (const auto& items : lists)
        EXPECT_EQ(itemsOf(*parseQuotedStrings(formatQuotedStrings(listOf(items), L", "))), items);
}
