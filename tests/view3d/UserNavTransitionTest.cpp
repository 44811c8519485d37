/*
 * Checks the viewer's timed flights: single keyframes, the tour through the viewpoints and the
 * circular tour around the scene. Keyframes are queued with pushKeyframe() or by a tour,
 * beginNextKeyframe() takes the first one off the queue to play it, and each stepTransition()
 * moves the viewer to where it belongs at the current world time. A HandClock sets that time, so
 * positions can be checked at exact moments. The clock has to be created after the scene is built,
 * and the steps must follow the clock. The remaining tests cover boxes too large to measure and
 * straightening the viewer.
 */
#include "tests/runtime/HandClock.h"
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "render/RnLayerData.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>
#include <optional>
#include <string>

namespace vrml::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what, double tol = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// rotatePoint() works in place, so p is taken by value and the caller's point stays as it was.
qwk::Point3D turned(const qwk::Rotation3D& r, qwk::Point3D p)
{
    r.rotatePoint(p);
    return p;
}

// Three viewpoints along x; the first one's centre of rotation is off the origin.
const char* const kThreeViewpoints =
    "DEF VA Viewpoint { position 0 0 10 centerOfRotation 4 0 0 description \"A\" }\n"
    "DEF VB Viewpoint { position 10 0 10 description \"B\" }\n"
    "DEF VC Viewpoint { position 20 0 10 description \"C\" }\n";

class UserNavTransition : public ViewWorldTest {
  protected:
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    void bind(int index)
    {
        // The index is read back after the call, and -1 counts as a failed bind. ASSERT_NE returns
        // from this helper only, so the calling test still runs on.
        locale->bindViewpointByIndex(index);
        ASSERT_NE(index, -1);
    }
    // The viewer at the origin looking down -Z with the given field of view.
    void standAtOrigin(double fieldOfView)
    {
        state().setPosition(qwk::Point3D());
        state().setRight(qwk::Point3D(1, 0, 0));
        state().setUp(qwk::Point3D(0, 1, 0));
        state().setZAxis(qwk::Point3D(0, 0, 1));
        state().setFieldOfView(fieldOfView);
        // Comes last, so that the matrices are built from the complete pose and not from a mixture
        // of old and new axes.
        nav().updateViewerMatrix();
    }
    // The render record's bounds of the active layer, as a frame reports them.
    void setDrawnBounds(const qwk::Point3D& min, const qwk::Point3D& max)
    {
        // The update runs first so that the layer has a render record to find, and so that the
        // bounds written below are not replaced by it.
        fullUpdate();
        RnLayerData* record = man().findLayer(layer());
        ASSERT_NE(record, nullptr);
        record->bounds.reset();
        record->bounds.extend(min);
        record->bounds.extend(max);
    }

    // The scene built, then a fresh hand clock at 0 that runs: building
    // may leave the world clock paused.
    void buildScene(const std::string& body)
    {
        build(body);
        hand.reset();
        hand.emplace();
    }
    // Needs a clock in hand, so buildScene() or an emplace() must come first; dereferencing an
    // empty optional is undefined.
    HandClock& clock() { return *hand; }

    // Empty at the start of each test, since the test framework creates a new fixture for every
    // one.
    std::optional<HandClock> hand;
};

TEST_F(UserNavTransition, AKeyframeIsPlayedOverItsTimeAndThenStops)
{
    buildScene("Group {}");
    standAtOrigin(0.5);
    const qwk::Rotation3D end(qwk::Point3D(0, 1, 0), 1.0);
    nav().pushKeyframe(qwk::Point3D(10, 0, 0), end, 1.5, 10.0, 15.0, L"there");
    nav().beginNextKeyframe();
    ASSERT_TRUE(state().transitionRunning);

    clock().setTo(9.0);
    EXPECT_FALSE(nav().stepTransition()) << "before its start the viewer rests";
    expectNear(state().getPosition(), qwk::Point3D(), "at rest");

    // The keyframe runs from 10 to 15, so 12.5 is half of it: x goes from 0 to 5, the turn from 0
    // to 0.5 rad, and the field of view from 0.5 to 1.0.
    clock().setTo(12.5);
    EXPECT_TRUE(nav().stepTransition());
    expectNear(state().getPosition(), qwk::Point3D(5, 0, 0), "halfway");
    const qwk::Rotation3D half(qwk::Point3D(0, 1, 0), 0.5);
    expectNear(state().zAxis(), turned(half, qwk::Point3D(0, 0, 1)), "slerped halfway");
    expectNear(state().getRight(), turned(half, qwk::Point3D(1, 0, 0)), "right follows");
    EXPECT_NEAR(state().getFieldOfView(), 1.0, 1e-6);
    expectNear(nav().getGlobalToViewer().transformPoint(state().getPosition()), qwk::Point3D(),
               "the matrices follow the pose");
    EXPECT_TRUE(state().transitionRunning);

    // Given a value other than -1, so that the check below shows the end of the flight clearing
    // it.
    layer()->boundViewpointIndex = 2;
    clock().setTo(15.0);
    EXPECT_TRUE(nav().stepTransition());
    expectNear(state().getPosition(), qwk::Point3D(10, 0, 0), "the end pose");
    expectNear(state().zAxis(), turned(end, qwk::Point3D(0, 0, 1)), "the end orientation");
    EXPECT_DOUBLE_EQ(state().getFieldOfView(), 1.5);
    EXPECT_FALSE(state().transitionRunning);
    EXPECT_EQ(layer()->boundViewpointDescription, L"there");
    EXPECT_EQ(layer()->boundViewpointIndex, -1);
    EXPECT_FALSE(nav().stepTransition()) << "nothing left to play";
}

