// The one rule of every read's reports: at the start, then after each further
// megabyte; a read of known size reads its last megabyte without a report.
#include "base/ReadProgress.h"

#include "tests/common/CountingReadListener.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kMegabyte = qwk::ReadProgressMeter::kStep;

TEST(ReadProgressMeter, ReportsAtTheStartAndEachFurtherMegabyte)
{
    struct Case {
        size_t total;
        size_t consumed;
        int reports;
    };
    const Case cases[] = {
        {0, 0, 1},                                                // an empty read still reports once
        {kMegabyte / 2, kMegabyte / 2, 1},                        // all of it is the last megabyte
        {5 * kMegabyte, 5 * kMegabyte, 5},                        // 0, 1, 2, 3 and 4 MB; not within the last
        {5 * kMegabyte + 1, 5 * kMegabyte + 1, 6},                // a byte more: a sixth at 5 MB
        {qwk::ReadProgressMeter::kUnknownSize, 5 * kMegabyte, 6}, // unknown size: to its end
    };
    for (const Case& c : cases) {
        testsupport::CountingReadListener listener;
        qwk::ReadProgressMeter meter(c.total);
        for (size_t at = 0; at <= c.consumed; at += 4096)
            meter.advanceTo(at);
        EXPECT_EQ(listener.calls, c.reports) << c.total << " bytes";
    }
}

TEST(ReadProgressMeter, ACancelThrowsOrAnswers)
{
    testsupport::CountingReadListener listener(2);
    qwk::ReadProgressMeter meter;
    meter.advanceTo(0);
    meter.advanceTo(kMegabyte - 1); // no report due
    EXPECT_THROW(meter.advanceTo(kMegabyte), qwk::ReadCancelled);
    qwk::ReadProgressMeter quiet;
    EXPECT_TRUE(quiet.stopsAt(0)) << "the listener stays cancelled";
    EXPECT_FALSE(quiet.stopsAt(1)) << "no report due, no question";
    EXPECT_EQ(listener.calls, 3);
}

} // namespace
