#include "RuntimeFixture.h"

#include "base/BoundingBox.h"
#include "runtime/NodeContainers.h"

#include "docmodel/GenViewState.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "view3d/EnvironScopeMan.h"
#include "view3d/G3dUserNav.h"
#include <cmath>

namespace vrml::test {
namespace {

// Fills each environment with one Transform, as the grid and axes would.
class FillingMan : public EnvironScopeMan {
  public:
    void createEnvironment(PLayer*, FullPScope* environment, Locale*) override
    {
        environment->createNode(L"Transform");
    }
};

class FillingFactory : public EnvironScopeManFactory {
  public:
    EnvironScopeMan* create() override
    {
        ++made;
        return new FillingMan;
    }
    int made = 0;
};

// A saved view item tied to one element, counting its releases.
class TiedItem : public qwk::GenViewStateItem {
  public:
    TiedItem(qwk::GenElem* element, int& destroyed) : qwk::GenViewStateItem(element), destroyed_(destroyed) {}
    GenViewStateItem* clone() const override { return nullptr; }
    void destroy() override
    {
        ++destroyed_;
        // Deletes itself, so an item has to come from new; the counter is raised first because
        // destroyed_ can't be reached once the object is gone.
        delete this;
    }
    void assignFrom(const GenViewStateItem&) override {}

