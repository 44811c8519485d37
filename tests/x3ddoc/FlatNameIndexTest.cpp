// The index the DEF-name tables find names through: every entry stays
// findable across the index's growth, whether the hashes are spread or all
// the same (one long probe run that wraps past the end of the array).
#include "x3ddoc/FlatNameIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using vrml::FlatNameIndex;

namespace {

struct HashCase {
    const char* what;
    int count;
    std::function<uint32_t(int)> hashOf;
};

// A hash the index places in its last slot once it has 1024 slots (as it
// has with 257 to 512 entries): a run of entries of that hash wraps to the start.
uint32_t hashOfLastSlot()
{
    uint32_t h = 0;
    while ((static_cast<uint64_t>(h) * 0x9E3779B97F4A7C15ull) >> 54 != 1023)
        ++h;
    return h;
}

TEST(FlatNameIndex, FindsEveryEntryAndNoOtherAcrossGrowth)
{
    const std::vector<HashCase> cases = {
        {"spread", 5000, [](int i) { return vrml::nameBytesHash("N" + std::to_string(i)); }},
        {"one hash, wrapping", 300, [last = hashOfLastSlot()](int) { return last; }},
    };
    for (const HashCase& c : cases) {
        const int count = c.count;
        std::vector<std::string> names;
        FlatNameIndex index;
        for (int i = 0; i < count; ++i) {
            names.push_back("N" + std::to_string(i));
            index.add(c.hashOf(i), static_cast<uint32_t>(i));
        }
        EXPECT_EQ(index.size(), static_cast<size_t>(count)) << c.what;
        for (int i = 0; i < count; ++i) {
            const uint32_t found = index.find(c.hashOf(i), [&](uint32_t e) { return names[e] == names[i]; });
            ASSERT_EQ(found, static_cast<uint32_t>(i)) << c.what << " " << i;
        }
        // An absent name under a hash entries share, and under a fresh one.
        EXPECT_EQ(index.find(c.hashOf(1), [](uint32_t) { return false; }), FlatNameIndex::kNone) << c.what;
        EXPECT_EQ(index.find(12345u, [](uint32_t) { return false; }), FlatNameIndex::kNone) << c.what;
        index.clear();
        EXPECT_EQ(index.size(), 0u);
        EXPECT_EQ(index.find(c.hashOf(0), [](uint32_t) { return true; }), FlatNameIndex::kNone) << c.what;
    }
}

} // namespace