TEST_F(UserNavTransition, ALateTickSkipsTheKeyframesThatHaveEnded)
{
    buildScene("Group {}");
    standAtOrigin(0.5);
    const qwk::Rotation3D none(qwk::Point3D(0, 0, 1), 0);
    nav().pushKeyframe(qwk::Point3D(1, 0, 0), none, 0.5, 10, 11, L"one");
    nav().pushKeyframe(qwk::Point3D(2, 0, 0), none, 0.5, 11, 12, L"two");
    nav().pushKeyframe(qwk::Point3D(3, 0, 0), none, 0.5, 12, 13, L"three");
    nav().pushKeyframe(qwk::Point3D(5, 0, 0), none, 0.5, 20, 30, L"four");
    nav().beginNextKeyframe();

    // Keyframe "one" is playing and has ended, so its end pose is applied. "two" and "three" ended
    // at 12 and 13 and are dropped without moving the viewer, though the description still becomes
    // that of "three". "four" is taken off the queue to play, which leaves it empty while a
    // transition runs.
    clock().setTo(13.5);
    EXPECT_TRUE(nav().stepTransition());
    expectNear(state().getPosition(), qwk::Point3D(1, 0, 0), "the end of the keyframe that was playing");
    EXPECT_TRUE(nav().keyframes.isEmpty()) << "the ended keyframes are skipped";
    EXPECT_EQ(layer()->boundViewpointDescription, L"three");
    EXPECT_TRUE(state().transitionRunning);

    clock().setTo(25.0);
    EXPECT_TRUE(nav().stepTransition());
    // Halfway from (1, 0, 0), where the viewer really stands, to (5, 0, 0) is x = 3. Starting from
    // the skipped (3, 0, 0) would give 4.
    expectNear(state().getPosition(), qwk::Point3D(3, 0, 0), "flying from there to the last one");
}

TEST_F(UserNavTransition, WhileATransitionRunsTheViewerIgnoresMovesAndGoingBackStopsIt)
{
    buildScene(kThreeViewpoints);
    bind(0);
    // Two keyframes, so that one still waits after beginNextKeyframe() and the later check for an
    // empty queue means something. The clock stands at 0, before the first start time, yet the
    // transition already counts as running.
    nav().pushKeyframe(qwk::Point3D(9, 9, 9), qwk::Rotation3D(), 1.0, 10, 20, L"");
    nav().pushKeyframe(qwk::Point3D(8, 8, 8), qwk::Rotation3D(), 1.0, 20, 30, L"");
    nav().beginNextKeyframe();
    EXPECT_EQ(nav().getViewpointDescription(), L"") << "no description while flying";

    EXPECT_TRUE(nav().moveForward(1.0)) << "ignored, yet reported as done";
    nav().turnHorizontal(1.0f);
    EXPECT_TRUE(nav().examineByOffset(3, 4));
    // The viewer must still be at VA's place: the calls above return true or nothing, so only the
    // pose shows that they were ignored.
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "not moved");
    expectNear(state().zAxis(), qwk::Point3D(0, 0, 1), "not turned");

    nav().goToBoundViewpoint();
    EXPECT_FALSE(state().transitionRunning);
    EXPECT_TRUE(nav().keyframes.isEmpty()) << "a stopped transition leaves no keyframes behind";
    EXPECT_EQ(nav().getViewpointDescription(), L"VA");
}

