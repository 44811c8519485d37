/*
 * Exercises the viewer's pose as navigation changes it: moves, turns, examining about a centre,
 * pixel scale and the poses asked for a tour. Commands go through UserNav, and results are read
 * from the layer's G3dUserNav and from the viewer matrices, which must agree. Most tests start
 * from the viewer at (0, 0, 10) looking down -Z, and updateAttributes returns to that pose between
 * steps. Where it matters that nothing happened, a recorder attached to the pose attributes must
 * stay silent.
 */
#include "tests/runtime/WorldFixture.h"
#include "tests/view3d/AttrRecorder.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "render/RenderNode.h"
#include "render/RnLayerData.h"
#include "runtime/FullPScope.h"
#include "runtime/PNodePath.h"
#include "view3d/EnvironScopeMan.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>
#include <functional>
#include <limits>

namespace vrml::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares each coordinate by itself, so the tolerance applies per axis and not to the distance
// between the points.
void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what,
                double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Unit axes, pairwise orthogonal, right-handed.
void expectOrthonormal(const G3dUserNav& state)
{
    const qwk::Point3D r = state.getRight(), u = state.getUp(), z = state.zAxis();
    EXPECT_NEAR(r.length(), 1, 1e-9);
    EXPECT_NEAR(u.length(), 1, 1e-9);
    EXPECT_NEAR(z.length(), 1, 1e-9);
    EXPECT_NEAR(r.dot(u), 0, 1e-9);
    EXPECT_NEAR(r.dot(z), 0, 1e-9);
    EXPECT_NEAR(u.dot(z), 0, 1e-9);
    // Lengths and dot products alone would also accept a mirrored frame; only the cross product
    // tells the handedness.
    qwk::Point3D rxu;
    rxu.setCross(r, u);
    expectNear(rxu, z, "right x up is Z");
}

class NavigationState : public ViewWorldTest {
  protected:
    void SetUp() override
    {
        ViewWorldTest::SetUp();
        build("Group {}");
    }
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    // Where the viewer-to-global matrix puts the viewer's own origin.
    qwk::Point3D matrixPosition() const { return nav().getViewerToGlobal().transformPoint(qwk::Point3D()); }
    // Attaches the recorder to the attributes that describe the pose, so a test can tell a change
    // that was announced from one that was not.
    void listen()
    {
        for (const wchar_t* name : {L"userNavPos", L"viewerToGlobal", L"curRight", L"curUp", L"curZAxis"})
            recorder.attachToAttr(&state(), name);
    }
    AttrRecorder recorder;
};

TEST_F(NavigationState, MovesGoAlongTheViewersAxes)
{
    struct Case {
        const char* what;
        std::function<bool(UserNav&)> move;
        qwk::Point3D position;
    } cases[] = {
        {"forward", [](UserNav& n) { return n.moveForward(1); }, {0, 0, 9}},
        {"sideways: positive goes left", [](UserNav& n) { return n.moveSideways(1); }, {-1, 0, 10}},
        {"vertical: positive goes down", [](UserNav& n) { return n.moveVertical(1); }, {0, -1, 10}},
        {"backward", [](UserNav& n) { return n.moveForward(-2.5); }, {0, 0, 12.5}},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every expected position counts from (0, 0, 10), so the pose is put back before each
        // case; otherwise the moves would add up. The recorder is cleared afterwards, so that only
        // the move itself is heard.
        state().updateAttributes();
        recorder.heard.clear();
        EXPECT_TRUE(c.move(nav()));
        expectNear(state().getPosition(), c.position, "position");
        // The matrix is checked as well as the stored position, because a move has to update both.
        expectNear(matrixPosition(), c.position, "viewer-to-global follows");
        EXPECT_TRUE(recorder.heardOf(L"userNavPos"));
        EXPECT_TRUE(recorder.heardOf(L"viewerToGlobal"));
    }

    state().updateAttributes();
    // One unit of turn is 0.1 radian, so this argument makes a quarter turn to the right. The
    // viewer then looks along +X, and moving 1 at a speed factor of 2 ends at (2, 0, 10).
    nav().turnHorizontal(kPi / 2 / 0.1f);
    state().speedFactor = 2;
    EXPECT_TRUE(nav().moveForward(1));
    expectNear(state().getPosition(), qwk::Point3D(2, 0, 10), "turned right, twice as fast", 1e-6);
}

