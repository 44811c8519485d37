/*
 * Checks how a runtime scene is walked and which nodes EventMan keeps in its per-type sets, with a
 * single, empty Locale world as the starting point. The SceneWalk tests build small graphs by hand
 * (a cycle, shared nodes, root entries, a body scope), then add and remove uses and compare the
 * sets after each change. The IsLinkTest tests reuse that set-up to assemble a prototype instance
 * with two linked body Scripts and follow one value from the interface to the bodies and back.
 * Nodes are held by the fields they are added to, so a test that looks at a withdrawn node has to
 * keep it alive.
 */
#include "RuntimeFixture.h"

#include "docmodel/GenElem.h"
#include "noderuntime/ScriptData.h"
#include "runtime/EventMan.h"
#include "runtime/IsLinks.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "runtime/PNodePath.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

namespace vrml::test {
namespace {

class SceneWalk : public RuntimeTest {
  protected:
    // Creating with a guard does not make the Script a root, unlike make(). The caller has to
    // place it in a field or call addRootNode.
    PNode* script(PScope* scope, NodeCreator& guard)
    {
        PNode* s = scope->createNodeByTypeName(L"Script", &guard);
        s->setPrivData(new ScriptData(s));
        return s;
    }
    EventMan& events() { return *world()->eventMan(); }
};

// DEF T Transform { children DEF S Script { field SFNode t USE T } }
TEST_F(SceneWalk, AScriptHoldingItsAncestorEndsEveryWalkAndLeaksNothing)
{
    // The first round resets the world with the cycle still closed. The second takes S out of T
    // first, so the reset finds only T.
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "S left T's children first" : "cleared as built");
        PNode* t = make(L"Transform", L"T");
        NodeCreator guard;
        PNode* s = script(top(), guard);
        top()->setNodeName(s, L"S");
        ASSERT_NE(s->addScriptField(1, qwk::kTypeSFNode, L"t"), nullptr);
        ASSERT_TRUE(t->getField(L"children")->addNode(s, nullptr));
        // Writing into the value closes the cycle T, S, T. From here on, a walk that does not
        // remember where it has been would never end.
        ASSERT_TRUE(s->getField(L"t")->value().setSFNode(t, false));

        EXPECT_TRUE(events().scripts.contains(s));
        EXPECT_EQ(events().scripts.count(), 1);
        // Filing the roots again reaches S a second time through T; the set must still hold it
        // once.
        top()->registerRootNodes();
        EXPECT_EQ(events().scripts.count(), 1);
        // T counts as a descendant of S because the walk down from S enters its user field t.
        EXPECT_TRUE(t->isSelfOrDescendantOf(s));
        EXPECT_FALSE(s->getField(L"t")->value().canAdd(t));
        PNodeList found;
        collectNodesOfType(L"Script", t, found);
        EXPECT_EQ(found.count(), 1);
        std::vector<PNode*> related;
        s->collectRelatedNodes(related);
        EXPECT_EQ(related, std::vector<PNode*>{t});
        s->getScriptData()->baseUrlChanged = false;
        t->setBaseUrl(L"http://example.test/scene/");
        EXPECT_EQ(s->getScriptData()->baseUrl(), L"http://example.test/scene/");
        NodePathList paths;
        // Paths run from the root to the target, so the one for S below T reads {T, S}. Following
        // S back to T would hold T twice and is cut off.
        paths.collectFromScope(top(), s, t);
        ASSERT_EQ(paths.count(), 1) << "no path holds a node twice";
        EXPECT_EQ(paths.at(0).nodes, (std::vector<PNode*>{t, s}));
        NodePathList roots;
        roots.collectFromScope(top(), t, nullptr);
        EXPECT_EQ(roots.count(), 1) << "without a parent only [target] from a root";
        roots.refresh(top(), nullptr, t, nullptr);
        EXPECT_EQ(roots.count(), 1);
        // The lists keep track of which nodes their paths end at.
        roots.removeNode(s);
        EXPECT_EQ(roots.count(), 1) << "no path of the roots ends at S";
        EXPECT_EQ(paths.findEndingAt(s), &paths.at(0));
        paths.removeNode(s);
        EXPECT_EQ(paths.count(), 0);
        EXPECT_EQ(paths.findEndingAt(s), nullptr);
        paths.collectFromScope(top(), s, t);
        // A null parent matches only a path that consists of S alone, so {T, S} has to survive
        // this call.
        paths.removePathsEndingAt(s, nullptr);
        ASSERT_EQ(paths.count(), 1) << "the path ends at S below T, not at a root S";
        EXPECT_EQ(paths.findEndingAt(s), &paths.at(0));
        // Taken by value because the entry in the list is about to be removed, and the equality
        // check afterwards still needs its nodes.
        const PNodePath copy = paths.at(0);
        EXPECT_TRUE(paths.holdsEqual(copy));
        EXPECT_TRUE(paths.removePathsThrough(t, s));
        EXPECT_EQ(paths.findEndingAt(s), nullptr);
        EXPECT_FALSE(paths.holdsEqual(copy));
        EXPECT_EQ(paths.count(), 0);

