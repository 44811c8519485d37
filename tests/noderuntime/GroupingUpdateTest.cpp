// The render updates of Switch, LOD, Collision, Billboard and the H-Anim
// nodes, and the dispatch of every grouping, transform and layout update.
#include "NodeRuntimeFixture.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"
#include "runtime/PField.h"
#include "runtime/RUpdater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

using qwk::Point3D;

// Runs a render update on single nodes without a scene around them. held makes a node and keeps
// its render node referenced, update runs the shared pass on that render node, and the tests then
// compare the render node's values with the fields.
class GroupingUpdate : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        // The pass takes its render manager from the fixture's locale, so the base set-up has to
        // come first.
        NodeRuntimeTest::SetUp();
        pass = std::make_unique<RUpdater>(nullptr, nullptr, locale->renderMan());
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the pass was built on the locale's render manager, so it
        // goes before the base fixture is torn down.
        pass.reset();
        NodeRuntimeTest::TearDown();
    }
    // A node whose render node is held by the test, as a parent would.
    PNode* held(const std::wstring& type,
                std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields = {})
    {
        PNode* n = node(type, fields);
        // Each addRef here is paired with one release in the destructor, through heldNodes. A
        // render node added to that list without a reference would be released once too often.
        n->renderNode()->addRef();
        heldNodes.push_back(n->renderNode());
        return n;
    }
    void update(PNode* n) { pass->updateRenderNode(n->renderNode()); }
    // GoogleTest runs the destructor after TearDown, so the held render nodes are released only
    // once the pass is gone and the base fixture has been torn down.
    ~GroupingUpdate() override
    {
        for (RenderNode* r : heldNodes)
            r->release();
    }

    std::unique_ptr<RUpdater> pass;
    std::vector<RenderNode*> heldNodes;
};

// With two children only the choices 0 and 1 exist. Choice 2 equals the child count and is the
// first one past the end; -1 and -7 lie below the list. These three must leave the render list
// empty.
TEST_F(GroupingUpdate, SwitchShowsOnlyAChildThatExists)
{
    struct Case {
        const wchar_t* whichChoice;
        int shown; // -1: none
    };
    for (const Case& c : {Case{L"-1", -1}, Case{L"2", -1}, Case{L"0", 0}, Case{L"1", 1}, Case{L"-7", -1}}) {
        // Copying wide characters one by one into a narrow string works here because the texts
        // hold only digits and a minus sign.
        SCOPED_TRACE(std::string(c.whichChoice, c.whichChoice + wcslen(c.whichChoice)));
        PNode* sw = held(L"Switch", {{L"whichChoice", c.whichChoice}});
        PNode* kids[] = {node(L"Transform"), node(L"Group")};
        for (PNode* k : kids)
            link(sw, L"children", k);
        auto* rn = dynamic_cast<RnSwitch*>(sw->renderNode());
        update(sw);
        // The render node takes the number as given, even -7 or 2; only the child list shows
        // whether the choice exists.
        EXPECT_EQ(rn->whichChoice, std::stoi(std::wstring(c.whichChoice)));
        if (c.shown < 0) {
            EXPECT_TRUE(rn->children.nodes.empty());
        } else {
            ASSERT_EQ(rn->children.nodes.size(), 1u);
            EXPECT_EQ(rn->children.nodes[0], kids[c.shown]->renderNode());
            // Cleared flags on the child show that the update went down into it and did not merely
            // list it.
            EXPECT_EQ(kids[c.shown]->renderNode()->changeFlags, 0u) << "the chosen child is updated";
        }
        EXPECT_EQ(rn->changeFlags, 0u);
    }
}

