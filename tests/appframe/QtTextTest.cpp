#include "appframe/QtText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(shown.size(), 8);
    EXPECT_EQ(fromQString(shown), cafe);
    EXPECT_EQ(fromQString(QString::fromUtf8("\xE2\x82\xAC")), bytesOf("\xE2\x82\xAC"));
    EXPECT_EQ(toQString(L""), QString());
}

TEST(QtText, AnInvalidByteShowsAsTheReplacementCharacterAndBreaksNothingElse)
{
    const QString shown = toQString(bytesOf("a\xFF"
                                            "b"));
    EXPECT_EQ(shown, QString::fromUtf8("a\xEF\xBF\xBD"
                                       "b"));
    EXPECT_EQ(fromQString(shown), bytesOf("a\xEF\xBF\xBD"
                                          "b"));
}

} // namespace
