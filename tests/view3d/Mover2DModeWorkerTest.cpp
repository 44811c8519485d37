// The 2D point mover over a drawn scene: its boxes in the environment scope,
// their size and colours, picking one, dragging it under the pointer, and
// what its listener hears.
#include "ModeFixture.h"

#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/JvEnvironScopeMan.h"
#include "view3d/Mover2DModeWorker.h"
#include "view3d/View3D.h"

#include <cmath>

namespace vrml::test {
namespace {

// A large Rectangle2D behind the points, so that a click beside a box hits geometry.
constexpr const char* kScene = "Shape { geometry Rectangle2D { size 8 8 } }\n";

// Keeps the kinds in order of arrival, so a test can compare a whole sequence at once. Tests clear
// the list between steps to tell what a press, a drag or a release reported by itself.
class HeardKinds : public ModeWorkerListener {
  public:
    void notify(ModeWorker*, int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

qwk::Color3F colourOf(const ZNode& material)
{
    return material.field(L"diffuseColor").value()->getColor();
}

// Exact float comparison works here because 0 and 1 have exact representations.
bool isRed(const qwk::Color3F& c)
{
    return c.r == 1.0f && c.g == 0.0f && c.b == 0.0f;
}

bool isYellow(const qwk::Color3F& c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 0.0f;
}

class Mover2DModeWorkerTest : public ModeTest {
  protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        // The layer's environment scope, where the boxes go, without grid or axes.
        factory = std::make_unique<JvEnvironScopeManFactory>(0);
        // The locale gets a raw pointer while the fixture keeps ownership, so the factory has to
        // outlive the locale.
        locale->setEnvironScopeManFactory(factory.get());
        show(kScene);
        resetPose();
        redraw();
        worker.attach(view, &sysView);
        worker.setListener(&heard);
    }
    void TearDown() override
    {
        // The listener is detached first, so nothing that happens while the base class tears down
        // can reach heard.
        worker.clearListener();
        ModeTest::TearDown();
        // The locale is gone by now; the factory may go after it.
        factory.reset();
    }
    // Redraws after replacing the list, so that a press made next meets a scene drawn with the new
    // boxes.
    void usePoints(std::initializer_list<qwk::Point2D> points)
    {
        qwk::Point2DList list;
        for (const qwk::Point2D& p : points)
            list.add(p);
        worker.setPoints2D(list);
        redraw();
    }
    // The window pixel of a point of the z = 0 plane, the viewer at z = 10
    // looking down -z (the eye depth of the plane is -10).
    struct Pixel {
        double x, y;
    };
    // Inverts the window-to-world mapping from three samples: the world point under pixel (250,
    // 250) and the world steps for one pixel right and one pixel along window y. If sx were 0.02
    // and o.x 0, x = 1 would give 250 + 1 / 0.02 = 300. The sign of sy carries the direction of
    // window y, so no separate flip is needed.
    Pixel pixelOf(double x, double y) const
    {
        const qwk::Point3D o = view->screenToWorldAtDepthValue(250, 250, -10);
        const double sx = view->screenToWorldAtDepthValue(251, 250, -10).x - o.x;
        const double sy = view->screenToWorldAtDepthValue(250, 251, -10).y - o.y;
        return Pixel{250 + (x - o.x) / sx, 250 + (y - o.y) / sy};
    }
    double unitsPerPixel() const
    {
        return view->screenToWorldAtDepthValue(251, 250, -10).x -
               view->screenToWorldAtDepthValue(250, 250, -10).x;
    }
    // Rounds to whole pixels, so the press may miss the exact point by up to half a pixel in each
    // direction.
    bool pressAt(double x, double y)
    {
        const Pixel p = pixelOf(x, y);
        return worker.onLButtonDown(none, static_cast<int>(std::lround(p.x)),
                                    static_cast<int>(std::lround(p.y)));
    }

    std::unique_ptr<JvEnvironScopeManFactory> factory;
    Mover2DModeWorker worker;
    HeardKinds heard;
};

TEST_F(Mover2DModeWorkerTest, BuildsOneBoxPerPointInTheEnvironmentScope)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1), qwk::Point2D(2, 0)});
    ASSERT_FALSE(worker.handleSwitch().isEmpty());
    EXPECT_EQ(worker.handleSwitch().defName(), L"SphSwitch");
    // A Switch with whichChoice 0 shows its first child; -1 would show none.
    EXPECT_EQ(worker.handleSwitch().field(L"whichChoice").value()->getInt(), 0);
    ASSERT_EQ(worker.transformHandles().size(), 3u);
    EXPECT_EQ(worker.handleHolder().field(L"children").nodeList().count(), 3);
    for (size_t i = 0; i < 3; ++i) {
        const qwk::Point3D at = worker.transformHandles()[i].field(L"translation").value()->getPoint3D();
        EXPECT_EQ(at.z, 0.0);
        EXPECT_EQ(at.x, worker.points().get(static_cast<int>(i)).x);
    }
    // With the viewer at z = 10 a box is 0.2 wide.
    EXPECT_NEAR(worker.boxSize(), 0.2, 1e-12);
    for (const ZNode& box : worker.boxHandles())
        EXPECT_NEAR(box.field(L"size").value()->getPoint3D().x, 0.2, 1e-6);
    // Setting the points selects none of them, which is why all the boxes start yellow.
    EXPECT_EQ(worker.currentIndex(), -1);
    for (const ZNode& material : worker.materialHandles())
        EXPECT_TRUE(isYellow(colourOf(material)));
}