TEST_F(GroupingUpdate, SwitchRunsAgainWhenOnlyADescendantChanged)
{
    PNode* sw = held(L"Switch", {{L"whichChoice", L"0"}});
    PNode* first = node(L"Transform");
    PNode* second = node(L"Transform");
    link(sw, L"children", first);
    link(sw, L"children", second);
    auto* rn = dynamic_cast<RnSwitch*>(sw->renderNode());
    update(sw);
    ASSERT_EQ(rn->children.nodes.at(0), first->renderNode());

    // A new choice that reached no render node, then a change below the Switch.
    sw->getField(L"whichChoice")->value().setInt(1);
    set(second, L"translation", L"0 3 0");
    // Replaces whatever flags the change below left on the Switch, so the update starts from
    // exactly this bit. It must still read whichChoice afresh and swap the child, not only pass
    // the update down.
    rn->changeFlags = 0x01;
    update(sw);
    EXPECT_EQ(rn->whichChoice, 1);
    ASSERT_EQ(rn->children.nodes.size(), 1u);
    EXPECT_EQ(rn->children.nodes[0], second->renderNode());
    EXPECT_EQ(dynamic_cast<RnTransform*>(second->renderNode())->translation, Point3D(0, 3, 0));
    EXPECT_EQ(rn->changeFlags, 0u);
}

// The render list of an LOD keeps one slot per level, with null for a level that is not in use, so
// that a slot number is also a level number. The levelUsed flags decide which slots are filled.
TEST_F(GroupingUpdate, LodListsOnlyTheLevelsTheRenderPassChose)
{
    PNode* lod = held(L"LOD", {{L"center", L"1 2 3"}, {L"range", L"10 20"}});
    PNode* levels[] = {node(L"Transform"), node(L"Group"), node(L"Transform")};
    for (PNode* l : levels)
        link(lod, L"children", l);
    auto* rn = asRnLOD(lod->renderNode());
    update(lod);
    EXPECT_EQ(rn->center, Point3D(1, 2, 3));
    ASSERT_EQ(rn->range.count(), 2);
    EXPECT_EQ(rn->range.get(1), 20.0);
    ASSERT_EQ(rn->levelUsed.count(), 3) << "one flag per level";
    // No level has been flagged yet, so all three slots are null after the first update.
    EXPECT_EQ(rn->children.nodes, (std::vector<RenderNode*>{nullptr, nullptr, nullptr}));

    rn->levelUsed.set(1, true);
    // The flag list is written directly, so the change is marked by hand before the next update.
    rn->setChanged(kChangedValues);
    update(lod);
    EXPECT_EQ(rn->children.nodes, (std::vector<RenderNode*>{nullptr, levels[1]->renderNode(), nullptr}));
    EXPECT_EQ(levels[1]->renderNode()->changeFlags, 0u);
    EXPECT_EQ(rn->changeFlags, 0u);

    struct Case {
        PNode* node;
        int index;
        RenderNode* expected;
    };
    // With three levels, -1 and 3 fall just outside on either side. Level 2 is returned although
    // levelUsed does not flag it, so the lookup goes by the node's levels and not by the render
    // list. A null node and a node that is no LOD, here a Transform, give null.
    for (const Case& c :
         {Case{lod, -1, nullptr}, Case{lod, 3, nullptr}, Case{lod, 2, levels[2]->renderNode()},
          Case{nullptr, 0, nullptr}, Case{levels[0], 0, nullptr}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LODData::getChildRenderNode(c.node, c.index), c.expected);
    }
}

TEST_F(GroupingUpdate, CollisionCopiesEnabledChildrenAndProxy)
{
    PNode* collision = held(L"Collision", {{L"enabled", L"false"}});
    PNode* child = node(L"Transform", {{L"translation", L"1 0 0"}});
    PNode* proxy = node(L"Transform", {{L"translation", L"0 0 2"}});
    link(collision, L"children", child);
    link(collision, L"proxy", proxy);
    auto* rn = dynamic_cast<RnCollision*>(collision->renderNode());
    // Starts from the opposite of the field's value, so that the false checked below can only come
    // from the update.
    rn->enabled = true;
    update(collision);
    EXPECT_FALSE(rn->enabled);
    // The proxy must not turn up among the children; it has its own place in the render node.
    EXPECT_EQ(rn->children.nodes, (std::vector<RenderNode*>{child->renderNode()}));
    EXPECT_EQ(rn->proxy(), proxy->renderNode());
    // The proxy's own translation has arrived, so the update goes down into the proxy as well as
    // into the children.
    EXPECT_EQ(dynamic_cast<RnTransform*>(proxy->renderNode())->translation, Point3D(0, 0, 2));
    EXPECT_EQ(rn->changeFlags, 0u);

    // No flag is set by hand here: changing the proxy field has to mark the Collision itself, or
    // the next update would leave the old proxy in place.
    link(collision, L"proxy", nullptr);
    update(collision);
    EXPECT_EQ(rn->proxy(), nullptr);
}

