/*
 * Checks how a field change travels. A setter stores the value and sends an event, the field's
 * listeners hear it, and its routes then carry it into other fields; a route that leads back into
 * the running chain is put on the world's EventStack for a later step. The first tests use fields
 * without routes and cover type checks, child nodes and script fields. The Cascade tests share one
 * route from A to B, which delivers only after run(). The last ones check that routes and deferred
 * entries disappear with the nodes and fields they point to.
 */
#include "RuntimeFixture.h"

#include "base/Points.h"
#include "noderuntime/ScriptData.h"
#include "runtime/EventMan.h"
#include "runtime/EventStack.h"
#include "runtime/FieldEvent.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "runtime/PRoute.h"

#include <stdexcept>

namespace vrml::test {
namespace {

// Records each field it hears, and can throw on request.
class RecordingListener : public FieldEventListener {
  public:
    // The log is a raw pointer and has to outlive the listener. With throws set, the listener
    // still logs the field before it fails.
    explicit RecordingListener(std::vector<std::wstring>* log, bool throws = false)
        : log_(log), throws_(throws)
    {
    }
    void fieldChanged(FieldEvent& event) override
    {
        // topField() is the field visited last in the chain, which is the one being delivered now.
        log_->push_back(L"listener " + event.topField()->name());
        if (throws_)
            throw std::runtime_error("listener failed");
    }
    const wchar_t* listenerName() const override { return L"RecordingListener"; }

