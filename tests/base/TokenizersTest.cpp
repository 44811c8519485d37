/*
 * Tests how three tokenizers split text at a set of separator characters. The string tokenizer can
 * return empty tokens, while the number tokenizers skip them and give one value for each word. A
 * tokenizer can be used again, as each call replaces the earlier results.
 */
#include "base/Tokenizers.h"

#include <gtest/gtest.h>

using namespace qwk;

TEST(StringTokenizer, EmptyTokensFollowTheSeparatorRuns)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> tokens;
    };
    // Each leading separator gives an empty token, and between words all but one do. At the end a
    // single separator gives none, but two give two. Text made only of separators has no tokens.
    const Case cases[] = {
        {L"1 2 3", {L"1", L"2", L"3"}},
        {L"1  2", {L"1", L"", L"2"}},
        {L"1 2\r\n", {L"1", L"2", L"", L""}},
        {L"1 2\n", {L"1", L"2"}},
        {L" 1", {L"", L"1"}},
        {L",,1", {L"", L"", L"1"}},
        {L"1,2", {L"1", L"2"}},
        {L"1, 2", {L"1", L"", L"2"}},
        {L"1,", {L"1"}},
        {L"1,,", {L"1", L"", L""}},
        {L",1,", {L"", L"1"}},
        {L"1,,,2", {L"1", L"", L"", L"2"}},
        {L"1\t2", {L"1\t2"}}, // a tab is no separator
        {L"", {}},
        {L" , ,,", {}},
    };
    StringTokenizer tok;
    for (const Case& c : cases) {
        tok.tokenize(c.text, L", \r\n");
        EXPECT_EQ(tok.tokens(), c.tokens) << c.text;
    }
    tok.tokenize(L"a b", L" ");
    EXPECT_EQ(tok.token(1), L"b");
    EXPECT_EQ(tok.token(2), L"");
    EXPECT_EQ(tok.token(-1), L"");
}

TEST(StringTokenizer, AnySeparatorSet)
{
    StringTokenizer tok;
    const std::wstring wideSeparator(1, wchar_t(0x2028));
    tok.tokenize(L"a;b" + wideSeparator + L"c", L";" + wideSeparator);
    EXPECT_EQ(tok.tokens(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    tok.tokenize(L"a b", L"");
    EXPECT_EQ(tok.tokens(), (std::vector<std::wstring>{L"a b"}));
}

TEST(LongTokenizer, OneValuePerWord)
{
    LongTokenizer tok;
    tok.tokenize(L"1, 2, , 3, x", L", ");
    EXPECT_EQ(tok.values(), (std::vector<int32_t>{1, 2, 3, 0}));
    // The tab doesn't separate, so "1\t2" is one word read as 1. 4294967296 is 2 to the 32nd and
    // comes out as 0.
    tok.tokenize(L"1\t2\r\n-4 4294967296 12.9", L", \r\n");
    EXPECT_EQ(tok.values(), (std::vector<int32_t>{1, -4, 0, 12}));
    tok.tokenize(L" ,, ", L", ");
    EXPECT_TRUE(tok.values().empty());
}

TEST(DoubleTokenizer, OneValuePerWord)
{
    DoubleTokenizer tok;
    // "0x1A" is read as its leading 0, and "1,5" is two words.
    tok.tokenize(L"1.5e2 -.5,,0x1A\n1,5 abc", L", \r\n");
    EXPECT_EQ(tok.values(), (std::vector<double>{150, -0.5, 0, 1, 5, 0}));
    tok.tokenize(L"", L", \r\n");
    EXPECT_TRUE(tok.values().empty());
}
