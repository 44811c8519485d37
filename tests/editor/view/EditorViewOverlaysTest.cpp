// The editor view's environment: every layer of the main world gets a hidden
// grid and shown axes from the editor's factory, and the view's grid and
// axes operations act on the active layer's only when that environment is the editor's.
#include "tests/editor/EditorFrameFixture.h"

#include "editor/view/OvlEnvironScopeMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "runtime/ZField.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"

#include "docmodel/GenValue.h"

namespace editor::test {
namespace {

using EditorViewOverlays = EditorFrameFixture<>;

// Looks at each layer directly instead of going through the view, so the layer that is not active
// is checked too.
TEST_F(EditorViewOverlays, EveryLayerALayerNodesTooGetsAHiddenGridAndShownAxes)
{
    // One Layer node makes two layers in the world: the scene's own at index 0 and the node's at
    // index 1.
    openX3D("LayerSet { order [ 1 ] layers [ Layer { children [ Shape { geometry Box { } } ] } ] }\n");
    vrml::PWorld* world = view->locale()->mainWorld();
    ASSERT_EQ(world->topScope()->layers().count(), 2);
    for (int i = 0; i < 2; ++i) {
        // The cast tells whether the environment is of the editor's type; the loop stops at a null
        // before grid() or axes() is used.
        auto* environment =
            dynamic_cast<OvlEnvironScopeMan*>(world->topScope()->layers().at(i)->environScopeMan());
        ASSERT_NE(environment, nullptr) << "layer " << i;
        ASSERT_NE(environment->grid(), nullptr);
        ASSERT_NE(environment->axes(), nullptr);
        EXPECT_FALSE(environment->grid()->isVisible());
        // In a Switch node, whichChoice -1 draws none of the children, so the grid is hidden in
        // the scene graph as well as by its flag.
        EXPECT_EQ(environment->grid()->gridSwitch().field(L"whichChoice").value()->getInt(), -1);
        EXPECT_TRUE(environment->axes()->isVisible());
    }
}

// Goes through showing, hiding and refitting in one sequence; each step starts from the state the
// last one left.
TEST_F(EditorViewOverlays, GridAndAxesOfTheActiveLayer)
{
    // The box is made large so that the spacing fitted to it differs from the one the grid starts
    // with.
    open("Shape { geometry Box { size 300 300 300 } }\n");
    vrml::EnvGrid* grid = view->activeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(view->axesVisible());
    view->showAxes(false);
    EXPECT_FALSE(view->axesVisible());
    // Asks the axes themselves too, so the view cannot just remember a flag of its own.
    EXPECT_FALSE(view->activeEnvironment()->axes()->isVisible());

    EXPECT_FALSE(view->gridVisible());
    const double before = grid->getGridSpacing();
    view->showGrid(true);
    EXPECT_TRUE(view->gridVisible());
    const double fitted = grid->getGridSpacing();
    EXPECT_NE(fitted, before) << "showing the grid fits it to the 300-unit box at once";
    view->showGrid(false);
    EXPECT_FALSE(view->gridVisible());
    EXPECT_EQ(grid->getGridSpacing(), fitted) << "hiding keeps the spacing";

    // Only marks the grid for a refit; the spacing is worked out when refreshGrid is called.
    view->invalidateGrid();
    EXPECT_TRUE(grid->isRefitPending());
    // Spoils the spacing so that the refit has something to put right: a fitted 10 becomes 1 and
    // must return to 10.
    grid->setGridSpacing(fitted / 10);
    EXPECT_TRUE(view->refreshGrid());
    EXPECT_EQ(grid->getGridSpacing(), fitted);
    EXPECT_FALSE(view->refreshGrid()) << "nothing changes a second time";
}

// Gives the second layer an environment from a plain factory, then checks that the view's calls
// neither report on it nor change it.
TEST_F(EditorViewOverlays, ALayerWithAnotherEnvironmentIsLeftAlone)
{
    open("Shape { geometry Box { } }\n");
    // A Layer node built while the world has another factory gets that one's environment.
    vrml::JvEnvironScopeManFactory other(vrml::JvEnvironScopeMan::kGrid | vrml::JvEnvironScopeMan::kAxes);
    vrml::Locale* world = view->locale();
    // Has to be set before the world is built below, as the new layer gets its environment from
    // the factory installed at that time.
    world->setEnvironScopeManFactory(&other);
    const std::string path = folder.write(
        "layers.x3dv", "#X3D V3.2 utf8\nPROFILE Full\nLayerSet { order [ 1 ] layers [ Layer { } ] }\n");
    ASSERT_TRUE(scene()->loadFile(widen(path)));
    vrml::buildWorldFromDocument(scene(), world, true);
    vrml::PLayerList& layers = world->topScope()->layers();
    ASSERT_EQ(layers.count(), 2);
    layers.activate(1);
    // Makes sure there is an environment, so the null from activeEnvironment() means it is of
    // another type and not that it is absent.
    ASSERT_NE(dynamic_cast<vrml::JvEnvironScopeMan*>(world->activeLayer()->environScopeMan()), nullptr);
    EXPECT_EQ(view->activeEnvironment(), nullptr);
    EXPECT_FALSE(view->axesVisible());
    EXPECT_FALSE(view->gridVisible());
    // Each call asks for the opposite of what the layer has: its grid is hidden and its axes are
    // shown. Any effect would show in the checks below.
    view->showGrid(true);
    view->showAxes(false);
    view->invalidateGrid();
    EXPECT_FALSE(view->refreshGrid());
    // The static cast relies on the dynamic cast asserted above for the same active layer.
    auto* own = static_cast<vrml::JvEnvironScopeMan*>(world->activeLayer()->environScopeMan());
    EXPECT_FALSE(own->grid()->isVisible());
    EXPECT_FALSE(own->grid()->isRefitPending());
    EXPECT_TRUE(own->axes()->isVisible());
    // Layer 0 still has the editor's environment, so the view finds one again as soon as that
    // layer is active.
    layers.activate(0);
    EXPECT_NE(view->activeEnvironment(), nullptr);
    // The world forgets the other factory before it goes.
    view->installEnvironScopeManFactory(world);
    // Done while the local factory still exists, before the end of the test destroys it.
    world->currentWorld()->clear();
}

} // namespace
} // namespace editor::test
