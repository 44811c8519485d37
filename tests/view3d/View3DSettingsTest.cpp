/*
 * Checks the view's settings and their queries, which live in the active layer's user navigation
 * state and bindings. A setter stores its value at once, but other parts see it later: the
 * headlight reaches the layer's render record with the next full update, and mode names, mode
 * lists and the description point reach the view element with the next syncViewAttributes(). Tests
 * that ask whether a call requests an update first use settleUpdates() to clear older requests.
 * Without an active layer, setters change nothing and queries give neutral answers.
 */
#include "tests/common/StringLists.h"
#include "tests/noderuntime/EventRecorder.h"
#include "tests/runtime/WorldFixture.h"

#include "base/GStringList.h"
#include "base/Points.h"
#include "render/RnLayerData.h"
#include "runtime/FullPScope.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/UserNav.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

using testsupport::listOf;

class View3DSettings : public ViewWorldTest {
  protected:
    // Null while no layer is active; nav() and state() must not be called then.
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    G3dView& element() { return *view->getViewElem(); }
    // Brings the render data up to date, so that the next request shows.
    void settleUpdates()
    {
        // An update still pending from building or binding would hide whether the next call asks
        // for one. The ASSERT leaves just this helper, not the test.
        fullUpdate();
        ASSERT_FALSE(updater().needsUpdate());
    }
};

TEST_F(View3DSettings, WithoutAnActiveLayerNothingChangesAndQueriesAreNeutral)
{
    build("DEF B Background { } DEF F Fog { }");
    PLayer* only = layer();
    // Layer and state are taken before the layer is deactivated, because state() would go through
    // a null pointer afterwards.
    G3dUserNav& st = state();
    const qwk::StringList internal = listOf({L"PrevExamine", L"PrevFly"});
    const qwk::StringList screen = listOf({L"EXAMINE", L"FLY"});
    // Real names and lists, so a neutral answer below can't be mistaken for the layer's own data.
    st.setModeLists(screen, internal);
    st.setModeNames(L"EXAMINE", L"PrevExamine");
    only->setNavigationModes(L"PrevExamine", screen, internal);
    const double step = st.forwardStepSize();
    const qwk::Point3D centre = st.getCenterOfRotation();
    top()->layers().activate(-1);
    ASSERT_EQ(locale->activeLayer(), nullptr);
    // Comes after the layer change, so the final needsUpdate() check speaks for the setters alone.
    settleUpdates();

    // The values differ from the state checked below, so a setter that still reached the old layer
    // would show.
    view->setHeadlight(false);
    view->setCollision(true);
    view->setTerrainFollowing(true);
    view->setMovementEnabled(false);
    view->setSpeedIndex(0);
    view->setForwardStepSize(7.0f);
    view->setCenterOfRotation(qwk::Point3D(5, 5, 5));
    view->centerRotationOnScene();
    view->setScreenDescriptionPoint(qwk::Point3D(1, 2, 3));
    view->setCurrentNavModes(L"PrevFly", L"FLY");
    view->setScreenNavModeList(listOf({L"X"}));
    view->setInternalNavModeList(listOf({L"Y"}));
    view->bindFirstBackground();
    view->rebindFirstBackground();
    view->bindFirstFog();
    view->rebindFirstFog();
    EXPECT_TRUE(st.headlight);
    EXPECT_FALSE(st.collision);
    EXPECT_FALSE(st.terrainFollowing);
    EXPECT_TRUE(st.movementEnabled);
    // Index 2 is the normal pace, with factor 1.
    EXPECT_EQ(st.speedIndex, 2);
    EXPECT_EQ(st.speedFactor, 1.0);
    EXPECT_EQ(st.forwardStepSize(), step);
    EXPECT_TRUE(st.getCenterOfRotation() == centre);
    EXPECT_TRUE(st.getScreenDescriptionPoint() == qwk::Point3D());
    EXPECT_EQ(st.getInternalModeName(), L"PrevExamine");
    EXPECT_TRUE(st.screenModes().equals(screen));
    EXPECT_TRUE(st.internalModes().equals(internal));
    // The scene has a Background and a Fog, so null here comes from the inactive layer and not
    // from a lack of nodes.
    EXPECT_EQ(only->bindMan()->boundBackground(), nullptr);
    EXPECT_EQ(only->bindMan()->boundFog(), nullptr);
    EXPECT_FALSE(updater().needsUpdate());

    // The neutral index is the middle one, 2, not 0.
    EXPECT_EQ(view->getSpeedIndex(), 2);
    EXPECT_EQ(view->getForwardStepSize(), 0.0);
    EXPECT_TRUE(view->getScreenDescriptionPoint() == qwk::Point3D());
    // False although the layer's own headlight flag is still true: the query doesn't fall back to
    // the inactive layer.
    EXPECT_FALSE(view->isHeadlightOn());
    EXPECT_FALSE(view->isCollision());
    EXPECT_FALSE(view->isTerrainFollowing());
    EXPECT_FALSE(view->isDisplayViewpoint());
    EXPECT_FALSE(view->hasNavMode(L"PrevExamine"));
    EXPECT_FALSE(view->hasBoundBackground());
    EXPECT_EQ(view->getCurrentInternalNavMode(), L"");
    EXPECT_EQ(view->getCurrentScreenNavMode(), L"");
    EXPECT_EQ(view->getCurrentModeName(), L"");
    // This query empties both lists, while getScreenNavModeList below leaves its list as it was.
    qwk::StringList internalOut = listOf({L"a"}), screenOut = listOf({L"b"});
    view->getNavModeLists(internalOut, screenOut);
    EXPECT_TRUE(internalOut.isEmpty());
    EXPECT_TRUE(screenOut.isEmpty());
    qwk::StringList untouched = listOf({L"kept"});
    view->getScreenNavModeList(untouched);
    EXPECT_TRUE(untouched.equals(listOf({L"kept"})));
    // With no lists to search, a name is returned as it came in.
    EXPECT_EQ(view->screenNavModeName(L"PrevFly"), L"PrevFly");
    EXPECT_EQ(view->internalNavModeName(L"FLY"), L"FLY");
}

