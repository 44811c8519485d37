/*
 * Compares floatToFixedText with a table of expected strings: 12.3456 with two decimals rounds to
 * 12.35, while 0.0 and -0.0 with three decimals both give a bare 0.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

namespace {

struct FixedCase {
    double value;
    int decimals;
    const wchar_t* expected;
};

constexpr FixedCase kFixedCases[] = {
    {0.5, 3, L"0.500"},      {0.0, 3, L"0"},     {1.0, 3, L"1.000"}, {-0.25, 3, L"-0.250"},
    {1.23456, 4, L"1.2346"}, {255.0, 0, L"255"}, {-0.0, 3, L"0"},    {12.3456, 2, L"12.35"},
};

TEST(FloatToFixedText, GivesSignIntegerPartAndExactlyTheDecimalsAskedFor)
{
    for (const FixedCase& c : kFixedCases)
        EXPECT_EQ(qwk::floatToFixedText(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

} // namespace