TEST_F(UserNavTransition, TheViewpointDescriptionIsTheBoundViewpointsDefName)
{
    buildScene("Viewpoint { description \"anonymous\" }\nDEF Named Viewpoint { position 0 0 5 }");
    // The first viewpoint has a description field but no DEF name, which tells the two sources
    // apart: its text "anonymous" must not appear.
    EXPECT_EQ(nav().getViewpointDescription(), L"") << "none bound";
    bind(0);
    EXPECT_EQ(nav().getViewpointDescription(), L"") << "no DEF name";
    bind(1);
    EXPECT_EQ(nav().getViewpointDescription(), L"Named");
}

TEST_F(UserNavTransition, AViewpointTourVisitsEachViewpointAndReturnsToTheFirst)
{
    buildScene(kThreeViewpoints);
    // Binds the second viewpoint, so that the tour has to go back to the first one by itself.
    bind(1);
    clock().setTo(99.0);
    // Leaves the world clock paused at 99 while the hand clock goes on to 100. Reading 100 after
    // the start shows that the tour made the clock run again.
    qwk::PWorldTime::pause();
    clock().setTo(100.0);
    nav().startViewpointTour();
    EXPECT_EQ(layer()->boundViewpointIndex, 0) << "the first viewpoint is bound";
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "starting at the first");
    ASSERT_TRUE(state().transitionRunning);
    EXPECT_EQ(nav().keyframes.count(), 2) << "viewpoints 2 and 0 wait";
    const double t = qwk::PWorldTime::now();
    EXPECT_EQ(t, 100.0) << "the paused clock was reset and runs";

    struct Step {
        double at;
        qwk::Point3D position;
        qwk::Point3D center;
    } steps[] = {
        {2.5, {5, 0, 10}, {2, 0, 0}}, // halfway to B; the centre moves towards the origin
        {5.5, {10, 0, 10}, {0, 0, 0}},  {6.0, {10, 0, 10}, {0, 0, 0}}, // resting
        {8.5, {15, 0, 10}, {0, 0, 0}},  {11.5, {20, 0, 10}, {0, 0, 0}},
        {14.5, {10, 0, 10}, {0, 0, 0}}, {17.5, {0, 0, 10}, {0, 0, 0}},
    };
    // Each leg is a flight of 5 seconds and a rest of 1 second. The flight to VC lasts from 6 to
    // 11, so x is 15 at 8.5; the flight home lasts from 12 to 17, so x is 10 at 14.5. The centre
    // of rotation goes from 4 to 0 on the first leg and stays at the origin, even back at VA.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        clock().setTo(100.0 + s.at);
        nav().stepTransition();
        expectNear(state().getPosition(), s.position, "position");
        expectNear(state().getCenterOfRotation(), s.center, "centre of rotation");
    }
    EXPECT_FALSE(state().transitionRunning);
    EXPECT_EQ(layer()->boundViewpointDescription, L"A");
    EXPECT_EQ(layer()->boundViewpointIndex, -1);
}

TEST_F(UserNavTransition, ViewpointsWithoutAViewpointsPoseAreVisitedAtTheDefaultPose)
{
    const std::string path =
        folder.write("kinds.x3dv", "#X3D V3.2 utf8\nPROFILE Full\n"
                                   "PROTO Spot [] { Viewpoint { description \"spot\" position 1 2 3 } }\n"
                                   "DEF First Viewpoint { position 5 5 5 description \"first\" }\n"
                                   "OrthoViewpoint { position 7 7 7 description \"ortho\" }\n"
                                   "Spot {}\n");
    doc = std::make_unique<G3dDoc>(widen(path), &errors, true);
    ASSERT_TRUE(doc->loadFile(widen(path)));
    buildWorldFromDocument(doc.get(), locale.get(), false);
    // The document is loaded and built by hand here, so the fresh clock at 0 that buildScene()
    // would give has to be made here too, after building.
    hand.reset();
    hand.emplace();
    // The instance is listed once, through the Viewpoint of its body.
    ASSERT_EQ(layer()->viewpointCount(), 3);
    nav().startViewpointTour();
    ASSERT_TRUE(state().transitionRunning);
    struct Stop {
        double at;
        qwk::Point3D position;
        const wchar_t* description;
    } stops[] = {
        {5.0, {0, 0, 10}, L"ortho"},
        {11.0, {1, 2, 3}, L"spot"}, // the instance's place, its body's Viewpoint
        {17.0, {5, 5, 5}, L"first"},
    };
    // The flights end at 5, 11 and 17, each 5 seconds long with 1 second of rest between. The
    // OrthoViewpoint's own position 7 7 7 is not used; its stop is the default place (0, 0, 10).
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.at);
        clock().setTo(s.at);
        nav().stepTransition();
        expectNear(state().getPosition(), s.position, "position");
        EXPECT_NEAR(state().getFieldOfView(), kPi / 4, 1e-6);
        EXPECT_EQ(layer()->boundViewpointDescription, s.description);
    }
}

