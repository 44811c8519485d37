/*
 * Checks the clean-up an XML text gets before parsing, which removes a byte order mark, comments
 * and the DOCTYPE, and the splitting and joining of text lines. The strip functions edit their
 * argument in place. cleanXmlText is run on the same input as wide text, as bytes, and as bytes
 * with a start offset, and the three must agree.
 */
#include "base/XmlText.h"

#include "base/StringList.h"
#include "base/WideText.h"

#include <gtest/gtest.h>

using namespace qwk;

namespace {

// Byte strings may hold zero bytes, so their length is taken from the array.
template <size_t N> std::wstring bytes(const char (&text)[N])
{
    // N counts the literal's closing zero, hence N - 1: "\xFE\xFF" has N = 3 and gives two
    // characters.
    return toWide(std::string(text, N - 1));
}

// Copies the list into a vector so that a test can compare all lines and their number at once.
std::vector<std::wstring> linesOf(const StringList& list)
{
    std::vector<std::wstring> v;
    for (int i = 0; i < list.count(); ++i)
        v.push_back(list.get(i));
    return v;
}

struct CleanCase {
    const char* what;
    std::wstring in;
    std::wstring out;
    bool ok;
};

} // namespace

TEST(XmlText, CleanUpBeforeParsing)
{
    const std::wstring x3d = L"<X3D/>";
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be
    // tried first or two zero characters would stay. An unclosed comment is kept and still counts
    // as success; only the unclosed DOCTYPE makes the call return false.
    const CleanCase cases[] = {
        {"UTF-8 mark", bytes("\xEF\xBB\xBF<X3D/>"), x3d, true},
        {"UTF-32 little-endian mark, all four go", bytes("\xFF\xFE\0\0<X3D/>"), x3d, true},
        {"UTF-16 little-endian mark, two go", bytes("\xFF\xFE\0<X3D/>"), bytes("\0<X3D/>"), true},
        {"UTF-16 big-endian mark alone", bytes("\xFE\xFF"), L"", true},
        {"one character is never a mark", bytes("\xFE"), bytes("\xFE"), true},
        {"UTF-7 mark", L"+/v8<X3D/>", x3d, true},
        {"not a UTF-7 mark", L"+/vA<X3D/>", L"+/vA<X3D/>", true},
        {"two complete comments", L"a<!-- one -->b<!--two-->c", L"abc", true},
        {"an opener followed by > closes itself", L"a<!-->b", L"ab", true},
        {"unclosed comment", L"a<!-- open b", L"a<!-- open b", true},
        {"comment opener inside CDATA kept", L"<s><![CDATA[if (a <!-- b) go();]]></s><!-- note --><t/>",
         L"<s><![CDATA[if (a <!-- b) go();]]></s><t/>", true},
        {"content=\"<memory>\", the first only", L"<m content=\"<memory>\"/><n content=\"<memory>\"/>",
         L"<m content=\" memory \"/><n content=\"<memory>\"/>", true},
        {"DOCTYPE at the start", L"<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.2//EN\" \"x.dtd\"><X3D/>",
         x3d, true},
        {"DOCTYPE with an internal subset",
         L"<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n  <!ENTITY e \"v\">\n]>\n<r/>",
         L"<?xml version=\"1.0\"?>\n\n<r/>", true},
        {"unclosed DOCTYPE", L"<!DOCTYPE r [ <!ENTITY e \"v\"", L"<!DOCTYPE r [ <!ENTITY e \"v\"", false},
    };
    for (const CleanCase& c : cases) {
        std::wstring text = c.in;
        EXPECT_EQ(cleanXmlText(text), c.ok) << c.what;
        EXPECT_EQ(text, c.out) << c.what;
        // The bytes of a file give the same text, whole or from where it starts.
        std::string narrow;
        // Cast one by one, since toNarrow would stop at the zero characters some rows contain. The
        // inputs hold no character above 255, so nothing is lost.
        for (wchar_t ch : c.in)
            narrow += static_cast<char>(ch);
        // Both calls change the string they are given, so each needs its own copy of the input.
        std::string whole = narrow;
        EXPECT_EQ(cleanXmlText(whole), c.ok) << c.what;
        size_t start = 0;
        EXPECT_EQ(cleanXmlText(narrow, start), c.ok) << c.what;
        // After a failure only the wide text is compared; what the byte forms leave behind is not
        // fixed here.
        if (c.ok) {
            EXPECT_EQ(toWide(whole), c.out) << c.what;
            EXPECT_EQ(toWide(narrow.substr(start)), c.out) << c.what;
        }
    }
}