TEST_F(View3DSettings, EachSetterStoresAndOnlyTheHeadlightAsksForAnUpdate)
{
    build("Group { }");
    // The cases share one layer and run in order, so the headlight goes off before it goes on
    // again. The step is compared with 0.1f widened to double, because the setter takes a float
    // and 0.1 itself would not be equal.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> stored;
        // Whether the setter must leave an update request behind.
        bool update;
    } cases[] = {
        {"headlight off", [&] { view->setHeadlight(false); },
         [&] { return !view->isHeadlightOn() && !state().headlight; }, true},
        {"headlight on", [&] { view->setHeadlight(true); }, [&] { return view->isHeadlightOn(); }, true},
        {"collision", [&] { view->setCollision(true); }, [&] { return view->isCollision(); }, false},
        {"terrain following", [&] { view->setTerrainFollowing(true); },
         [&] { return view->isTerrainFollowing(); }, false},
        {"movement", [&] { view->setMovementEnabled(false); }, [&] { return !state().movementEnabled; },
         false},
        {"speed index", [&] { view->setSpeedIndex(3); }, [&] { return view->getSpeedIndex() == 3; }, false},
        {"forward step", [&] { view->setForwardStepSize(0.1f); },
         [&] { return view->getForwardStepSize() == static_cast<double>(0.1f); }, false},
        {"centre of rotation", [&] { view->setCenterOfRotation(qwk::Point3D(1, 2, 3)); },
         [&] { return state().getCenterOfRotation() == qwk::Point3D(1, 2, 3); }, false},
        {"screen description point", [&] { view->setScreenDescriptionPoint(qwk::Point3D(0.25, -0.5, 0)); },
         [&] { return view->getScreenDescriptionPoint() == qwk::Point3D(0.25, -0.5, 0); }, false},
        {"mode names", [&] { view->setCurrentNavModes(L"PrevFly", L"FLY"); },
         [&] {
             return view->getCurrentInternalNavMode() == L"PrevFly" &&
                    view->getCurrentScreenNavMode() == L"FLY";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the setter in each round, or the request of the headlight cases would
        // still be pending in the next case.
        settleUpdates();
        c.set();
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(updater().needsUpdate(), c.update);
    }
    // The layer answers true here without a setter, while the same query gives false when no layer
    // is active.
    EXPECT_TRUE(view->isDisplayViewpoint());
}

TEST_F(View3DSettings, TheHeadlightReachesTheNextFramesLayerRecord)
{
    build("Group { }");
    // Off comes first, since on is the default and would pass even if nothing were copied.
    for (bool on : {false, true}) {
        view->setHeadlight(on);
        fullUpdate();
        // Looked up again after each update instead of being kept over it.
        const RnLayerData* record = man().findActiveLayer();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->viewData.headlightOn, on);
    }
}

