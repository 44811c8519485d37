#include "RuntimeFixture.h"

#include "runtime/NodeContainers.h"
#include "runtime/NodePrivData.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"
#include "runtime/PRoute.h"
#include "runtime/PScope.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

namespace vrml::test {
namespace {

// Runtime data whose destructor tells that its node was disposed.
class DeathWatch : public NodePrivData {
  public:
    DeathWatch(PNode* owner, bool* dead) : NodePrivData(owner), dead_(dead) {}
    ~DeathWatch() override { *dead_ = true; }

  private:
    bool* dead_;
};

class NodeLife : public RuntimeTest {
  protected:
    PNode* fresh(NodeCreator& guard, bool* dead, const std::wstring& type = L"Transform")
    {
        PNode* node = top()->findNodeDef(type)->createNode(top(), &guard);
        node->setPrivData(new DeathWatch(node, dead));
        return node;
    }
};

TEST_F(NodeLife, ReleasesFollowTheHolders)
{
    bool dead = false;
    {
        NodeCreator guard;
        fresh(guard, &dead);
    }
    EXPECT_TRUE(dead) << "a node nobody keeps dies with its guard";

    dead = false;
    PNodeList list;
    {
        NodeCreator guard;
        list.add(fresh(guard, &dead));
    }
    ASSERT_TRUE(top()->setNodeName(list.at(0), L"Held"));
    EXPECT_EQ(list.at(0)->refCount(), 2);
    list.clearList();
    EXPECT_TRUE(dead) << "list and name binding: the list's release deletes it";
    EXPECT_EQ(top()->findNamedNode(L"Held"), nullptr);
}

TEST_F(NodeLife, NameRebindingReleasesTheFormerNodeOnce)
{
    // Declared before the guard, whose release at the end disposes of the
    // nodes: their watches write these flags then.
    bool deadX = false, deadY = false;
    PNodeList keep;
    NodeCreator guard;
    PNode* x = fresh(guard, &deadX);
    PNode* y = fresh(guard, &deadY);
    // A third holder, so that X's release is not the one that drops its name.
    keep.add(x);
    x->setDefNameText(L"N");
    NamedNodeMap names;
    names.insert(L"N", x);
    EXPECT_EQ(x->refCount(), 3);
    names.insert(L"N", y);
    EXPECT_EQ(x->refCount(), 2);
    EXPECT_EQ(x->defName(), L"N");
    EXPECT_EQ(y->refCount(), 2);
    y->setDefNameText(L"N");
    names.remove(L"N");
    EXPECT_EQ(y->defName(), L"");
    EXPECT_EQ(y->refCount(), 1);
}

// Rebinding a name whose node has one holder besides the binding: the table's
// own release of that node must not take the name from the node that now
// holds it, nor empty the former node's text.
TEST_F(NodeLife, RebindingANameHeldAtCountTwoKeepsBothNames)
{
    bool deadX = false, deadY = false;
    PNodeList keep;
    {
        NodeCreator guard;
        keep.add(fresh(guard, &deadX));
        keep.add(fresh(guard, &deadY));
    }
    PNode* x = keep.at(0);
    PNode* y = keep.at(1);
    ASSERT_TRUE(top()->setNodeName(x, L"N"));
    ASSERT_EQ(x->refCount(), 2);
    ASSERT_TRUE(top()->setNodeName(y, L"N"));
    EXPECT_EQ(top()->findNamedNode(L"N"), y);
    EXPECT_EQ(y->defName(), L"N");
    EXPECT_EQ(y->refCount(), 2);
    EXPECT_EQ(x->defName(), L"N") << "the former node keeps its text";
    EXPECT_EQ(x->refCount(), 1);
    EXPECT_FALSE(deadX);
}

TEST_F(NodeLife, RemoveLastKeepsTheEarlierEntry)
{
    bool dead = false; // before the guard, whose release at the end disposes of the node
    NodeCreator guard;
    PNode* node = fresh(guard, &dead);
    PNodeList list;
    list.add(node);
    list.add(node);
    list.removeLast(node);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(node->refCount(), 2);
}

TEST_F(NodeLife, BodyRootAddedTwiceRecordsItsOwnerOnce)
{
    PNode* owner = make(L"Group");
    PScope* body = owner->ensureBodyScope();
    NodeCreator guard;
    PNode* root = body->createNodeByTypeName(L"Transform", &guard);
    body->addRootNode(root);
    body->addRootNode(root);
    ASSERT_EQ(root->getParentCount(), 1);
    EXPECT_EQ(root->getParent(0), owner);
    EXPECT_EQ(body->rootUseCount(root), 2);
}

// A node kept past the scope it was made in hears the scope go and drops its
// scope and definition links instead of keeping dangling ones.
TEST_F(NodeLife, ANodeOutlivingItsScopeForgetsIt)
{
    auto* scope = new PScope(world(), top(), L"Short", nullptr, true);
    EXPECT_EQ(scope->typeId(), 325);
    EXPECT_EQ(scope->getName(), L"PScope");

    PNode* kept = nullptr;
    {
        NodeCreator guard;
        kept = scope->createNodeByTypeName(L"Transform", &guard);
        ASSERT_NE(kept, nullptr);
        kept->addRef();
        scope->addRootNode(kept);
        scope->setNodeName(kept, L"Kept");
    }
    ASSERT_EQ(kept->scope(), scope);
    ASSERT_NE(kept->def(), nullptr);
    delete scope;
    EXPECT_EQ(kept->scope(), nullptr);
    EXPECT_EQ(kept->def(), nullptr);
    EXPECT_NE(kept->getField(L"translation"), nullptr) << "its fields stay";
    kept->unref();
}

TEST_F(NodeLife, BaseScopeHoldsEveryBuiltInTypeInRegistrationOrder)
{
    const auto defs = getElemFactory()->definitions();
    ASSERT_EQ(locale->baseScope()->nodeDefs().size(), static_cast<int>(defs.size()));
    int i = 0;
    for (auto it = locale->baseScope()->nodeDefs().begin(); !it.atEnd(); it.next(), ++i)
        EXPECT_EQ(it.value()->typeId(), defs[static_cast<size_t>(i)]->typeId());
    PNode* group = make(L"Group");
    EXPECT_NE(group->ensureBodyScope()->findNodeDef(L"Transform"), nullptr);
}

TEST_F(NodeLife, FieldsAreFoundUnderEveryEventSpelling)
{
    PNode* t = make(L"Transform");
    PField* translation = t->getField(L"translation");
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(t->getField(L"set_translation"), translation);
    EXPECT_EQ(t->getField(L"translation_changed"), translation);
    EXPECT_TRUE(translation->flag1()) << "a transform's translation changes its extent";

    PNode* interpolator = make(L"PositionInterpolator");
    PField* fraction = interpolator->getField(L"set_fraction");
    ASSERT_NE(fraction, nullptr);
    EXPECT_EQ(interpolator->getField(L"fraction"), fraction);

    // Declaration order survives the table growing past its first buckets.
    const PNodeDef* def = t->def();
    ASSERT_GT(def->fieldDefs().size(), 5);
    auto defIt = def->fieldDefs().begin();
    for (auto it = t->fields().begin(); !it.atEnd(); it.next(), defIt.next()) {
        EXPECT_EQ(it.value()->name(), defIt.value()->name);
        EXPECT_EQ(t->getField(defIt.value()->name), it.value());
    }
}

TEST_F(NodeLife, RenamingOrReleasingOneNodeLeavesAnotherNodesBindingAlone)
{
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "release at count 2" : "rename");
        PNode* y = make(L"Transform", L"N");
        PNode* target = make(L"Transform", L"T");
        ASSERT_TRUE(top()->addRoute(y, L"translation", target, L"translation"));
        PNodeList holder;
        NodeCreator guard;
        PNode* x = top()->findNodeDef(L"Transform")->createNode(top(), &guard);
        holder.add(x);
        // X carries Y's name without being bound to it.
        x->setDefNameText(L"N");
        EXPECT_EQ(x->refCount(), 2);
        if (release)
            holder.clearList();
        else
            EXPECT_TRUE(top()->setNodeName(x, L"Other"));
        EXPECT_EQ(top()->findNamedNode(L"N"), y);
        EXPECT_EQ(y->defName(), L"N");
        top()->removeRoute(y, L"nothing", target, L"translation");
        EXPECT_EQ(y->getField(L"translation")->routeCount(), 1) << "Y's routes stay";
        locale->resetWorld();
    }
}

