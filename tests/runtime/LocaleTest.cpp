/*
 * Checks the Locale as owner of a main and a preview world: full teardown, the flags and attribute
 * events of its start, pause, resume, reset and load operations, and the refiling of nodes on a
 * preview start. The fill helper loads a scope with cyclic routes, a prototype instance and
 * layers, so that destruction has cross-links to undo. AttributeLog listens to the Locale and
 * records attribute names in order, which the state tests compare with a table. The steps of that
 * table run in sequence on one Locale, each starting from the flags the one before it left.
 */
#include "RuntimeFixture.h"

#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/ScriptData.h"
#include "runtime/EventMan.h"
#include "runtime/IsLinks.h"
#include "runtime/NodeContainers.h"
#include "runtime/PLayer.h"
#include "runtime/PNodeDef.h"
#include "view3d/EnvironScopeMan.h"

namespace vrml::test {
namespace {

class AxesMan : public EnvironScopeMan {
  public:
    void createEnvironment(PLayer*, FullPScope* environment, Locale*) override
    {
        // Naming the node gives the environment scope a name binding to release as well.
        environment->setNodeName(environment->createNode(L"Transform"), L"Axes");
    }
};

class AxesFactory : public EnvironScopeManFactory {
  public:
    EnvironScopeMan* create() override { return new AxesMan; }
};

// Both worlds with nodes, names, routes, an instance with IS links and
// Layer layers; destroying the Locale must release all of it.
void fill(FullPScope* top, qwk::GenElem* declaration)
{
    PNode* a = top->createNode(L"Transform");
    PNode* b = top->createNode(L"Transform");
    top->setNodeName(a, L"A");
    top->setNodeName(b, L"B");
    top->addRoute(a, L"translation", b, L"translation");
    // Together with the route above this closes a loop from A to B and back, so teardown can't
    // rely on routes running one way.
    top->addRoute(b, L"translation", a, L"translation");
    a->getField(L"children")->appendNewNode(L"Shape");

    // The scope takes the definition made with new, so it is added only when P is not there yet.
    if (!top->nodeDefs().find(L"P")) {
        auto* def = new PNodeDef(0, L"P", nullptr, declaration, false);
        def->fieldDefs().addFieldDef(L"x", 7, qwk::kTypeSFVec3f);
        top->addNodeDef(def);
    }
    PNode* instance = top->createNode(L"P");
    // The declaration is an empty element, so the instance's body scope is asked for explicitly
    // and filled by hand.
    PScope* body = instance->ensureBodyScope();
    PNode* inner = body->createNode(L"Transform");
    body->addIsLink(L"x", inner, L"translation");
    // The link names the interface field x and the inner node; attaching the instance ties it to
    // the node whose x is meant.
    body->isLinks()->attachInstance(instance);

    PNode* set = top->createNode(L"LayerSet");
    set->getField(L"layers")->appendNewNode(L"Layer");
    set->getField(L"layers")->appendNewNode(L"Layer");
}

TEST_F(RuntimeTest, ALocaleWithBothWorldsFullReleasesEverything)
{
    AxesFactory factory;
    locale->setEnvironScopeManFactory(&factory);
    // Both worlds' definitions point at this one local element, so it has to outlive them.
    qwk::GenElem declaration;
    fill(locale->mainWorld()->topScope(), &declaration);
    fill(locale->previewWorld()->topScope(), &declaration);
    run();
    top()->findNamedNode(L"A")->getField(L"translation")->setVec3Coords(qwk::Point3D(1, 0, 0));
    // The event is left waiting in the stack, so the Locale is also torn down with work pending.
    EXPECT_EQ(world()->eventMan()->eventStack().incomingCount(), 1);
    // Reset inside the body, while factory and declaration still exist. Left to the fixture, the
    // Locale would go after these locals and hold pointers to dead objects.
    locale.reset();
}

TEST_F(RuntimeTest, AClearedWorldFilesNoNodes)
{
    world()->clear();
    EXPECT_EQ(world()->eventMan(), nullptr);
    // With the event manager gone, making a node must still succeed and simply file nothing, even
    // for a TimeSensor, which otherwise goes into the manager's sets.
    PNode* clock = make(L"TimeSensor");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(world()->eventsSuppressed);
}

} // namespace
} // namespace vrml::test

namespace vrml::test {
namespace {

// Hears the nine world-event attributes of a Locale, in the order raised.
class AttributeLog : public qwk::GenAttrListener {
  public:
    explicit AttributeLog(Locale& locale)
    {
        for (const wchar_t* name :
             {L"afterStartWorld", L"afterResumeWorld", L"beforeStopWorld", L"afterResetWorld",
              L"sensorActivated", L"worldEnabled", L"worldHalted", L"worldChanged", L"worldWillBeDestroyed"})
            attachToAttr(&locale, name);
    }
    // The log is a local and goes before the fixture's Locale, so it must detach or the Locale
    // would raise events to a dead listener.
    ~AttributeLog() override { detachAll(); }
    void handleAttrEvent(const qwk::GenAttrEvent& event) override { raised.push_back(event.attrName); }
    std::wstring listenerName() const override { return L"AttributeLog"; }

