#include "docmodel/CompactVector.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using qwk::CompactVector;

namespace {

std::vector<int> valuesOf(const CompactVector<std::unique_ptr<int>>& v)
{
    std::vector<int> out;
    for (const auto& item : v)
        out.push_back(*item);
    return out;
}

} // namespace

// Inserts, removals and appends of owning items, mirrored in a std::vector:
// the same items in the same order after every step, each owned once (the
// sanitizer build reports a lost or twice-freed one).
TEST(CompactVector, KeepsOrderAndOwnershipThroughInsertsAndRemovals)
{
    CompactVector<std::unique_ptr<int>> compact;
    std::vector<int> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        const size_t size = expected.size();
        const int op = static_cast<int>(random() % 4);
        const size_t at = size ? random() % size : 0;
        if (op == 0 || size == 0) {
            compact.emplace_back(std::make_unique<int>(step));
            expected.push_back(step);
        } else if (op == 1) {
            EXPECT_EQ(**compact.insert(compact.begin() + at, std::make_unique<int>(step)), step);
            expected.insert(expected.begin() + static_cast<long>(at), step);
        } else {
            const auto* next = compact.erase(compact.begin() + at);
            expected.erase(expected.begin() + static_cast<long>(at));
            EXPECT_EQ(next, compact.begin() + at);
        }
        ASSERT_EQ(valuesOf(compact), expected) << "step " << step;
    }
    CompactVector<std::unique_ptr<int>> moved = std::move(compact);
    EXPECT_TRUE(compact.empty());
    EXPECT_EQ(valuesOf(moved), expected);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.push_back(std::make_unique<int>(1));
    EXPECT_EQ(valuesOf(moved), std::vector<int>{1});
}

TEST(CompactVector, ARangeFillsABlockOfItsSizeAndAnEmptyOneHoldsNone)
{
    const std::vector<int> source{3, 1, 4, 1, 5};
    const CompactVector<long> filled(source.begin(), source.end());
    EXPECT_EQ(std::vector<long>(filled.begin(), filled.end()), (std::vector<long>{3, 1, 4, 1, 5}));
    const CompactVector<long> empty(source.begin(), source.begin());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(sizeof(empty), sizeof(void*));
}

// A borrower shows the owner's items without owning them: letting go of it,
// or replacing it, leaves the owner's items alive (the sanitizer build
// reports one freed twice or lost); reserve keeps the items and their order.
TEST(CompactVector, ABorrowerShowsTheOwnersItemsAndNeverFreesThem)
{
    CompactVector<std::unique_ptr<int>> owner;
    owner.reserve(3);
    for (int i = 0; i < 3; ++i)
        owner.emplace_back(std::make_unique<int>(i));
    owner.reserve(8);
    EXPECT_EQ(valuesOf(owner), (std::vector<int>{0, 1, 2}));
    {
        auto borrower = CompactVector<std::unique_ptr<int>>::borrowing(owner);
        EXPECT_TRUE(borrower.borrowed());
        EXPECT_FALSE(owner.borrowed());
        EXPECT_TRUE(borrower.sameItemsAs(owner));
        EXPECT_EQ(valuesOf(borrower), (std::vector<int>{0, 1, 2}));
        auto moved = std::move(borrower);
        EXPECT_TRUE(moved.borrowed());
        moved.clear();
        EXPECT_TRUE(moved.empty());
        EXPECT_FALSE(moved.borrowed());
        auto again = CompactVector<std::unique_ptr<int>>::borrowing(owner);
        again = CompactVector<std::unique_ptr<int>>(); // replaced: lets go
    }
    EXPECT_EQ(valuesOf(owner), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(CompactVector<int>::borrowing(CompactVector<int>()).borrowed()); // nothing to borrow
}
