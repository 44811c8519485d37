/*
 * Checks the two conversions between QString and wide strings that hold one UTF-8 byte per
 * character. The tests build such strings with bytesOf, turn them into a QString with toQString
 * and, in part, take them back with fromQString.
 */
#include "appframe/QtText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Widens byte by byte without decoding. The cast stops sign extension where char is signed, so
// 0xC3 becomes 0x00C3 and not a negative value.
std::wstring bytesOf(const char* utf8)
{
    std::wstring wide;
    for (const char* p = utf8; *p; ++p)
        wide.push_back(static_cast<unsigned char>(*p));
    return wide;
}

TEST(QtText, TheCoresUtf8BytesShowAsTheRightTextAndComeBackByteForByte)
{
    const std::wstring cafe = bytesOf("Caf\xC3\xA9.wrl");
    const QString shown = toQString(cafe);
    EXPECT_EQ(shown, QString::fromUtf8("Café.wrl"));
    // Nine bytes make eight characters, as C3 A9 is one letter.
    EXPECT_EQ(shown.size(), 8);
    EXPECT_EQ(fromQString(shown), cafe);
    EXPECT_EQ(fromQString(QString::fromUtf8("\xE2\x82\xAC")), bytesOf("\xE2\x82\xAC"));
    EXPECT_EQ(toQString(L""), QString());
}

TEST(QtText, AsciiTextAndTextThatEndsAtANulComeOutAsThroughUtf8)
{
    struct Case {
        const char* name;
        std::wstring text;
        QString shown;
    };
    // The explicit lengths 5 and 3 keep the NUL and the characters after it in the input; a bare
    // literal would end at the NUL.
    const Case cases[] = {
        {"ascii", L"Node12345", QStringLiteral("Node12345")},
        {"a NUL ends the text", std::wstring(L"ab\0cd", 5), QStringLiteral("ab")},
        {"a NUL first", std::wstring(L"\0cd", 3), QString()},
        {"ascii, then a UTF-8 byte pair", bytesOf("ab\xC3\xA9"), QString::fromUtf8("ab\xC3\xA9")},
        {"ascii, then a character past 0xFF", L"ab\x20AC", QString::fromUtf8("ab\xE2\x82\xAC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toQString(c.text), c.shown);
    }
}

TEST(QtText, AnInvalidByteShowsAsTheReplacementCharacterAndBreaksNothingElse)
{
    // The literal is split because a hex escape takes every hex digit that follows, so b would
    // become part of it.
    const QString shown = toQString(bytesOf("a\xFF"
                                            "b"));
    EXPECT_EQ(shown, QString::fromUtf8("a\xEF\xBF\xBD"
                                       "b"));
    // The way back is not byte for byte here: FF has become EF BF BD for good.
    EXPECT_EQ(fromQString(shown), bytesOf("a\xEF\xBF\xBD"
                                          "b"));
}

} // namespace
