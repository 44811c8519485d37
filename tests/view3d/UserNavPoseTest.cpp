/*
 * Checks where the viewer stands and how it is turned after each way of placing it: looking at a
 * point, binding a viewpoint, choosing a standard view or framing the drawn scene. The tests set
 * or dirty the pose in G3dUserNav, call UserNav or run a frame, then compare the position and axes
 * with values worked out by hand. Many also send a world point through the global-to-viewer
 * matrix, so that the matrices and the pose are shown to agree. Changes to a viewpoint or its path
 * reach the viewer with fullUpdate(), and framing a box needs a draw as well.
 */
#include "tests/runtime/WorldFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "render/RenderNode.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>

namespace vrml::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares each coordinate on its own with an absolute tolerance, so all the expected values here
// have to be exact to 1e-9.
void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

class UserNavPose : public ViewWorldTest {
  protected:
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    // Where the global-to-viewer matrix puts a world point.
    qwk::Point3D inViewer(const qwk::Point3D& p) const { return nav().getGlobalToViewer().transformPoint(p); }
    void bindFirst()
    {
        // The call takes a variable and may change it, so the index is read back to see that
        // viewpoint 0 was really bound. ASSERT_EQ leaves only this helper; the calling test goes
        // on after a failure.
        int index = 0;
        locale->bindViewpointByIndex(index);
        ASSERT_EQ(index, 0);
    }
};