  private:
    std::vector<std::wstring>* log_;
    bool throws_;
};

// Sends the field it hears again, inside that field's own delivery.
class ResendingListener : public FieldEventListener {
  public:
    void fieldChanged(FieldEvent& event) override
    {
        ++heard;
        // Passing the received event on hands over its chain of visited fields, which is how the
        // send can be recognised as a repeat. Without that stop the two calls would recurse
        // without end.
        event.topField()->sendEvent(&event);
    }
    const wchar_t* listenerName() const override { return L"ResendingListener"; }
    int heard = 0;
};

using Fields = RuntimeTest;

TEST_F(Fields, TypedSettersSendOnlyOnTheirTypes)
{
    PNode* timer = make(L"TimeSensor");
    PNode* counter = make(L"IntegerSequencer");
    std::vector<std::wstring> log;
    RecordingListener listener(&log);
    PField* cycle = timer->getField(L"cycleInterval");
    PField* key = counter->getField(L"value_changed");
    cycle->addListener(&listener);
    key->addListener(&listener);
    // The value written is the one already there: a setter sends even when nothing changes.
    EXPECT_TRUE(cycle->setDouble(cycle->value().getDouble()));
    // The sequencer's output is not a double, so the setter refuses it, returns false and sends
    // nothing.
    EXPECT_FALSE(key->setDouble(1.0));
    EXPECT_EQ(log, std::vector<std::wstring>{L"listener cycleInterval"});
}

TEST_F(Fields, NodeFieldsAttachAndDetachChildren)
{
    PNode* owner = make(L"Transform");
    PNode* shape = make(L"Shape");
    PField* appearance = shape->getField(L"appearance");
    PNode* a = make(L"Appearance");
    PNode* b = make(L"Appearance");
    std::vector<std::wstring> log;
    RecordingListener listener(&log);
    appearance->addListener(&listener);

    ASSERT_TRUE(appearance->value().setSFNode(a, false));
    EXPECT_FALSE(appearance->value().setSFNode(a, false)) << "the same node is no change";
    // Taken while the field still holds a, so the check after the replacement shows that exactly
    // one reference was given up.
    const int aRefs = a->refCount();
    EXPECT_TRUE(appearance->value().setSFNode(b, false));
    EXPECT_EQ(a->refCount(), aRefs - 1);
    EXPECT_TRUE(a->parents().empty());
    // Setting the value also keeps the parent links: a has lost its link to the shape and b has
    // gained one.
    ASSERT_EQ(b->getParentCount(), 1);
    EXPECT_EQ(b->getParent(0), shape);

    PField* children = owner->getField(L"children");
    PNode* c = make(L"Group");
    PNodeList ab;
    ab.add(a);
    ab.add(b);
    ASSERT_TRUE(children->value().setMFNode(&ab));
    PNodeList ba;
    ba.add(b);
    ba.add(a);
    // The members are the same as before, so a comparison that ignored order would wrongly report
    // no change.
    EXPECT_TRUE(children->value().setMFNode(&ba));
    EXPECT_EQ(children->value().mfNode()->items(), (std::vector<PNode*>{b, a}))
        << "a reorder takes the new order";
    PNodeList bc;
    bc.add(b);
    bc.add(c);
    // Going from {b, a} to {b, c} keeps b, detaches a and attaches c in one call.
    EXPECT_TRUE(children->value().setMFNode(&bc));
    EXPECT_EQ(children->value().mfNode()->items(), (std::vector<PNode*>{b, c}));
    EXPECT_FALSE(a->isSelfOrDescendantOf(owner));

    EXPECT_FALSE(children->addNode(owner, nullptr)) << "the owner itself";
    PField* groupChildren = c->getField(L"children");
    // c became a child of owner through the list set above, so taking owner as a child of c would
    // close a cycle.
    EXPECT_FALSE(groupChildren->addNode(owner, nullptr)) << "an ancestor";

    // The listener is still attached to the appearance field, so the log is emptied to count only
    // what follows.
    log.clear();
    PField* empty = make(L"Group")->getField(L"children");
    empty->addListener(&listener);
    EXPECT_TRUE(empty->clearNodes(nullptr));
    EXPECT_EQ(log.size(), 1u) << "emptying an empty list still sends";
}

TEST_F(Fields, AddChildrenSendsChildrenOncePerNode)
{
    PNode* group = make(L"Group");
    std::vector<std::wstring> log;
    RecordingListener listener(&log);
    group->getField(L"children")->addListener(&listener);
    // A value that stands outside the node and carries both shapes in a single event.
    FieldValue value(qwk::kTypeMFNode);
    PNodeList xy;
    xy.add(make(L"Shape"));
    xy.add(make(L"Shape"));
    value.setMFNode(&xy);
    group->receiveEvent(L"addChildren", value, nullptr);
    // Nodes are added one by one and each addition sends children, so one event with two shapes is
    // heard twice.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"listener children", L"listener children"}));
    EXPECT_EQ(group->getField(L"children")->value().mfNode()->count(), 2);
}

TEST_F(Fields, ScriptFieldsAreCheckedAndReused)
{
    PNode* script = make(L"Script");
    // The script data is attached before the first script field is added.
    script->setPrivData(new ScriptData(script));
    PField* added = script->addScriptField(1, qwk::kTypeSFFloat, L"speed");
    ASSERT_NE(added, nullptr);
    // The field handed back is the one every lookup finds.
    EXPECT_EQ(script->getField(L"speed"), added);
    EXPECT_EQ(script->getFieldOrScriptField(L"speed"), added);
    // Asking again for the same name and type gives back the existing field instead of a second
    // one.
    EXPECT_EQ(script->addScriptField(1, qwk::kTypeSFFloat, L"speed"), added);
    PField* url = script->getField(L"url");
    const int urlType = url->type();
    const int urlAccess = url->access();
    // The name belongs to a built-in field, which is returned as it is: the requested SFBool type
    // is ignored, as the checks on type and access show.
    EXPECT_EQ(script->addScriptField(1, qwk::kTypeSFBool, L"url"), url);
    EXPECT_EQ(url->type(), urlType);
    EXPECT_EQ(url->access(), urlAccess);
    // TO is a keyword of the VRML syntax and "1a" starts with a digit, so neither can name a
    // field.
    EXPECT_EQ(script->addScriptField(1, qwk::kTypeSFBool, L"TO"), nullptr);
    EXPECT_EQ(script->addScriptField(1, qwk::kTypeSFBool, L"1a"), nullptr);
    // A Group is not a Script, so even a valid name is refused.
    EXPECT_EQ(make(L"Group")->addScriptField(1, qwk::kTypeSFBool, L"x"), nullptr);
}

class Cascade : public RuntimeTest {
  protected:
    PNode* from = nullptr;
    PNode* to = nullptr;
    void SetUp() override
    {
        RuntimeTest::SetUp();
        from = make(L"Transform", L"A");
        to = make(L"Transform", L"B");
        // The route names the input form of the field, while target() reads the plain name; both
        // reach the same exposed field.
        ASSERT_TRUE(top()->addRoute(from, L"translation", to, L"set_translation"));
    }
    qwk::Point3D target() const { return to->getField(L"translation")->value().getPoint3D(); }
};

TEST_F(Cascade, RoutesFireOnlyWhileTheCurrentWorldRunsUnpaused)
{
    PField* source = from->getField(L"translation");
    // The world has not been started yet. The source field takes the value, but the route does not
    // pass it on.
    source->setVec3Coords(qwk::Point3D(1, 2, 3));
    EXPECT_EQ(target().x, 0.0) << "stopped";
    run();
    world()->paused = true;
    source->setVec3Coords(qwk::Point3D(1, 2, 3));
    EXPECT_EQ(target().x, 0.0) << "paused";
    world()->paused = false;
    // A change made while paused is not caught up on later, so the same value has to be sent again
    // before B receives it.
    source->setVec3Coords(qwk::Point3D(1, 2, 3));
    EXPECT_EQ(target().x, 1.0);
}

TEST_F(Cascade, ListenersThenHookThenRoutesAndRouteBackIsDeferred)
{
    run();
    std::vector<std::wstring> log;
    RecordingListener listener(&log);
    from->getField(L"translation")->addListener(&listener);
    to->getField(L"translation")->addListener(&listener);
    ASSERT_TRUE(top()->addRoute(to, L"translation", from, L"translation"));
    // Reset here so that the check below sees only what this cascade marks.
    world()->changed = false;
    from->getField(L"translation")->setVec3Coords(qwk::Point3D(4, 0, 0));
    // One entry is from A and one from B; both fields have the same name, so the texts match. A
    // second delivery to A would add a third.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"listener translation", L"listener translation"}));
    EXPECT_TRUE(world()->changed);
    EventStack& stack = world()->eventMan()->eventStack();
    EXPECT_EQ(stack.incomingCount(), 1) << "B back to A waits for the next step";
    stack.takeIncoming();
    // pop() hands over ownership of the entry, so the unique_ptr frees it.
    std::unique_ptr<StackFieldEvent> entry(stack.pop());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->field, from->getField(L"translation"));
}

TEST_F(Cascade, ASendInsideItsOwnChainStopsAndOnlyChangeClassesMarkTheWorld)
{
    run();
    ResendingListener again;
    PField* translation = from->getField(L"translation");
    translation->addListener(&again);
    translation->setVec3Coords(qwk::Point3D(2, 0, 0));
    // The repeated send ends before it reaches the listeners, so the count stays at 1. Unlike a
    // route that leads back, it is not kept for a later step either.
    EXPECT_EQ(again.heard, 1);
    EXPECT_EQ(world()->eventMan()->eventStack().incomingCount(), 0) << "stopped, not deferred";
    // Stopping the inner send does not end the outer one, whose route still reaches B.
    EXPECT_EQ(target().x, 2.0);

    PNode* clock = make(L"TimeSensor");
    world()->changed = false;
    clock->getField(L"loop")->setBool(true);
    EXPECT_FALSE(world()->changed) << "a field without change classes";
    translation->setVec3Coords(qwk::Point3D(3, 0, 0));
    EXPECT_TRUE(world()->changed);

    locale->setCurrentWorld(locale->previewWorld());
    translation->setVec3Coords(qwk::Point3D(4, 0, 0));
    // The world is still running, but it is not the current one: the source now holds 4 while B
    // keeps the 3 from the send before.
    EXPECT_EQ(target().x, 3.0) << "routes wait while another world is current";
    locale->setCurrentWorld(world());
}

TEST_F(Cascade, AThrowingListenerEndsOnlyThatFieldsDelivery)
{
    run();
    std::vector<std::wstring> log;
    RecordingListener thrower(&log, true);
    from->getField(L"translation")->addListener(&thrower);
    // The exception is caught within the delivery and becomes one warning, so whoever sets a field
    // need not expect a listener's failure.
    EXPECT_NO_THROW(from->getField(L"translation")->setVec3Coords(qwk::Point3D(5, 0, 0)));
    // Listeners are served before routes, so the failure comes too early for B to receive the 5.
    EXPECT_EQ(target().x, 0.0) << "the routes of the failed field are not served";
    EXPECT_EQ(errors.warnings.size(), 1u);
}

TEST_F(Cascade, RouteChecksReportTheirMessages)
{
    PNode* a = from;
    PNode* t = make(L"TimeSensor", L"Clock");
    struct Case {
        PNode* from;
        const wchar_t* fromField;
        PNode* to;
        const wchar_t* toField;
        const wchar_t* text;
    } cases[] = {
        {nullptr, L"translation", a, L"translation", L"Route error: Cannot find FROM node ''."},
        {a, L"translation", nullptr, L"translation", L"Route error: Cannot find TO node ''."},
        {a, L"nothing", t, L"cycleInterval", L"Route error: Cannot find FROM field 'nothing' in node 'A'"},
        {a, L"translation", t, L"nothing", L"Route error: Cannot find TO field 'nothing' in node 'Clock'"},
        {a, L"translation", t, L"cycleInterval",
         L"Route error: Field types do not match for translation and cycleInterval."},
    };
    for (const Case& c : cases) {
        errors.errors.clear();
        EXPECT_FALSE(top()->addRoute(c.from, c.fromField, c.to, c.toField));
        ASSERT_EQ(errors.errors.size(), 1u);
        EXPECT_EQ(errors.errors[0], c.text);
    }
    // A refused route leaves nothing behind in the scope's list.
    EXPECT_EQ(top()->routes().count(), 1) << "only the fixture's route";
}

TEST_F(Cascade, IdenticalRoutesFireTwiceAndRemovalNeedsNames)
{
    run();
    // Repeats the fixture's route. Duplicates are accepted and kept as separate routes.
    ASSERT_TRUE(top()->addRoute(from, L"translation", to, L"set_translation"));
    std::vector<std::wstring> log;
    RecordingListener listener(&log);
    to->getField(L"translation")->addListener(&listener);
    from->getField(L"translation")->setVec3Coords(qwk::Point3D(1, 0, 0));
    // Both routes deliver: B has left the chain when the first delivery ends, so the second is not
    // taken for a loop.
    EXPECT_EQ(log.size(), 2u);

    // Neither of these nodes has a DEF name, which is what makes the first removal below fail.
    PNode* c = make(L"Transform");
    PNode* d = make(L"Transform");
    ASSERT_TRUE(top()->addRoute(c, L"translation", d, L"translation"));
    top()->removeRoute(c, L"translation", d, L"translation");
    // Three routes: the two identical ones from A to B and the one between the unnamed nodes.
    EXPECT_EQ(top()->routes().count(), 3) << "unnamed end nodes: nothing removed";
    // One call takes both identical routes and the unnamed one, so the count drops from 3 to 0.
    top()->removeRoute(from, L"translation", to, L"set_translation");
    EXPECT_EQ(top()->routes().count(), 0) << "the unnamed route goes with a successful removal";

    ASSERT_TRUE(top()->addRoute(from, L"translation", to, L"set_translation"));
    // Taking away B's name also removes its route, both from the scope's list and from the source
    // field.
    top()->setNodeName(to, L"");
    EXPECT_EQ(top()->routes().count(), 0);
    EXPECT_EQ(from->getField(L"translation")->routeCount(), 0);
}

TEST(EventStackTest, DeferralsCollapsePerSourceAndDestination)
{
    FieldValue one(qwk::kTypeSFBool);
    FieldValue two(qwk::kTypeSFBool);
    // A field without an owner is enough here, since the stack is used alone and nothing is
    // delivered.
    PField dest(qwk::kTypeSFBool, 7, L"on", nullptr);
    EventStack stack;
    // Three pushes of the same destination and source leave one entry. With the push from the
    // second source that makes two, popped in the order they were pushed.
    for (int i = 0; i < 3; ++i)
        stack.push(&dest, &one);
    stack.push(&dest, &two);
    stack.takeIncoming();
    std::unique_ptr<StackFieldEvent> first(stack.pop());
    std::unique_ptr<StackFieldEvent> second(stack.pop());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->value, &one);
    EXPECT_EQ(second->value, &two);
    EXPECT_EQ(stack.pop(), nullptr);