TEST_F(GroupingUpdate, BillboardAxisIsSentAndCopied)
{
    PNode* billboard = held(L"Billboard");
    auto* rn = asRnBillboard(billboard->renderNode());
    update(billboard);
    // The node was made without an axisOfRotation, so this is the field's default, the y axis.
    EXPECT_EQ(rn->axisOfRotation, Point3D(0, 1, 0));

    std::vector<Point3D> sent;
    BillboardData::sendAxisOfRotation(billboard, Point3D(1, 0, 0));
    // The field has the new axis at once, while the render node is only marked as changed and
    // takes the value at the next update.
    EXPECT_EQ(billboard->getField(L"axisOfRotation")->value().getPoint3D(), Point3D(1, 0, 0));
    EXPECT_NE(rn->changeFlags & kChangedValues, 0u) << "sent on like any field change";
    update(billboard);
    EXPECT_EQ(rn->axisOfRotation, Point3D(1, 0, 0));
    BillboardData::sendAxisOfRotation(nullptr, Point3D(1, 0, 0)); // no node: nothing
}

// The two nodes are linked the wrong way round: a Normal as skinCoord and a Coordinate as
// skinNormal. Both hold values, so the empty lists come from the node types not fitting and not
// from missing data.
TEST_F(GroupingUpdate, HumanoidWithoutCoordinateSkinKeepsEmptyLists)
{
    PNode* humanoid = held(L"HAnimHumanoid");
    link(humanoid, L"skinCoord", node(L"Normal", {{L"vector", L"0 1 0, 1 0 0"}}));
    link(humanoid, L"skinNormal", node(L"Coordinate", {{L"point", L"0 1 0"}}));
    update(humanoid);
    auto* data = dynamic_cast<HAnimHumanoidData*>(humanoid->getPrivData());
    // Finding no usable skin still counts as cached.
    EXPECT_TRUE(data->skinCached);
    EXPECT_EQ(data->restPoints.count(), 0);
    EXPECT_EQ(data->restNormals.count(), 0);
    EXPECT_EQ(data->deformedPoints.count(), 0);
    EXPECT_EQ(data->deformedNormals.count(), 0);
    EXPECT_EQ(humanoid->renderNode()->changeFlags, 0u);
}

// The joint moves nothing, so only its weights show. Point 0 has weight 1 and stays at (1, 2, 3);
// point 1 has weight 0.5, and (4, 6, 8) becomes (2, 3, 4). A weight sum below 1 is therefore not
// scaled up to 1.
TEST_F(GroupingUpdate, HumanoidWritesTheDeformedSkinBackIntoItsCoordinate)
{
    PNode* humanoid = held(L"HAnimHumanoid");
    PNode* joint = node(L"HAnimJoint", {{L"skinCoordIndex", L"0 1"}, {L"skinCoordWeight", L"1 0.5"}});
    PNode* coord = node(L"Coordinate", {{L"point", L"1 2 3, 4 6 8"}});
    PNode* skinShape = node(L"Shape");
    PNode* faces = node(L"IndexedFaceSet", {{L"coordIndex", L"0 1 0 -1"}});
    // The face set shares the Coordinate with the humanoid. That link is how writing the deformed
    // points back reaches the geometry that draws them.
    link(faces, L"coord", coord);
    link(skinShape, L"geometry", faces);
    link(humanoid, L"skeleton", joint);
    link(humanoid, L"skinCoord", coord);
    auto* rn = asRnHAnimHumanoid(humanoid->renderNode());

    update(humanoid);
    auto* data = dynamic_cast<HAnimHumanoidData*>(humanoid->getPrivData());
    ASSERT_EQ(data->restPoints.count(), 2);
    // This points at the list inside the field and is not a copy, so the later checks read what
    // the updates wrote there.
    const qwk::Point3DList* points = coord->getField(L"point")->value().getPoint3DList();
    ASSERT_EQ(points->count(), 2);
    EXPECT_EQ(points->get(0), Point3D(1, 2, 3));
    EXPECT_EQ(points->get(1), Point3D(2, 3, 4)) << "half the weight";
    EXPECT_NE(faces->renderNode()->changeFlags, 0u) << "the skin geometry sees a field change";
    EXPECT_EQ(rn->children.nodes, (std::vector<RenderNode*>{joint->renderNode()}));
    EXPECT_EQ(joint->renderNode()->changeFlags, 0u);
    EXPECT_EQ(rn->changeFlags, 0u);

    // The rest skin is kept from the first update on.
    rn->setChanged(kChangedValues);
    update(humanoid);
    // Had the second update started from the points written back by the first, the weight would
    // apply twice and give (1, 1.5, 2).
    EXPECT_EQ(points->get(1), Point3D(2, 3, 4));
}

