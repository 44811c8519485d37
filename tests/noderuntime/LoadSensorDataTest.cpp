/*
 * Steps a running world by hand and checks what a LoadSensor sends at each step. The tests set the
 * load flags of the watched nodes themselves, so no file is ever fetched. From those flags, the
 * step time and timeoutStart the sensor reports progress, success or failure, and it repeats the
 * report at every step. Scene, watch list and world start come first, then the recorder, so the
 * log of a step holds only that step's events.
 */
#include "../runtime/HandClock.h"
#include "../runtime/WorldFixture.h"
#include "EventRecorder.h"

#include "docmodel/GenEvent.h"
#include "docmodel/GenValue.h"
#include "noderuntime/LoadSensorData.h"
#include "runtime/PWorld.h"

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;

class LoadSensor : public WorldTest {
  protected:
    void TearDown() override
    {
        // Detached first, while the world and its watched nodes still exist.
        recorder.detach();
        WorldTest::TearDown();
    }
    // A running world whose LoadSensor L has its outputs recorded.
    // The watched nodes are linked in by hand: no catalogue type is a url
    // object, so a file's watchList keeps none.
    LoadSensorData* sensor(const std::string& scene, std::initializer_list<const wchar_t*> watched = {})
    {
        buildX3D(scene);
        for (const wchar_t* name : watched)
            field(L"L", L"watchList")->addNode(named(name), nullptr);
        run();
        // Narrowed to the four outputs, so that changes of enabled or timeout do not appear in the
        // log.
        recorder.watch(named(L"L"), {L"isLoaded", L"loadTime", L"progress", L"isActive"});
        return static_cast<LoadSensorData*>(named(L"L")->getPrivData());
    }
    // The two flags make three states: attempted and loaded is a success, attempted but not loaded
    // is a failure, and neither means still waiting.
    void loadState(const wchar_t* name, bool attempted, bool loaded)
    {
        named(name)->urlLoadAttempted = attempted;
        named(name)->urlLoaded = loaded;
    }
    // One world step at time t: what the sensor sent in it.
    Strings step(double t)
    {
        // Clearing first drops whatever was sent between steps, for example by setEnabled.
        recorder.clear();
        locale->currentWorld()->step(t);
        return recorder.log;
    }
    void setEnabled(bool on)
    {
        qwk::GenValue value(qwk::kTypeSFBool);
        value.setBool(on);
        named(L"L")->receiveEvent(L"set_enabled", value, nullptr);
    }

    EventRecorder recorder;
};

const char* const kTwoTextures = "Shape { appearance Appearance { texture DEF A ImageTexture { } } }\n"
                                 "Shape { appearance Appearance { texture DEF B ImageTexture { } } }\n";
const std::string kTwoWatched = std::string("DEF L LoadSensor { timeout 3 }\n") + kTwoTextures;

TEST_F(LoadSensor, AnEmptyOrMissingWatchListSendsNothing)
{
    sensor("DEF L LoadSensor { timeout 1 }\n");
    EXPECT_TRUE(step(0.5).empty());
    EXPECT_TRUE(step(5.0).empty()) << "not even after the timeout";
}

TEST_F(LoadSensor, ProgressUntilTheTimeoutThenFailure)
{
    sensor(kTwoWatched, {L"A", L"B"});
    loadState(L"A", true, true);
    loadState(L"B", false, false);
    // One of two nodes is loaded, which makes 0.5. At exactly 3.0 the sensor still waits, because
    // the timeout expires only once the time is beyond it.
    for (double t : {0.5, 2.0, 3.0})
        EXPECT_EQ(step(t), (Strings{L"progress 0.5"})) << t;
    for (double t : {3.001, 10.0})
        EXPECT_EQ(step(t), (Strings{L"isLoaded false", L"isActive false"})) << t;
}

TEST_F(LoadSensor, EverythingLoadedIsReportedAtEveryStep)
{
    sensor(kTwoWatched, {L"A", L"B"});
    loadState(L"A", true, true);
    loadState(L"B", true, true);
    // The loadTime sent is the time of the step itself, so it moves on with every report.
    EXPECT_EQ(step(1.0), (Strings{L"isLoaded true", L"loadTime 1", L"progress 1", L"isActive false"}));
    EXPECT_EQ(step(20.0), (Strings{L"isLoaded true", L"loadTime 20", L"progress 1", L"isActive false"}))
        << "loaded wins over an expired timeout";
}

