// The order of one world step: every time sensor's tick, then the Scripts'
// steps, the load sensors' steps, then the deferred events; members withdrawn
// during a step stay out.
#include "WorldFixture.h"

#include "noderuntime/ScriptData.h"
#include "runtime/EventStack.h"
#include "runtime/FieldEvent.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

class StepOrder : public WorldTest {
  protected:
    // Runs the world and gives the Script S's user field "count" the value 5;
    // the Script's copy of it reads 0 until the Script copies its user fields.
    void runWithScriptCount()
    {
        run();
        ScriptData* script = named(L"S")->getScriptData();
        ASSERT_NE(script, nullptr);
        snapshot_ = script->outputFields().getField(L"count");
        ASSERT_NE(snapshot_, nullptr);
        field(L"S", L"count")->setInt(5);
    }
    // Logs what ran, with the Script's copy at that moment, when the field sends.
    OnEvent logOn(const wchar_t* node, const wchar_t* fieldName, const wchar_t* what)
    {
        return OnEvent(field(node, fieldName),
                       [this, what] { log.emplace_back(what, snapshot_->value().getInt()); });
    }
    // Queues an event to D's translation, delivered with the deferred events.
    void queueDeferredEvent()
    {
        EventStack& stack = locale->currentWorld()->eventMan()->eventStack();
        stack.push(field(L"D", L"translation"), &field(L"A", L"translation")->value());
        stack.takeIncoming();
    }

    std::vector<std::pair<std::wstring, int>> log;

  private:
    PField* snapshot_ = nullptr;
};

TEST_F(StepOrder, TimeSensorsThenScriptsThenDeferredEvents)
{
    build("DEF T TimeSensor { loop TRUE cycleInterval 2 }\n"
          "DEF S Script { url \"a.js\" field SFInt32 count 0 }\n"
          "DEF A Transform { } DEF D Transform { }\n");
    ASSERT_NO_FATAL_FAILURE(runWithScriptCount());
    OnEvent sensor = logOn(L"T", L"isActive", L"time sensor");
    OnEvent deferred = logOn(L"D", L"translation", L"deferred");
    queueDeferredEvent();

    locale->currentWorld()->step(1.0);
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
    ASSERT_NO_FATAL_FAILURE(runWithScriptCount());
    field(L"L", L"watchList")->addNode(named(L"I"), nullptr);
    named(L"I")->urlLoadAttempted = true;
    named(L"I")->urlLoaded = true;
    OnEvent sensor = logOn(L"T", L"isActive", L"time sensor");
    OnEvent loaded = logOn(L"L", L"isLoaded", L"load sensor");
    OnEvent deferred = logOn(L"D", L"translation", L"deferred");
    queueDeferredEvent();

    locale->currentWorld()->step(1.0);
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
