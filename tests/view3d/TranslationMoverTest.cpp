// The translation tool over a drawn scene: the nodes it builds in the
// environment scope, its size, which presses grab which arrow, drags along
// one axis, release and cancel, and the worker that writes a Coordinate point.
#include "ModeFixture.h"

#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "view3d/JvEnvironScopeMan.h"
#include "view3d/NdMoverModeWorker.h"
#include "view3d/View3D.h"

#include <cmath>
#include <numbers>

namespace vrml::test {
namespace {

// Drives the translation tool with presses and moves aimed at world points, which the fixture
// turns into window pixels, and checks where the tool and the edited point end up. The setup
// builds the scene, places the viewer to one side and then attaches the worker, which builds its
// arrows hidden in the environment scope; tests that grab an arrow first show the tool and redraw.
// A press picks an arrow and fixes the axis, moves shift the tool along it, and a release keeps
// the result while a right press restores the start. The last test applies a translation with no
// view at all.
constexpr const char* kScene =
    "Transform { translation 0 -3 0 children DEF BS Shape { geometry Box { } } }\n"
    "Shape { geometry PointSet { coord DEF C Coordinate { point [ 0 0 0, 4 5 6 ] } } }\n"
    "Shape { geometry PointSet { coord DEF CD CoordinateDouble { point [ 1 2 3 ] } } }\n";

class HeardKinds : public ModeWorkerListener {
  public:
    void notify(ModeWorker*, int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

class TranslationMoverTest : public ModeTest {
  protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        // The locale gets a plain pointer to this factory, so the factory has to be set before the
        // scene is built and to stay alive until the base fixture has been torn down; TearDown
        // resets it last for that reason.
        factory = std::make_unique<JvEnvironScopeManFactory>(0);
        locale->setEnvironScopeManFactory(factory.get());
        buildX3D(kScene);
        redraw();
        // Seen from the side, so that no arrow hides another.
        view->setUserNavPosition(qwk::Point3D(6, 4, 6));
        // The tool is sized from the viewer's distance, so the viewer is placed before the worker
        // attaches.
        view->lookAtPoint(qwk::Point3D(0, 0, 0));
        redraw();
        worker->attach(view, &sysView);
        log.clear();
    }
    void TearDown() override
    {
        // The worker comes from new and is given up through release() instead of delete, while the
        // view it is attached to still exists.
        worker->release();
        ModeTest::TearDown();
        factory.reset();
    }
    void showTool()
    {
        worker->setToolVisible(true);
        // The arrows have to be in the drawn picture before a press can pick them.
        redraw();
    }
    // The window pixel that shows the world point: where the line from the
    // eye through the point meets the plane of the far points, in the steps
    // of the far points of the centre pixel's neighbours.
    std::pair<int, int> pixelOf(const qwk::Point3D& world) const
    {
        const int c = kSide / 2;
        qwk::Point3D eye, f0, f1, f2;
        view->screenToRay(c, c, eye, f0);
        view->screenToRay(c + 1, c, eye, f1);
        view->screenToRay(c, c + 1, eye, f2);
        // These are the world steps on the far plane for one pixel to the right and one pixel
        // along the window's y, so they serve as the axes in which the pixel offset is measured.
        const qwk::Point3D ex = f1 - f0;
        const qwk::Point3D ey = f2 - f0;
        qwk::Point3D normal;
        normal.setCross(ex, ey);
        // The eye is at t = 0 and the world point at t = 1; t is where the same line reaches the
        // far plane. The sign of the normal cancels out in the division. The point must not lie
        // level with the eye, in the plane through it parallel to the far plane, or the divisor is
        // zero.
        const double t = (f0 - eye).dot(normal) / (world - eye).dot(normal);
        const qwk::Point3D q = eye + t * (world - eye);
        // Projects the offset from the centre onto one pixel step. With a step of 0.1 along x and
        // q 1.5 to the right of f0, this is 0.15 / 0.01 = 15, so the pixel is c + 15.
        const double a = (q - f0).dot(ex) / ex.lengthSquared();
        const double b = (q - f0).dot(ey) / ey.lengthSquared();
        return {static_cast<int>(std::lround(c + a)), static_cast<int>(std::lround(c + b))};
    }
    // The tool's scale (uniform) times the arrows' one third.
    double arrowUnit() const
    {
        // The third is taken in float because the arrows' scale holds the float value,
        // 0.3333333432674408. A tool scale of 1.5 gives about 0.5 world units per unit of arrow
        // length.
        return worker->tool().field(L"scale").value()->getPoint3D().x * static_cast<double>(1.0f / 3.0f);
    }
    // A point on the arrow along the axis at arrow length y, the tool at its translation.
    qwk::Point3D onArrow(const qwk::Point3D& axis, double y) const
    {
        // The length is counted in the arrow's own units, where the shaft runs from 0 to 2 and the
        // tip is centred at 2.5. Starting from the current position keeps the point on the arrow
        // after the tool has moved.
        return worker->currentPosition() + axis * (y * arrowUnit());
    }
    bool press(const qwk::Point3D& world)
    {
        // The pixel is rounded to a whole number, so the press may miss the exact point by up to
        // half a pixel. The drag tests allow 0.05 for this along the dragged axis.
        const auto [x, y] = pixelOf(world);
        return worker->onLButtonDown(none, x, y);
    }
    bool moveTo(const qwk::Point3D& world)
    {
        const auto [x, y] = pixelOf(world);
        return worker->onMouseMove(none, x, y, true);
    }
    qwk::Point3D translation() const { return worker->tool().field(L"translation").value()->getPoint3D(); }
    qwk::Point3D pointOf(const wchar_t* name, int index) const
    {
        // Reads Coordinate and CoordinateDouble alike through the same list type; the index must
        // exist in the node.
        return ZNode(named(name)).field(L"point").value()->getPoint3DList()->get(index);
    }

    std::unique_ptr<JvEnvironScopeManFactory> factory;
    NdMoverModeWorker* worker = new NdMoverModeWorker;
};

TEST_F(TranslationMoverTest, BuildsTheHiddenToolInTheEnvironmentScope)
{
    const ZNode toolSwitch = worker->toolSwitch();
    ASSERT_FALSE(toolSwitch.isEmpty());
    EXPECT_EQ(toolSwitch.defName(), L"TransToolSwitch");
    // A Switch with choice -1 draws none of its children, which is what hides the tool.
    EXPECT_EQ(toolSwitch.field(L"whichChoice").value()->getInt(), -1);
    EXPECT_EQ(worker->environScope().runtimeScope(),
              static_cast<PScope*>(locale->activeLayer()->environScope()));
    EXPECT_EQ(worker->environScope().findNamedNode(L"TransToolSwitch"), toolSwitch);
    EXPECT_EQ(named(L"TransToolSwitch"), nullptr) << "kept out of the scene's scope";
    ASSERT_EQ(toolSwitch.field(L"children").nodeList().count(), 1);
    EXPECT_EQ(toolSwitch.field(L"children").nodeList().at(0), worker->toolHolder());
    EXPECT_EQ(worker->toolHolder().typeName(), L"Transform");
    EXPECT_EQ(worker->tool().defName(), L"TransTool");
    ASSERT_EQ(worker->toolHolder().field(L"children").nodeList().count(), 1);
    EXPECT_EQ(worker->toolHolder().field(L"children").nodeList().at(0), worker->tool());

    const double pi = std::numbers::pi;
    struct Arrow {
        const wchar_t* name;
        qwk::Rotation3D rotation;
        qwk::Color3F colour;
    };
    // Every arrow is modelled along +Y and turned into place: -pi/2 about Z takes +Y to +X, pi/2
    // about X takes it to +Z, and pi about Z takes it to -Y. The rows stand in the order of the
    // tool's children, positive directions first.
    const Arrow arrows[] = {
        {L"TransXp", {qwk::Point3D(0, 0, 1), -pi / 2}, {1, 0, 0}},
        {L"TransYp", {qwk::Point3D(0, 0, 1), 0}, {0, 1, 0}},
        {L"TransZp", {qwk::Point3D(1, 0, 0), pi / 2}, {0, 0, 1}},
        {L"TransXn", {qwk::Point3D(0, 0, 1), pi / 2}, {1, 0, 0}},
        {L"TransYn", {qwk::Point3D(0, 0, 1), pi}, {0, 1, 0}},
        {L"TransZn", {qwk::Point3D(1, 0, 0), -pi / 2}, {0, 0, 1}},
    };
    const ZNodeList children = worker->tool().field(L"children").nodeList();
    ASSERT_EQ(children.count(), 6);
    for (int i = 0; i < 6; ++i) {
        const Arrow& want = arrows[i];
        const std::wstring name(want.name);
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const ZNode arrow = children.at(i);
        EXPECT_EQ(arrow.defName(), name);
        const qwk::Rotation3D r = arrow.field(L"rotation").value()->getRotation();
        EXPECT_LT(r.axis.distance(want.rotation.axis), 1e-6);
        EXPECT_NEAR(r.angle, want.rotation.angle, 1e-6);
        const qwk::Point3D scale = arrow.field(L"scale").value()->getPoint3D();
        // This is one third rounded to float and widened to double, so the exact comparison holds
        // where 1.0 / 3 would not.
        EXPECT_EQ(scale, qwk::Point3D(0.3333333432674408, 0.3333333432674408, 0.3333333432674408));
        const ZNodeList parts = arrow.field(L"children").nodeList();
        ASSERT_EQ(parts.count(), 2);
        // Centres of shaft and tip. A cylinder of height 2 centred at 1 starts exactly at the
        // tool's origin.
        const double heights[] = {1.0, 2.5};
        for (int k = 0; k < 2; ++k) {
            const ZNode part = parts.at(k);
            EXPECT_EQ(part.field(L"translation").value()->getPoint3D(), qwk::Point3D(0, heights[k], 0));
            const ZNode shape = part.field(L"children").nodeList().at(0);
            EXPECT_EQ(shape.defName(), name + (k == 0 ? L"1" : L"2"));
            const ZNode material = shape.field(L"appearance").node().field(L"material").node();
            EXPECT_EQ(material.field(L"diffuseColor").value()->getColor(), want.colour);
            const ZNode geometry = shape.field(L"geometry").node();
            if (k == 0) {
                EXPECT_EQ(geometry.typeName(), L"Cylinder");
                EXPECT_EQ(geometry.field(L"radius").value()->getDouble(), 0.25);
                EXPECT_EQ(geometry.field(L"height").value()->getDouble(), 2.0);
            } else {
                EXPECT_EQ(geometry.typeName(), L"Cone");
                EXPECT_EQ(geometry.field(L"bottomRadius").value()->getDouble(), 0.5);
            }
        }
    }
}

TEST_F(TranslationMoverTest, TheToolSpansFortyPixelsPerUnitAtTheViewersDistance)
{
    const double d = qwk::Point3D(0, 0, 0).distance(view->getUserNavPosition());
    // Narrowed to float before multiplying, because the scale is compared exactly and a product
    // from the full double could differ in its last digits. From (6, 4, 6) the distance is the
    // root of 88, about 9.38; at 0.002 units per pixel the scale would be about 0.75.
    const double u = static_cast<float>(view->getUnitsPerPixel());
    const double s = d * u * 40;
    EXPECT_EQ(worker->tool().field(L"scale").value()->getPoint3D(), qwk::Point3D(s, s, s));
}

TEST_F(TranslationMoverTest, APressOnEachShaftAndTipGrabsItsArrowAndAxis)
{
    showTool();
    struct Row {
        int grabbed;
        qwk::Point3D axis;
    };
    // The grabbed number goes by axis with the negative direction first: 0 is -X, 1 is +X and so
    // on to 5 for +Z. It is not the arrow's place among the tool's children, where +X comes first.
    const Row rows[] = {
        {0, {-1, 0, 0}}, {1, {1, 0, 0}}, {2, {0, -1, 0}}, {3, {0, 1, 0}}, {4, {0, 0, -1}}, {5, {0, 0, 1}},
    };
    for (const Row& r : rows) {
        // Along the shaft at arrow length 1 and inside the tip at 2.
        for (double y : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(r.grabbed) + (y == 1.0 ? " shaft" : " tip"));
            log.clear();
            ASSERT_TRUE(press(onArrow(r.axis, y)));
            EXPECT_EQ(worker->grabbedArrow(), r.grabbed);
            EXPECT_EQ(worker->axisDirection(), r.axis);
            EXPECT_EQ(log, (Log{"setCursor Translate", "captureMouse"}));
            // The release puts the grabbed number back to -1 for the next round. The tool was not
            // moved, so the next press can be aimed from the same position.
            worker->onLButtonUp(none, 0, 0);
            EXPECT_EQ(worker->grabbedArrow(), -1);
        }
    }
}

TEST_F(TranslationMoverTest, ADragOnThePlusZTipMovesTheToolInZOnly)
{
    showTool();
    const qwk::Point3D z(0, 0, 1);
    ASSERT_TRUE(press(onArrow(z, 2.0)));
    HeardKinds heard;
    worker->setListener(&heard);
    log.clear();
    // Towards the viewer, one unit further along the axis.
    EXPECT_TRUE(moveTo(onArrow(z, 2.0) + z));
    const qwk::Point3D moved = translation();
    EXPECT_EQ(moved.x, 0.0);
    EXPECT_EQ(moved.y, 0.0);
    EXPECT_NEAR(moved.z, 1.0, 0.05);
    EXPECT_EQ(worker->currentPosition(), moved);
    EXPECT_EQ(view->getScreenDescriptionPoint(), moved);
    // Looked at before the release, since a release can report this kind too, as the test without
    // a drag shows.
    EXPECT_EQ(heard.kinds, std::vector<int>{1});
    EXPECT_TRUE(log.empty()) << "the cursor stays while dragging";
    worker->onLButtonUp(none, 0, 0);
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
    EXPECT_FALSE(worker->isActive());
    worker->clearListener();
}

TEST_F(TranslationMoverTest, APressOffTheArrowsGrabsNothing)
{
    showTool();
    // The Box is drawn and can be hit, but it belongs to the scene and not to the tool, so the
    // press answers false, takes no mouse capture and leaves the cursor alone.
    EXPECT_FALSE(press(qwk::Point3D(0, -3, 0))) << "the scene's Box";
    EXPECT_FALSE(worker->onLButtonDown(none, 2, 2)) << "the background";
    EXPECT_EQ(worker->grabbedArrow(), -1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(worker->onMouseMove(none, 250, 250, true));
}

TEST_F(TranslationMoverTest, AReleaseWithoutADragReportsTheCurrentPosition)
{
    worker->setEditedPoint(ZNode(named(L"C")), 1);
    HeardKinds heard;
    worker->setListener(&heard);
    worker->onLButtonUp(none, 0, 0);
    EXPECT_EQ(heard.kinds, std::vector<int>{1});
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
    // Point 1 lies away from the origin, so a release that wrote a zero position into it would
    // show here.
    EXPECT_EQ(pointOf(L"C", 1), qwk::Point3D(4, 5, 6));
    worker->clearListener();
}

TEST_F(TranslationMoverTest, ASecondDragGoesOnFromTheFirstAndCancelReturnsToItsStart)
{
    worker->setEditedPoint(ZNode(named(L"C")), 0);
    showTool();
    const qwk::Point3D x(1, 0, 0);
    const qwk::Point3D y(0, 1, 0);
    ASSERT_TRUE(press(onArrow(x, 2.0)));
    moveTo(onArrow(x, 2.0) + 3 * x);
    worker->onLButtonUp(none, 0, 0);
    const qwk::Point3D first = translation();
    EXPECT_NEAR(first.x, 3.0, 0.05);
    EXPECT_EQ(pointOf(L"C", 0), first);
    // The tool now stands about 3 units along X; it is drawn there before the next press tries to
    // pick an arrow at that place.
    redraw();

    ASSERT_TRUE(press(onArrow(y, 2.0)));
    // The start is taken anew at each press, and it is what a cancel goes back to. Here the
    // positions run from about (3, 0, 0) to (3, 2, 0), and the cancel returns to (3, 0, 0), not to
    // the origin.
    EXPECT_EQ(worker->startPosition(), first);
    moveTo(onArrow(y, 2.0) + 2 * y);
    const qwk::Point3D second = translation();
    EXPECT_EQ(second.x, first.x) << "the second drag starts where the first ended";
    EXPECT_NEAR(second.y, 2.0, 0.05);
    EXPECT_EQ(second.z, 0.0);
    EXPECT_EQ(pointOf(L"C", 0), second);

    log.clear();
    // The right press answers false although it does cancel the drag. Tool, current position and
    // edited point must all go back together, or the scene would disagree with the tool.
    EXPECT_FALSE(worker->onRButtonDown(none, 0, 0));
    EXPECT_EQ(translation(), first);
    EXPECT_EQ(worker->currentPosition(), first);
    EXPECT_EQ(pointOf(L"C", 0), first);
    EXPECT_FALSE(worker->isActive());
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
}

TEST_F(TranslationMoverTest, ApplyTranslationReplacesOnlyAnExistingPointOfACoordinate)
{
    const qwk::Point3D to(7, 8, 9);
    struct Row {
        const char* name;
        const wchar_t* node;
        int index;
        qwk::Point3D want; // the point at index 0 afterwards
    };
    // C holds two points, so index 2 is one past the last; like -1 it must leave the point at 0 as
    // it was. The two writing rows show that both the single and the double precision node are
    // accepted.
    const Row rows[] = {
        {"no index", L"C", -1, {0, 0, 0}},
        {"index at the count", L"C", 2, {0, 0, 0}},
        {"a Coordinate", L"C", 0, to},
        {"a CoordinateDouble", L"CD", 0, to},
    };
    // The rows that write come last, each on its own node.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // This worker is never attached, so applying a translation has to work without a view or a
        // built tool.
        NdMoverModeWorker mover;
        mover.setEditedPoint(ZNode(named(r.node)), r.index);
        mover.applyTranslation(to);
        EXPECT_EQ(pointOf(r.node, 0), r.want);
    }
    // Another node type holds no point to replace.
    NdMoverModeWorker other;
    other.setEditedPoint(ZNode(named(L"BS")), 0);
    other.applyTranslation(to);
    // For a Shape the call changes nothing at all: the worker's own position stays at the origin
    // too, instead of taking the value it was given.
    EXPECT_EQ(other.currentPosition(), qwk::Point3D(0, 0, 0));
}

} // namespace
} // namespace vrml::test
