// The order of one world step: every time sensor's tick, then the Scripts'
// steps, the load sensors' steps, then the deferred events; members withdrawn
// during a step stay out.
#include "WorldFixture.h"

#include "noderuntime/ScriptData.h"
#include "runtime/EventStack.h"
#include "runtime/FieldEvent.h"

#include <functional>

namespace vrml::test {
namespace {

// Calls back on every event a field sends.
class OnEvent : public FieldEventListener {
  public:
    OnEvent(PField* field, std::function<void()> action) : field_(field), action_(std::move(action))
    {
        field_->addListener(this);
    }
    ~OnEvent() override { field_->removeListener(this); }
    void fieldChanged(FieldEvent&) override { action_(); }
    const wchar_t* listenerName() const override { return L"OnEvent"; }

  private:
    PField* field_;
    std::function<void()> action_;
};

using StepOrder = WorldTest;

TEST_F(StepOrder, TimeSensorsThenScriptsThenDeferredEvents)
{
    build("DEF T TimeSensor { loop TRUE cycleInterval 2 }\n"
          "DEF S Script { url \"a.js\" field SFInt32 count 0 }\n"
          "DEF A Transform { } DEF D Transform { }\n");
    run();
    PWorld* w = locale->currentWorld();
    ScriptData* script = named(L"S")->getScriptData();
    ASSERT_NE(script, nullptr);
    PField* snapshot = script->outputFields().getField(L"count");
    ASSERT_NE(snapshot, nullptr);
    field(L"S", L"count")->setInt(5);

    // Each entry: what ran, and the Script's snapshot at that moment.
    std::vector<std::pair<std::wstring, int>> log;
    OnEvent sensor(field(L"T", L"isActive"),
                   [&] { log.emplace_back(L"time sensor", snapshot->value().getInt()); });
    OnEvent deferred(field(L"D", L"translation"),
                     [&] { log.emplace_back(L"deferred", snapshot->value().getInt()); });
    w->eventMan()->eventStack().push(field(L"D", L"translation"), &field(L"A", L"translation")->value());
    w->eventMan()->eventStack().takeIncoming();

    w->step(1.0);
    EXPECT_EQ(log, (std::vector<std::pair<std::wstring, int>>{{L"time sensor", 0}, {L"deferred", 5}}))
        << "the Script copies its user fields between the sensors and the deferred events";
}

TEST_F(StepOrder, LoadSensorsAfterScriptsBeforeDeferredEvents)
{
    buildX3D("DEF T TimeSensor { loop TRUE cycleInterval 2 }\n"
             "DEF S Script { url \"a.js\" initializeOnly SFInt32 count 0 }\n"
             "DEF L LoadSensor { }\n"
             "Shape { appearance Appearance { texture DEF I ImageTexture { } } }\n"
             "DEF A Transform { } DEF D Transform { }\n");
    run();
    PWorld* w = locale->currentWorld();
    ScriptData* script = named(L"S")->getScriptData();
    ASSERT_NE(script, nullptr);
    PField* snapshot = script->outputFields().getField(L"count");
    ASSERT_NE(snapshot, nullptr);
    field(L"S", L"count")->setInt(5);
    field(L"L", L"watchList")->addNode(named(L"I"), nullptr);
    named(L"I")->urlLoadAttempted = true;
    named(L"I")->urlLoaded = true;

    std::vector<std::pair<std::wstring, int>> log;
    OnEvent sensor(field(L"T", L"isActive"),
                   [&] { log.emplace_back(L"time sensor", snapshot->value().getInt()); });
    OnEvent loaded(field(L"L", L"isLoaded"),
                   [&] { log.emplace_back(L"load sensor", snapshot->value().getInt()); });
    OnEvent deferred(field(L"D", L"translation"),
                     [&] { log.emplace_back(L"deferred", snapshot->value().getInt()); });
    w->eventMan()->eventStack().push(field(L"D", L"translation"), &field(L"A", L"translation")->value());
    w->eventMan()->eventStack().takeIncoming();

    w->step(1.0);
    EXPECT_EQ(log, (std::vector<std::pair<std::wstring, int>>{
                       {L"time sensor", 0}, {L"load sensor", 5}, {L"deferred", 5}}));
}

TEST_F(StepOrder, ASensorWithdrawnDuringTheStepIsNotTicked)
{
    build("DEF First TimeSensor { loop TRUE } DEF Second TimeSensor { loop TRUE }\n");
    run();
    PWorld* w = locale->currentWorld();
    ASSERT_EQ(w->eventMan()->timeSensors.count(), 2);
    PNode* second = named(L"Second");
    second->addRef(); // kept alive to look at it afterwards
    OnEvent withdraw(field(L"First", L"isActive"),
                     [&] { current()->rootField()->removeNode(second, nullptr); });

    w->step(1.0);
    EXPECT_TRUE(field(L"First", L"isActive")->value().getBool());
    EXPECT_FALSE(w->eventMan()->timeSensors.contains(second));
    EXPECT_FALSE(second->getField(L"isActive")->value().getBool()) << "withdrawn before its turn";
    second->unref();
}

TEST_F(StepOrder, NothingIsTickedWhileTheWorldIsStopped)
{
    build("DEF T TimeSensor { loop TRUE }\n");
    PWorld* w = locale->currentWorld();
    w->step(1.0);
    EXPECT_FALSE(field(L"T", L"isActive")->value().getBool());
    run();
    w->step(2.0);
    EXPECT_TRUE(field(L"T", L"isActive")->value().getBool());
    EXPECT_DOUBLE_EQ(field(L"T", L"time")->value().getDouble(), 2.0);
}

} // namespace
} // namespace vrml::test
