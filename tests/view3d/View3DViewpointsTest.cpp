/*
 * Gives the view its viewpoint commands and reads their effect from the active layer's navigation
 * state. Stepping and binding by index move the viewer at once, while a tour only starts a
 * transition, which then needs the clock advanced and the world's navigation stepped. The scene's
 * viewpoints differ only in x, so the position tells which one was reached. Without an active
 * layer the commands change nothing and the queries give neutral answers.
 */
#include "tests/runtime/HandClock.h"
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>
#include <optional>

namespace vrml::test {
namespace {

// Each coordinate may differ by 1e-9, which lets rounding from computed poses pass; the text names
// the failing step.
void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

class View3DViewpoints : public ViewWorldTest {
  protected:
    void SetUp() override
    {
        ViewWorldTest::SetUp();
        // The viewpoints stand at x 0, 10 and 20, so the expected x is ten times the index.
        build("DEF VA Viewpoint { position 0 0 10 description \"A\" }\n"
              "DEF VB Viewpoint { position 10 0 10 description \"B\" }\n"
              "DEF VC Viewpoint { position 20 0 10 description \"C\" }\n");
        // Building may leave the world clock paused; a fresh one runs.
        clock.emplace();
    }
    PLayer* layer() const { return locale->activeLayer(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }

    // Empty while SetUp builds the scene and filled right after, so time starts from a known point
    // in each test.
    std::optional<HandClock> clock;
};

TEST_F(View3DViewpoints, NextAndPreviousStepAlongTheListWithoutWrapping)
{
    ASSERT_EQ(view->getCurrentViewpointIndex(), -1);
    ASSERT_EQ(view->getViewpointCount(), 3);
    // The steps depend on each other and must keep their order. In the first row x is 0 with
    // nothing bound, because the starting pose equals that of the first viewpoint; there only the
    // index tells the two apart.
    struct Step {
        const char* what;
        bool next;
        int index;
        double x;
    } steps[] = {
        {"previous with none bound does nothing", false, -1, 0},
        {"next with none bound binds the first", true, 0, 0},
        {"previous at the first does nothing", false, 0, 0},
        {"next", true, 1, 10},
        {"next", true, 2, 20},
        {"next at the last does nothing", true, 2, 20},
        {"previous", false, 1, 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.next)
            view->nextViewpoint();
        else
            view->previousViewpoint();
        EXPECT_EQ(view->getCurrentViewpointIndex(), s.index);
        expectNear(state().getPosition(), qwk::Point3D(s.x, 0, 10), "jumped there");
    }
    // The two texts have different sources: "B" is the viewpoint's description field, "VB" its DEF
    // name.
    EXPECT_EQ(view->getNavDescription(), L"B");
    EXPECT_EQ(view->getViewpointDescription(), L"VB");
}

TEST_F(View3DViewpoints, BindingByIndexFollowsTheListAndUnbindsOutsideIt)
{
    view->goToViewpoint(1);
    EXPECT_EQ(view->getCurrentViewpointIndex(), 1);
    EXPECT_EQ(bindMan()->boundViewpoint(), named(L"VB"));
    qwk::StringList list;
    view->getViewpointList(list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(2), L"C");

    // The nearest indexes outside the valid range of 0 to 2.
    for (int index : {-1, 3}) {
        SCOPED_TRACE(index);
        // Bound anew in each round so there is a binding to lose, then moved away from every
        // viewpoint, so that the final position can only come from the unbinding.
        view->bindViewpointAt(1);
        state().setPosition(qwk::Point3D(4, 4, 4));
        view->bindViewpointAt(index);
        EXPECT_EQ(view->getCurrentViewpointIndex(), -1);
        EXPECT_EQ(bindMan()->boundViewpoint(), nullptr);
        expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "the front view of the empty scene box");
    }
}

TEST_F(View3DViewpoints, InitialPositionReturnsToTheBoundViewpointAtTheDefaultSpeed)
{
    view->goToViewpoint(2);
    view->moveForward(3);
    view->turnHorizontal(1);
    // Both speed values are moved off their defaults, so the reset has to restore index 2 and
    // factor 1.0 and cannot pass by leaving them alone.
    state().speedIndex = 4;
    state().speedFactor = 0.25;
    view->resetToBoundViewpoint();
    expectNear(state().getPosition(), qwk::Point3D(20, 0, 10), "position");
    expectNear(state().zAxis(), qwk::Point3D(0, 0, 1), "orientation");
    EXPECT_EQ(state().speedIndex, 2);
    EXPECT_EQ(state().speedFactor, 1.0);
}

TEST_F(View3DViewpoints, TheFrameTickStepsATourAndStraightenUpWaitsForIt)
{
    view->startViewpointTour();
    ASSERT_TRUE(state().transitionRunning);
    EXPECT_EQ(view->getViewpointDescription(), L"") << "empty while flying";
    // The flight goes from x 0 to x 10, and 2.5 s brings it to x 5, so a whole leg takes 5 s.
    clock->advance(2.5);
    EXPECT_TRUE(locale->currentWorld()->stepNavigation()) << "the step reports the change";
    expectNear(state().getPosition(), qwk::Point3D(5, 0, 10), "halfway to the second viewpoint");

    view->resetToBoundViewpoint();
    view->startCircularTour();
    EXPECT_TRUE(state().transitionRunning);
    view->resetToBoundViewpoint();

    // A quarter roll: up lies along x and right along -y, while their cross product still gives
    // the z axis 0 0 1. The viewer looks the same way and only the roll is left to undo.
    state().setUp(qwk::Point3D(1, 0, 0));
    state().setRight(qwk::Point3D(0, -1, 0));
    const qwk::Point3D before = state().getPosition();
    view->straightenUp();
    expectNear(state().getUp(), qwk::Point3D(0, 1, 0), "upright");
    expectNear(state().getPosition(), before, "a roll keeps the position");
}

TEST_F(View3DViewpoints, AStandardViewFramesTheBoxAndAnswersTheLayer)
{
    qwk::DBoundingBox box;
    box.reset();
    // Each half side is 50/sqrt(3), which makes the half diagonal exactly 50. The front view then
    // stands 2.5 times that away, at z 125.
    box.extend(qwk::Point3D(-50 / std::sqrt(3.0), -50 / std::sqrt(3.0), -50 / std::sqrt(3.0)));
    box.extend(qwk::Point3D(50 / std::sqrt(3.0), 50 / std::sqrt(3.0), 50 / std::sqrt(3.0)));
    // An unlikely step size, so the 1.0 found later shows that the standard view set it anew.
    state().setForwardStepSize(7.0);
    EXPECT_EQ(view->markActiveLayerReframe(), layer());
    EXPECT_TRUE(layer()->reframe());
    // Besides moving the viewer this takes back the reframe mark set just before; otherwise the
    // layer would still be waiting to be framed.
    EXPECT_EQ(view->viewFromDirection(4, box), layer());
    EXPECT_DOUBLE_EQ(state().forwardStepSize(), 1.0) << "a half diagonal of 50";
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 125), "the front view");
    EXPECT_FALSE(layer()->reframe());

