/*
 * Pins exact bucket numbers for integer and wide string keys, since a changed hash would move
 * entries to other buckets. Keys are passed by address.
 */
#include "base/KeyHash.h"

#include <gtest/gtest.h>

#include <string>

using namespace qwk;

TEST(KeyHash, IntKeys)
{
    struct Case {
        unsigned key;
        int buckets;
        int index;
    };
    // 462 is 12 + 450 and shares bucket 187 with 12.
    const Case cases[] = {
        {12, 450, 187}, {301, 450, 12}, {0, 450, 0}, {450, 450, 0}, {462, 450, 187}, {0xFFFFFFFFu, 450, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hashInt(&c.key, c.buckets), c.index) << c.key;

    for (unsigned key = 0; key < 5000; key += 7) {
        int index = hashInt(&key, 97);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 97);
    }
    unsigned a = 5, b = 5, c = 6;
    EXPECT_TRUE(equalInt(&a, &b));
    EXPECT_FALSE(equalInt(&a, &c));
}

TEST(KeyHash, WideStringKeys)
{
    struct Case {
        std::wstring key;
        unsigned buckets;
        int index;
    };
    // Units at even positions are summed, likewise those at odd positions, and the product is
    // taken modulo the bucket count: 9506 % 450 = 56.
    const Case cases[] = {
        {L"ab", 450, 56}, // 97 * 98 = 9506
        {L"a", 450, 0},   // no odd-position units
        {L"", 450, 0},
        {L"abc", 450, 308},       // (97 + 99) * 98 = 19208
        {L"\xC3\xA9", 1000, 955}, // the UTF-8 bytes of an e acute: 195 * 169 = 32955
    };
    for (const Case& c : cases)
        EXPECT_EQ(hashWString(&c.key, c.buckets), c.index) << c.key.size();

    // 65280 * 65280 = 4261478400 is -33488896 as a 32-bit value, made positive.
    std::wstring big(2 * 256, wchar_t(0xFF));
    // 33488896 % 1000000 = 488896; without the 32-bit wrap it would be 478400.
    EXPECT_EQ(hashWString(&big, 1000000), 488896);
}