  private:
    int& destroyed_;
};

class Layers : public RuntimeTest {
  protected:
    PLayerList& list() { return top()->layers(); }
    // A LayerSet holding the given layer nodes.
    PNode* layerSet(std::initializer_list<const wchar_t*> types, std::vector<PNode*>& made)
    {
        PNode* set = make(L"LayerSet");
        for (const wchar_t* type : types) {
            // The guard keeps the new layer alive until the field has taken its own hold. The
            // pointers collected in made hold nothing, so they are good only while the layer stays
            // in the set.
            NodeCreator guard;
            PNode* layer = top()->createNodeByTypeName(type, &guard);
            set->getField(L"layers")->addNode(layer, nullptr);
            made.push_back(layer);
        }
        return set;
    }
};

TEST_F(Layers, TheFirstLayerNodeIsActiveAndALayoutLayerNever)
{
    std::vector<PNode*> nodes;
    PNode* set = layerSet({L"Layer", L"Layer"}, nodes);
    locale->reregisterNodes();
    // Three means the default layer plus the two Layer nodes.
    ASSERT_EQ(list().count(), 3);
    EXPECT_EQ(list().active()->layerNode(), nodes[0]);
    EXPECT_FALSE(list().at(0)->active) << "the default layer stays, inactive";

    // Removing a node updates the list at once; no reregisterNodes call comes between the removal
    // and the checks.
    set->getField(L"layers")->removeNode(nodes[0], nullptr);
    EXPECT_EQ(list().count(), 2);
    EXPECT_EQ(list().active()->layerNode(), nodes[1]);
    set->getField(L"layers")->removeNode(nodes[1], nullptr);
    EXPECT_EQ(list().active(), list().at(0)) << "the default layer again";

    std::vector<PNode*> layout;
    layerSet({L"LayoutLayer"}, layout);
    locale->reregisterNodes();
    EXPECT_EQ(list().active(), list().at(0));
}

TEST_F(Layers, StepSizesFollowTheSceneBox)
{
    PLayer* layer = list().at(0);
    struct Case {
        double half;
        // The step grows far more slowly than the scene: from a half diagonal of 50 to 500 it goes
        // from 1.0 to 2.5.
        double step;
    } cases[] = {{0.5, 0.5}, {50, 1.0}, {500, 2.5}};
    for (const Case& c : cases) {
        qwk::DBoundingBox box;
        // Both flags are set by hand, since a box left as constructed is the empty case tested
        // below, which gives a step of 0 and nothing to reframe.
        box.valid = true;
        box.empty = false;
        // A cube whose half diagonal is c.half.
        const double a = c.half / std::sqrt(3.0);
        // A cube with half edge a has a half diagonal of a times the square root of 3, so 50 needs
        // a of about 28.87.
        box.min = qwk::Point3D(-a, -a, -a);
        box.max = qwk::Point3D(a, a, a);
        layer->setSceneBox(4, box);
        EXPECT_NEAR(layer->g3dUserNav()->forwardStepSize(), c.step, 1e-9) << c.half;
    }
    layer->setSceneBox(4, qwk::DBoundingBox());
    EXPECT_EQ(layer->g3dUserNav()->forwardStepSize(), 0.0);
    EXPECT_FALSE(layer->reframe());
}

TEST_F(Layers, ViewQueriesWithoutAViewAndModeNames)
{
    qwk::StringList screen;
    screen.add(L"Walk");
    qwk::StringList internal;
    internal.add(L"WALK");
    // The two lists pair up by position: Walk on screen stands for WALK inside. A name found in
    // neither, such as FLY, comes back unchanged.
    world()->setNavigationModes(L"WALK", screen, internal);
    PLayer* layer = list().at(0);
    EXPECT_EQ(layer->screenNavModeName(L"WALK"), L"Walk");
    EXPECT_EQ(layer->screenNavModeName(L"FLY"), L"FLY");
    EXPECT_EQ(layer->internalNavModeName(L"Walk"), L"WALK");
    const qwk::Point2D size = layer->windowSize();
    EXPECT_EQ(size.x, 1.0);
    EXPECT_EQ(size.y, 1.0);
    bool blocked = true, stopped = true;
    qwk::Point3D move(1, 0, 0);
    EXPECT_FALSE(layer->collide(qwk::Point3D(), move, true, false, blocked, stopped));
}

TEST_F(Layers, OnlyMainWorldLayersGetEnvironments)
{
    FillingFactory factory;
    locale->setEnvironScopeManFactory(&factory);
    // Setting the factory is enough to give the existing default layer its environment; no layer
    // is added first.
    ASSERT_NE(list().at(0)->environScope(), nullptr);
    EXPECT_EQ(list().at(0)->environScope()->rootField()->value().mfNode()->count(), 1)
        << "filled by its manager";
    std::vector<PNode*> nodes;
    layerSet({L"Layer"}, nodes);
    EXPECT_NE(list().at(1)->environScope(), nullptr);
    // One manager for the default layer and one for the added Layer. The count must still be 2
    // after the preview world gets its own layer.
    EXPECT_EQ(factory.made, 2);

    FullPScope* preview = locale->previewWorld()->topScope();
    NodeCreator guard;
    PNode* set = preview->createNode(L"LayerSet");
    set->getField(L"layers")->addNode(preview->createNodeByTypeName(L"Layer", &guard), nullptr);
    ASSERT_EQ(preview->layers().count(), 2);
    for (int i = 0; i < preview->layers().count(); ++i)
        EXPECT_EQ(preview->layers().at(i)->environScope(), nullptr);
    EXPECT_EQ(factory.made, 2);
}

TEST_F(Layers, ALayerTakesItsSavedViewItemsWithIt)
{
    std::vector<PNode*> nodes;
    PNode* set = layerSet({L"Layer"}, nodes);
    locale->reregisterNodes();
    PLayer* layer = list().findByNode(nodes[0]);
    ASSERT_NE(layer, nullptr);
    static int destroyed; // the kept item is released after the test body
    // A static keeps its value when the test is repeated in one process, so it is set to 0 here
    // and not by an initializer.
    destroyed = 0;
    qwk::GenViewState& state = world()->viewState();
    const int before = state.count();
    state.addItem(new TiedItem(layer->g3dUserNav(), destroyed));
    state.addItem(new TiedItem(list().at(0)->g3dUserNav(), destroyed));

    set->getField(L"layers")->removeNode(nodes[0], nullptr);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(state.count(), before + 1) << "the default layer's item stays";
    // The remaining item moves down one place: with before at 0, the items stood at 0 and 1, and
    // the default layer's item is now at 0.
    EXPECT_EQ(state.at(before)->element(), list().at(0)->g3dUserNav());
}

} // namespace
} // namespace vrml::test