TEST(XmlText, ByteOrderMarksOfEveryKind)
{
    const std::wstring marks[] = {
        bytes("\xFE\xFF"),
        bytes("\xFF\xFE\0\0"),
        bytes("\xFF\xFE"),
        bytes("\xEF\xBB\xBF"),
        bytes("\x0E\xFE\xFF"),
        bytes("\xFB\xEE\x28"),
        bytes("\0\0\xFE\xFF"),
        L"+/v9",
        L"+/v+",
        L"+/v/",
        bytes("\xDD\x73\x66\x73"),
    };
    for (const std::wstring& mark : marks) {
        // The mark is doubled so that a loop stripping marks until none is left would be caught.
        std::wstring text = mark + mark + L"<a/>";
        stripByteOrderMark(text);
        EXPECT_EQ(text, mark + L"<a/>") << "only one mark goes";
    }
}

TEST(XmlText, CommentsBetweenManyCDataSections)
{
    std::wstring text, expected;
    // So many sections that searching again from the front for each comment would make the test
    // noticeably slow, though nothing here measures time.
    for (int i = 0; i < 20000; ++i) {
        text += L"<a/><!-- c --><![CDATA[<!-- kept -->]]>";
        expected += L"<a/><![CDATA[<!-- kept -->]]>";
    }
    stripXmlComments(text);
    EXPECT_EQ(text, expected);

    // A CDATA section that never closes protects everything up to the end of the text, so the
    // second comment stays.
    std::wstring unclosedCData = L"<!--x--><![CDATA[ <!--y--> ";
    stripXmlComments(unclosedCData);
    EXPECT_EQ(unclosedCData, L"<![CDATA[ <!--y--> ");
}

TEST(XmlText, CommentsAmongOtherExclamationMarks)
{
    // An exclamation mark may stand before, after or between comments without hiding one or being
    // lost. "<!" and "!" end the text where a comment opener would go on, so the look ahead must
    // stop at the end.
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"!<!--a-->b", L"!b"},
        {L"<!--a-->!", L"!"},
        {L"x!!<!--a--><b v='!'/>", L"x!!<b v='!'/>"},
        {L"<a>Hi!</a><!---->", L"<a>Hi!</a>"},
        {L"<!-->x", L"x"},
        {L"<!--a--><!--b-->c", L"c"},
        {L"<!", L"<!"},
        {L"!", L"!"},
        {L"<![CDATA[!<!--k-->]]>!<!--d-->", L"<![CDATA[!<!--k-->]]>!"},
    };
    for (const auto& c : cases) {
        std::wstring wide = c.text;
        stripXmlComments(wide);
        EXPECT_EQ(wide, c.expected) << c.text;
        // These texts hold no mark or DOCTYPE, so cleanXmlText has only the comments to remove and
        // must give the same result.
        std::string narrow = toNarrow(c.text);
        size_t start = 0;
        ASSERT_TRUE(cleanXmlText(narrow, start)) << c.text;
        EXPECT_EQ(narrow.substr(start), toNarrow(c.expected)) << c.text;
    }
}

TEST(XmlText, DoctypeNestingAndPosition)
{
    // The inner declarations bring their own angle brackets, so the DOCTYPE ends at the ">" that
    // closes its outer level, not at the first one.
    std::wstring text = L"<a/><!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ATTLIST r v CDATA #IMPLIED>]>b";
    EXPECT_TRUE(stripDoctype(text));
    EXPECT_EQ(text, L"<a/>b") << "removed wherever it starts";

    std::wstring none = L"<!doctype r><r/>";
    EXPECT_TRUE(stripDoctype(none));
    EXPECT_EQ(none, L"<!doctype r><r/>") << "the keyword is matched exactly";

    std::wstring nested = L"<!DOCTYPE r [<!ENTITY e \"v\">";
    EXPECT_FALSE(stripDoctype(nested)) << "the outer level never closes";
}

TEST(XmlText, SplitTextLines)
{
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // One line break at the start is dropped, and so is a last line that is blank. Other empty
    // lines stay: in "\n\nkept\n" the first break goes and the second leaves an empty line before
    // "kept".
    const Case cases[] = {
        {L"\nfirst\n  second\n  ", {L"first", L"  second"}},
        {L"\r\nfirst\r\n\r\nthird\r\n", {L"first", L"", L"third"}},
        {L"one", {L"one"}},
        {L"\n", {}},
        {L" \t ", {}},
        {L"", {}},
        {L"\n\nkept\n", {L"", L"kept"}},
    };
    for (const Case& c : cases) {
        StringList lines;
        // The old entry must be gone afterwards: splitting replaces the list and does not append
        // to it.
        lines.add(L"old");
        splitTextLines(c.text, lines);
        EXPECT_EQ(linesOf(lines), c.lines) << toNarrow(c.text);
    }
}

TEST(XmlText, JoinLines)
{
    StringList lines;
    EXPECT_EQ(joinLines(lines), L"");
    lines.add(L"  only line ");
    EXPECT_EQ(joinLines(lines), L"  only line ");
    lines.add(L"");
    lines.add(L"third");
    // Breaks stand only between lines, so the empty middle line shows as two in a row and none
    // follows the last.
    EXPECT_EQ(joinLines(lines), L"  only line \n\nthird");
}