    // Leaves one entry in the queue and one in the incoming list, so clear() has to empty both.
    stack.push(&dest, &one);
    stack.takeIncoming();
    stack.push(&dest, &two);
    stack.clear();
    EXPECT_EQ(stack.queuedCount() + stack.incomingCount(), 0);
    // A closed stack ignores later pushes: nothing is there to take or to pop.
    stack.close();
    stack.push(&dest, &one);
    stack.takeIncoming();
    EXPECT_EQ(stack.pop(), nullptr);
}

TEST_F(Cascade, EntriesAndRoutesDieWithTheirFieldsAndNodes)
{
    EventStack& stack = world()->eventMan()->eventStack();
    {
        NodeCreator guard;
        PNode* doomed = top()->findNodeDef(L"Transform")->createNode(top(), &guard);
        // The node lives only as long as the guard, so it is destroyed at the closing brace while
        // its entry is still in the incoming list.
        stack.push(doomed->getField(L"translation"), &from->getField(L"translation")->value());
    }
    stack.takeIncoming();
    EXPECT_EQ(stack.pop(), nullptr) << "the entry went with its destination";
    {
        NodeCreator guard;
        PNode* source = top()->findNodeDef(L"Transform")->createNode(top(), &guard);
        // An entry points at the source's value, so it must not survive the field that owns that
        // value, even though its destination B lives on.
        stack.push(to->getField(L"translation"), &source->getField(L"translation")->value());
    }
    stack.takeIncoming();
    EXPECT_EQ(stack.pop(), nullptr) << "and with the field whose value it carried";

    // B loses its name binding, so leaving the scene keeps its routes;
    // disposing it then takes them.
    run();
    // Holds a reference, so that B survives its removal from the scene until the list is cleared.
    PNodeList holder;
    holder.add(to);
    top()->names().remove(L"B");
    top()->rootField()->removeNode(to, nullptr);
    EXPECT_EQ(top()->routes().count(), 1);
    // Releases the last reference. B is disposed here, and its route leaves both the scope's list
    // and A's field.
    holder.clearList();
    EXPECT_EQ(top()->routes().count(), 0);
    EXPECT_EQ(from->getField(L"translation")->routeCount(), 0);
    // The world is running, so a route left behind would be followed into the destroyed node.
    EXPECT_NO_FATAL_FAILURE(from->getField(L"translation")->setVec3Coords(qwk::Point3D(1, 0, 0)));
}

