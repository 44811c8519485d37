#include "base/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace qwk;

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
