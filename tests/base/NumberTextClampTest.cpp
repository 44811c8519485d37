// The typed-integer reading: the leading integer, held at the 32-bit limits.
#include "base/NumberText.h"
#include "base/WideText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Saturates where textToInt wraps: "2147483648", one past the top, gives INT32_MAX. The
// twenty-digit case exceeds even 64 bits, so the limit has to hold while digits are still being
// read. Text without digits, even a lone "+", gives 0.
TEST(NumberTextClamped, TypedIntegersAreHeldAtTheLimits)
{
    struct Case {
        const wchar_t* text;
        int32_t value;
    };
    const Case cases[] = {{L"42abc", 42},
                          {L"abc", 0},
                          {L" -17", -17},
                          {L"2147483647", INT32_MAX},
                          {L"2147483648", INT32_MAX},
                          {L"-2147483648", INT32_MIN},
                          {L"-99999999999999999999", INT32_MIN},
                          {L"+", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(qwk::textToIntClamped(c.text), c.value) << qwk::toNarrow(c.text);
}

} // namespace
