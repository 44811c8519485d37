/*
 * Checks how elements and attributes deliver events while the set of listeners changes, and how
 * listener and source forget each other. The fixture puts one shape with a "label" attribute into
 * a document, and edits to that label set off deliveries. Listeners write to a shared log in the
 * form name, colon, kind, with an "a" before the kind for attribute events, so a comparison covers
 * who heard and in what order. The tests that loop over onAttr run one scenario for both kinds of
 * listener through attach, detach and setOnEvent.
 */
#include "DocTestVocabulary.h"

#include <gtest/gtest.h>
#include <memory>

using namespace docmodeltest;

namespace {

class GenListenerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The label is looked up right after the insertion, so a new shape must already come with
        // that attribute.
        shape = doc.scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
        label = shape->findAttr(L"label");
    }

    // Registers a listener on the shape (element events) or on its label
    // (attribute events).
    void attach(LogListener& l, bool onAttr)
    {
        // Both listener bases have an attach, so the call names the one it means.
        if (onAttr)
            l.GenAttrListener::attach(label);
        else
            l.GenElemListener::attach(shape);
    }
    // Removal starts from the source here, not from the listener, so checks on sources() show that
    // the listener's side is updated as well.
    void detach(LogListener& l, bool onAttr)
    {
        if (onAttr)
            label->removeListener(&l);
        else
            shape->removeListener(&l);
    }
    // The action takes no event, so one lambda serves both kinds. It captures the test's locals by
    // reference and must not run once they are gone.
    void setOnEvent(LogListener& l, bool onAttr, std::function<void()> action)
    {
        if (onAttr)
            l.onAttrEvent = [action](const GenAttrEvent&) { action(); };
        else
            l.onElemEvent = [action](const GenEvent&) { action(); };
    }

    // The document takes the factory's address, so the factory is declared first and destroyed
    // after it. The raw pointers below belong to the document's tree and dangle once their element
    // or attribute is deleted.
    TestFactory factory;
    std::vector<std::wstring> log;
    TestDoc doc{&factory, false};
    GenElem* shape = nullptr;
    GenAttr* label = nullptr;
};

} // namespace

TEST_F(GenListenerTest, ListenerRemovedDuringDeliveryIsSkipped)
{
    for (bool onAttr : {false, true}) {
        log.clear();
        // New listeners in each round: the old ones unregister when they are destroyed, so the
        // second round starts without them.
        LogListener a(L"A", &log), b(L"B", &log), c(L"C", &log);
        attach(a, onAttr);
        attach(b, onAttr);
        attach(c, onAttr);
        // A runs first and removes B before B's turn. C must still be reached, so taking an entry
        // out may not shift the delivery past its neighbour.
        setOnEvent(a, onAttr, [&] { detach(b, onAttr); });
        shape->setAttrString(L"label", L"x");
        // The first round expects A:1 and C:1, the second A:a1 and C:a1.
        const std::wstring kind = onAttr ? L":a1" : L":1";
        EXPECT_EQ(log, (std::vector<std::wstring>{L"A" + kind, L"C" + kind})) << onAttr;
        EXPECT_TRUE(b.GenElemListener::sources().empty());
        EXPECT_TRUE(b.GenAttrListener::sources().empty());
    }
}

TEST_F(GenListenerTest, ListenerRemovingItselfGetsTheCurrentEventOnly)
{
    for (bool onAttr : {false, true}) {
        log.clear();
        LogListener a(L"A", &log);
        attach(a, onAttr);
        // The listener takes itself off the list from inside its own handler. The first edit logs
        // one entry and the second none, which leaves one.
        setOnEvent(a, onAttr, [&] { detach(a, onAttr); });
        shape->setAttrString(L"label", L"1");
        shape->setAttrString(L"label", L"2");
        EXPECT_EQ(log.size(), 1u) << onAttr;
    }
}