TEST_F(UserNavPose, LookAtPointTurnsTheAxesAndTheMatrices)
{
    build("Group {}");
    struct Case {
        qwk::Point3D from;
        qwk::Point3D zAxis;
        qwk::Point3D up;
    } cases[] = {
        {{0, 0, 10}, {0, 0, 1}, {0, 1, 0}},
        {{0, 10, 0}, {0, 1, 0}, {0, 0, -1}},  // steeply down: up leans to -Z
        {{0, -10, 0}, {0, -1, 0}, {0, 0, 1}}, // steeply up: up leans to +Z
        {{10, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    // The Z axis points from the target back to the viewer, so the viewer looks along -Z. From (0,
    // 10, 0) towards the origin it is (0, 1, 0), parallel to the usual up, which is why up has to
    // come from another axis there.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << " " << c.from.y << " " << c.from.z);
        state().setPosition(c.from);
        nav().lookAtPoint(qwk::Point3D());
        expectNear(state().zAxis(), c.zAxis, "Z axis");
        expectNear(state().getUp(), c.up, "up");
        qwk::Point3D right;
        // The axes form a right-handed frame with right = up x Z. For the view from above, (0, 0,
        // -1) x (0, 1, 0) gives (1, 0, 0).
        right.setCross(c.up, c.zAxis);
        expectNear(state().getRight(), right, "right");
        expectNear(state().getPosition(), c.from, "the position stays");
        expectNear(inViewer(qwk::Point3D()), qwk::Point3D(0, 0, -10), "the target lies ahead");
        expectNear(inViewer(c.from + c.up), qwk::Point3D(0, 1, 0), "up is the viewer's +Y");
        const qwk::Matrix4D back = nav().getViewerToGlobal();
        expectNear(back.transformPoint(qwk::Point3D()), c.from, "the viewer-to-global inverse");
    }

    // The last case left the viewer at (10, 0, 0). A target at that same point gives a direction
    // of zero length, from which no axis can be derived, so the old axes must stay.
    const qwk::Point3D z = state().zAxis();
    nav().lookAtPoint(state().getPosition());
    expectNear(state().zAxis(), z, "a target at the viewer changes nothing");
}

TEST_F(UserNavPose, ViewpointUnderATranslatingParentKeepsItsAxes)
{
    // A quarter turn about y: the viewer looks along -X.
    build("DEF T Transform { translation 5 0 0 children DEF VP Viewpoint { position 0 1 10 orientation 0 1 0 "
          "1.5707963267948966 fieldOfView 0.5 centerOfRotation 1 2 3 } }");
    bindFirst();
    fullUpdate();
    // The path matrix is the one the render nodes accumulate; the parent's
    // is given here as the grouping update gives it. The next frame sees the
    // path changed and places the viewer again.
    qwk::Matrix4D shift;
    shift.setTranslation(qwk::Point3D(5, 0, 0));
    ASSERT_NE(rn(L"T"), nullptr);
    rn(L"T")->setMatrix(shift);
    fullUpdate();
    // The quarter turn takes the local X axis to (0, 0, -1) and the local Z axis to (1, 0, 0); the
    // parent only adds 5 to x, so (0, 1, 10) becomes (5, 1, 10) and the axes are unaffected.
    expectNear(state().getPosition(), qwk::Point3D(5, 1, 10), "position through the path");
    expectNear(state().getRight(), qwk::Point3D(0, 0, -1), "right");
    expectNear(state().getUp(), qwk::Point3D(0, 1, 0), "up");
    expectNear(state().zAxis(), qwk::Point3D(1, 0, 0), "Z");
    EXPECT_NEAR(state().getFieldOfView(), 0.5, 1e-7);
    // Unlike the position, the centre of rotation and the remembered viewpoint position are
    // expected without the parent's shift of 5.
    expectNear(state().getCenterOfRotation(), qwk::Point3D(1, 2, 3), "centre of rotation");
    expectNear(state().getViewpointPosition(), qwk::Point3D(0, 1, 10), "the memo keeps the field's value");
    // This point is 5 units from the viewer along -X, the view direction, so it lies at -5 on the
    // viewer's Z axis.
    expectNear(inViewer(qwk::Point3D(0, 1, 10)), qwk::Point3D(0, 0, -5), "looking along -X");

    qwk::Point3D p, c;
    qwk::Rotation3D r;
    qwk::Matrix4D m, inverse;
    EXPECT_EQ(nav().getBoundViewpointPose(p, r, c, m, inverse), named(L"VP"));
    expectNear(m.transformPoint(qwk::Point3D()), qwk::Point3D(5, 0, 0), "path matrix");
    expectNear(inverse.transformPoint(qwk::Point3D(5, 0, 0)), qwk::Point3D(), "its inverse");
}

TEST_F(UserNavPose, ViewpointUnderATurningParentTurnsWithIt)
{
    // The viewpoint's own quarter turn about y, then the parent's quarter
    // turn about x and its shift: the parent moves the viewpoint's pose.
    build("DEF T Transform { rotation 1 0 0 1.5707963267948966 translation 1 0 0 children DEF VP Viewpoint { "
          "position 0 0 2 orientation 0 1 0 1.5707963267948966 } }");
    bindFirst();
    fullUpdate();
    qwk::Matrix4D parent;
    parent.setRotation(qwk::Rotation3D(qwk::Point3D(1, 0, 0), kPi / 2));
    // Row 0, column 3 holds the x translation, matching translation 1 0 0 in the scene.
    parent.at(0, 3) = 1;
    ASSERT_NE(rn(L"T"), nullptr);
    rn(L"T")->setMatrix(parent);
    fullUpdate();
    // The parent's turn maps (x, y, z) to (x, -z, y). The position (0, 0, 2) becomes (0, -2, 0),
    // and the shift makes it (1, -2, 0); the viewpoint's own right axis (0, 0, -1) becomes (0, 1,
    // 0) in the same way.
    expectNear(state().getPosition(), qwk::Point3D(1, -2, 0), "position through the path");
    expectNear(state().getRight(), qwk::Point3D(0, 1, 0), "right");
    expectNear(state().getUp(), qwk::Point3D(0, 0, 1), "up");
    expectNear(state().zAxis(), qwk::Point3D(1, 0, 0), "Z");
}

TEST_F(UserNavPose, WithoutAViewpointAnEmptySceneIsSeenFromTheFront)
{
    build("Group {}");
    // Every value checked below is first moved off its default, so the test fails if
    // goToBoundViewpoint() leaves one alone.
    state().setPosition(qwk::Point3D(4, 5, 6));
    state().setFieldOfView(1.0);
    state().speedIndex = 4;
    state().speedFactor = 3.0;
    nav().goToBoundViewpoint();
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "position");
    expectNear(state().getViewDirection(), qwk::Point3D(0, 0, -1), "looking at the origin");
    EXPECT_DOUBLE_EQ(state().getFieldOfView(), kPi / 4);
    EXPECT_EQ(state().speedIndex, 2);
    EXPECT_EQ(state().speedFactor, 1.0);
}

TEST_F(UserNavPose, StandardViewsStandOffFromTheBoxCentre)
{
    build("Group {}");
    qwk::DBoundingBox unit;
    unit.reset();
    unit.extend(qwk::Point3D(-0.5, -0.5, -0.5));
    unit.extend(qwk::Point3D(0.5, 0.5, 0.5));
    // The viewer stands 2.5 times half the box's diagonal away. The unit cube's diagonal is sqrt
    // 3, so a is about 2.165.
    const double a = 2.5 * std::sqrt(3.0) / 2;
    struct Case {
        int code;
        qwk::Point3D position;
        qwk::Point3D up;
    } cases[] = {
        {14, {0, a, 0}, {0, 0, -1}}, // from the top
        {3, {0, -a, 0}, {0, 0, 1}},  // from the bottom
        {4, {0, 0, a}, {0, 1, 0}},   // from the front
        {8, {-a, 0, a}, {0, 1, 0}},  // left front, sqrt 2 times farther
        {99, {0, 0, a}, {0, 1, 0}},  // an unknown code is the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again for each case, so that every view has to restore pi/4 by itself.
        state().setFieldOfView(1.0);
        nav().viewFromDirection(c.code, unit);
        expectNear(state().getPosition(), c.position, "position");
        expectNear(state().getUp(), c.up, "up");
        expectNear(inViewer(qwk::Point3D()), qwk::Point3D(0, 0, -c.position.length()),
                   "the centre lies ahead");
        EXPECT_DOUBLE_EQ(state().getFieldOfView(), kPi / 4);
    }

    // Left front from above: half a unit up per unit across, 1.5 times as far.
    nav().viewFromDirection(9, unit);
    expectNear(state().getPosition(), qwk::Point3D(-a, a / 2, a), "left front from above");
    // The length of (-a, a/2, a) is a times the root of 1 + 0.25 + 1, which is 1.5 a.
    EXPECT_NEAR(state().getPosition().length(), 1.5 * a, 1e-9);

    // Reset but never extended, so there is no diagonal to derive a distance from; the direction
    // of code 14 still applies.
    qwk::DBoundingBox none;
    none.reset();
    nav().viewFromDirection(14, none);
    expectNear(state().getPosition(), qwk::Point3D(0, 10, 0), "a box without size stands 10 away");
}

TEST_F(UserNavPose, MovingTheBoundViewpointMovesTheViewerOnTheNextFrame)
{
    build("DEF VP Viewpoint { position 0 0 7 }");
    bindFirst();
    fullUpdate();
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 7), "bound");
    // Moves the viewer away without touching the viewpoint. A frame must not pull it back, or free
    // navigation would end at the next update.
    state().setPosition(qwk::Point3D(1, 1, 1));
    fullUpdate();
    expectNear(state().getPosition(), qwk::Point3D(1, 1, 1), "an unchanged viewpoint leaves the viewer");

    named(L"VP")->getField(L"position")->value().setPoint3D(qwk::Point3D(2, 3, 4));
    fullUpdate();
    expectNear(state().getPosition(), qwk::Point3D(2, 3, 4), "jumped");
}