TEST_F(LoadSensor, AFailedNodeFailsWhateverTheTimeout)
{
    sensor(std::string("DEF L LoadSensor { timeout 0 }\n") + kTwoTextures, {L"A", L"B"});
    loadState(L"A", true, true);
    // B has not been tried yet, so only the timeout could cause a failure here, and 0 turns that
    // off.
    EXPECT_EQ(step(1000.0), (Strings{L"progress 0.5"})) << "a timeout of 0 never expires";
    loadState(L"B", true, false);
    EXPECT_EQ(step(1001.0), (Strings{L"isLoaded false", L"isActive false"}));
}

TEST_F(LoadSensor, NothingWhileStopped)
{
    sensor(kTwoWatched, {L"A", L"B"});
    loadState(L"A", true, true);
    world()->running = false;
    EXPECT_TRUE(step(1.0).empty());
}

TEST_F(LoadSensor, EnablingRestartsTheTimeoutFromTheEventTime)
{
    // The hand-set clock supplies the time of the enabling event; the steps get their time as an
    // argument.
    HandClock clock;
    LoadSensorData* data = sensor(kTwoWatched, {L"A", L"B"});
    loadState(L"A", true, true);
    setEnabled(false);
    // A disabled sensor stays silent, even at 10, long after the 3 second timeout.
    EXPECT_TRUE(step(1.0).empty());
    EXPECT_TRUE(step(10.0).empty());

    clock.setTo(8.0);
    setEnabled(true);
    EXPECT_DOUBLE_EQ(data->timeoutStart, 8.0);
    // Counted from 8, a step at 10 is 2 seconds in and one at 11.5 is 3.5 seconds in. Counted from
    // 0, the step at 10 would already report a failure.
    EXPECT_EQ(step(10.0), (Strings{L"progress 0.5"})) << "3 s from 8 have not passed";
    EXPECT_EQ(step(11.5), (Strings{L"isLoaded false", L"isActive false"}));

    // A world start or reset counts the timeout from 0 again.
    for (const wchar_t* attribute : {L"afterStartWorld", L"afterResetWorld"}) {
        // Put back to 8 on each round, so that the second attribute has to do the reset itself.
        data->timeoutStart = 8.0;
        data->worldEvent(qwk::GenAttrEvent(qwk::GenEvent::kValueChanged, nullptr, nullptr, attribute));
        EXPECT_EQ(data->timeoutStart, 0.0) << attribute;
    }
    data->timeoutStart = 8.0;
    data->worldEvent(qwk::GenAttrEvent(qwk::GenEvent::kAttrRemoved, nullptr, nullptr, L"afterStartWorld"));
    EXPECT_EQ(data->timeoutStart, 8.0) << "only value changes count";
}

TEST_F(LoadSensor, StoppingAnActiveSensorSendsIsActiveFalse)
{
    LoadSensorData* data = sensor(kTwoWatched, {L"A", L"B"});
    // Set by hand to give the stop something to end, and before the log is cleared so that this
    // change is not recorded.
    named(L"L")->getField(L"isActive")->setBool(true);
    data->timeoutStart = 4.0;
    recorder.clear();
    data->worldEvent(qwk::GenAttrEvent(qwk::GenEvent::kValueChanged, nullptr, nullptr, L"beforeStopWorld"));
    EXPECT_EQ(recorder.log, (Strings{L"isActive false"}));
    // Stopping also drops the old start time, so the next count begins from 0.
    EXPECT_EQ(data->timeoutStart, 0.0);

    recorder.clear();
    // A further halt finds isActive already false and must not send it again.
    data->worldEvent(qwk::GenAttrEvent(qwk::GenEvent::kValueChanged, nullptr, nullptr, L"worldHalted"));
    EXPECT_TRUE(recorder.log.empty()) << "already inactive";
}

} // namespace
} // namespace vrml::test
