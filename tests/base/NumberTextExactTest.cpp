/*
 * Checks the number writers that keep full precision and the reader that must undo them. Tables
 * fix the expected text for chosen values; random bit patterns then go through appendExact or
 * appendReal and back through scanReal, and scanReal is also held against std::from_chars. The
 * round trips and the from_chars check compare bit patterns, so 0 and -0 count as different. The
 * seeds are fixed, so a failure comes back on the next run.
 */
#include "base/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using namespace qwk;

// The digit count, never below six, also decides when the exponent form starts. 1000000 needs one
// digit, so six are used and it becomes "1e+006"; 1234567 needs seven and stays plain. The
// smallest denormal would read back from fewer digits but is still written with six, as
// "4.94066e-324". Exponents have at least three digits.
TEST(NumberTextExact, WritesTheShortestDigitsButAtLeastSix)
{
    struct Case {
        double x;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0.0, L"0"},
        {0.5, L"0.5"},
        {1234567.5, L"1234567.5"},
        {1234567.0, L"1234567"},
        {1000000.0, L"1e+006"},
        {100000.0, L"100000"},
        {3.14159265, L"3.14159265"},
        {1.0 / 3.0, L"0.3333333333333333"},
        {6378137.123456789, L"6378137.123456789"},
        {1e-300, L"1e-300"},
        {0.00001, L"1e-005"},
        {0.0001, L"0.0001"},
        {-0.25, L"-0.25"},
        {0.1, L"0.1"},
        {123456789012.0, L"123456789012"},
        {1.5e20, L"1.5e+020"},
        {std::numeric_limits<double>::max(), L"1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), L"4.94066e-324"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactDoubleToText(c.x), c.text) << c.x;
}

TEST(NumberTextExact, ReadsBackExactly)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<uint64_t> bits;
    int checked = 0;
    while (checked < 20000) {
        // Random bits, unlike random values, reach the whole exponent range, denormals included.
        // Infinities and NaN turn up too; they are skipped without counting, so 20000 finite
        // values are really checked.
        const double x = std::bit_cast<double>(bits(random));
        if (!std::isfinite(x))
            continue;
        std::string text;
        appendExact(text, x);
        double back = 0.0;
        scanReal(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(x)) << text;
        ++checked;
    }
}

// The one rule of the writers: six digits for the display, the shortest text that reads back
// to the double, or to the float a colour keeps.
TEST(NumberTextExact, FormatRealByDigits)
{
    struct Case {
        double x;
        RealDigits digits;
        const char* text;
    };
    // With Six, 1.570796 rounds to 1.57080 and loses its trailing zero. 0.1F widened to double is
    // slightly more than 0.1, but ExactFloat needs only enough digits to find the same float
    // again, so "0.1" is enough.
    const Case cases[] = {
        {1.570796, RealDigits::Six, "1.5708"},
        {0.1234567, RealDigits::Six, "0.123457"},
        {1.570796, RealDigits::Exact, "1.570796"},
        {0.1234567, RealDigits::Exact, "0.1234567"},
        {123.456789, RealDigits::Exact, "123.456789"},
        {0.5, RealDigits::Exact, "0.5"},
        {-0.0, RealDigits::Exact, "-0"},
        {-0.0, RealDigits::ExactFloat, "-0"},
        {0.1F, RealDigits::ExactFloat, "0.1"},
        {0.1234567F, RealDigits::ExactFloat, "0.1234567"},
        {1.570796F, RealDigits::ExactFloat, "1.570796"},
        {16777216.0F, RealDigits::ExactFloat, "16777216"},
        {1e-5F, RealDigits::ExactFloat, "1e-005"},
        {1.0F, RealDigits::ExactFloat, "1"},
        {3.4028235e38F, RealDigits::ExactFloat, "3.4028235e+038"},
    };
    for (const Case& c : cases) {
        char text[kRealRoom];
        // Both arguments are evaluated before the string copies any characters, so it sees the
        // buffer as formatReal filled it.
        EXPECT_EQ(std::string(text, formatReal(text, c.x, c.digits)), c.text) << c.x;
    }
}

TEST(NumberTextExact, FloatTextReadsBackToTheFloat)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float f = std::bit_cast<float>(bits(random));
        if (!std::isfinite(f))
            continue;
        std::string text;
        appendReal(text, f, RealDigits::ExactFloat);
        double back = 0.0;
        scanReal(text.data(), text.data() + text.size(), back);
        // Only the value narrowed to float has to match. For 0.1F the text "0.1" reads back as the
        // double nearest 0.1, which is not the widened float but rounds to it.
        ASSERT_EQ(std::bit_cast<uint32_t>(static_cast<float>(back)), std::bit_cast<uint32_t>(f)) << text;
        ++checked;
    }
}

// Short decimals take a quicker path than long ones: both must give the
// double the library's full conversion gives, bit for bit.
TEST(NumberTextExact, ReadsDecimalsAsTheFullConversion)
{
    const auto expectSameAsLibrary = [](const std::string& text) {
        double expected = 0.0;
        // The sign is taken off and put back by negation, which turns an expected 0 into -0, so
        // "-0" is checked together with its sign.
        const char* body = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(body, text.data() + text.size(), expected);
        if (text[0] == '-')
            expected = -expected;
        // Starts at a value other than 0, so a scan that leaves it untouched fails even for the
        // texts that mean zero.
        double got = 1.0;
        const char* stop = scanReal(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(stop, text.data() + text.size()) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << text;
    };
    // Around the limits of the quick path: 2^53 and one past it, 19 and 20
    // digits, 10^22 and 10^23, signed zeros and leading zeros.
    for (const char* text : {"9007199254740992",
                             "9007199254740993",
                             "9007199254740992e22",
                             "9007199254740993e-22",
                             "1234567890123456789",
                             "12345678901234567890",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "0.1",
                             "-0",
                             "-0.0",
                             "0e400",
                             "000000000000000000001",
                             "0.0000000000000000000001",
                             "4.35",
                             "-123.456e-7",
                             "8.5e+3",
                             "1.7976931348623157e308",
                             "2.2250738585072014e-308",
                             "3.",
                             ".5e1"})
        expectSameAsLibrary(text);
    std::mt19937_64 random(11);
    // Up to 21 digits and exponents up to 30 either way put the random texts on both sides of the
    // quick path's limits.
    std::uniform_int_distribution<int> digitCount(1, 21);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const int n = digitCount(random);
        std::string text = (i % 2) ? "-" : "";
        // The point may fall anywhere from 0 to n. With n = 3, 0 gives ".435", 1 gives "4.35" and
        // 3 gives "435", since k never reaches n.
        const int point = std::uniform_int_distribution<int>(0, n)(random);
        for (int k = 0; k < n; ++k) {
            if (k == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        // Every third text gets an exponent. As the sign alternates by twos, both signs occur with
        // and without one.
        if (i % 3 == 0)
            text += "e" + std::to_string(exponent(random));
        expectSameAsLibrary(text);
    }
}