TEST_F(UserNavPose, ALayerAskingForItsBoundsIsFramedAfterTheFrame)
{
    build("Shape { geometry Box { size 2 2 2 } }");
    // The request is already set after building. The update takes it off the layer, but the viewer
    // moves only in draw().
    ASSERT_TRUE(layer()->reframe());
    fullUpdate();
    EXPECT_FALSE(layer()->reframe()) << "handed to the layer's render record";
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 10), "not before the frame");
    man().draw();
    // The box of size 2 has the diagonal 2 sqrt 3; 2.5 times half of that is about 4.33.
    expectNear(state().getPosition(), qwk::Point3D(0, 0, 2.5 * std::sqrt(3.0)), "front view of the box");
    expectNear(state().getViewDirection(), qwk::Point3D(0, 0, -1), "looking at its centre");
}

TEST_F(UserNavPose, WithoutAViewpointTheViewerGoesToTheFrontOfTheDrawnSceneBox)
{
    build("Transform { translation 3 0 0 children Shape { geometry Box { size 2 2 2 } } }");
    // The update and the draw come first because goToBoundViewpoint() frames the box of the drawn
    // scene; with nothing drawn the viewer would go to (0, 0, 10), as in the empty scene above.
    fullUpdate();
    man().draw();
    state().setPosition(qwk::Point3D(-7, 1, 1));
    nav().goToBoundViewpoint();
    expectNear(state().getPosition(), qwk::Point3D(3, 0, 2.5 * std::sqrt(3.0)), "front view of the box");
    expectNear(inViewer(qwk::Point3D(3, 0, 0)), qwk::Point3D(0, 0, -2.5 * std::sqrt(3.0)),
               "its centre ahead");
}

} // namespace
} // namespace vrml::test
