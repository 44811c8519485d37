/*
 * Checks that the view's movement commands act on the viewer of the active layer. The main test
 * runs each operation twice from one start pose, first directly on UserNav and then through the
 * view, and compares axes, position and matrix exactly. The other tests take the active layer
 * away, where commands must do nothing and queries give neutral answers, and set the view
 * direction, where axes and matrices must turn together. The fixture draws a first frame before
 * each test, so the viewer has its start position.
 */
#include "tests/runtime/WorldFixture.h"

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "runtime/FullPScope.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>
#include <functional>

namespace vrml::test {
namespace {

// The tolerance is for results compared with hand-written numbers; two runs of the same operation
// are compared with == instead.
void expectNear(const qwk::Point3D& actual, const qwk::Point3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// A copy by value, so a later command can't change a pose already taken. The matrix is kept beside
// the axes to show a command that moves the viewer but leaves the matrix stale.
struct Pose {
    qwk::Point3D position, right, up, zAxis;
    qwk::Matrix4D toGlobal;
};

class View3DNavigation : public ViewWorldTest {
  protected:
    void SetUp() override
    {
        ViewWorldTest::SetUp();
        build("Group {}");
        drawFirstFrame();
    }
    // Null once no layer is active. nav(), state() and pose() dereference it, so they can't be
    // used in that state.
    PLayer* layer() const { return locale->activeLayer(); }
    UserNav& nav() const { return layer()->userNav(); }
    G3dUserNav& state() const { return *layer()->g3dUserNav(); }
    Pose pose() const
    {
        return {state().getPosition(), state().getRight(), state().getUp(), state().zAxis(),
                nav().getViewerToGlobal()};
    }
    // A turned and displaced viewer, so that every axis matters.
    void startPose()
    {
        // Both runs of a case need the same start, so the effect of the previous operation has to
        // be gone before the relative turns and the move below; otherwise they would add up.
        state().updateAttributes();
        state().setCenterOfRotation(qwk::Point3D(1, 2, 0));
        nav().turnHorizontal(1.3f);
        nav().turnVertical(-0.4f);
        nav().moveSideways(0.7);
    }
};

TEST_F(View3DNavigation, EachCommandActsAsItsNavigationOperation)
{
    const qwk::Point3D target(1, 2, 3);
    struct Case {
        const char* what;
        std::function<void(View3D&)> command;
        // Where the operation takes 0.7f and the command 0.7, the exact comparison holds only if
        // the value is narrowed to float before the angle is used.
        std::function<void(UserNav&)> operation;
    } cases[] = {
        {"moveForward", [](View3D& v) { EXPECT_TRUE(v.moveForward(1.5)); },
         [](UserNav& n) { n.moveForward(1.5); }},
        {"moveSideways", [](View3D& v) { EXPECT_TRUE(v.moveSideways(-2)); },
         [](UserNav& n) { n.moveSideways(-2); }},
        {"moveVertical", [](View3D& v) { EXPECT_TRUE(v.moveVertical(0.5)); },
         [](UserNav& n) { n.moveVertical(0.5); }},
        {"turnHorizontal", [](View3D& v) { v.turnHorizontal(0.7); },
         [](UserNav& n) { n.turnHorizontal(0.7f); }},
        {"turnVertical", [](View3D& v) { v.turnVertical(-0.3); }, [](UserNav& n) { n.turnVertical(-0.3f); }},
        {"examineHorizontal", [](View3D& v) { v.examineHorizontal(2); },
         [](UserNav& n) { n.examineHorizontal(2); }},
        {"examineVertical", [](View3D& v) { v.examineVertical(-1); },
         [](UserNav& n) { n.examineVertical(-1); }},
        {"examineRotate", [](View3D& v) { v.examineRotate(0.03, 0.04); },
         [](UserNav& n) { n.examineByOffset(0.03f, 0.04f); }},
        {"lookAtPoint", [&](View3D& v) { v.lookAtPoint(target); },
         [&](UserNav& n) { n.lookAtPoint(target); }},
        {"setUserNavPosition", [&](View3D& v) { v.setUserNavPosition(target); },
         [&](UserNav& n) {
             n.state()->setPosition(target);
             // The command has to refresh the matrix as well as store the position, or the
             // toGlobal comparison fails.
             n.updateViewerMatrix();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startPose();
        c.operation(nav());
        const Pose expected = pose();
        // Back to the start pose, so the command doesn't run on top of the operation.
        startPose();
        c.command(*view);
        const Pose actual = pose();
        EXPECT_TRUE(actual.position == expected.position);
        EXPECT_TRUE(actual.right == expected.right);
        EXPECT_TRUE(actual.up == expected.up);
        EXPECT_TRUE(actual.zAxis == expected.zAxis);
        EXPECT_TRUE(actual.toGlobal == expected.toGlobal);
    }

    startPose();
    // The 9s show whether both outputs are really written.
    qwk::Point3D position(9, 9, 9), direction(9, 9, 9);
    view->getViewerPose(position, direction);
    EXPECT_TRUE(position == state().getPosition());
    EXPECT_TRUE(direction == state().getViewDirection());
    EXPECT_TRUE(view->getUserNavPosition() == state().getPosition());
    EXPECT_TRUE(view->getViewDirection() == state().getViewDirection());
    man().windowWidth = 640;
    man().windowHeight = 480;
    EXPECT_EQ(view->getUnitsPerPixel(), nav().getUnitsPerPixel());
}

TEST_F(View3DNavigation, WithoutAnActiveLayerCommandsDoNothing)
{
    // Taken while the layer is still active, because layer() answers null after activate(-1).
    PLayer* only = layer();
    top()->layers().activate(-1);
    ASSERT_EQ(locale->activeLayer(), nullptr);
    EXPECT_FALSE(view->moveForward(1));
    EXPECT_FALSE(view->moveSideways(1));
    EXPECT_FALSE(view->moveVertical(1));
    view->turnHorizontal(1);
    view->turnVertical(1);
    view->examineHorizontal(1);
    view->examineVertical(1);
    view->examineRotate(1, 1);
    view->lookAtPoint(qwk::Point3D(5, 0, 0));
    view->setUserNavPosition(qwk::Point3D(5, 0, 0));
    view->setViewDirection(qwk::Point3D(1, 0, 0));
    expectNear(only->g3dUserNav()->getPosition(), qwk::Point3D(0, 0, 10), "the layer's viewer stays");
    expectNear(only->g3dUserNav()->zAxis(), qwk::Point3D(0, 0, 1), "and keeps its direction");

    expectNear(view->getUserNavPosition(), qwk::Point3D(), "origin");
    expectNear(view->getViewDirection(), qwk::Point3D(), "origin");
    // The output parameters keep their values, while the getters that return a point answer the
    // origin.
    qwk::Point3D position(9, 9, 9), direction(8, 8, 8);
    view->getViewerPose(position, direction);
    expectNear(position, qwk::Point3D(9, 9, 9), "untouched");
    expectNear(direction, qwk::Point3D(8, 8, 8), "untouched");
    EXPECT_EQ(view->getUnitsPerPixel(), 0.0);
}

TEST_F(View3DNavigation, SettingTheViewDirectionTurnsTheWholeFrame)
{
    view->examineRotate(1, 1);
    // Without a tilted right axis the checks below could pass although the roll was never removed.
    ASSERT_GT(std::fabs(state().getRight().y), 0.1) << "a skewed start";
    view->setViewDirection(qwk::Point3D(0, 0, -1));
    expectNear(state().getRight(), qwk::Point3D(1, 0, 0), "right");
    expectNear(state().getUp(), qwk::Point3D(0, 1, 0), "up");
    // The Z axis points backward, against the view direction: looking along (0, 0, -1) gives (0,
    // 0, 1).
    expectNear(state().zAxis(), qwk::Point3D(0, 0, 1), "Z");
    const qwk::Point3D ahead = state().getPosition() + qwk::Point3D(0, 0, -5);
    expectNear(nav().getGlobalToViewer().transformPoint(ahead), qwk::Point3D(0, 0, -5), "5 ahead in the eye");

    const Pose before = pose();
    view->setViewDirection(qwk::Point3D(0, 0, 0));
    // A vector this short counts as no direction, just like the zero vector.
    view->setViewDirection(qwk::Point3D(1e-6, 0, 0));
    EXPECT_TRUE(pose().zAxis == before.zAxis) << "no direction changes nothing";
    EXPECT_TRUE(pose().toGlobal == before.toGlobal);

    // The layer's own entry turns the same way; the length does not matter.
    layer()->setViewDirection(qwk::Point3D(3, 0, 0));
    expectNear(state().zAxis(), qwk::Point3D(-1, 0, 0), "Z");
    expectNear(state().getUp(), qwk::Point3D(0, 1, 0), "up");
    // Right is up x Z: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    expectNear(state().getRight(), qwk::Point3D(0, 0, 1), "right");
    expectNear(state().getPosition(), before.position, "the position stays");
    expectNear(nav().getGlobalToViewer().transformPoint(before.position + qwk::Point3D(2, 0, 0)),
               qwk::Point3D(0, 0, -2), "the matrices follow");
}

} // namespace
} // namespace vrml::test