TEST_F(NavigationState, RefusedMovesAnswerTrueAndMoveNothing)
{
    listen();
    state().movementEnabled = false;
    // True does not mean that the viewer moved: a refused move gives the same answer, so callers
    // have to look at the position.
    EXPECT_TRUE(nav().moveForward(1));
    EXPECT_TRUE(nav().moveSideways(1));
    EXPECT_TRUE(nav().moveVertical(1));
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "movement disabled");

    // A running transition owns the pose: moves, turns and examine are ignored.
    state().updateAttributes();
    state().transitionRunning = true;
    // Drops whatever the update above announced, so that any entry found later comes from a call
    // made during the transition.
    recorder.heard.clear();
    EXPECT_TRUE(nav().moveForward(1));
    EXPECT_TRUE(nav().moveVertical(1));
    nav().turnHorizontal(1);
    nav().turnVertical(1);
    nav().examineHorizontal(1);
    EXPECT_TRUE(nav().examineByOffset(1, 1));
    EXPECT_TRUE(recorder.heard.empty());
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "position");
    expectNear(state().zAxis(), qwk::Point3D(0, 0, 1), "Z axis");
}

// Runs on the plain world fixture, where the layer has no view behind it.
class NavigationWithoutView : public WorldTest {};

TEST_F(NavigationWithoutView, MovesAnswerTrueAndStay)
{
    build("Group {}");
    PLayer* layer = locale->activeLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->userNav().moveForward(1));
    EXPECT_TRUE(layer->userNav().moveSideways(1));
    expectNear(layer->g3dUserNav()->getPosition(), qwk::Point3D(0, 0, 10), "no collision test, no move");
    // Half of a 1 x 1 window is 0.5, and half the default field of view is pi / 8, which gives
    // about 0.828.
    EXPECT_NEAR(layer->userNav().getUnitsPerPixel(), std::tan(kPi / 8) / 0.5, 1e-15) << "a 1 x 1 window";
}

TEST_F(NavigationState, TurnsKeepThePositionAndAnOrthonormalFrame)
{
    // The turns below pass 0.5, which at 0.1 radian per unit is 0.05 radian.
    const double s = std::sin(0.05), c = std::cos(0.05);
    nav().turnHorizontal(0.5);
    expectNear(state().zAxis(), qwk::Point3D(-s, 0, c), "Z", 1e-7);
    expectNear(state().getViewDirection(), qwk::Point3D(s, 0, -c), "looking right", 1e-7);
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "the position stays");

    state().updateAttributes();
    nav().turnVertical(0.5);
    expectNear(state().getViewDirection(), qwk::Point3D(0, s, -c), "looking up", 1e-7);

    // Many small turns about changing axes keep the frame a frame.
    for (int i = 0; i < 200; ++i) {
        // Each round turns by 0.07 and -0.03 radian. Over 200 rounds rounding errors could skew or
        // stretch the axes, and the check after the loop allows only 1e-9.
        nav().turnHorizontal(0.7f);
        nav().turnVertical(-0.3f);
    }
    expectOrthonormal(state());
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "still there");
    // A point one unit ahead of the viewer must land at (0, 0, -1) in viewer space, which ties the
    // inverse matrix to both the position and the axes.
    expectNear(nav().getGlobalToViewer().transformPoint(state().getPosition() + state().getViewDirection()),
               qwk::Point3D(0, 0, -1), "the matrices follow the axes");
}

