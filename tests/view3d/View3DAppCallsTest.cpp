/*
 * Drives the calls an application makes on the view, using small worlds built from text, and
 * checks where they land: in the active layer's navigation, in its mode lists or in the updater's
 * pending flag. Where possible a result is read both through the view and straight from the
 * navigation object, so a setter and getter that merely agree with each other would not pass. Each
 * test builds its scene before anything else, because the helpers look up the active layer afresh
 * at each call. The last test takes the current world away to see the answers given without a
 * layer.
 */
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dUserNav.h"
#include "view3d/View3D.h"

#include <functional>
#include <string>

namespace vrml::test {
namespace {

// The positions differ only in z (5, 20, 40), so the viewer's z alone tells which viewpoint was
// jumped to.
constexpr const char* kThreeViewpoints = "Viewpoint { description \"A\" position 0 0 5 }\n"
                                         "Viewpoint { description \"B\" position 0 0 20 }\n"
                                         "Viewpoint { description \"C\" position 0 0 40 }\n";

class View3DAppCalls : public ViewWorldTest {
  protected:
    // Null while the locale has no current world, as the last test relies on.
    PLayer* layer() const { return locale->activeLayer(); }
    // Dereferences the layer unchecked, so call it only while a layer is active.
    G3dUserNav& nav() const { return *layer()->g3dUserNav(); }
};

TEST_F(View3DAppCalls, ViewpointStepsStopAtTheEndsAndNextBindsTheFirstWhenNoneIsBound)
{
    build(kThreeViewpoints);
    ASSERT_EQ(view->getViewpointCount(), 3);
    struct Case {
        int start;
        std::function<void(View3D&)> step;
        int expected;
        const char* what;
    };
    // Three viewpoints give the valid indices 0 to 2, and -1 means none is bound. Steps clamp at
    // both ends, but goToViewpoint(3) from 1 ends at -1: it neither keeps 1 nor clamps to 2.
    const Case cases[] = {
        {-1, [](View3D& v) { v.nextViewpoint(); }, 0, "next with none bound"},
        {-1, [](View3D& v) { v.previousViewpoint(); }, -1, "previous with none bound"},
        {0, [](View3D& v) { v.previousViewpoint(); }, 0, "previous at the first"},
        {1, [](View3D& v) { v.previousViewpoint(); }, 0, "previous"},
        {1, [](View3D& v) { v.nextViewpoint(); }, 2, "next"},
        {2, [](View3D& v) { v.nextViewpoint(); }, 2, "next at the last"},
        {1, [](View3D& v) { v.goToViewpoint(3); }, -1, "out of range unbinds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so each sets its own start and asserts it before stepping.
        view->goToViewpoint(c.start);
        ASSERT_EQ(view->getCurrentViewpointIndex(), c.start);
        c.step(*view);
        EXPECT_EQ(view->getCurrentViewpointIndex(), c.expected);
    }
    // Binding jumps to the viewpoint.
    view->goToViewpoint(2);
    EXPECT_DOUBLE_EQ(view->getUserNavPosition().z, 40.0);
}

TEST_F(View3DAppCalls, SettingsReachTheActiveLayersNavigation)
{
    build("Shape { geometry Box { } }");
    view->setCollision(true);
    view->setTerrainFollowing(true);
    // 4 differs from the 2 that the view answers without a layer, so reading it back shows that
    // the layer was asked.
    view->setSpeedIndex(4);
    EXPECT_TRUE(nav().collision && view->isCollision());
    EXPECT_TRUE(nav().terrainFollowing && view->isTerrainFollowing());
    EXPECT_EQ(nav().speedIndex, 4);
    EXPECT_EQ(view->getSpeedIndex(), 4);

    // Takes up what the build and the setters above left pending; otherwise the flag checked after
    // setHeadlight could be an old one.
    updater().rebuildLayers();
    ASSERT_FALSE(updater().needsUpdate());
    view->setHeadlight(false);
    EXPECT_FALSE(nav().headlight);
    EXPECT_FALSE(view->isHeadlightOn());
    EXPECT_TRUE(updater().needsUpdate()) << "the headlight is drawn from rebuilt records";
}

TEST_F(View3DAppCalls, ModeNamesAndListsAreTheLayersAndAreMappedThroughItsLists)
{
    build("Shape { geometry Box { } }");
    // The two lists are matched by position: Fly is entry 1 of the internal names, so its screen
    // name is entry 1 of the other list, Fly Screen.
    qwk::StringList offeredScreen, offeredInternal;
    for (const wchar_t* name : {L"Examine", L"Fly"})
        offeredInternal.add(name);
    for (const wchar_t* name : {L"Examine Screen", L"Fly Screen"})
        offeredScreen.add(name);
    ASSERT_NE(layer()->world(), nullptr);
    layer()->world()->navigationMode = L"Examine";
    layer()->world()->screenNavModes = offeredScreen;
    layer()->world()->internalNavModes = offeredInternal;
    // Must follow the three assignments above, since the navigation takes its modes from the world
    // here.
    layer()->initNavModes();
    qwk::StringList internal, screen;
    view->getNavModeLists(internal, screen);
    ASSERT_EQ(internal.count(), 2);
    EXPECT_EQ(screen.get(1), L"Fly Screen");
    EXPECT_EQ(view->getCurrentModeName(), L"Examine");
    EXPECT_EQ(view->screenNavModeName(L"Fly"), L"Fly Screen");
    // A name that is not in the internal list comes back unchanged.
    EXPECT_EQ(view->screenNavModeName(L"NoSuchMode"), L"NoSuchMode");

    view->setCurrentNavModes(L"Fly", L"Fly Screen");
    EXPECT_EQ(view->getCurrentInternalNavMode(), L"Fly");
    EXPECT_EQ(view->getCurrentModeName(), L"Fly");
    EXPECT_EQ(nav().getScreenModeName(), L"Fly Screen");

    qwk::StringList two;
    two.add(L"X");
    two.add(L"Y");
    view->setScreenNavModeList(two);
    EXPECT_EQ(nav().screenModes().count(), 2);
    EXPECT_EQ(nav().internalModes().count(), internal.count()) << "the other list stays";
    view->setInternalNavModeList(two);
    EXPECT_EQ(nav().internalModes().get(1), L"Y");
}

TEST_F(View3DAppCalls, StandardViewsAndReframeActOnTheLayer)
{
    build("Shape { geometry Box { } }");
    PLayer* active = layer();
    // Called first, so that the flag seen below is the one the mark sets.
    active->takeReframe();
    EXPECT_EQ(view->markActiveLayerReframe(), active);
    EXPECT_TRUE(active->reframe());

    // The box reaches from -1 to 1 on each axis, so its front face lies at z = 1 and a viewer in
    // front of it must have a greater z.
    qwk::DBoundingBox box;
    box.extend(qwk::Point3D(-1, -1, -1));
    box.extend(qwk::Point3D(1, 1, 1));
    EXPECT_EQ(view->viewFromDirection(4, box), active);
    EXPECT_FALSE(active->reframe()) << "a standard view ends the reframe";
    EXPECT_GT(view->getUserNavPosition().z, 1.0) << "the front view stands in front of the box";
}

TEST_F(View3DAppCalls, WithoutALayerCommandsDoNothingAndQueriesGiveTheirNeutralAnswer)
{
    build(kThreeViewpoints);
    // The world was built with three viewpoints, so the count of 0 below comes from the absent
    // layer and not from an empty scene.
    locale->setCurrentWorld(nullptr);
    ASSERT_EQ(layer(), nullptr);
    view->nextViewpoint();
    view->goToViewpoint(1);
    view->setHeadlight(true);
    view->setCurrentNavModes(L"Fly", L"Fly");
    view->straightenUp();
    view->startViewpointTour();
    view->startCircularTour();
    view->resetToBoundViewpoint();
    EXPECT_EQ(view->getViewpointCount(), 0);
    EXPECT_EQ(view->getCurrentViewpointIndex(), -1);
    EXPECT_FALSE(view->isHeadlightOn());
    EXPECT_FALSE(view->isCollision());
    EXPECT_FALSE(view->isTerrainFollowing());
    EXPECT_EQ(view->getSpeedIndex(), 2);
    EXPECT_EQ(view->getCurrentInternalNavMode(), L"");
    EXPECT_EQ(view->getCurrentModeName(), L"");
    EXPECT_EQ(view->screenNavModeName(L"Walk"), L"Walk");
    EXPECT_EQ(view->markActiveLayerReframe(), nullptr);
    EXPECT_EQ(view->viewFromDirection(4, qwk::DBoundingBox()), nullptr);
    qwk::StringList internal, screen;
    // Filled beforehand to show that the query empties the lists instead of leaving them as they
    // were.
    internal.add(L"stale");
    screen.add(L"stale");
    view->getNavModeLists(internal, screen);
    EXPECT_EQ(internal.count() + screen.count(), 0);
    // Puts the main world back, so that the fixture is torn down with a current world.
    locale->setCurrentWorld(locale->mainWorld());
}

} // namespace
} // namespace vrml::test
