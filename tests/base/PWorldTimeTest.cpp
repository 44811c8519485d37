/*
 * Checks how world time follows the process clock through pause, resume, clearOffset and reset.
 * World time is the process time less an offset that grows by the length of each pause. PWorldTime
 * keeps its state in static members that outlive a test, so the fixture installs a hand-moved
 * clock before each test and removes it afterwards. The first systemSeconds() call then starts the
 * count at 0.25.
 */
#include "base/PWorldTime.h"

#include <gtest/gtest.h>

using qwk::ClockReading;
using qwk::PWorldTime;

namespace {

// A clock the test moves by hand, in whole milliseconds so that every
// reading is exact in binary.
int64_t fakeMilliseconds = 0;

ClockReading readFakeClock()
{
    // Splits into seconds and nanoseconds: 1000250 gives 1000 s and 250000000 ns.
    return ClockReading{fakeMilliseconds / 1000, (fakeMilliseconds % 1000) * 1000000};
}

class WorldClock : public testing::Test {
  protected:
    void SetUp() override
    {
        fakeMilliseconds = 1000250; // 1000.25 s into the fake clock
        PWorldTime::setSource(readFakeClock);
    }
    void TearDown() override { PWorldTime::setSource(nullptr); }

    // Cuts to whole milliseconds, so steps should be multiples of 0.001.
    static void advance(double seconds) { fakeMilliseconds += static_cast<int64_t>(seconds * 1000.0); }
};

} // namespace

TEST_F(WorldClock, FirstReadingGivesOnlyItsSubSecondPart)
{
    EXPECT_DOUBLE_EQ(PWorldTime::systemSeconds(), 0.25);
    advance(3.5);
    EXPECT_DOUBLE_EQ(PWorldTime::systemSeconds(), 3.75);
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 3.75);
}

TEST_F(WorldClock, PausingTwiceKeepsTheFirstTimeAtPause)
{
    PWorldTime::systemSeconds();
    advance(1);
    PWorldTime::pause(); // at 1.25
    advance(1);
    PWorldTime::pause();
    advance(1);
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 1.25);
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 1.25);
    PWorldTime::resume();
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 1.25);
}

TEST_F(WorldClock, ResumeWhileRunningChangesNothing)
{
    PWorldTime::systemSeconds();
    advance(2);
    PWorldTime::resume();
    EXPECT_DOUBLE_EQ(PWorldTime::now(), PWorldTime::systemSeconds());
}

TEST_F(WorldClock, PauseLeavesWorldTimeBehindByThePausedTime)
{
    PWorldTime::systemSeconds();
    advance(1);
    PWorldTime::pause();
    const double atPause = PWorldTime::now();
    advance(2);
    PWorldTime::resume();
    // The clock is now at 3.25 and the offset at 2, so world time goes on from 1.25 without a
    // jump.
    EXPECT_DOUBLE_EQ(PWorldTime::now(), atPause);
    advance(0.5);
    EXPECT_DOUBLE_EQ(PWorldTime::now(), PWorldTime::systemSeconds() - 2.0);
}

TEST_F(WorldClock, ClearOffsetWhilePausedJumpsToTheTimeAtPause)
{
    PWorldTime::systemSeconds();
    PWorldTime::pause(); // at 0.25
    advance(2);
    PWorldTime::resume(); // offset 2
    advance(1);
    PWorldTime::pause(); // at 3.25, world time 1.25
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 1.25);
    advance(1);
    PWorldTime::clearOffset();
    EXPECT_DOUBLE_EQ(PWorldTime::now(), 3.25);
    advance(0.5);
    PWorldTime::resume(); // only the pause since 3.25 counts
    // The clock reads 4.75 here; the pause from 3.25 lasted 1.5 seconds, and the earlier offset of
    // 2 is gone.
    EXPECT_DOUBLE_EQ(PWorldTime::now(), PWorldTime::systemSeconds() - 1.5);
}

TEST_F(WorldClock, ResetAfterSeveralPausesRunsWithTheProcessClock)
{
    PWorldTime::systemSeconds();
    for (int i = 0; i < 3; ++i) {
        PWorldTime::pause();
        advance(1);
        PWorldTime::resume();
        advance(0.25);
    }
    PWorldTime::pause();
    // Called while paused, so it must end the pause as well as drop the 3 seconds of offset;
    // otherwise the clocks would differ after the next advance.
    PWorldTime::reset();
    advance(1);
    EXPECT_DOUBLE_EQ(PWorldTime::now(), PWorldTime::systemSeconds());
}

TEST(WorldClockMonotonic, NeverRunsBackward)
{
    PWorldTime::setSource(nullptr);
    const double a = PWorldTime::systemSeconds();
    const double b = PWorldTime::systemSeconds();
    EXPECT_GE(a, 0.0);
    // Setting the source starts the count again, so the first reading is a fraction of a second
    // with the real clock too.
    EXPECT_LT(a, 1.0);
    EXPECT_GE(b, a);
}
