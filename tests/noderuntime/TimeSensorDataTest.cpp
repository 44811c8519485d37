/*
 * Drives time sensors with hand-picked clock values and checks what they send and what they keep
 * between steps. The fixture starts the world, builds one sensor and has a recorder log eight of
 * its fields; the tests then call tick, send an input event or ask for a fraction directly, and
 * compare the log, the field values or the sensor's own state. The log keeps sending order, so it
 * is often cleared after activation to leave just the later steps. A step measures from the one
 * before it, so the order of the tick calls matters.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "noderuntime/TimeSensorData.h"
#include "runtime/FieldEvent.h"

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;

class TimeSensor : public NodeRuntimeTest {
  protected:
    void TearDown() override
    {
        // The recorder is a member and outlives this call, so it lets go of the watched fields
        // before the base class takes its turn.
        recorder.detach();
        NodeRuntimeTest::TearDown();
    }
    // A sensor in the running world, with the given fields, whose outputs
    // (and stopTime and enabled) are recorded.
    TimeSensorData* sensor(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields)
    {
        // Ticks count only in a running world; StoppedWorldAndBackwardClock clears the flag to
        // show it.
        run();
        owner = node(L"TimeSensor", fields);
        recorder.watch(owner, {L"isActive", L"time", L"fraction", L"cycleTime", L"elapsedTime", L"isPaused",
                               L"stopTime", L"enabled"});
        return static_cast<TimeSensorData*>(owner->getPrivData());
    }
    // Needs a sensor() call first, which sets owner. The text is parsed by the type of the named
    // field, and a text that does not parse returns from this helper before anything is sent,
    // while the calling test goes on.
    void send(const wchar_t* name, const wchar_t* text, FieldEvent* event = nullptr)
    {
        qwk::GenValue value(owner->getField(name)->type());
        ASSERT_TRUE(value.fromString(text));
        owner->receiveEvent(name, value, event);
    }
    double valueOf(const wchar_t* name) { return owner->getField(name)->value().getDouble(); }

    PNode* owner = nullptr;
    EventRecorder recorder;
};

TEST_F(TimeSensor, ActivationSendsItsOutputsInOrder)
{
    TimeSensorData* data = sensor({{L"startTime", L"1"}, {L"cycleInterval", L"2"}, {L"loop", L"true"}});
    // The result is true although nothing is sent: a sensor waiting for its start still counts as
    // live, unlike a disabled one or one in a stopped world, where tick returns false.
    EXPECT_TRUE(data->tick(0.5, world()));
    EXPECT_TRUE(recorder.log.empty()) << "not started yet";
    data->tick(1.0, world());
    EXPECT_TRUE(data->active);
    // At activation time goes out before fraction; on the later steps of a running sensor fraction
    // comes first, as the paused test shows.
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"time 1", L"fraction 0", L"cycleTime 1",
                                     L"elapsedTime 0", L"isPaused false"}));
}

TEST_F(TimeSensor, FractionAtCycleBoundaries)
{
    TimeSensorData* data = sensor({{L"startTime", L"1"}, {L"cycleInterval", L"2"}});
    // With start 1 and cycle 2, t 5.2 is 4.2 seconds in, or 2.1 cycles, so the plain fraction is
    // 0.1. If the previous fraction lies in the window near the end, as 0.9 does but 0.8 and 0.999
    // do not, the step gives 1 instead, so the end of the cycle is not skipped.
    struct Case {
        double t;
        float previous;
        float expected;
    } cases[] = {
        {1.0, 0.0F, 0.0F},                      // exactly at the start
        {2.0, 0.0F, 0.5F},                      // half a cycle
        {5.0, 0.0F, 1.0F},                      // two whole cycles later: the end, not the start
        {5.2, 0.9F, 1.0F},                      // wrapped past the end within one step
        {5.2, 0.999F, 0.1F},                    // the previous fraction is outside the wrap window
        {5.2, 0.8F, 0.1F},   {0.5, 0.0F, 0.0F}, // before the start
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(data->computeFraction(c.t, c.previous), c.expected, 1e-6)
            << c.t << " after " << c.previous;
        // The call above left its result in lastFraction, and asking again with the same arguments
        // has to match it.
        EXPECT_EQ(data->lastFraction, data->computeFraction(c.t, c.previous));
    }
    set(owner, L"cycleInterval", L"0");
    // Time 1 is the start, where a cycle of 2 gave 0; with no cycle length to divide by, the
    // fraction is 1 even there.
    EXPECT_EQ(data->computeFraction(1.0, 0.0F), 1.0F);
}

TEST_F(TimeSensor, ZeroCycleReportsOneAndNeverACycleTime)
{
    TimeSensorData* data = sensor({{L"cycleInterval", L"0"}, {L"loop", L"true"}});
    data->tick(0.0, world());
    recorder.clear();
    for (double t : {0.5, 1.0, 7.25})
        data->tick(t, world());
    for (const std::wstring& entry : recorder.log) {
        // Searching backwards from position 0 can match only at the front, so this is a
        // starts-with test: 0 means the entry is a cycleTime.
        EXPECT_NE(entry.rfind(L"cycleTime", 0), 0U) << "no cycleTime after activation";
        if (entry.rfind(L"fraction", 0) == 0) {
            EXPECT_EQ(entry, L"fraction 1");
        }
    }
}

TEST_F(TimeSensor, WrapReportsTheEndAndTheNextStepSendsCycleTime)
{
    TimeSensorData* data = sensor({{L"cycleInterval", L"1"}, {L"loop", L"true"}});
    data->tick(0.0, world());
    data->tick(0.9, world());
    recorder.clear();
    // 1.1 is 0.1 into the second cycle, but the fraction before was 0.9, so this step gives 1 and
    // holds cycleTime back. The step at 1.3 then sends it with its own time, not with the boundary
    // at 1.0.
    data->tick(1.1, world());
    EXPECT_EQ(valueOf(L"fraction"), 1.0);
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), L"cycleTime 1.1"), 0);
    data->tick(1.3, world());
    EXPECT_NEAR(valueOf(L"fraction"), 0.3, 1e-6);
    EXPECT_NEAR(valueOf(L"cycleTime"), 1.3, 1e-12);
}

TEST_F(TimeSensor, LoopingSensorsEndOnlyAtALaterStopTime)
{
    // A stopTime of 0 lies before the start at 1 and so does not end the loop, however late the
    // tick.
    TimeSensorData* data = sensor({{L"startTime", L"1"}, {L"stopTime", L"0"}, {L"loop", L"true"}});
    for (double t : {1.0, 5.0, 100.0}) {
        data->tick(t, world());
        EXPECT_TRUE(data->active) << t;
    }
    set(owner, L"stopTime", L"2.5");
    recorder.clear();
    data->tick(3.0, world());
    EXPECT_FALSE(data->active);
    EXPECT_EQ(valueOf(L"time"), 2.5) << "the last step reports the stop time";
    EXPECT_EQ(recorder.log.back(), L"isActive false");
}

TEST_F(TimeSensor, NonLoopingSensorsEndAfterOneCycle)
{
    struct Case {
        const wchar_t* stopTime;
        Strings tail;
    } cases[] = {
        // A stopTime at or before the start is re-sent unchanged at the end.
        {L"0", {L"fraction 1", L"time 1", L"stopTime 0", L"isActive false"}},
        // One later than a cycle does not delay the end.
        {L"8", {L"fraction 1", L"time 1", L"stopTime 8", L"isActive false"}},
    };
    for (const Case& c : cases) {
        TimeSensorData* data = sensor({{L"cycleInterval", L"1"}, {L"stopTime", c.stopTime}});
        data->tick(0.0, world());
        data->tick(0.5, world());
        EXPECT_TRUE(data->active);
        recorder.clear();
        // The tick overshoots the end at 0 + 1, so time and fraction both give 1, not 1.5 and 0.5,
        // and isActive goes out last.
        data->tick(1.5, world());
        EXPECT_FALSE(data->active);
        EXPECT_EQ(recorder.log, c.tail);
    }
}

TEST_F(TimeSensor, SomeInputsAreIgnoredWhileActive)
{
    TimeSensorData* data = sensor({{L"startTime", L"1"}, {L"cycleInterval", L"4"}, {L"loop", L"true"}});
    send(L"set_cycleInterval", L"3");
    EXPECT_EQ(valueOf(L"cycleInterval"), 3.0) << "accepted while inactive";
    data->tick(2.0, world());
    ASSERT_TRUE(data->active);
    send(L"set_startTime", L"50");
    send(L"set_cycleInterval", L"9");
    send(L"set_stopTime", L"1");
    EXPECT_EQ(valueOf(L"startTime"), 1.0);
    EXPECT_EQ(valueOf(L"cycleInterval"), 3.0);
    EXPECT_EQ(valueOf(L"stopTime"), 0.0) << "a stopTime at the start is ignored";
    // 1.5 is later than the start at 1, which is enough to be accepted although the last tick was
    // already at 2.
    send(L"set_stopTime", L"1.5");
    EXPECT_EQ(valueOf(L"stopTime"), 1.5);
}

TEST_F(TimeSensor, AcceptedStartTimeMovesTheLastStep)
{
    TimeSensorData* data = sensor({});
    FieldEvent incoming(nullptr);
    // The time stamp differs from the value sent, 4.5 against 4, so the check can tell which of
    // them lands in lastStepTime.
    incoming.timeStamp = 4.5;
    send(L"startTime", L"4", &incoming);
    EXPECT_EQ(valueOf(L"startTime"), 4.0);
    EXPECT_EQ(data->lastStepTime, 4.5) << "the event's time stamp";
}

TEST_F(TimeSensor, PausedSensorKeepsSendingButElapsedTimeStays)
{
    // At time 1 the pauseTime 0 is past and the resumeTime 10 still ahead, so the sensor becomes
    // active already paused.
    TimeSensorData* data = sensor({{L"startTime", L"1"},
                                   {L"cycleInterval", L"10"},
                                   {L"loop", L"true"},
                                   {L"pauseTime", L"0"},
                                   {L"resumeTime", L"10"}});
    data->tick(1.0, world());
    EXPECT_EQ(recorder.log.back(), L"isPaused true");
    recorder.clear();
    data->tick(2.0, world());
    data->tick(3.0, world());
    EXPECT_EQ(recorder.log, (Strings{L"fraction 0.1", L"time 2", L"elapsedTime 0", L"fraction 0.2", L"time 3",
                                     L"elapsedTime 0"}));
    set(owner, L"resumeTime", L"3.5");
    recorder.clear();
    data->tick(4.0, world());
    // 4.0 less the last step at 3.0 gives 1.0; the half second before the resumeTime of 3.5 is
    // counted too.
    EXPECT_EQ(valueOf(L"elapsedTime"), 1.0) << "running again from the last step";
    EXPECT_EQ(recorder.log.back(), L"isPaused false");
}

TEST_F(TimeSensor, DisablingAnActiveSensorEndsItInTheIncomingCascade)
{
    TimeSensorData* data = sensor({{L"cycleInterval", L"4"}, {L"loop", L"true"}});
    data->tick(0.0, world());
    data->tick(1.0, world());
    recorder.clear();
    FieldEvent incoming(nullptr);
    incoming.timeStamp = 2.0;
    send(L"set_enabled", L"false", &incoming);
    EXPECT_FALSE(data->active);
    // The closing step uses the event's time stamp: 2 seconds of a 4 second cycle give 0.5. It
    // runs before enabled itself changes, so the sensor's last outputs come ahead of enabled
    // false.
    EXPECT_EQ(recorder.log, (Strings{L"time 2", L"fraction 0.5", L"isActive false", L"enabled false"}));
    for (FieldEvent* event : recorder.events)
        EXPECT_EQ(event, &incoming);
    EXPECT_FALSE(data->tick(3.0, world())) << "disabled";
}

TEST_F(TimeSensor, StoppedWorldAndBackwardClock)
{
    TimeSensorData* data = sensor({{L"cycleInterval", L"4"}, {L"loop", L"true"}});
    world()->running = false;
    EXPECT_FALSE(data->tick(5.0, world()));
    EXPECT_EQ(data->lastStepTime, 0.0);
    EXPECT_FALSE(data->active);
    run();
    data->tick(5.0, world());
    data->tick(6.0, world());
    EXPECT_EQ(valueOf(L"elapsedTime"), 1.0);
    // The last step follows the clock back to 3.0 without touching elapsedTime, so the next tick
    // at 3.5 adds just 0.5.
    data->tick(3.0, world());
    EXPECT_EQ(data->lastStepTime, 3.0);
    EXPECT_EQ(valueOf(L"elapsedTime"), 1.0) << "a step back in time adds nothing";
    data->tick(3.5, world());
    EXPECT_EQ(valueOf(L"elapsedTime"), 1.5);
}

} // namespace
} // namespace vrml::test