TEST_F(NavigationState, ExamineSwingsTheViewerAboutTheCentre)
{
    // One unit of examine is 0.05 radian, half that of a turn. At a radius of 10 the viewer swings
    // from (0, 0, 10) to about (-0.5, 0, 9.99).
    const double s = std::sin(0.05), c = std::cos(0.05);
    struct Case {
        const char* what;
        qwk::Point3D center;
        std::function<void(UserNav&)> examine;
        qwk::Point3D position;
    } cases[] = {
        {"horizontal", {0, 0, 0}, [](UserNav& n) { n.examineHorizontal(1); }, {-10 * s, 0, 10 * c}},
        {"vertical", {0, 0, 0}, [](UserNav& n) { n.examineVertical(1); }, {0, -10 * s, 10 * c}},
        {"about another centre",
         {2, 0, 0},
         [](UserNav& n) { n.examineHorizontal(-1); },
         {2 + std::hypot(2, 10) * std::sin(std::atan2(-2, 10) + 0.05), 0,
          std::hypot(2, 10) * std::cos(std::atan2(-2, 10) + 0.05)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        state().updateAttributes();
        state().setCenterOfRotation(k.center);
        // Aims at the centre first, since examine keeps the angle between view and centre but does
        // not aim by itself. For centre (2, 0, 0) the radius is about 10.2 and the starting angle
        // about -0.197; adding 0.05 leaves the viewer near (0.50, 0, 10.09).
        nav().lookAtPoint(k.center);
        k.examine(nav());
        expectNear(state().getPosition(), k.position, "position", 1e-6);
        qwk::Point3D toCenter = k.center - state().getPosition();
        toCenter.normalize();
        expectNear(state().getViewDirection(), toCenter, "still looking at the centre", 1e-6);
        expectOrthonormal(state());
    }

    state().updateAttributes();
    listen();
    // A zero offset still answers true, but must not announce any attribute.
    EXPECT_TRUE(nav().examineByOffset(0, 0));
    EXPECT_TRUE(recorder.heard.empty()) << "no drag changes nothing";
    // A drag to the right swings the viewer to the left, about the up axis.
    EXPECT_TRUE(nav().examineByOffset(0.05f, 0));
    expectNear(state().getPosition(), qwk::Point3D(-10 * s, 0, 10 * c), "as examineHorizontal", 1e-6);
}

TEST_F(NavigationState, CentreOfRotationTakesOnlyAUsableSceneBox)
{
    // The update comes first so that the layer has a render record whose bounds can be replaced
    // below.
    fullUpdate();
    RnLayerData* record = man().findLayer(layer());
    ASSERT_NE(record, nullptr);
    qwk::DBoundingBox box;
    // The box starts empty, and the two points become its opposite corners, so its centre is (2,
    // 4, 4).
    box.reset();
    box.extend(qwk::Point3D(1, 2, 3));
    box.extend(qwk::Point3D(3, 6, 5));
    record->bounds = box;
    nav().centerRotationOnScene();
    expectNear(state().getCenterOfRotation(), qwk::Point3D(2, 4, 4), "the box centre");

    qwk::DBoundingBox infinite = box;
    infinite.infinite = true;
    qwk::DBoundingBox invalid = box;
    invalid.valid = false;
    // A box that was reset and never extended holds no point, so it has no centre to offer.
    qwk::DBoundingBox empty;
    empty.reset();
    for (const qwk::DBoundingBox& unusable : {infinite, invalid, empty}) {
        record->bounds = unusable;
        nav().centerRotationOnScene();
        expectNear(state().getCenterOfRotation(), qwk::Point3D(2, 4, 4), "kept");
    }
}

TEST_F(NavigationState, UnitsPerPixelFollowTheWindowAndTheFieldOfView)
{
    man().windowWidth = 500;
    man().windowHeight = 500;
    // The scale is the tangent of half the field of view divided by half the mean of width and
    // height. For 500 x 500 the divisor is 250; for 300 x 100 the mean is 200 and the divisor 100.
    EXPECT_NEAR(nav().getUnitsPerPixel(), std::tan(kPi / 8) / 250, 1e-15);
    man().windowWidth = 300;
    man().windowHeight = 100;
    state().setFieldOfView(kPi / 2);
    EXPECT_NEAR(nav().getUnitsPerPixel(), 1.0 / 100, 1e-15);
    state().setFieldOfView(0);
    // The tangent is replaced by 0.001 here, so the result is 0.00001 and not zero.
    EXPECT_NEAR(nav().getUnitsPerPixel(), 0.001 / 100, 1e-15) << "a zero field of view stays finite";
}

TEST_F(NavigationState, TourPoseOfAViewpointComesThroughItsPath)
{
    build("DEF T Transform { translation 3 0 0 children DEF VP Viewpoint { position 0 1 5 "
          "orientation 0 1 0 1.5707963267948966 fieldOfView 0.5 } }\n"
          "PROTO Vp [] { Viewpoint { position 7 7 7 } }\n"
          "DEF P Vp {}");
    int index = 0;
    locale->bindViewpointByIndex(index);
    fullUpdate();
    qwk::Matrix4D shift;
    shift.setTranslation(qwk::Point3D(3, 0, 0));
    ASSERT_NE(rn(L"T"), nullptr);
    // Sets the render node's matrix by hand, so that the path shifts the viewpoint by 3 along x
    // and (0, 1, 5) becomes (3, 1, 5).
    rn(L"T")->setMatrix(shift);
    PNodePath path;
    // Besides confirming that VP is bound, this call fills the path that the pose is carried
    // through.
    ASSERT_EQ(bindMan()->boundViewpoint(&path), named(L"VP"));
    const qwk::Point3D before = state().getPosition();

    qwk::Point3D position;
    qwk::Rotation3D orientation;
    double fieldOfView = 0;
    nav().getTourViewpointPose(named(L"VP"), &path, position, orientation, fieldOfView);
    expectNear(position, qwk::Point3D(3, 1, 5), "carried through the path");
    qwk::Point3D ahead(0, 0, -1);
    orientation.rotatePoint(ahead);
    expectNear(ahead, qwk::Point3D(-1, 0, 0), "a quarter turn about y: looking along -X");
    qwk::Point3D up(0, 1, 0);
    orientation.rotatePoint(up);
    expectNear(up, qwk::Point3D(0, 1, 0), "up stays");
    EXPECT_NEAR(fieldOfView, 0.5, 1e-7);
    expectNear(state().getPosition(), before, "the navigation is not touched");

    // P is an instance of Vp and not itself a Viewpoint node, so the 7 7 7 inside the prototype is
    // not used. The outputs still hold VP's pose, which shows that the defaults are really
    // written.
    nav().getTourViewpointPose(named(L"P"), nullptr, position, orientation, fieldOfView);
    expectNear(position, qwk::Point3D(0, 0, 10), "a prototype instance keeps the defaults");
    EXPECT_EQ(orientation.angle, 0.0);
    EXPECT_DOUBLE_EQ(fieldOfView, kPi / 4);
}

TEST_F(NavigationState, AnOrthoViewpointWithoutRuntimeDataKeepsTheDefaults)
{
    buildX3D("DEF O OrthoViewpoint { position 4 4 4 }");
    ASSERT_NE(named(L"O"), nullptr);
    qwk::Point3D position;
    qwk::Rotation3D orientation;
    double fieldOfView = 0;
    // The node's own 4 4 4 must not show up: the answer is the default pose, at (0, 0, 10) with no
    // rotation and a field of view of pi / 4.
    nav().getTourViewpointPose(named(L"O"), nullptr, position, orientation, fieldOfView);
    expectNear(position, qwk::Point3D(0, 0, 10), "position");
    qwk::Point3D zAxis(0, 0, 1);
    EXPECT_TRUE(orientation.axis == zAxis);
    EXPECT_EQ(orientation.angle, 0.0);
    EXPECT_DOUBLE_EQ(fieldOfView, kPi / 4);
}

// The smallest environment that serves the test: a single Group, created in the scope it is given.
class OneGroupEnvironment : public EnvironScopeMan {
  public:
    void createEnvironment(PLayer*, FullPScope* environment, Locale*) override
    {
        environment->createNode(L"Group");
    }
};

// Makes a new manager on each call and keeps no pointer to it.
class OneGroupEnvironmentFactory : public EnvironScopeManFactory {
  public:
    EnvironScopeMan* create() override { return new OneGroupEnvironment; }
};

TEST_F(NavigationState, AnEnvironmentLayerTurnsWithTheLayerOwningIt)
{
    OneGroupEnvironmentFactory factory;
    locale->setEnvironScopeManFactory(&factory);
    PLayer* owner = layer();
    ASSERT_NE(owner->environScope(), nullptr);
    ASSERT_GT(owner->environScope()->layers().count(), 0);
    PLayer* environment = owner->environScope()->layers().at(0);
    // Turns the owner by 0.3 and -0.2 radian, so that its orientation differs from the environment
    // layer's own. Without the turns the check that tells the two apart could not hold.
    nav().turnHorizontal(3);
    nav().turnVertical(-2);

    const qwk::Rotation3D seen = environment->userNav().orientationOfScope();
    EXPECT_TRUE(seen.nearlyEquals(nav().getOrientation()));
    EXPECT_FALSE(seen.nearlyEquals(environment->userNav().getOrientation())) << "not its own";
    EXPECT_TRUE(nav().orientationOfScope().nearlyEquals(nav().getOrientation())) << "a layer of the scene";
    // The factory is a local object, so the locale has to let go of its pointer before the test
    // returns.
    locale->setEnvironScopeManFactory(nullptr);
}

} // namespace
} // namespace vrml::test