        if (leaveFirst) {
            t->getField(L"children")->removeNode(s, nullptr);
            EXPECT_FALSE(events().scripts.contains(s)) << "S's last use went";
        }
        // T and S may still hold each other here, yet both the set and the root field have to end
        // up empty.
        locale->resetWorld();
        EXPECT_EQ(events().scripts.count(), 0);
        EXPECT_EQ(top()->rootField()->value().mfNode()->count(), 0);
    }
}

TEST_F(SceneWalk, SharedNodesAreFiledOnceAndWithdrawnWithTheirLastUse)
{
    PNode* g1 = make(L"Group");
    PNode* g2 = make(L"Group");
    NodeCreator guard;
    PNode* clock = top()->createNodeByTypeName(L"TimeSensor", &guard);
    g1->getField(L"children")->addNode(clock, nullptr);
    g2->getField(L"children")->addNode(clock, nullptr);
    // Two groups hold the clock, but the set counts nodes and not uses.
    EXPECT_EQ(events().timeSensors.count(), 1);
    g1->getField(L"children")->removeNode(clock, nullptr);
    EXPECT_TRUE(events().timeSensors.contains(clock)) << "still used by the second group";
    g2->getField(L"children")->removeNode(clock, nullptr);
    EXPECT_FALSE(events().timeSensors.contains(clock));

    EXPECT_EQ(clock->scope(), nullptr) << "it left the scene";

    PNode* g3 = make(L"Group");
    PNode* other = top()->createNodeByTypeName(L"TimeSensor", &guard);
    g3->getField(L"children")->addNode(other, nullptr);
    EXPECT_TRUE(events().timeSensors.contains(other));
    // With the flag set, the removal empties the group's field but leaves the set as it was, so
    // the set still lists a node that no field holds.
    world()->eventsSuppressed = true;
    g3->getField(L"children")->removeNode(other, nullptr);
    EXPECT_TRUE(events().timeSensors.contains(other)) << "suppressed removals are not filed";
    world()->eventsSuppressed = false;
}

// A root node used once more inside a group: taking it out of the root field
// keeps it filed, taking its last use out withdraws it and drops its name.
TEST_F(SceneWalk, ARootNodeLeavesTheSetsWithItsLastUse)
{
    PNode* clock = make(L"TimeSensor", L"Clock");
    PNode* group = make(L"Group");
    // The clock now has two uses, the root entry made by make() and this one.
    group->getField(L"children")->addNode(clock, nullptr);
    PField* roots = top()->rootField();

    roots->removeNode(clock, nullptr);
    EXPECT_TRUE(events().timeSensors.contains(clock)) << "still a child of the group";
    EXPECT_EQ(top()->findNamedNode(L"Clock"), clock);

    // make() passes no guard, so the test takes its own reference before the last use goes and
    // gives it back once the checks are done.
    clock->addRef();
    group->getField(L"children")->removeNode(clock, nullptr);
    EXPECT_FALSE(events().timeSensors.contains(clock));
    EXPECT_EQ(clock->scope(), nullptr);
    clock->unref();

    PNode* alone = make(L"TimeSensor", L"Alone");
    ASSERT_TRUE(events().timeSensors.contains(alone));
    alone->addRef();
    roots->removeNode(alone, nullptr);
    EXPECT_FALSE(events().timeSensors.contains(alone)) << "its only use was the root entry";
    EXPECT_EQ(top()->findNamedNode(L"Alone"), nullptr);
    EXPECT_EQ(alone->defName(), L"");
    EXPECT_EQ(alone->scope(), nullptr);
    alone->unref();
}

TEST_F(SceneWalk, NodesLandInTheirSetsByTypeFromAnyScope)
{
    struct Case {
        const wchar_t* type;
        // A pointer to member, so that each row can name the set its type belongs in. KeySensor
        // and StringSensor share one.
        PNodeSet EventMan::*set;
    } cases[] = {
        {L"TimeSensor", &EventMan::timeSensors},     {L"Script", &EventMan::scripts},
        {L"MovieTexture", &EventMan::movieTextures}, {L"LoadSensor", &EventMan::loadSensors},
        {L"KeySensor", &EventMan::keySensors},       {L"StringSensor", &EventMan::keySensors},
    };
    // The body scope of a plain Group stands in for any scope other than the top one; all of them
    // file into the same world's EventMan.
    PScope* body = make(L"Group")->ensureBodyScope();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PNode* node = body->createNode(c.type);
        ASSERT_NE(node, nullptr);
        // c.set is evaluated before .* is applied, so the row's member pointer selects the set
        // within EventMan.
        EXPECT_TRUE((events().*c.set).contains(node));
    }
    EXPECT_EQ(events().keySensors.count(), 2);
    EXPECT_EQ(events().keySensors.first()->typeName(), L"KeySensor") << "sets are ordered by creation";
}