TEST_F(GenListenerTest, ListenerAddedDuringDeliveryGetsTheNextEvent)
{
    for (bool onAttr : {false, true}) {
        log.clear();
        LogListener a(L"A", &log), late(L"N", &log);
        attach(a, onAttr);
        // This handler runs on the second edit too and attaches an already attached listener
        // again.
        setOnEvent(a, onAttr, [&] { attach(late, onAttr); });
        shape->setAttrString(L"label", L"1");
        EXPECT_EQ(log.size(), 1u) << onAttr;
        shape->setAttrString(L"label", L"2");
        // One entry from the first edit plus A and N from the second make three. The assertion
        // stops the test before log[2] is read from a shorter log.
        ASSERT_EQ(log.size(), 3u) << onAttr;
        EXPECT_EQ(log[2].substr(0, 1), L"N");
    }
}

TEST_F(GenListenerTest, ListenerDestroyedByAnEarlierHandlerIsSkipped)
{
    LogListener a(L"A", &log);
    auto doomed = std::make_unique<LogListener>(L"B", &log);
    a.GenElemListener::attach(shape);
    doomed->GenElemListener::attach(shape);
    // B is destroyed while the delivery that should reach it next is still running, so the
    // delivery may not call a pointer it noted beforehand.
    a.onElemEvent = [&](const GenEvent&) { doomed.reset(); };
    shape->setAttrString(L"label", L"x");
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A:1"}));
    EXPECT_EQ(shape->listeners().size(), 1u);
}

TEST_F(GenListenerTest, ReleasingAParentTellsTheChildFirst)
{
    GenElem* parent = doc.scene()->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
    GenElem* child = parent->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    LogListener onParent(L"P", &log), onChild(L"C", &log);
    onParent.GenElemListener::attach(parent);
    onChild.GenElemListener::attach(child);

    // One call on the parent reaches down into the child: C logs kind 7 before P does, and
    // afterwards neither listener has a source left.
    parent->releaseListeners();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"C:7", L"P:7"}));
    EXPECT_TRUE(onParent.GenElemListener::sources().empty());
    EXPECT_TRUE(onChild.GenElemListener::sources().empty());
    EXPECT_TRUE(parent->listeners().empty());
}

TEST_F(GenListenerTest, DeletingAnAttributeLeavesNoListenerHoldingIt)
{
    LogListener a(L"A", &log), b(L"B", &log);
    a.GenAttrListener::attach(label);
    b.GenAttrListener::attach(label);
    // Both listeners hear kind a3 for the deletion. The label pointer dangles from here on, so the
    // checks look at the listeners alone.
    shape->deleteAttrNamed(L"label");
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A:a3", L"B:a3"}));
    EXPECT_TRUE(a.GenAttrListener::sources().empty());
    EXPECT_TRUE(b.GenAttrListener::sources().empty());
}

TEST_F(GenListenerTest, AttachToAttr)
{
    LogListener a(L"A", &log);
    // An unknown name gives false and registers nothing.
    EXPECT_FALSE(a.attachToAttr(shape, L"missing"));
    EXPECT_TRUE(a.GenAttrListener::sources().empty());
    EXPECT_TRUE(a.attachToAttr(shape, L"label"));
    EXPECT_EQ(a.GenAttrListener::sources(), (std::vector<GenAttr*>{label}));
    EXPECT_TRUE(a.attachToAttr(shape, L"label")); // twice is harmless
    EXPECT_EQ(label->listeners().size(), 1u);
}

TEST_F(GenListenerTest, RegistrationIsKeptOnBothSides)
{
    // Held by pointer so that the listener can be destroyed halfway through the test.
    auto a = std::make_unique<LogListener>(L"A", &log);
    a->GenElemListener::attach(shape);
    // A second attach to the same element adds no second entry.
    a->GenElemListener::attach(shape);
    EXPECT_EQ(shape->listeners().size(), 1u);
    EXPECT_EQ(shape->findListenerByName(L"A"), a.get());
    EXPECT_EQ(shape->findListenerByName(L"Z"), nullptr);
    a->GenElemListener::detach(shape);
    EXPECT_TRUE(shape->listeners().empty());
    EXPECT_TRUE(a->GenElemListener::sources().empty());

    // A destroyed listener unregisters; a destroyed element makes its listeners forget it.
    a->GenElemListener::attach(shape);
    a->GenAttrListener::attach(label);
    a.reset();
    EXPECT_TRUE(shape->listeners().empty());
    EXPECT_TRUE(label->listeners().empty());

    LogListener b(L"B", &log);
    b.GenElemListener::attach(shape);
    // This deletes the shape, so the shape pointer may not be used below. The listener's last
    // entry is kind 7.
    doc.scene()->deleteChildAt(doc.scene()->indexOfChild(shape));
    EXPECT_TRUE(b.GenElemListener::sources().empty());
    EXPECT_EQ(log.back(), L"B:7");
}

