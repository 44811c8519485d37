// The gathering of related nodes appends each node once, however long the
// list grows, counting only what it appended itself.
#include "runtime/DistinctNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vrml::test {
namespace {

// The appender compares addresses only: stand-in nodes are never read.
PNode* fakeNode(uintptr_t n)
{
    return reinterpret_cast<PNode*>(n * 64);
}

// Appends ids 1..count, then all of them again and a null: a long list
// passes the point where the appender stops scanning and keeps a set.
TEST(DistinctNodes, EachNodeOnceBeforeAndAfterTheListGrowsLong)
{
    for (const uintptr_t count : {3u, 32u, 33u, 100u}) {
        std::vector<PNode*> out;
        DistinctNodes distinct(out, 0);
        for (int round = 0; round < 2; ++round)
            for (uintptr_t n = 1; n <= count; ++n)
                distinct.add(fakeNode(n));
        distinct.add(nullptr);
        ASSERT_EQ(out.size(), count) << count;
        for (uintptr_t n = 1; n <= count; ++n)
            EXPECT_EQ(out[n - 1], fakeNode(n)) << count;
    }
}

// Entries before the starting position do not count: a node already there
// is appended again, once.
TEST(DistinctNodes, EntriesBeforeTheStartDoNotCount)
{
    for (const uintptr_t count : {2u, 40u}) {
        std::vector<PNode*> out{fakeNode(1), fakeNode(2)};
        DistinctNodes distinct(out, out.size());
        for (int round = 0; round < 2; ++round)
            for (uintptr_t n = 1; n <= count; ++n)
                distinct.add(fakeNode(n));
        ASSERT_EQ(out.size(), 2 + count) << count;
        EXPECT_EQ(out[2], fakeNode(1));
        EXPECT_EQ(out.back(), fakeNode(count));
    }
}

} // namespace
} // namespace vrml::test