TEST_F(UserNavTransition, ATourNeedsTwoViewpointsAndNoRunningTransition)
{
    buildScene("DEF Only Viewpoint {}");
    nav().startViewpointTour();
    EXPECT_FALSE(state().transitionRunning);
    EXPECT_TRUE(nav().keyframes.isEmpty());

    buildScene(kThreeViewpoints);
    // One keyframe plays and one waits. Both tours must see the running transition and return,
    // since a tour that started would change the count of 1.
    nav().pushKeyframe(qwk::Point3D(), qwk::Rotation3D(), 1.0, 0, 100, L"");
    nav().pushKeyframe(qwk::Point3D(), qwk::Rotation3D(), 1.0, 100, 200, L"");
    nav().beginNextKeyframe();
    nav().startViewpointTour();
    nav().startCircularTour();
    EXPECT_EQ(nav().keyframes.count(), 1) << "neither tour queued anything";
}

TEST_F(UserNavTransition, ACircularTourTurnsOnceAroundTheBoxAtTheViewersHeight)
{
    buildScene("Group {}");
    setDrawnBounds(qwk::Point3D(1, -1, -1), qwk::Point3D(3, 1, 1));
    // The bounds have their centre at (2, 0, 0) and a diagonal of 2 sqrt 3; the circle's radius is
    // twice the diagonal, about 6.93.
    const double radius = 4.0 * std::sqrt(3.0);
    const double h = 2.0;
    // Only the height is kept for the circle; x and z come from the box and the angle.
    state().setPosition(qwk::Point3D(7, h, 7));
    clock().setTo(50.0);
    qwk::PWorldTime::pause();
    nav().startCircularTour();
    ASSERT_TRUE(state().transitionRunning);
    EXPECT_EQ(nav().keyframes.count(), 30) << "31 keyframes, the first one playing";

    // The angle is -atan(2 / 13.86), about -0.143 rad. A negative turn about x lifts the Z axis,
    // so the viewer, who stands above the centre, looks down.
    const qwk::Rotation3D tilt(qwk::Point3D(1, 0, 0), -std::atan(h / (2 * radius)));
    clock().setTo(50.5);
    nav().stepTransition();
    expectNear(state().getPosition(), qwk::Point3D(2, h, radius), "angle 0 on the +Z side of the centre");
    expectNear(state().zAxis(), turned(tilt, qwk::Point3D(0, 0, 1)), "tilted towards the centre");
    // The expected value is the float 0.785 widened to double, not pi/4, so the exact comparison
    // needs the same cast.
    EXPECT_DOUBLE_EQ(state().getFieldOfView(), static_cast<double>(0.785f));

    // A tick at each keyframe's end, so none is skipped.
    const double step = static_cast<double>(3.1415925f) * static_cast<double>(1.0f / 15.0f);
    // Keyframe i ends at 50 + 0.5 (i + 1). One step is pi/15, about 0.209 rad, so 30 steps make a
    // full turn; the keyframe with i = 4 ends at 52.5 with an angle of about 0.838 rad.
    for (int i = 1; i < 31; ++i) {
        clock().setTo(50.0 + 0.5 * (i + 1));
        nav().stepTransition();
        if (i == 4)
            expectNear(state().getPosition(),
                       qwk::Point3D(2 + radius * std::sin(4 * step), h, radius * std::cos(4 * step)),
                       "the fifth keyframe");
    }
    EXPECT_FALSE(state().transitionRunning);
    // The tolerance is wider here because thirty steps made from float constants need not add up
    // to exactly two pi.
    expectNear(state().getPosition(), qwk::Point3D(2, h, radius), "back at the start", 1e-5);
}