TEST_F(GenListenerTest, EventsCarryTheirFields)
{
    GenElem* scene = doc.scene();
    std::vector<GenEvent> seen;
    LogListener l(L"L", &log);
    // The events are copied, because the reference is not to be relied on after the handler
    // returns.
    l.onElemEvent = [&](const GenEvent& e) { seen.push_back(e); };
    l.GenElemListener::attach(scene);
    GenElem* box = scene->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
    // Both places lie in the scene, and the swap still sends one event, not one for each place.
    scene->swapChild(0, scene, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, 4);
    EXPECT_EQ(seen[0].element, scene);
    EXPECT_EQ(seen[0].other, box);
    // The shape holds index 0, so the new group lands at 1. An insertion has no second position,
    // hence -1 in otherIndex.
    EXPECT_EQ(seen[0].index, 1);
    EXPECT_EQ(seen[0].otherIndex, -1);
    EXPECT_EQ(seen[1].kind, 6);
    // For a swap, other is the second parent, which here is the scene itself, and the two indexes
    // are the swapped places.
    EXPECT_EQ(seen[1].other, scene);
    EXPECT_EQ(seen[1].index, 0);
    EXPECT_EQ(seen[1].otherIndex, 1);
}

// An owner hearing its attribute through addOwnerAsListener hears first,
// takes no entry in the list, and stops hearing once it lets go, once the
// attribute is handed to another element and when the attribute goes.
TEST_F(GenListenerTest, AnOwnerHearsItsAttributeWithoutListEntries)
{
    TestDef* shapeDef = factory.testDef(L"Shape");
    LogListener a(L"A", &log);
    // The listener writes into the same list as the owner's definition, which makes the order
    // between the two visible.
    a.onAttrEvent = [&](const GenAttrEvent&) { shapeDef->attrEvents.push_back(L"after owner"); };
    a.GenAttrListener::attach(label);
    label->addOwnerAsListener();
    shapeDef->attrEvents.clear();
    EXPECT_TRUE(label->ownerHears());
    // The one entry is A; the owner is not counted.
    EXPECT_EQ(label->listeners().size(), 1u);

    shape->setAttrString(L"label", L"x");
    EXPECT_EQ(shapeDef->attrEvents, (std::vector<std::wstring>{L"label", L"after owner"}));

    label->removeOwnerAsListener();
    EXPECT_FALSE(label->ownerHears());
    shape->setAttrString(L"label", L"y");
    EXPECT_EQ(shapeDef->attrEvents, (std::vector<std::wstring>{L"label", L"after owner", L"after owner"}));

    label->addOwnerAsListener();
    GenAttr copy(*label); // free-standing: no owner, nobody hears it
    EXPECT_FALSE(copy.ownerHears());
    label->setOwner(nullptr);
    EXPECT_FALSE(label->ownerHears());
    // Getting the same owner back does not bring the hearing back; it has to be asked for again.
    label->setOwner(shape);
    EXPECT_FALSE(label->ownerHears());

    label->addOwnerAsListener();
    shapeDef->attrEvents.clear();
    shape->deleteAttrNamed(L"label"); // the owner hears it go, first
    EXPECT_EQ(shapeDef->attrEvents, (std::vector<std::wstring>{L"label", L"after owner"}));
    EXPECT_TRUE(a.GenAttrListener::sources().empty());
}
