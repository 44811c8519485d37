// The world's time step: the deferred events it delivers, re-entry, dead
// destinations, key-sensor focus and the load requests the Locale carries out.
#include "WorldFixture.h"

#include "base/PWorldTime.h"
#include "base/Points.h"
#include "docmodel/GenAttrListener.h"
#include "runtime/EventStack.h"
#include "runtime/FieldEvent.h"
#include "runtime/PNodePath.h"

#include <functional>
#include <stdexcept>

namespace vrml::test {
namespace {

// Records the events a field sends, with the owner's DEF name and field name.
class Recorder : public FieldEventListener {
  public:
    // The log is kept by reference, so it must outlive the recorder; the tests declare it first
    // and it is destroyed last.
    Recorder(std::vector<std::wstring>& log, PField* field, std::function<void()> onEvent = {})
        : log_(log), field_(field), onEvent_(std::move(onEvent))
    {
        field_->addListener(this);
    }
    // Unregisters through the raw pointer, so the field must still exist when the recorder goes
    // out of scope.
    ~Recorder() override { field_->removeListener(this); }
    void fieldChanged(FieldEvent&) override
    {
        // The entry is written before the callback runs, so a delivery whose callback throws is
        // logged all the same.
        log_.push_back(field_->owner()->defName() + L"." + field_->name());
        if (onEvent_)
            onEvent_();
    }
    const wchar_t* listenerName() const override { return L"Recorder"; }

  private:
    std::vector<std::wstring>& log_;
    PField* field_;
    std::function<void()> onEvent_;
};

using EventStep = WorldTest;

TEST_F(EventStep, DeferredDeliveriesOfOneStep)
{
    build("DEF A Transform { } DEF B Transform { } DEF C Transform { }\n");
    EventMan* events = locale->currentWorld()->eventMan();
    PField* a = field(L"A", L"translation");
    PField* b = field(L"B", L"translation");
    PField* c = field(L"C", L"translation");
    std::vector<std::wstring> log;
    Recorder onC(log, c);

    // One destination, one source value twice: delivered once.
    events->eventStack().push(c, &a->value());
    events->eventStack().push(c, &a->value());
    // Two sources to the same field: each delivered.
    events->eventStack().push(c, &b->value());
    // push() leaves an entry in the incoming list; takeIncoming() moves it to the queue that the
    // coming step delivers from.
    events->eventStack().takeIncoming();
    locale->currentWorld()->step(50);
    // The three pushes form two pairs of destination and source, (C, A) and (C, B), so C hears two
    // events.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(events->stepTime, 50);

    // A time of 0 or less takes the world clock.
    for (const double t : {0.0, -3.0}) {
        locale->currentWorld()->step(t);
        // now() is read again after the step, so the check relies on the world clock standing
        // still in between.
        EXPECT_DOUBLE_EQ(events->stepTime, qwk::PWorldTime::now());
    }
}

TEST_F(EventStep, ReentryDeadDestinationsAndEventsDeferredDuringAStep)
{
    build("DEF A Transform { } DEF B Transform { } DEF C Transform { }\n");
    PWorld* w = locale->currentWorld();
    EventMan* events = w->eventMan();
    PField* a = field(L"A", L"translation");
    PField* b = field(L"B", L"translation");
    std::vector<std::wstring> log;
    // A value no count can have: if A's callback never ran, the check below fails instead of
    // passing on a default.
    int nestedQueued = -1;
    // A's delivery tries a nested step and defers a new event for B.
    Recorder onA(log, a, [&] {
        // Runs while the outer step is still delivering A, so it has to return without touching
        // the queue.
        events->processEvents(1, w);
        nestedQueued = events->eventStack().queuedCount();
        events->eventStack().push(b, &a->value());
    });
    Recorder onB(log, b);
    // A goes in first, so that its callback runs while B's entry is still waiting in the queue.
    events->eventStack().push(a, &b->value());
    // The source is C's value, not A's. The entry that the callback defers for B has A's value as
    // its source, so it is a different pair and cannot be merged with this one.
    events->eventStack().push(b, &field(L"C", L"translation")->value());
    events->eventStack().takeIncoming();
    w->step(1);
    // The nested step delivered nothing: B's first entry was still queued.
    EXPECT_EQ(nestedQueued, 1);
    // B appears once: the entry deferred by A's callback is not delivered in the step that created
    // it.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A.translation", L"B.translation"}));
    log.clear();
    // There is no takeIncoming() call here, because the stepping itself queues what was deferred
    // during step 1.
    w->step(2);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"B.translation"}));

    // A destination destroyed before the step is dropped.
    log.clear();
    PNode* c = named(L"C");
    events->eventStack().push(c->getField(L"translation"), &a->value());
    events->eventStack().takeIncoming();
    // The entry for C is already queued when the node goes. The pointer c dangles from here on and
    // must not be used.
    current()->rootField()->removeNode(c, nullptr);
    w->step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events->busy);
}

