/*
 * Checks how lists of children for rendering are chosen and kept. collectChildNodesForRender
 * picks, by node type, which runtime children are to be drawn; orderForRender does the same for
 * the layers of a scene; syncRenderChildren brings a list of render nodes to a wanted state while
 * keeping reference counts in step with its slots. The first test works on bare render nodes, the
 * others on runtime nodes built through the fixture, without running an update.
 */
#include "RuntimeFixture.h"

#include "base/ItemLists.h"
#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "runtime/NodeContainers.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/RenderChildren.h"

namespace vrml::test {
namespace {

// Slots and references of a child list must match one for one.
TEST(SyncRenderChildren, EverySlotHoldsOneReferenceWhenANodeIsListedTwice)
{
    RenderMan man;
    auto* x = new RnGroup(nullptr, &man);
    auto* y = new RnGroup(nullptr, &man);
    // A new node starts at zero references. The test takes one of its own, so the counts below are
    // one more than the number of slots and the nodes outlive their removal from the list.
    x->addRef();
    y->addRef();
    std::vector<RenderNode*> current;

    syncRenderChildren(current, {x});
    EXPECT_EQ(x->refCount(), 2);
    // Wipes the mark the first insertion left, so that a flag seen after the next call could only
    // come from that call.
    x->clearChangeFlags();

    syncRenderChildren(current, {x, x});
    EXPECT_EQ(x->refCount(), 3) << "the second slot takes its own reference";
    EXPECT_EQ(x->changeFlags, 0u) << "a node already listed is not new";

    syncRenderChildren(current, {x});
    EXPECT_EQ(x->refCount(), 2) << "dropping one slot gives one reference back";

    syncRenderChildren(current, {x, x});
    // Both slots of x go in a single call: the count falls from 3 to 1, which is the test's own
    // reference.
    syncRenderChildren(current, {y});
    EXPECT_EQ(x->refCount(), 1);
    EXPECT_FALSE(x->isDisposed()) << "released as often as it was referenced, not more";
    EXPECT_EQ(y->refCount(), 2);
    EXPECT_EQ(y->changeFlags & kChangedValues, kChangedValues) << "a new entry is marked";

    syncRenderChildren(current, {});
    EXPECT_TRUE(current.empty());
    // The emptied list has given its share back, so these are the last references and releasing
    // them disposes the nodes.
    x->release();
    y->release();
    EXPECT_TRUE(x->isDisposed());
    EXPECT_TRUE(y->isDisposed());
    man.afterFrame();
}

class ChildrenForRender : public RuntimeTest {
  protected:
    // Children of an MFNode field, made in the top scope.
    std::vector<PNode*> fill(PNode* parent, const wchar_t* field, int count, const wchar_t* type = L"Group")
    {
        // The result keeps the order of creation, so index k here is also the position in the
        // field.
        std::vector<PNode*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(parent->getField(field)->appendNewNode(type));
        return made;
    }
    // Starts from an empty list, so the result is exactly what the node itself contributes.
    static std::vector<PNode*> collect(PNode* node)
    {
        std::vector<PNode*> out;
        node->collectChildNodesForRender(0, nullptr, out);
        return out;
    }
    static void setInts(PNode* node, const wchar_t* field, std::initializer_list<int32_t> values)
    {
        qwk::LongList list;
        for (int32_t v : values)
            list.add(v);
        node->getField(field)->setIntList(list);
    }
};

// Choices count from 0. With three children, -1 and 3 lie just outside either end and give
// nothing; the cases share one node, so the answer has to follow the field's current value.
TEST_F(ChildrenForRender, SwitchGivesOnlyTheChosenChild)
{
    PNode* sw = make(L"Switch");
    const auto kids = fill(sw, L"children", 3);
    struct Case {
        int32_t choice;
        std::vector<PNode*> expected;
    };
    for (const Case& c : {Case{-1, {}}, Case{3, {}}, Case{1, {kids[1]}}, Case{0, {kids[0]}}}) {
        sw->getField(L"whichChoice")->setInt(c.choice);
        EXPECT_EQ(collect(sw), c.expected) << "whichChoice " << c.choice;
    }
}

TEST_F(ChildrenForRender, ContainersByType)
{
    PNode* cad = make(L"CADLayer");
    const auto cadKids = fill(cad, L"children", 3);
    // Two flags for three children: the first child is kept, the second is hidden, and the third
    // has no flag of its own.
    qwk::BoolList visible;
    visible.add(true);
    visible.add(false);
    cad->getField(L"visible")->value().setBoolList(visible);
    EXPECT_EQ(collect(cad), (std::vector<PNode*>{cadKids[0], cadKids[2]}))
        << "beyond \"visible\" counts as visible";

    PNode* layer = make(L"Layer");
    const auto layerKids = fill(layer, L"children", 1);
    PNode* viewport = layer->getField(L"viewport")->createNode(L"Viewport");
    const auto portKids = fill(viewport, L"children", 2);
    // The viewport's children are listed in place of the viewport, after the layer's own.
    EXPECT_EQ(collect(layer), (std::vector<PNode*>{layerKids[0], portKids[0], portKids[1]}));

    PNode* lod = make(L"LOD");
    const auto levels = fill(lod, L"children", 2);
    // All levels are handed over; choosing one by distance is not done at this stage.
    EXPECT_EQ(collect(lod), levels);

    PNode* humanoid = make(L"HAnimHumanoid");
    const auto skeleton = fill(humanoid, L"skeleton", 1, L"HAnimJoint");
    const auto skin = fill(humanoid, L"skin", 1, L"Shape");
    EXPECT_EQ(collect(humanoid), (std::vector<PNode*>{skeleton[0], skin[0]}));

    PNode* set = make(L"LayerSet");
    const auto layers = fill(set, L"layers", 2, L"Layer");
    // Entries count from 1 into "layers": 2 gives layers[1] and 1 gives layers[0], in the order
    // they are written.
    setInts(set, L"order", {0, 2, 5, 1});
    EXPECT_EQ(collect(set), (std::vector<PNode*>{layers[1], layers[0]}))
        << "0 and entries past the list skipped";

    PNode* geoLod = make(L"GeoLOD");
    fill(geoLod, L"rootNode", 1);
    EXPECT_TRUE(collect(geoLod).empty());
}

TEST_F(ChildrenForRender, DrawOrderOfLayers)
{
    PLayerList& list = top()->layers();
    std::vector<PLayer*> order;
    PNode* first = make(L"Layer");
    PNode* second = make(L"Layer");
    list.addLayerForNode(first, locale.get());
    list.addLayerForNode(second, locale.get());
    // The default layer is in the list from the start, which makes three with the two added here.
    ASSERT_EQ(list.count(), 3);
    list.orderForRender(order);
    EXPECT_EQ(order, (std::vector<PLayer*>{list.at(0), list.at(1), list.at(2)}))
        << "without a LayerSet: list order";

    PNode* set = make(L"LayerSet");
    set->getField(L"layers")->addNode(first, nullptr);
    set->getField(L"layers")->addNode(second, nullptr);
    // Here 0 does count: it stands for the default layer, whereas collecting a LayerSet's children
    // skips it. The first layer is missing from the order and so is not drawn.
    setInts(set, L"order", {0, 2});
    // The vector still holds the three layers from the call above, so orderForRender must replace
    // its contents and not add to them.
    list.orderForRender(order);
    EXPECT_EQ(order, (std::vector<PLayer*>{list.at(0), list.findByNode(second)}))
        << "the default layer, then the second entry of \"layers\"";
}

} // namespace
} // namespace vrml::test
