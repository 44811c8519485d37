// The visited pairs of one cascade, across the switch from the event's own
// slots to its overflow list and from a scan to per-field counts.
#include "runtime/FieldEvent.h"

#include "base/PWorldTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vrml::test {
namespace {

// Distinct addresses stand in for nodes and fields; nothing is dereferenced.
PNode* nodeAt(int i)
{
    return reinterpret_cast<PNode*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}
PField* fieldAt(int i)
{
    return reinterpret_cast<PField*>(static_cast<std::uintptr_t>(0x9000 + 16 * i));
}

// Events are stamped with the world clock: a fixed one here.
class FieldEventVisits : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qwk::PWorldTime::setSource([] { return qwk::ClockReading{5, 0}; });
    }
    void TearDown() override { qwk::PWorldTime::setSource(nullptr); }
};

TEST_F(FieldEventVisits, PushesAndPopsAcrossTheInlineSlots)
{
    FieldEvent event(nullptr);
    constexpr int kDepth = 40;
    for (int depth = 0; depth < kDepth; ++depth) {
        event.pushVisited(nodeAt(depth), fieldAt(depth));
        ASSERT_EQ(event.topField(), fieldAt(depth));
    }
    // The same field reached from another node is a different pair.
    event.pushVisited(nodeAt(99), fieldAt(3));
    ASSERT_EQ(event.visitedCount(), kDepth + 1);
    for (int i = 0; i < kDepth; ++i)
        EXPECT_TRUE(event.isVisited(nodeAt(i), fieldAt(i))) << i;
    EXPECT_TRUE(event.isVisited(nodeAt(99), fieldAt(3)));
    EXPECT_FALSE(event.isVisited(nodeAt(1), fieldAt(2)));
    EXPECT_FALSE(event.isVisited(nodeAt(kDepth), fieldAt(kDepth)));

    FieldEvent copy(nullptr);
    copy.copyVisited(event);
    EXPECT_EQ(copy.visitedCount(), kDepth + 1);
    EXPECT_TRUE(copy.isVisited(nodeAt(kDepth - 1), fieldAt(kDepth - 1)));

    // Popping back below the switch points keeps the remaining pairs found.
    event.popVisited();
    EXPECT_FALSE(event.isVisited(nodeAt(99), fieldAt(3)));
    EXPECT_TRUE(event.isVisited(nodeAt(3), fieldAt(3)));
    for (int depth = kDepth - 1; depth >= 10; --depth) {
        EXPECT_EQ(event.topField(), fieldAt(depth));
        event.popVisited();
        EXPECT_FALSE(event.isVisited(nodeAt(depth), fieldAt(depth))) << depth;
        EXPECT_TRUE(event.isVisited(nodeAt(0), fieldAt(0))) << depth;
    }
    while (event.visitedCount() > 0)
        event.popVisited();
    event.popVisited(); // popping an empty event changes nothing
    EXPECT_EQ(event.topField(), nullptr);
    EXPECT_FALSE(event.isVisited(nodeAt(0), fieldAt(0)));
}

} // namespace
} // namespace vrml::test