    view->markActiveLayerReframe();
    view->clearActiveLayerReframe();
    EXPECT_FALSE(layer()->reframe());
}

TEST_F(View3DViewpoints, WithoutAnActiveLayerTheCommandsDoNothing)
{
    view->goToViewpoint(1);
    // Kept because layer() gives null once nothing is active, while the checks below still need
    // this layer.
    PLayer* only = layer();
    locale->currentWorld()->topScope()->layers().activate(-1);
    ASSERT_EQ(locale->activeLayer(), nullptr);

    view->bindViewpointAt(2);
    view->goToViewpoint(0);
    view->nextViewpoint();
    view->previousViewpoint();
    view->resetToBoundViewpoint();
    view->startViewpointTour();
    view->startCircularTour();
    view->straightenUp();
    // A proper box with volume, so the null answer comes from the missing layer and not from
    // having nothing to frame.
    qwk::DBoundingBox box;
    box.reset();
    box.extend(qwk::Point3D(1, 1, 1));
    box.extend(qwk::Point3D(2, 2, 2));
    EXPECT_EQ(view->viewFromDirection(4, box), nullptr);
    EXPECT_EQ(view->markActiveLayerReframe(), nullptr);
    view->clearActiveLayerReframe();
    EXPECT_EQ(only->boundViewpointIndex, 1) << "the binding stays";
    expectNear(only->g3dUserNav()->getPosition(), qwk::Point3D(10, 0, 10), "the viewer stays");
    EXPECT_FALSE(only->g3dUserNav()->transitionRunning);

    EXPECT_EQ(view->getViewpointCount(), 0);
    EXPECT_EQ(view->getCurrentViewpointIndex(), -1);
    EXPECT_EQ(view->getNavDescription(), L"");
    EXPECT_EQ(view->getViewpointDescription(), L"");
    qwk::StringList list;
    // Put in beforehand to show that the list is left untouched, not emptied.
    list.add(L"kept");
    view->getViewpointList(list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), L"kept");
}

// A prototype instance whose body is a Viewpoint is one place: the list
// names it once, going there puts the viewer where the body's Viewpoint
// says, and a tour flies to each place once.
TEST_F(ViewWorldTest, AnInstanceOfAViewpointPrototypeIsListedOnce)
{
    // The IS links pass the instance's "at" and "name" into the body's Viewpoint, so "P" in the
    // list comes from the instance's own field.
    build("PROTO Place [ field SFVec3f at 0 0 0 field SFString name \"\" ] {\n"
          "  Viewpoint { position IS at description IS name }\n"
          "}\n"
          "Place { at 0 0 10 name \"P\" }\n"
          "Viewpoint { position 10 0 10 description \"B\" }\n");
    HandClock clock;
    qwk::StringList list;
    view->getViewpointList(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(0), L"P");
    EXPECT_EQ(list.get(1), L"B");
    EXPECT_EQ(view->getViewpointCount(), 2);

    PLayer* layer = locale->activeLayer();
    view->goToViewpoint(0);
    expectNear(layer->g3dUserNav()->getPosition(), qwk::Point3D(0, 0, 10), "at the instance's place");

    view->startViewpointTour();
    ASSERT_TRUE(layer->g3dUserNav()->transitionRunning);
    // Listing the instance and its body's Viewpoint separately would add a leg to the tour and
    // raise this count.
    EXPECT_EQ(layer->userNav().keyframes.count(), 1) << "the second place, then back: two legs";
}

} // namespace
} // namespace vrml::test