// A failure raised inside a step, whatever its type, ends that step alone: it
// is reported once and the next step runs.
TEST_F(EventStep, AFailedStepOfAnyKindIsReportedOnceAndTheNextStepRuns)
{
    build("DEF A Transform { } DEF B Transform { }\n");
    PWorld* w = locale->currentWorld();
    EventMan* events = w->eventMan();
    PField* a = field(L"A", L"translation");
    PField* b = field(L"B", L"translation");
    std::vector<std::wstring> log;
    // Captured by reference in A's callback, so each round can swap the failure in and out without
    // a new recorder.
    std::function<void()> fail;
    Recorder onA(log, a, [&] {
        if (fail)
            fail();
    });
    Recorder onB(log, b);
    // The second kind throws an int, which a handler for std::exception would not catch.
    const struct {
        const char* kind;
        std::function<void()> fail;
    } failures[] = {
        {"a standard exception", [] { throw std::runtime_error("handler failed"); }},
        {"something else", [] { throw 7; }},
    };
    double t = 1;
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.kind);
        errors.errors.clear();
        errors.warnings.clear();
        fail = failure.fail;
        events->eventStack().push(a, &b->value());
        events->eventStack().takeIncoming();
        EXPECT_NO_THROW(w->step(t++));
        EXPECT_FALSE(events->busy);
        // The sum leaves open whether the failure is reported as an error or as a warning, but
        // demands one report in total.
        EXPECT_EQ(errors.errors.size() + errors.warnings.size(), 1u);

        // A's recorder is made harmless again. The log is cleared too, since the failed delivery
        // had already written "A.translation".
        fail = nullptr;
        log.clear();
        events->eventStack().push(b, &a->value());
        events->eventStack().takeIncoming();
        w->step(t++);
        EXPECT_EQ(log, std::vector<std::wstring>{L"B.translation"}) << "the next step runs";
    }
}

// Setting A sends to B at once. B's route leads back to A, which is still in the same chain, so
// that send is deferred instead of recursing. Each later step then delivers it to A, passes it on
// to B and defers the next return.
TEST_F(EventStep, FieldsRoutedToEachOtherExchangeOneEventPerStep)
{
    build("DEF A Transform { } DEF B Transform { }\n"
          "ROUTE A.translation TO B.translation\nROUTE B.translation TO A.translation\n");
    run();
    std::vector<std::wstring> log;
    Recorder onA(log, field(L"A", L"translation"));
    field(L"A", L"translation")->setVec3(qwk::Point3D(1, 0, 0));
    // One entry, from A's own send; the event coming back from B has not been delivered yet.
    ASSERT_EQ(log.size(), 1u);
    // Deferred outside a step, the return event joins the queue at the first step.
    locale->currentWorld()->step(9);
    for (int i = 0; i < 3; ++i) {
        log.clear();
        locale->currentWorld()->step(10 + i);
        EXPECT_EQ(log.size(), 1u) << "step " << i;
    }
    // The value has gone round several times and is still the one set at the start.
    EXPECT_EQ(field(L"B", L"translation")->value().getPoint3D().x, 1);
}

TEST_F(EventStep, KeyFocusDisablesTheOtherEnabledSensor)
{
    build("DEF K1 KeySensor { } DEF K2 KeySensor { }\n");
    locale->reregisterNodes();
    EventMan* events = locale->currentWorld()->eventMan();
    ASSERT_EQ(events->keySensors.count(), 2);
    EXPECT_FALSE(events->hasKeySensorFocus());
    // In the second round K2 already holds the focus and K1 has been enabled again, so giving K2
    // the focus once more must still disable K1.
    for (const bool wasActive : {true, false}) {
        SCOPED_TRACE(wasActive ? "active before" : "inactive before");
        // K1's state is prepared before the recorders exist, so nothing from this setup can enter
        // the log.
        field(L"K1", L"enabled")->value().setBool(true);
        field(L"K1", L"isActive")->value().setBool(wasActive);
        std::vector<std::wstring> log;
        Recorder enabled(log, field(L"K1", L"enabled"));
        Recorder active(log, field(L"K1", L"isActive"));
        Recorder other(log, field(L"K2", L"enabled"));
        events->setKeySensorFocus(named(L"K2"));
        // The order matters: enabled first, then isActive. The second is sent even when isActive
        // was already false, and K2's own enabled field sends nothing.
        EXPECT_EQ(log, (std::vector<std::wstring>{L"K1.enabled", L"K1.isActive"}));
        EXPECT_FALSE(field(L"K1", L"enabled")->value().getBool());
        EXPECT_EQ(events->activeKeySensor, named(L"K2"));
        EXPECT_TRUE(events->hasKeySensorFocus());
    }
}