// An instance of PROTO P [ inputOutput SFFloat x ] { Script{...} Script{...} }
// whose x is linked to a field of each Script.
class IsLinkTest : public SceneWalk {
  protected:
    void SetUp() override
    {
        // The base creates the locale that top() reads, so it has to run first.
        SceneWalk::SetUp();
        // The definition gets only a raw pointer to this element. The fixture's members outlive
        // TearDown, which destroys the locale, so the element is still there while the world goes.
        declaration = std::make_unique<qwk::GenElem>();
        auto* def = new PNodeDef(0, L"P", nullptr, declaration.get(), false);
        def->fieldDefs().addFieldDef(L"x", 7, qwk::kTypeSFFloat);
        // Its kind is that of the first body node.
        def->setKindDef(getElemFactory()->findDef(L"Script"));
        top()->addNodeDef(def);
        instance = top()->createNode(L"P");
        ASSERT_TRUE(instance->isProtoInstance());
        PScope* body = instance->ensureBodyScope();
        NodeCreator guard;
        // A reference to the array slot, so the assignment in the loop fills bodies.
        for (PNode*& s : bodies) {
            s = script(body, guard);
            s->addScriptField(7, qwk::kTypeSFFloat, L"value");
            body->addRootNode(s);
            body->addIsLink(L"x", s, L"value");
        }
        // Both links exist before the instance is attached, and the push comes last so that both
        // Scripts start from the value of x.
        body->isLinks()->attachInstance(instance);
        instance->pushInterfaceValues();
    }
    float bodyValue(int i) const
    {
        return static_cast<float>(bodies[i]->getField(L"value")->value().getDouble());
    }
    ScriptData* data(int i) const { return bodies[i]->getScriptData(); }

    std::unique_ptr<qwk::GenElem> declaration;
    PNode* instance = nullptr;
    PNode* bodies[2] = {nullptr, nullptr};
};

TEST_F(IsLinkTest, AnInterfaceFieldReachesEveryLinkedBodyField)
{
    // Setting up the links may already have flagged the Scripts; after clearing, only the write to
    // x can set the flags.
    data(0)->clearChangeFlags();
    data(1)->clearChangeFlags();
    instance->getField(L"x")->setDouble(2.5);
    EXPECT_EQ(bodyValue(0), 2.5f);
    EXPECT_EQ(bodyValue(1), 2.5f);
    EXPECT_TRUE(data(0)->changed);
    EXPECT_TRUE(data(1)->changed);
    // The instance shares the private data of its first body node, which is how the lookup below
    // finds the Script's field.
    EXPECT_EQ(instance->getPrivData(), bodies[0]->getPrivData());
    EXPECT_NE(instance->getFieldOrScriptField(L"value"), nullptr) << "through the first body Script";
    EXPECT_EQ(instance->getField(L"value"), nullptr) << "an instance's own table only";
}

TEST_F(IsLinkTest, ABodyOutputReachesTheInterfaceAndItsRoutes)
{
    run();
    PNode* watcher = make(L"ScalarInterpolator", L"W");
    top()->setNodeName(instance, L"I");
    ASSERT_TRUE(top()->addRoute(instance, L"x", watcher, L"set_fraction"));
    // The value climbs from the second Script to x, and from there goes down to the first Script
    // and along the route to fraction.
    bodies[1]->getField(L"value")->setDouble(0.75);
    EXPECT_FLOAT_EQ(static_cast<float>(instance->getField(L"x")->value().getDouble()), 0.75f);
    EXPECT_EQ(bodyValue(0), 0.75f) << "and on to the other linked body field";
    EXPECT_FLOAT_EQ(static_cast<float>(watcher->getField(L"fraction")->value().getDouble()), 0.75f);
    // Delivery is finished by the time setDouble returns, with no event left waiting for a step.
    EXPECT_EQ(world()->eventMan()->eventStack().incomingCount(), 0);
}

TEST_F(IsLinkTest, NamesMatchExactlyOnAssignmentAndByBaseNameOnChange)
{
    FieldValue value(qwk::kTypeSFFloat);
    value.setDouble(9);
    IsLinks& links = *instance->bodyScope()->isLinks();
    // Assignment compares the name as given, so set_x finds no link and the 9 goes nowhere.
    EXPECT_FALSE(links.assignInterfaceValue(L"set_x", value));
    EXPECT_EQ(bodyValue(0), 0.0f);
    data(0)->clearChangeFlags();
    // Here the set_ prefix is dropped first, so the change is taken as one of x and flags the
    // linked Script.
    links.fieldChanged(L"set_x", false, false);
    EXPECT_TRUE(data(0)->changed);
    std::wstring bodyField;
    // Both Scripts are linked to x; the first link added wins, and its field name comes back
    // through bodyField.
    EXPECT_EQ(links.findLinkedNode(L"x_changed", bodyField), bodies[0]);
    EXPECT_EQ(bodyField, L"value");

    // Clearing has to take the listeners off both ends of a link, the interface field as well as
    // the body field.
    links.clear();
    EXPECT_EQ(instance->getField(L"x")->listenerCount(), 0);
    EXPECT_EQ(bodies[0]->getField(L"value")->listenerCount(), 0);
}

} // namespace
} // namespace vrml::test