TEST_F(UserNavTransition, ABoxTooLargeForItsDiagonalCountsAsEmpty)
{
    buildScene("Group {}");
    qwk::DBoundingBox huge;
    huge.reset();
    // Each side is 2e200 long and its square, 4e400, is beyond the range of a double, so the
    // diagonal comes out infinite although the corners are finite.
    huge.extend(qwk::Point3D(-1e200, -1e200, -1e200));
    huge.extend(qwk::Point3D(1e200, 1e200, 1e200));

    // A value other than 0, so that the check below shows setSceneBox() writing it.
    state().setForwardStepSize(3.0);
    layer()->setSceneBox(4, huge);
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "the front view of an empty box");
    EXPECT_EQ(state().forwardStepSize(), 0.0);
    const qwk::Matrix4D m = nav().getGlobalToViewer();
    const qwk::Point3D seen = m.transformPoint(qwk::Point3D(1, 2, 3));
    // An infinite distance in the pose would turn up here as an infinity or a NaN.
    EXPECT_TRUE(std::isfinite(seen.x) && std::isfinite(seen.y) && std::isfinite(seen.z));

    setDrawnBounds(huge.min, huge.max);
    state().setCenterOfRotation(qwk::Point3D(1, 2, 3));
    nav().centerRotationOnScene();
    expectNear(state().getCenterOfRotation(), qwk::Point3D(1, 2, 3), "unchanged");

    state().setPosition(qwk::Point3D(0, 0, 10));
    nav().startCircularTour();
    // Half a second is the length of one circle keyframe, so the viewer is at the end of the
    // first: angle 0, on the +Z side of the origin, at height 0.
    clock().advance(0.5);
    nav().stepTransition();
    expectNear(state().getPosition(), qwk::Point3D(0, 0, static_cast<double>(0.01f)), "radius 0.01");
}

TEST_F(UserNavTransition, AStoppedTourLeavesNothingForTheNextOne)
{
    buildScene(kThreeViewpoints);
    bind(0);
    nav().startViewpointTour();
    // Stops the tour partway through the 5 second flight to VB, with further keyframes still
    // waiting.
    clock().advance(2.0);
    nav().stepTransition();
    view->resetToBoundViewpoint();
    const qwk::Point3D bound = state().getPosition();
    expectNear(bound, qwk::Point3D(0, 0, 10), "back at the bound viewpoint");

    nav().startCircularTour();
    EXPECT_EQ(nav().keyframes.count(), 30) << "only the circle's keyframes wait";
    // Nothing was drawn: the circle of radius 0.01 about the origin.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Three steps of 0.15 make 0.45 seconds, which stays inside the circle's first keyframe of
        // 0.5 seconds. A keyframe left from the old tour would pull x towards 10 or 20.
        clock().advance(0.15);
        EXPECT_TRUE(nav().stepTransition());
        const qwk::Point3D p = state().getPosition();
        EXPECT_NEAR(p.x, 0.0, 1e-9) << "never towards a viewpoint of the old tour";
        EXPECT_LT(p.z, bound.z) << "flying from the bound viewpoint";
        EXPECT_GT(p.z, static_cast<double>(0.01f)) << "towards the circle's first keyframe";
    }
}

TEST_F(UserNavTransition, StraightenUpRemovesRollAndPitch)
{
    buildScene("Group {}");
    struct Case {
        const char* what;
        qwk::Rotation3D turn;
    } cases[] = {
        {"rolled", {{0, 0, 1}, 0.3}},
        {"pitched by 1 rad", {{1, 0, 0}, 1.0}}, // starts below the centre's height
        {"upside down", {{0, 0, 1}, kPi}},
    };
    // The roll and the half turn are about z and leave the start at (0, 0, 10), so only the axes
    // need correcting. The pitch of 1 rad puts the start at about (0, -8.41, 5.40), still 10 from
    // the centre.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().setCenterOfRotation(qwk::Point3D());
        // Placed on the turned circle around the centre, as if it had examined there.
        const qwk::Point3D start = turned(c.turn, qwk::Point3D(0, 0, 10));
        state().setPosition(start);
        state().setRight(turned(c.turn, qwk::Point3D(1, 0, 0)));
        state().setUp(turned(c.turn, qwk::Point3D(0, 1, 0)));
        state().setZAxis(turned(c.turn, qwk::Point3D(0, 0, 1)));
        nav().straightenUp();
        expectNear(state().getUp(), qwk::Point3D(0, 1, 0), "upright");
        EXPECT_NEAR(state().zAxis().y, 0.0, 1e-9) << "level";
        // A roll leaves the position; a pitch brings it level with the
        // centre at the same distance.
        expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "position");
    }
}

} // namespace
} // namespace vrml::test