// Every row of the dispatch: a node of the type with changed flags gets its
// render node's values.
TEST_F(GroupingUpdate, EveryDispatchedTypeGetsItsValues)
{
    // One row sets one field to a value the render node must show after the update; holds reads it
    // back through the render type that belongs to the node type.
    struct Row {
        const wchar_t* type;
        std::pair<const wchar_t*, const wchar_t*> field;
        std::function<bool(RenderNode*)> holds;
    };
    // The five node types that use this check share RnTransformBase, so one cast serves them all.
    auto translated = [](RenderNode* r) {
        return dynamic_cast<RnTransformBase*>(r)->translation == Point3D(0, 0, 9);
    };
    const std::vector<Row> rows{
        {L"Billboard",
         {L"axisOfRotation", L"0 0 1"},
         [](RenderNode* r) { return asRnBillboard(r)->axisOfRotation == Point3D(0, 0, 1); }},
        {L"Collision",
         {L"enabled", L"false"},
         [](RenderNode* r) { return !dynamic_cast<RnCollision*>(r)->enabled; }},
        {L"HAnimHumanoid", {L"translation", L"0 0 9"}, translated},
        {L"HAnimJoint", {L"translation", L"0 0 9"}, translated},
        {L"HAnimSite", {L"translation", L"0 0 9"}, translated},
        {L"Transform", {L"translation", L"0 0 9"}, translated},
        {L"CADPart", {L"translation", L"0 0 9"}, translated},
        {L"LOD", {L"center", L"0 0 9"}, [](RenderNode* r) { return asRnLOD(r)->center == Point3D(0, 0, 9); }},
        {L"Switch",
         {L"whichChoice", L"4"},
         [](RenderNode* r) { return dynamic_cast<RnSwitch*>(r)->whichChoice == 4; }},
        {L"Viewport",
         {L"clipBoundary", L"0.25 0.5 0 1"},
         [](RenderNode* r) {
             const qwk::DoubleList& b = asRnViewport(r)->clipBoundary;
             return b.count() == 4 && b.get(0) == 0.25 && b.get(1) == 0.5;
         }},
        {L"LayoutLayer",
         {L"isPickable", L"false"},
         [](RenderNode* r) { return !asRnLayoutLayer(r)->isPickable; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type, row.type + wcslen(row.type)));
        PNode* n = held(row.type, {row.field});
        // A new node has to arrive with its values marked as changed; otherwise the update below
        // would prove nothing about the dispatch.
        ASSERT_NE(n->renderNode()->changeFlags & kChangedValues, 0u);
        update(n);
        EXPECT_TRUE(row.holds(n->renderNode()));
        EXPECT_EQ(n->renderNode()->changeFlags, 0u);
    }

    // LayoutGroup stands apart from the table because what it must pass on is a linked node, not a
    // value of its own.
    PNode* group = held(L"LayoutGroup");
    PNode* layout = node(L"Layout", {{L"size", L"0.5 0.25"}});
    link(group, L"layout", layout);
    update(group);
    RnLayout* linked = asRnLayoutGroup(group->renderNode())->layout();
    // Only the group was updated, so the size found in the linked render node shows that the
    // update reached the Layout through the group.
    ASSERT_EQ(linked, layout->renderNode());
    ASSERT_EQ(linked->size.count(), 2);
    EXPECT_EQ(linked->size.get(1), 0.25);
}

} // namespace
} // namespace vrml::test
