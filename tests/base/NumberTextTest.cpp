/*
 * Checks the conversions between numbers and text, mostly against tables of inputs and expected
 * results. The fast integer and six-digit writers are compared with a general formatter instead. A
 * core set, expectNumberTextUnchanged, is repeated under changed C++ and C locales, because the
 * text must not depend on them. The locale belongs to the whole process, so those tests save it
 * first and put it back before they end.
 */
#include "base/NumberText.h"
#include "base/Tokenizers.h"
#include "tests/common/RequireEnv.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <locale>
#include <string>

using namespace qwk;

TEST(NumberText, DoubleToText)
{
    struct Case {
        double x;
        const wchar_t* text;
    };
    // The signs change form at different sizes. Above 100000 a positive value gets an exponent and
    // six decimals, so 100001 becomes "1.000010e+005". On the negative side -500000 stays plain
    // and -1000000 is still the short "-1e+006"; -2000000 has the six decimals.
    const Case cases[] = {
        {100000, L"100000"},
        {-500000, L"-500000"},
        {-1000000, L"-1e+006"},
        {100001, L"1.000010e+005"},
        {-2000000, L"-2.000000e+006"},
        {1234567, L"1.234567e+006"},
        {0.00001, L"1e-005"},
        {-0.00001234, L"-1.234e-005"},
        {0.0001, L"0.0001"},
        {0, L"0"},
        {1.5, L"1.5"},
        {3.14159265, L"3.14159"},
        {1e-300, L"1e-300"},
        {1e300, L"1.000000e+300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubleToText(c.x), c.text) << c.x;
}

TEST(NumberText, DoubleToTextPrecision)
{
    struct Case {
        double x;
        int precision;
        const wchar_t* text;
    };
    // Precision counts decimals for ordinary values, with halves going away from zero: -250.5 at 0
    // gives "-251". Tiny values use it as significant digits instead of vanishing: 0.0000123456 at
    // 3 gives "1.23e-005". Large ones such as 200000 ignore it.
    const Case cases[] = {
        {3.14159, 2, L"3.14"},
        {0.00005, 2, L"5e-005"},
        {0.0000123456, 3, L"1.23e-005"},
        {200000, 2, L"2.000000e+005"},
        {-250.5, 0, L"-251"},
        {99999, 5, L"99999"}, // 9999900000 does not fit 32 bits
        {2.5, 3, L"2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubleToTextPrecision(c.x, c.precision), c.text) << c.x << " " << c.precision;
}

TEST(NumberText, RoundFloatToText)
{
    struct Case {
        float x;
        int decimals;
        const wchar_t* text;
    };
    // Halves go away from zero: -1.25 at one decimal scales to -12.5, then -13, giving "-1.3".
    // Trailing zeros are dropped, and a result that rounds to zero has no minus sign, so -0.001 at
    // one decimal is "0".
    const Case cases[] = {
        {-1.25f, 1, L"-1.3"},
        {0.0f, 3, L"0"},
        {-0.0f, 2, L"0"},
        {2.5f, 3, L"2.5"},
        {1.23456f, 2, L"1.23"},
        {0.5f, 0, L"1"},
        {-0.001f, 1, L"0"},
        {99999.0f, 5, L"99999"},
        {1e10f, 0, L"1e+010"},
        // The scaled value does not fit 64 bits: the value is written as it stands.
        {1e10f, 10, L"1e+010"},
        {3e38f, 2, L"3e+038"},
        {INFINITY, 2, L"inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundFloatToText(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
}

TEST(NumberText, IntegersToText)
{
    EXPECT_EQ(intToText(0), L"0");
    EXPECT_EQ(intToText(-42), L"-42");
    EXPECT_EQ(intToText(INT_MIN), L"-2147483648");
    EXPECT_EQ(longToText(1234567), L"1234567");
    EXPECT_EQ(intToHexText(255), L"FF");
    // Negative numbers show their 32-bit two's complement pattern, in capitals and without prefix
    // or leading zeros.
    EXPECT_EQ(intToHexText(-1), L"FFFFFFFF");
    EXPECT_EQ(intToHexText(0), L"0");
    EXPECT_EQ(intToHexText(INT_MIN), L"80000000");
    EXPECT_EQ(boolToText(true), L"true");
    EXPECT_EQ(boolToText(false), L"false");
}

// The writers' integer text takes a short way for up to four digits: every length and
// sign gives std::to_chars' text.
TEST(NumberText, IntegerTextIsToCharsText)
{
    // The values sit on both sides of each change in length up to 9999 and 10000, where the short
    // way ends. INT_MIN is there because its negation does not fit an int.
    for (int32_t x : {0, 7, -7, 10, -10, 99, 100, -100, 999, 1000, 9999, -9999, 10000, 65535, 123456789,
                      INT_MAX, INT_MIN, INT_MIN + 1}) {
        char fast[kInt32Room];
        char reference[16];
        const std::string expected(reference, std::to_chars(reference, reference + sizeof reference, x).ptr);
        EXPECT_EQ(std::string(fast, formatInt32(fast, x)), expected);
    }
}

TEST(NumberText, HexTextToInt)
{
    struct Case {
        const wchar_t* text;
        int32_t value;
    };
    // Eight digits fill the 32 bits, so "FFFFFFFF" is -1. A ninth does not wrap: "123456789" gives
    // all bits set, again -1. A prefix with no hex digit after it, as in "0xg", gives 0.
    const Case cases[] = {
        {L"ff", 255},  {L"FFFFFFFF", -1}, {L"0x1A", 26},           {L"0X1a", 26},
        {L"  10", 16}, {L"-ff", -255},    {L"123456789", -1},      {L"0xg", 0},
        {L"", 0},      {L"zz", 0},        {L"+7fffffff", INT_MAX}, {L"1 2", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexTextToInt(c.text), c.value) << c.text;
}

TEST(NumberText, TextToInt)
{
    struct Case {
        const wchar_t* text;
        int32_t value;
    };
    // Too large a number keeps its low 32 bits: 4294967297 is 2^32 + 1 and gives 1, and the twenty
    // nines end in 0x630FFFFF, which is 1661992959. "0x10" stops at the x, and "- 5" gives 0
    // because a digit must follow the sign directly.
    const Case cases[] = {
        {L"42", 42},
        {L" \t-17x", -17},
        {L"12.7", 12},
        {L"0x10", 0},
        {L"+5", 5},
        {L"", 0},
        {L"abc", 0},
        {L"- 5", 0},
        {L"4294967297", 1}, // wraps in 32 bits
        {L"-2147483648", INT_MIN},
        {L"99999999999999999999", 1661992959},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textToInt(c.text), c.value) << c.text;
}

TEST(NumberText, TextToDoubleFollowsTheDecimalGrammar)
{
    struct Case {
        const wchar_t* text;
        double value;
    };
    // Only decimal notation counts, so hexadecimal, "inf" and "nan" give 0. An exponent needs at
    // least one digit; without it the number ends before the e, and "1e+" is 1. A value too small
    // for a double becomes 0.
    const Case cases[] = {
        {L"0x1A", 0},   {L"inf", 0},      {L"nan", 0},     {L"infinity", 0},  {L"1.5x", 1.5},
        {L"1,5", 1},    {L"1e-3", 0.001}, {L"-.5", -0.5},  {L"5.", 5},        {L".", 0},
        {L"1e", 1},     {L"1e+", 1},      {L"2E2", 200},   {L" \t\r\n3", 3},  {L"+-1", 0},
        {L"1e-999", 0}, {L"abc", 0},      {L"1.2.3", 1.2}, {L"+.25e+1", 2.5}, {L"00012.50", 12.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToDouble(c.text), c.value) << c.text;
        EXPECT_EQ(textToReal(c.text), c.value) << c.text;
    }
    EXPECT_EQ(textToDouble(L"1e999"), INFINITY);
    EXPECT_EQ(textToDouble(L"-1e999"), -INFINITY);
    // Over 200 characters long, so a reader that stopped after a fixed number of characters would
    // return 0.
    const std::wstring longDigits = L"0." + std::wstring(200, L'0') + L"1";
    EXPECT_DOUBLE_EQ(textToDouble(longDigits), 1e-201);
}

TEST(NumberText, ScannersReportWhereTheNumberEnds)
{
    struct Case {
        const wchar_t* text;
        size_t realEnd;
        size_t intEnd;
    };
    // The offsets count everything consumed, leading blanks included: "  -7 " ends at 4, before
    // the trailing blank. Where there is no number the scanner stays at the start, even after a
    // lone "-". The e of "1e+x" is left unread, so both scanners stop at 1.
    const Case cases[] = {
        {L"1.5x", 3, 1}, {L"abc", 0, 0}, {L"1e+x", 1, 1}, {L"  -7 ", 4, 4}, {L"-", 0, 0}, {L"2E3,", 3, 1},
    };
    for (const Case& c : cases) {
        const std::wstring s = c.text;
        double d;
        int32_t i;
        EXPECT_EQ(static_cast<size_t>(scanReal(s.data(), s.data() + s.size(), d) - s.data()), c.realEnd)
            << c.text;
        EXPECT_EQ(static_cast<size_t>(scanInt(s.data(), s.data() + s.size(), i) - s.data()), c.intEnd)
            << c.text;
    }
    // A range ends the number even where the text goes on.
    const std::wstring s = L"12345";
    int32_t i;
    scanInt(s.data(), s.data() + 3, i);
    EXPECT_EQ(i, 123);
    uint32_t u;
    scanUnsigned(s.data(), s.data() + s.size(), 10, u);
    EXPECT_EQ(u, 12345u);
}

namespace {

// With this facet a stream that follows the locale would write 1234.5 as "1.234,5", so a
// conversion that used the locale would be caught.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

struct WideCommaDecimal : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A failed ASSERT_EQ here returns from this function only, so the calling test still goes on to
// restore the locale.
void expectNumberTextUnchanged()
{
    EXPECT_EQ(doubleToText(1.5), L"1.5");
    EXPECT_EQ(doubleToText(1234.5), L"1234.5");
    EXPECT_EQ(doubleToText(100001), L"1.000010e+005");
    EXPECT_EQ(doubleToTextPrecision(3.14159, 2), L"3.14");
    EXPECT_EQ(roundFloatToText(-1.25f, 1), L"-1.3");
    EXPECT_EQ(floatToFixedText(-0.25, 3), L"-0.250");
    EXPECT_EQ(intToText(1234567), L"1234567");
    EXPECT_EQ(textToDouble(L"1.5"), 1.5);
    // The comma has to end the number, and in the next check the point must not be skipped as a
    // thousands separator.
    EXPECT_EQ(textToDouble(L"1,5"), 1.0);
    EXPECT_EQ(textToInt(L"1.234"), 1);
    DoubleTokenizer tok;
    tok.tokenize(L"0.5,0.25 1e2", L", \r\n");
    ASSERT_EQ(tok.values().size(), 3u);
    EXPECT_EQ(tok.values()[0], 0.5);
    EXPECT_EQ(tok.values()[1], 0.25);
    EXPECT_EQ(tok.values()[2], 100.0);
}

} // namespace

TEST(NumberText, GlobalLocaleWithCommaDecimalChangesNothing)
{
    // The locale owns the two facets and deletes them with its last copy, so there is no delete
    // here. A locale built this way has no name, and making it global leaves the C locale alone;
    // the next test covers that one.
    const std::locale saved = std::locale::global(
        std::locale(std::locale(std::locale::classic(), new CommaDecimal), new WideCommaDecimal));
    expectNumberTextUnchanged();
    std::locale::global(saved);
}

TEST(NumberText, CLocalesChangeNothing)
{
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool ran = false;
    for (const char* name : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and changes nothing, so the
        // loop moves on.
        if (!std::setlocale(LC_ALL, name))
            continue;
        ran = true;
        SCOPED_TRACE(name);
        expectNumberTextUnchanged();
    }
    std::setlocale(LC_ALL, saved.c_str());
    if (!ran)
        ORVEL_ENV_MISSING() << "none of the locales is installed";
}

// The writers' fast six-digit formatting gives exactly the text of the
// general formatter, ties and decade edges included.
TEST(NumberText, SixDigitNumbersMatchTheGeneralFormatter)
{
    auto check = [](double x) {
        std::string fast;
        std::string general;
        qwk::appendGeneral6(fast, x);
        qwk::appendGeneral(general, x, 6);
        return fast == general ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << x << ": " << fast << " vs " << general;
    };
    // Six digits turn 999999.5 into 10^6, which needs the exponent form, while 999999.4 stays
    // 999999. Other values lie around 0.0001, where small numbers change form.
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            100000.5,
                            999999.5,
                            999999.4,
                            9.999995,
                            0.0001,
                            0.00009999,
                            1e-4,
                            1e5,
                            1e6,
                            999999.9,
                            123456.7,
                            0.1234565,
                            2.5,
                            1.0000005,
                            0.30000000000000004,
                            1e-5,
                            12345678,
                            3.4e38,
                            -7.25e-3,
                            0.785398,
                            6.12323e-17,
                            1.5707963267948966,
                            4e-4,
                            99999.95};
    for (double x : edges) {
        EXPECT_TRUE(check(x));
        EXPECT_TRUE(check(-x));
    }
    // A sweep over magnitudes and digit patterns.
    uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the same sequence comes out on
        // each run and platform.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits over 2^53 give an exact double from 0 up to but not including 1. The
        // exponent runs from -6 to 7, so the values cross both places where the form changes.
        const double mantissa = static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
        const int exponent = static_cast<int>((state >> 3) % 14) - 6;
        double x = mantissa * std::pow(10.0, exponent);
        if (i % 3 == 0)
            x = static_cast<float>(x); // values that went through single precision
        // Rounding to six decimals and adding half a unit of the sixth puts values below 1 next to
        // a tie: 0.123456 becomes 0.1234565.
        if (i % 5 == 0)
            x = std::round(x * 1e6) / 1e6 + 5e-7; // near ties
        ASSERT_TRUE(check(x));
    }
}