// Hears "worldChanged".
class ChangeCount : public qwk::GenAttrListener {
  public:
    explicit ChangeCount(Locale& locale) { attachToAttr(&locale, L"worldChanged"); }
    // Detaches before the object goes, so the Locale does not keep calling a destroyed listener.
    ~ChangeCount() override { detachAll(); }
    void handleAttrEvent(const qwk::GenAttrEvent&) override { ++count; }
    std::wstring listenerName() const override { return L"ChangeCount"; }
    int count = 0;
};

qwk::StringList urls(const std::string& url)
{
    qwk::StringList list;
    list.add(widen(url));
    return list;
}

// Covers both kinds of target: a bare "#V2" binds a viewpoint in the world already loaded, while a
// file replaces the world.
TEST_F(EventStep, LoadRequests)
{
    preview();
    build("DEF V1 Viewpoint { } DEF V2 Viewpoint { } DEF Keep Group { }\n");
    locale->start();
    PNode* keep = named(L"Keep");
    ASSERT_EQ(bindMan()->boundViewpoint(), named(L"V1"));

    ChangeCount changes(*locale);
    // The request is only recorded here; the step that follows carries it out and clears it.
    locale->requestLoadUrl(urls("#V2"), qwk::StringList());
    locale->step();
    // The same node pointer shows that the world was kept and not loaded again.
    EXPECT_EQ(named(L"Keep"), keep);
    EXPECT_EQ(bindMan()->boundViewpoint(), named(L"V2"));
    EXPECT_GE(changes.count, 1);
    EXPECT_FALSE(locale->hasPendingLoad());

    const std::string other = write("other.wrl", "DEF Other Group { }\n");
    locale->requestLoadUrl(urls(other), qwk::StringList());
    locale->step();
    // The old world is gone, so keep may no longer be dereferenced; the lookup goes by name
    // instead.
    EXPECT_EQ(named(L"Keep"), nullptr);
    EXPECT_NE(named(L"Other"), nullptr);
    EXPECT_EQ(locale->worldUrl(), widen(other));
    // The new world runs without a second call to start().
    EXPECT_TRUE(locale->currentWorld()->running);
}

TEST_F(EventStep, AFailedLoadIsTriedOnceAndReportedOnce)
{
    preview();
    build("DEF A Transform { } DEF B Transform { }\n"
          "ROUTE A.translation TO B.translation\nROUTE B.translation TO A.translation\n");
    locale->start();
    field(L"A", L"translation")->setVec3(qwk::Point3D(1, 0, 0));
    // Lets the deferred return event join the queue, so the exchange is under way before the load
    // is requested.
    locale->step();
    std::vector<std::wstring> log;
    Recorder onA(log, field(L"A", L"translation"));
    locale->requestLoadUrl(urls(folder.file("missing.wrl")), qwk::StringList());
    // Cleared after the request, so the count below covers only what the four steps report.
    errors.errors.clear();
    for (int i = 0; i < 4; ++i)
        locale->step();
    int failures = 0;
    for (const std::wstring& e : errors.errors)
        failures += e.find(L"Could not load URL") != std::wstring::npos;
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(locale->hasPendingLoad());
    // The first step went to the request; every later one delivers the exchange.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventStep, ReplaceWorldDoesNothingInEditMode)
{
    build("DEF Keep Group { }\n");
    open("other.wrl", "DEF Other Group { }\n");
    // Unlike the load tests, this one never calls preview(), so the request to swap in the second
    // document's scope has to be ignored.
    locale->replaceWorld(doc->editScope());
    EXPECT_NE(named(L"Keep"), nullptr);
    EXPECT_EQ(named(L"Other"), nullptr);
}

} // namespace
} // namespace vrml::test