TEST_F(Mover2DModeWorkerTest, AnEmptyListHasNoBoxAndAClickAnswersFalse)
{
    usePoints({});
    // The switch and its holder are built even for no points; only the holder's children are
    // missing.
    EXPECT_FALSE(worker.handleSwitch().isEmpty());
    EXPECT_FALSE(worker.handleHolder().isEmpty());
    EXPECT_EQ(worker.handleHolder().field(L"children").nodeList().count(), 0);
    // The origin lies on the rectangle, so the press does meet geometry, but no box, and nothing
    // is reported.
    EXPECT_FALSE(pressAt(0, 0));
    EXPECT_TRUE(heard.kinds.empty());
}

TEST_F(Mover2DModeWorkerTest, SelectingColoursTheCurrentBoxRedAndTheOthersYellow)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1), qwk::Point2D(2, 0)});
    struct Row {
        int index;
        int red;
    };
    // The rows run in sequence on one worker. Index 3 is one past the last box, so after row 2 it
    // also checks that box 2 turns yellow again. A red value of -1 matches no box.
    for (const Row& r : {Row{1, 1}, Row{2, 2}, Row{3, -1}, Row{-1, -1}, Row{0, 0}}) {
        SCOPED_TRACE(r.index);
        worker.selectPoint(r.index);
        for (int i = 0; i < 3; ++i) {
            const qwk::Color3F c = colourOf(worker.materialHandles()[static_cast<size_t>(i)]);
            EXPECT_TRUE(i == r.red ? isRed(c) : isYellow(c)) << "box " << i;
        }
    }
}

TEST_F(Mover2DModeWorkerTest, AClickBesideABoxAnswersFalseAndKeepsTheSelection)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1)});
    worker.selectPoint(1);
    // The rectangle spans -4 to 4 both ways, so (-2, -2) is on it and well away from both boxes.
    EXPECT_FALSE(pressAt(-2, -2)) << "the rectangle, not a box";
    EXPECT_EQ(worker.currentIndex(), 1);
    EXPECT_TRUE(heard.kinds.empty());
}

