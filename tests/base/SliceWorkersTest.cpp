// The slice runner covers its range exactly once, in slices that start on
// the alignment asked for, and keeps small ranges on the calling thread.
#include "base/SliceWorkers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qwk {
namespace {

// The slices one run made, in order, and the thread of each.
struct SeenSlices {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    std::vector<std::thread::id> threads;
};

SeenSlices runAndSee(int64_t total, int64_t minSlice, int64_t align)
{
    SeenSlices seen;
    std::mutex lock;
    runSlices(total, minSlice, align, [&](int64_t from, int64_t to) {
        const std::lock_guard<std::mutex> hold(lock);
        seen.ranges.emplace_back(from, to);
        seen.threads.push_back(std::this_thread::get_id());
    });
    std::sort(seen.ranges.begin(), seen.ranges.end());
    return seen;
}

TEST(SliceWorkers, EveryItemOnceInAlignedSlices)
{
    struct Case {
        int64_t total, minSlice, align;
    };
    for (const Case c : {Case{1000000, 1000, 3}, Case{999999, 10, 4}, Case{7, 1, 3}, Case{100, 100, 1}}) {
        const SeenSlices seen = runAndSee(c.total, c.minSlice, c.align);
        ASSERT_FALSE(seen.ranges.empty());
        int64_t next = 0;
        for (const auto& [from, to] : seen.ranges) {
            EXPECT_EQ(from, next) << "total " << c.total;
            EXPECT_EQ(from % c.align, 0) << "total " << c.total;
            EXPECT_LT(from, to);
            next = to;
        }
        EXPECT_EQ(next, c.total);
        EXPECT_LE(seen.ranges.size(), size_t(std::max(1u, std::thread::hardware_concurrency())));
    }
}

TEST(SliceWorkers, SmallRangesStayOnTheCallingThread)
{
    for (int64_t total : {int64_t(1), int64_t(999), int64_t(1999)}) {
        const SeenSlices seen = runAndSee(total, 1000, 3);
        ASSERT_EQ(seen.ranges.size(), 1u);
        EXPECT_EQ(seen.ranges[0], std::make_pair(int64_t(0), total));
        EXPECT_EQ(seen.threads[0], std::this_thread::get_id());
    }
    bool called = false;
    runSlices(0, 1, 1, [&](int64_t, int64_t) { called = true; });
    EXPECT_FALSE(called);
}

} // namespace
} // namespace qwk