// Destinations disposed out of order: the routes left keep their order in
// the scope's list and the field's, and still deliver.
TEST_F(Cascade, RoutesLeftAfterDisposalsKeepTheirOrder)
{
    std::vector<PNode*> targets;
    {
        NodeCreator guard;
        for (int i = 0; i < 5; ++i) {
            PNode* t = top()->findNodeDef(L"Transform")->createNode(top(), &guard);
            // The guard gives up its nodes at the end of the block; this extra reference keeps
            // them alive until the unref() calls below.
            t->addRef();
            ASSERT_TRUE(top()->addRoute(from, L"translation", t, L"set_translation"));
            targets.push_back(t);
        }
    }
    EXPECT_EQ(from->touchingRouteCount(), 12) << "the fixture's route and five, in both lists";
    // With the fixture's route first, these two sit at positions 4 and 2 of six. Filling each gap
    // with the last route would leave B, 0, 4, 2; the order expected is B, 0, 2, 4.
    targets[3]->unref();
    targets[1]->unref();
    // A reference to the field's own list, so the counts read further down follow the later
    // disposals.
    PRouteList& fieldRoutes = from->getField(L"translation")->routes();
    ASSERT_EQ(fieldRoutes.count(), 4);
    ASSERT_EQ(top()->routes().count(), 4);
    const std::vector<PNode*> expected = {to, targets[0], targets[2], targets[4]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fieldRoutes.at(i)->toNode, expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(top()->routes().at(i)->toNode, expected[static_cast<size_t>(i)]) << i;
        // What a delivery reads stays beside the route it was copied from.
        EXPECT_EQ(fieldRoutes.targetAt(i).node, expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(fieldRoutes.targetAt(i).field, fieldRoutes.at(i)->toField) << i;
    }
    // Four routes are left, each counted once in the scope's list and once in the field's.
    EXPECT_EQ(from->touchingRouteCount(), 8);

    run();
    from->getField(L"translation")->setVec3Coords(qwk::Point3D(3, 0, 0));
    for (PNode* t : {targets[0], targets[2], targets[4]})
        EXPECT_EQ(t->getField(L"translation")->value().getPoint3D().x, 3.0);
    // Now the last route goes, then the two between it and the fixture's, which leaves one route
    // counted twice.
    targets[4]->unref();
    EXPECT_EQ(fieldRoutes.count(), 3);
    targets[0]->unref();
    targets[2]->unref();
    EXPECT_EQ(top()->routes().count(), 1);
    EXPECT_EQ(from->touchingRouteCount(), 2);
}

} // namespace
} // namespace vrml::test
