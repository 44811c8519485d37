// The alternative view's environment factory: which overlays a layer gets
// for each flag value, how they are recorded, and the layers they draw through.
#include "OverlayFixture.h"

#include "runtime/PLayerList.h"
#include "view3d/G3dUserNav.h"

namespace vrml::test {
namespace {

using EnvironmentFactory = OverlayTest;

// The entries of the world's view-state list that are overlays, in order.
std::vector<std::string> overlayItems(PWorld* world)
{
    // The list belongs to the world and holds the items of all its layers, along with other kinds
    // of view state. Those are skipped, so the result shows just the overlays and the order they
    // were recorded in.
    std::vector<std::string> out;
    for (int i = 0; i < world->viewState().count(); ++i) {
        qwk::GenViewStateItem* item = world->viewState().at(i);
        if (dynamic_cast<EnvGrid*>(item))
            out.push_back("grid");
        else if (dynamic_cast<HudAxes*>(item))
            out.push_back("axes");
    }
    return out;
}

TEST_F(EnvironmentFactory, TheFlagsChooseTheOverlaysEachRecordedOnce)
{
    // Bit 1 of the flags asks for the axes and bit 2 for the grid. Each overlay adds one root node
    // to the environment scope, so 3 gives two roots, with the grid recorded first.
    struct Case {
        int flags;
        std::vector<std::string> items;
        int roots;
    } cases[] = {
        {0, {}, 0},
        {1, {"axes"}, 1},
        {2, {"grid"}, 1},
        {3, {"grid", "axes"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The factory is removed before the worlds are recreated, so the new world does not start
        // with the overlays of the case before. The install that follows then adds those of this
        // case alone.
        locale->setEnvironScopeManFactory(nullptr);
        locale->recreateWorlds();
        install(c.flags);
        ASSERT_NE(manager(), nullptr);
        EXPECT_EQ(overlayItems(world()), c.items);
        EXPECT_EQ(manager()->grid() != nullptr, (c.flags & 2) != 0);
        EXPECT_EQ(manager()->axes() != nullptr, (c.flags & 1) != 0);
        EXPECT_EQ(layer()->environScope()->rootField()->value().mfNode()->count(), c.roots);
        if (c.flags == 3) {
            // With both overlays present, looking up the item for the viewer's navigation state
            // gives the grid, the one recorded first.
            EXPECT_EQ(world()->viewState().findItemFor(layer()->g3dUserNav()), manager()->grid());
        }
    }
}

TEST_F(EnvironmentFactory, TheEnvironmentsLayersAreTheLayersNestedScenes)
{
    install(3);
    // The positions depend on the grid being built before the axes: entry 0 comes from the grid
    // and entry 1 from the axes.
    PLayerList& environment = layer()->environScope()->layers();
    ASSERT_EQ(environment.count(), 2);
    EXPECT_EQ(layer()->subLayer(), environment.at(0)) << "the grid's scene";
    EXPECT_EQ(layer()->layoutSubLayer(), environment.at(1)) << "the axes' layout layer";
    ASSERT_NE(layer()->layoutSubLayer()->layerNode(), nullptr);
    EXPECT_EQ(layer()->layoutSubLayer()->layerNode()->typeName(), L"LayoutLayer");
    // The environment's LayerSet adds no layer to the world's own list.
    EXPECT_EQ(top()->layers().count(), 1);
}

TEST_F(EnvironmentFactory, ALayerNodeGetsItsOwnEnvironmentFromTheSameFactory)
{
    // The factory has to be in place before the scene is built, because the Layer node asks for
    // its environment when its layer is made.
    install(3);
    buildX3D("LayerSet { order [ 1 ] layers [ Layer { children [ Shape { geometry Box { } } ] } ] }\n");
    ASSERT_EQ(top()->layers().count(), 2);
    // Entry 0 is the layer the world already had; entry 1 is the one made for the Layer node.
    PLayer* nodeLayer = top()->layers().at(1);
    ASSERT_NE(nodeLayer->layerNode(), nullptr);
    auto* own = dynamic_cast<JvEnvironScopeMan*>(nodeLayer->environScopeMan());
    ASSERT_NE(own, nullptr);
    // The two layers share the factory but not the manager it makes, so each has overlays of its
    // own to switch.
    EXPECT_NE(own, manager());
    ASSERT_NE(own->grid(), nullptr);
    ASSERT_NE(own->axes(), nullptr);
    EXPECT_FALSE(own->axes()->axesSwitch().isEmpty());
    // Both layers record into the one list of the world, so the pair appears twice, the first
    // layer's ahead of the node's.
    EXPECT_EQ(overlayItems(world()), (std::vector<std::string>{"grid", "axes", "grid", "axes"}));
}

} // namespace
} // namespace vrml::test