// Closing a scope drops its routes from every source field at once: a
// fan-out from one field, the same route twice, two spellings of one
// source. A route whose end lost its name stays with its field until its
// nodes go, as it always did.
TEST_F(NodeLife, RemovingAllRoutesEmptiesEverySourceField)
{
    PNode* clock = make(L"TimeSensor", L"Clock");
    std::vector<PNode*> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(make(L"ScalarInterpolator", L"S" + std::to_wstring(i)));
        ASSERT_TRUE(top()->addRoute(clock, L"fraction_changed", targets.back(), L"set_fraction"));
    }
    ASSERT_TRUE(top()->addRoute(clock, L"fraction_changed", targets[0], L"set_fraction"));
    ASSERT_TRUE(top()->addRoute(clock, L"fraction", targets[1], L"set_fraction"));
    PNode* mover = make(L"Transform", L"M");
    PNode* moved = make(L"Transform", L"N");
    ASSERT_TRUE(top()->addRoute(mover, L"translation", moved, L"translation"));
    moved->setDefNameText(L"");
    EXPECT_EQ(clock->getField(L"fraction_changed")->routeCount(), 7);

    top()->removeAllRoutes();
    EXPECT_EQ(top()->routes().count(), 0);
    EXPECT_EQ(clock->getField(L"fraction_changed")->routeCount(), 0);
    EXPECT_EQ(mover->getField(L"translation")->routeCount(), 1);
    for (PNode* node : {clock, targets[0], targets[4]})
        EXPECT_EQ(node->touchingRouteCount(), 0) << node->defName();
}

// Removing routes by key takes those and the ones whose ends lost their
// names, and leaves the others in their order.
TEST_F(NodeLife, RemovingRoutesByKeyKeepsTheOthersInOrder)
{
    PNode* from = make(L"Transform", L"A");
    PNode* b = make(L"Transform", L"B");
    PNode* c = make(L"Transform", L"C");
    PNode* d = make(L"Transform", L"D");
    PRouteList list;
    for (PNode* to : {b, c, d, b})
        list.addRoute(from, L"translation", to, L"translation");
    list.addRoute(from, L"translation", c, L"scale");
    d->setDefNameText(L"");
    list.removeRoutes({routeKey(L"A", L"translation", L"B", L"translation")});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0)->toNode, c);
    EXPECT_EQ(list.at(0)->toFieldName, L"translation");
    EXPECT_EQ(list.at(1)->toFieldName, L"scale");
    list.clear();
    d->setDefNameText(L"D");
}

} // namespace
} // namespace vrml::test