    std::vector<std::wstring> raised;
};

using LocaleStates = RuntimeTest;

TEST_F(LocaleStates, OperationsSetFlagsAndRaiseInOrderInBothModes)
{
    // Both passes use the same Locale: edit mode runs first, and the preview pass begins with what
    // it left.
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview mode" : "edit mode");
        if (preview) {
            locale->attachView(nullptr, false);
            locale->setPreviewMode(true);
            ASSERT_EQ(locale->currentWorld(), locale->previewWorld());
        }
        using Names = std::vector<std::wstring>;
        // The state expected after one operation, with the attributes raised during it. Pausing
        // leaves running true and sets paused beside it, so a paused world counts as both.
        struct Step {
            const char* operation;
            bool enabled, halted, running, paused;
            Names raised;
        };
        AttributeLog log(*locale);
        // Carries the halted state across a load: prepareNewWorld receives it and halts the world,
        // and finishWorldLoad gets it back. Here the world was not halted before, so halted goes
        // from true to false again.
        bool previousHalted = false;
        const Step steps[] = {
            {"start", true, false, true, false, {L"worldEnabled", L"afterStartWorld"}},
            {"pause", false, false, true, true, {L"beforeStopWorld", L"worldHalted"}},
            {"resume", true, false, true, false, {L"worldEnabled", L"afterResumeWorld"}},
            {"resetWorld", true, false, false, false, {L"worldWillBeDestroyed"}},
            {"prepareNewWorld", true, true, false, false, {L"worldWillBeDestroyed"}},
            {"finishWorldLoad", true, false, false, false, {L"worldChanged"}},
            {"reregisterNodes", true, false, false, false, {}},
        };
        // The sensor is filed as it is made, and the sets are then emptied so that a refiling can
        // be seen: after start the count is 1 in preview mode and still 0 in edit mode.
        locale->currentWorld()->topScope()->createNode(L"TimeSensor");
        // Filed already; the start in preview mode empties and refills the sets.
        locale->currentWorld()->eventMan()->timeSensors.clearList();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.operation);
            // Cleared before each operation, so the log holds what this step raised and nothing
            // from the last one.
            log.raised.clear();
            const std::string op = s.operation;
            if (op == "start")
                locale->start();
            else if (op == "pause")
                EXPECT_TRUE(locale->pause());
            else if (op == "resume")
                locale->resume();
            else if (op == "resetWorld")
                locale->resetWorld();
            else if (op == "prepareNewWorld")
                EXPECT_EQ(locale->prepareNewWorld(previousHalted), locale->topScope());
            else if (op == "finishWorldLoad")
                locale->finishWorldLoad(previousHalted);
            else
                locale->reregisterNodes();
            EXPECT_EQ(locale->isEnabled(), s.enabled);
            EXPECT_EQ(locale->isHalted(), s.halted);
            EXPECT_EQ(locale->isRunning(), s.running);
            EXPECT_EQ(locale->isPaused(), s.paused);
            EXPECT_EQ(log.raised, s.raised);
            if (op == "start") {
                EXPECT_EQ(locale->currentWorld()->eventMan()->timeSensors.count(), preview ? 1 : 0)
                    << "preview starts refile the nodes";
            }
        }
    }
}

// A preview start after the nodes were filed keeps the sets only while
// nothing changed them; every change below makes it file the roots anew.
TEST_F(LocaleStates, PreviewStartFilesTheRootsAnewAfterAChange)
{
    locale->attachView(nullptr, false);
    locale->setPreviewMode(true);
    struct Case {
        const char* change;
        int timeSensors;
    };
    // The number is the count of TimeSensors filed after the start: 1 while the sensor is still in
    // the scene, 0 once it has been cleared.
    for (const Case& c : {Case{"none", 1}, Case{"key focus", 1}, Case{"suppressed clear", 0}}) {
        SCOPED_TRACE(c.change);
        // Empties the scene between cases; otherwise the sensors of earlier cases would add to the
        // count.
        locale->resetWorld();
        FullPScope* top = locale->topScope();
        top->createNode(L"TimeSensor");
        PNode* keys = top->createNode(L"KeySensor");
        // Files the nodes before the change, so that start finds sets it could keep.
        locale->reregisterNodes();
        PWorld* world = locale->currentWorld();
        EventMan* events = world->eventMan();
        const std::string change = c.change;
        if (change == "key focus") {
            events->setKeySensorFocus(keys);
        } else if (change == "suppressed clear") {
            // The content goes while events are suppressed, so sets kept from before would still
            // list one TimeSensor. A count of 0 shows that start filed the now empty scene again.
            world->eventsSuppressed = true;
            top->clearContent();
            world->eventsSuppressed = false;
        }
        locale->start();
        EXPECT_EQ(events->timeSensors.count(), c.timeSensors);
        // The key focus given above does not survive the start either.
        EXPECT_EQ(events->activeKeySensor, nullptr);
    }
}

TEST_F(LocaleStates, PauseAndResumeEdges)
{
    AttributeLog log(*locale);
    locale->resume();
    EXPECT_TRUE(log.raised.empty()) << "a world that is not paused does not resume";
    // Pausing a stopped world returns false yet still marks it running and paused, so the resume
    // that follows leaves it running.
    EXPECT_FALSE(locale->pause()) << "a stopped world was not running";
    EXPECT_TRUE(locale->isRunning());
    EXPECT_TRUE(locale->isPaused());
    locale->resume();
    EXPECT_TRUE(locale->isRunning());
    EXPECT_FALSE(locale->isPaused());
    EXPECT_EQ(qwk::PWorldTime::now(), 0.0) << "edit mode leaves the clock alone";

    // A Locale with a preview world alone: mainWorld is null, and recreateWorlds has to cope with
    // that.
    std::unique_ptr<Locale> previewOnly(createLocale(false, &errors, false, true));
    previewOnly->recreateWorlds();
    EXPECT_EQ(previewOnly->currentWorld(), previewOnly->previewWorld());
    EXPECT_EQ(previewOnly->mainWorld(), nullptr);
}

} // namespace
} // namespace vrml::test