TEST_F(Mover2DModeWorkerTest, ADragKeepsThePointUnderThePointerAndReportsEachStep)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1), qwk::Point2D(2, 0)});
    const auto p = pixelOf(1, 1);
    const int x = static_cast<int>(std::lround(p.x));
    const int y = static_cast<int>(std::lround(p.y));
    ASSERT_TRUE(worker.onLButtonDown(none, x, y));
    EXPECT_EQ(worker.currentIndex(), 1);
    // The press selects box 1 and reports only the change of element; no value has changed yet.
    EXPECT_EQ(heard.kinds, (std::vector<int>{ModeWorkerListener::kElementChanged}));
    EXPECT_TRUE(isRed(colourOf(worker.materialHandles()[1])));
    heard.kinds.clear();

    // The pointer goes right by 10, 20, 30 and 40 pixels from the press with y fixed, and each
    // move must report exactly one change of value.
    for (int step = 1; step <= 4; ++step)
        EXPECT_TRUE(worker.onMouseMove(none, x + 10 * step, y, true));
    EXPECT_EQ(heard.kinds, std::vector<int>(4, ModeWorkerListener::kValueChanged));
    // 40 pixels to the right carry the point 40 pixels' worth at z = 0.
    const double pixel = unitsPerPixel();
    const qwk::Point3D moved = worker.getCurrentPoint();
    // The tolerance is one pixel's worth because the press position was rounded to a whole pixel.
    EXPECT_NEAR(moved.x, 1 + 40 * pixel, pixel);
    EXPECT_NEAR(moved.y, 1, pixel);
    EXPECT_NEAR(moved.z, 0, 1e-9);
    // The point list, the box's translation and getCurrentPoint must agree exactly, not just
    // closely, or the drawn box would part from the stored point.
    EXPECT_EQ(worker.points().get(1).x, moved.x);
    EXPECT_EQ(worker.transformHandles()[1].field(L"translation").value()->getPoint3D().x, moved.x);

    heard.kinds.clear();
    // The release is at the last drag position, yet it still reports the value and then the
    // element, in that order. The selection outlives the drag.
    worker.onLButtonUp(none, x + 40, y);
    EXPECT_EQ(heard.kinds,
              (std::vector<int>{ModeWorkerListener::kValueChanged, ModeWorkerListener::kElementChanged}));
    EXPECT_FALSE(worker.isDragging());
    EXPECT_EQ(worker.currentIndex(), 1);
    EXPECT_FALSE(worker.onMouseMove(none, x, y, false)) << "no drag after the release";
}

TEST_F(Mover2DModeWorkerTest, ARightPressPutsThePointBack)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1)});
    const auto p = pixelOf(0, 0);
    const int x = static_cast<int>(std::lround(p.x));
    const int y = static_cast<int>(std::lround(p.y));
    ASSERT_TRUE(worker.onLButtonDown(none, x, y));
    worker.onMouseMove(none, x + 30, y + 30, true);
    // Makes sure the drag really moved the point, since otherwise the return to zero below would
    // prove nothing.
    ASSERT_GT(worker.points().get(0).x, 0.1);
    heard.kinds.clear();
    // The right press answers false even though it cancels the drag. It restores both the list and
    // the box, and reports a single change of value.
    EXPECT_FALSE(worker.onRButtonDown(none, x, y));
    EXPECT_EQ(worker.points().get(0).x, 0.0);
    EXPECT_EQ(worker.points().get(0).y, 0.0);
    EXPECT_EQ(worker.transformHandles()[0].field(L"translation").value()->getPoint3D().x, 0.0);
    EXPECT_EQ(heard.kinds, std::vector<int>{ModeWorkerListener::kValueChanged});
    EXPECT_FALSE(worker.isDragging());
}

TEST_F(Mover2DModeWorkerTest, SetCurrentPointMovesOnlyAnExistingCurrentPoint)
{
    usePoints({qwk::Point2D(0, 0), qwk::Point2D(1, 1)});
    worker.setCurrentPoint(qwk::Point3D(5, 5, 0));
    EXPECT_EQ(worker.points().get(0).x, 0.0) << "no current point";
    worker.selectPoint(1);
    worker.setCurrentPoint(qwk::Point3D(5, 6, 0));
    EXPECT_EQ(worker.points().get(1).y, 6.0);
    EXPECT_EQ(worker.transformHandles()[1].field(L"translation").value()->getPoint3D().y, 6.0);
    // Index 7 is past the two points, so the next call must write nowhere and point 1 keeps the x
    // of 5 set above.
    worker.selectPoint(7);
    worker.setCurrentPoint(qwk::Point3D(9, 9, 0));
    EXPECT_EQ(worker.points().get(1).x, 5.0) << "an index past the points";
}

} // namespace
} // namespace vrml::test
