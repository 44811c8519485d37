/*
 * Checks the conversion between numbers and the text of edit fields in both directions. Numbers
 * are written with the digits their type can carry, and text is read back only when it is one
 * number within the type's range. Values that do not come from text are tested separately for
 * whether a double or a float field can take them.
 */
#include "editui/NumberExchange.h"

#include <limits>

#include <gtest/gtest.h>

TEST(NumberExchange, FieldTextsUseTheirPrecision)
{
    EXPECT_EQ(doubleFieldText(1.0 / 3.0), L"0.333333333333333");
    EXPECT_EQ(doubleFieldText(-2.5), L"-2.5");
    EXPECT_EQ(floatFieldText(1.0f / 3.0f), L"0.333333");
    // 128 / 255 is 0.50196078..., which six significant digits round to 0.501961.
    EXPECT_EQ(floatFieldText(128.0f / 255.0f), L"0.501961");
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus is applied.
    EXPECT_EQ(intFieldText(-2147483647 - 1), L"-2147483648");
}

TEST(NumberExchange, OnlyOneWholeNumberTheTypeCanHoldIsRead)
{
    struct Case {
        const wchar_t* text;
        bool asDouble;
        bool asFloat;
        bool asInt;
        double value;
    };
    // Blanks around a number are allowed, but not text or a second number after it. 1e39 fits a
    // double but passes the float limit of about 3.4e38, and 2147483648 is one more than an int
    // holds.
    const Case cases[] = {
        {L" 2.5 ", true, true, false, 2.5},
        {L"\t-7 ", true, true, true, -7.0},
        {L"", false, false, false, 0.0},
        {L"   ", false, false, false, 0.0},
        {L"abc", false, false, false, 0.0},
        {L"2.5abc", false, false, false, 0.0},
        {L"1 2", false, false, false, 0.0},
        {L"1e999", false, false, false, 0.0},
        {L"-1e999", false, false, false, 0.0},
        {L"1e39", true, false, false, 1e39},
        {L"3000000000", true, true, false, 3e9},
        {L"2147483647", true, true, true, 2147483647.0},
        {L"-2147483648", true, true, true, -2147483648.0},
        {L"2147483648", true, true, false, 2147483648.0},
        {L"inf", false, false, false, 0.0},
        {L"nan", false, false, false, 0.0},
    };
    for (const Case& c : cases) {
        // The 99 marks an untouched output: a refused text must leave the variable as it was. For
        // 1e39, d changes while f and i stay at 99.
        double d = 99.0;
        float f = 99.0f;
        int32_t i = 99;
        EXPECT_EQ(parseDoubleField(c.text, d), c.asDouble) << "double " << c.text;
        EXPECT_EQ(parseFloatField(c.text, f), c.asFloat) << "float " << c.text;
        EXPECT_EQ(parseIntField(c.text, i), c.asInt) << "int " << c.text;
        EXPECT_EQ(d, c.asDouble ? c.value : 99.0) << c.text;
        EXPECT_EQ(f, c.asFloat ? static_cast<float>(c.value) : 99.0f) << c.text;
        EXPECT_EQ(i, c.asInt ? static_cast<int32_t>(c.value) : 99) << c.text;
    }
}

TEST(NumberExchange, PanelValuesFitTheirFieldsPrecision)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        bool fitsDouble, fitsFloat;
    };
    // 3.4e38 lies just below the largest float. Infinities and NaN are refused even for a double.
    const Case cases[] = {
        {0.0, true, true},   {-5.0, true, true},   {3.4e38, true, true},
        {1e39, true, false}, {-1e39, true, false}, {1e300, true, false},
        {inf, false, false}, {-inf, false, false}, {nan, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsDoubleField(c.value), c.fitsDouble) << c.value;
        EXPECT_EQ(fitsFloatField(c.value), c.fitsFloat) << c.value;
    }
}