TEST_F(View3DSettings, TheSpeedIndexSetsThePaceAndTheBoundViewpointResetsIt)
{
    build("Group { }");
    drawFirstFrame();
    const struct {
        int index;
        int stored;
        // Distance covered by moveForward(1). Each index halves it: 4, 2, 1, 0.5, 0.25. Indexes
        // outside 0 to 4 are clamped, so -3 acts as 0 and 9 as 4.
        double distance;
    } cases[] = {{0, 0, 4}, {1, 1, 2}, {2, 2, 1}, {3, 3, 0.5}, {4, 4, 0.25}, {-3, 0, 4}, {9, 4, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Brings the speed back to normal, so no case starts from the pace of the one before.
        nav().goToBoundViewpoint();
        view->setSpeedIndex(c.index);
        EXPECT_EQ(view->getSpeedIndex(), c.stored);
        const qwk::Point3D before = state().getPosition();
        ASSERT_TRUE(view->moveForward(1));
        EXPECT_NEAR(before.distance(state().getPosition()), c.distance, 1e-12);
    }
    nav().goToBoundViewpoint();
    EXPECT_EQ(view->getSpeedIndex(), 2);
    EXPECT_EQ(state().speedFactor, 1.0);
}

TEST_F(View3DSettings, CentringTheRotationTakesTheCentreOfTheLastFramesBox)
{
    build("Transform { translation 1 0 0 children Shape { geometry Box { size 2 4 6 } } }");
    // A centre that the box can't have, so an unchanged value is easy to tell from a computed one.
    view->setCenterOfRotation(qwk::Point3D(7, 7, 7));
    view->centerRotationOnScene();
    EXPECT_TRUE(state().getCenterOfRotation() == qwk::Point3D(7, 7, 7)) << "no frame, no box: unchanged";
    fullUpdate();
    man().draw();
    view->centerRotationOnScene();
    const qwk::Point3D centre = state().getCenterOfRotation();
    // The box spans x from 0 to 2, so its centre is at 1; y and z are symmetric about 0.
    EXPECT_NEAR(centre.x, 1, 1e-6);
    EXPECT_NEAR(centre.y, 0, 1e-6);
    EXPECT_NEAR(centre.z, 0, 1e-6);
}

TEST_F(View3DSettings, TheNextSyncPublishesThePointTheNamesAndTheLists)
{
    build("Group { }");
    // Publishes the starting values first, so the check before the second sync compares with a
    // filled element.
    view->syncViewAttributes();
    view->setScreenDescriptionPoint(qwk::Point3D(0.25, -0.5, 0));
    // "Fly" is in neither list set below and is still published: the names are not checked against
    // the lists.
    view->setCurrentNavModes(L"Fly", L"Fly");
    view->setScreenNavModeList(listOf({L"EXAMINE", L"FLY"}));
    view->setInternalNavModeList(listOf({L"PrevExamine", L"PrevFly"}));
    EXPECT_NE(element().getActiveLayerCurInternalNavMode(), L"Fly") << "not before the sync";
    view->syncViewAttributes();
    EXPECT_TRUE(element().getActiveLayerScreenDescriptionPt() == qwk::Point3D(0.25, -0.5, 0));
    EXPECT_EQ(element().getActiveLayerCurInternalNavMode(), L"Fly");
    EXPECT_EQ(element().getActiveLayerCurScreenNavMode(), L"Fly");
    // The element hands out a pointer, which must not be null before the comparison dereferences
    // it.
    ASSERT_NE(element().getActiveLayerScreenNavModeList(), nullptr);
    EXPECT_TRUE(element().getActiveLayerScreenNavModeList()->equals(listOf({L"EXAMINE", L"FLY"})));
    qwk::StringList screen;
    view->getScreenNavModeList(screen);
    EXPECT_TRUE(screen.equals(listOf({L"EXAMINE", L"FLY"})));
    EXPECT_TRUE(view->hasNavMode(L"PrevFly"));
    EXPECT_FALSE(view->hasNavMode(L"FLY")) << "a screen name is not an internal one";
}

TEST_F(View3DSettings, TheLayersModeListsTranslateNamesBothWays)
{
    build("Group { }");
    // The screen list comes before the internal one here, while getNavModeLists takes them the
    // other way round. Names are paired by position: EXAMINE with PrevExamine, FLY with PrevFly.
    layer()->setNavigationModes(L"PrevFly", listOf({L"EXAMINE", L"FLY"}),
                                listOf({L"PrevExamine", L"PrevFly"}));
    EXPECT_EQ(view->getCurrentModeName(), L"PrevFly");
    EXPECT_EQ(view->screenNavModeName(L"PrevExamine"), L"EXAMINE");
    EXPECT_EQ(view->internalNavModeName(L"FLY"), L"PrevFly");
    // A name in neither list comes back unchanged.
    EXPECT_EQ(view->screenNavModeName(L"Other"), L"Other");
    EXPECT_EQ(view->internalNavModeName(L"Other"), L"Other");
    // The old entry must be gone afterwards: the query replaces the contents and doesn't append.
    qwk::StringList internal = listOf({L"stale"}), screen;
    view->getNavModeLists(internal, screen);
    EXPECT_TRUE(internal.equals(listOf({L"PrevExamine", L"PrevFly"}))) << "edit mode: the layer's own";
    EXPECT_TRUE(screen.equals(listOf({L"EXAMINE", L"FLY"})));
}

TEST_F(View3DSettings, ThePreviewBindsTheFirstBackgroundOrFogAndAsksForAnUpdate)
{
    build("DEF B1 Background { } DEF B2 Background { } DEF F1 Fog { } DEF F2 Fog { }");
    ASSERT_FALSE(view->hasBoundBackground());
    struct Case {
        const char* what;
        std::function<void()> bind;
        std::function<PNode*()> bound;
        // The node expected to be bound, the first of its kind in the scene: B1 and not B2.
        const wchar_t* first;
    } cases[] = {
        {"background", [&] { view->bindFirstBackground(); }, [&] { return bindMan()->boundBackground(); },
         L"B1"},
        {"background again", [&] { view->rebindFirstBackground(); },
         [&] { return bindMan()->boundBackground(); }, L"B1"},
        {"fog", [&] { view->bindFirstFog(); }, [&] { return bindMan()->boundFog(); }, L"F1"},
        {"fog again", [&] { view->rebindFirstFog(); }, [&] { return bindMan()->boundFog(); }, L"F1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unbinds what the previous case bound, so each call has real work to do and can't pass on
        // an old binding.
        bindMan()->setBind(named(c.first), false, false);
        ASSERT_EQ(c.bound(), nullptr);
        // After the unbinding and before the call, so the request seen below comes from the
        // binding.
        settleUpdates();
        c.bind();
        EXPECT_EQ(c.bound(), named(c.first));
        EXPECT_TRUE(updater().needsUpdate());
    }
    EXPECT_TRUE(view->hasBoundBackground());
}

TEST_F(View3DSettings, WithoutABackgroundOrFogThePreviewBindsNothing)
{
    build("Group { }");
    settleUpdates();
    view->bindFirstBackground();
    view->rebindFirstBackground();
    view->bindFirstFog();
    view->rebindFirstFog();
    EXPECT_FALSE(view->hasBoundBackground());
    EXPECT_EQ(bindMan()->boundFog(), nullptr);
    // The request depends on a node really being bound, not on the call alone.
    EXPECT_FALSE(updater().needsUpdate());
}

TEST_F(View3DSettings, KeysReachOnlyTheActiveKeySensor)
{
    buildX3D("DEF K KeySensor { }\n");
    run();
    EventRecorder recorder;
    recorder.watch(named(L"K"));
    // A KeySensor in the scene is not enough; it must have been given the key focus.
    EXPECT_FALSE(view->hasKeySensors());
    view->sendKeyDown(0x41);
    view->sendKeyUp(0x41);
    EXPECT_TRUE(recorder.log.empty()) << "no key sensor has the keys";

    world()->eventMan()->setKeySensorFocus(named(L"K"));
    // Drops whatever the focus change itself sent, so the log holds just the key events.
    recorder.log.clear();
    EXPECT_TRUE(view->hasKeySensors());
    // 0x41 is the code of the A key, which the sensor reports as the text "A".
    view->sendKeyDown(0x41);
    view->sendKeyUp(0x41);
    // Looks for the whole entry anywhere in the log, as a key may cause other events too.
    const auto heard = [&](const wchar_t* entry) {
        return std::find(recorder.log.begin(), recorder.log.end(), entry) != recorder.log.end();
    };
    EXPECT_TRUE(heard(L"keyPress A"));
    EXPECT_TRUE(heard(L"keyRelease A"));
    // The recorder is a local and dies before the fixture's world, so it has to stop watching the
    // node first.
    recorder.detach();
}

} // namespace
} // namespace vrml::test
