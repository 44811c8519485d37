// The grid overlay: the nodes it builds, the lines for a spacing and line
// count, the switch, the fit to a box and its undo snapshots.
#include "OverlayFixture.h"

#include "base/BoundingBox.h"
#include "docmodel/GenEvent.h"
#include "render/RenderMan.h"
#include "view3d/G3dView.h"

#include <cmath>
#include <limits>

namespace vrml::test {
namespace {

// Installs an environment with the grid flag alone. The assertion in SetUp stops a test before its
// body runs if no grid was built, so the tests call grid() without checking it for null.
class GridTest : public OverlayTest {
  protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        install(JvEnvironScopeMan::kGrid);
        ASSERT_NE(grid(), nullptr);
    }
    // The lengths of the polylines of a line set, two points each.
    static std::vector<double> lengths(const ZNode& lineSet)
    {
        // Points are read in pairs, so line n owns points 2n and 2n + 1 and the result is indexed
        // by line number. The i + 1 test drops an unpaired last point instead of reading past the
        // end.
        const qwk::Point3DList& p = points(lineSet);
        std::vector<double> out;
        for (int i = 0; i + 1 < p.count(); i += 2)
            out.push_back((p.get(i + 1) - p.get(i)).length());
        return out;
    }
};

TEST_F(GridTest, BuildsAHiddenSwitchOfTwoUncoloredLineShapes)
{
    // The local name hides the fixture's grid() method, so the method has to be called through
    // this-> in this test.
    const ZNode grid = this->grid()->gridSwitch();
    ASSERT_FALSE(grid.isEmpty());
    EXPECT_EQ(grid.defName(), L"Grid");
    // A Switch draws the child that whichChoice names and draws nothing for -1. Child 0 is the
    // flat grid and child 1 the three-dimensional one, so the order of the names below matters.
    EXPECT_EQ(whichChoice(grid), -1);
    const ZNodeList shapes = grid.field(L"children").nodeList();
    ASSERT_EQ(shapes.count(), 2);
    const wchar_t* names[] = {L"Grid2D", L"Grid3D"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ZNode shape = shapes.at(i);
        EXPECT_EQ(shape.defName(), names[i]);
        EXPECT_TRUE(shape.field(L"appearance").node().isEmpty());
        const ZNode lines = shape.field(L"geometry").node();
        EXPECT_EQ(lines.typeName(), L"IndexedLineSet");
        // With colorPerVertex false an IndexedLineSet takes one colour index for each polyline,
        // not for each point. The colour counts in the tests below rest on this.
        EXPECT_FALSE(lines.field(L"colorPerVertex").value()->getBool());
        EXPECT_EQ(lines.field(L"coord").node().typeName(), L"Coordinate");
        const qwk::Color3FList& colors =
            *lines.field(L"color").node().field(L"color").value()->getColor3FList();
        ASSERT_EQ(colors.count(), 3);
        // The order of this table is what colorIndex refers to: 0 is white, 1 red and 2 green.
        EXPECT_EQ(colors.get(0), qwk::Color3F(1, 1, 1));
        EXPECT_EQ(colors.get(1), qwk::Color3F(1, 0, 0));
        EXPECT_EQ(colors.get(2), qwk::Color3F(0, 1, 0));
    }
    // The grid's nodes stay out of the scene's own top scope.
    EXPECT_EQ(named(L"Grid"), nullptr);
}

TEST_F(GridTest, AShownNewGridIsTheThreeDimensionalOneOfLength20)
{
    grid()->setVisible(true);
    EXPECT_EQ(whichChoice(grid()->gridSwitch()), 1);
    const ZNode lines = grid()->lineSet3D();
    // Each line takes three entries in coordIndex: its two points and the -1 that ends a polyline.
    // The 85 lines are 21 in each of the two flat directions (-10 to 10), one vertical axis and 42
    // ticks.
    EXPECT_EQ(ints(lines, L"coordIndex").count(), 85 * 3);
    EXPECT_EQ(ints(lines, L"colorIndex").count(), 85);
    const std::vector<double> len = lengths(lines);
    ASSERT_EQ(len.size(), 85u);
    // With spacing 1 a grid line reaches 10 to either side, which gives 20. The centre lines have
    // the same length here, whereas the flat grid doubles them.
    for (int i = 0; i < 42; ++i)
        EXPECT_DOUBLE_EQ(len[i], 20.0) << i;
    EXPECT_DOUBLE_EQ(len[42], 20.0) << "the vertical axis";
    EXPECT_DOUBLE_EQ(len[43], 1.0) << "a tick";
    qwk::DBoundingBox box;
    // The flat lines reach only x and y of 10. It is the vertical axis, also 20 long, that takes
    // the box from -10 to 10 in z.
    box.extendByPoints(points(lines));
    EXPECT_EQ(box.min, qwk::Point3D(-10, -10, -10));
    EXPECT_EQ(box.max, qwk::Point3D(10, 10, 10));
}

TEST_F(GridTest, TheFlatGridLiesBelowTheCentreWithDoubleCentreLines)
{
    // The spacing scales both the lines and the drop below the centre: at 0.5 a normal line is 2 *
    // 10 * 0.5 = 10 long, and the plane lies a tenth of the spacing, 0.05, under z = 3.
    grid()->setGridSpacing(0.5);
    grid()->setGridCenter(qwk::Point3D(1, 2, 3));
    const qwk::Point3DList& p = points(grid()->lineSet2D());
    ASSERT_EQ(p.count(), 2 * 42);
    for (int i = 0; i < p.count(); ++i)
        ASSERT_DOUBLE_EQ(p.get(i).z, 3 - 0.05) << i;
    const std::vector<double> len = lengths(grid()->lineSet2D());
    EXPECT_DOUBLE_EQ(len[10], 20.0) << "centre line parallel to Y";
    EXPECT_DOUBLE_EQ(len[31], 20.0) << "centre line parallel to X";
    EXPECT_DOUBLE_EQ(len[11], 10.0);
    EXPECT_DOUBLE_EQ(p.get(20).x, 1.0) << "the centre line runs through the centre";
}

TEST_F(GridTest, LinesAreColouredByTheirNumber)
{
    const qwk::LongList& colors = ints(grid()->lineSet2D(), L"colorIndex");
    ASSERT_EQ(colors.count(), 42);
    struct Case {
        int line;
        int color; // 0 white, 1 red, 2 green
    } cases[] = {{0, 1}, {10, 1}, {-10, 1}, {5, 2}, {-5, 2}, {3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(colors.get(c.line + 10), c.color) << "line " << c.line << " parallel to Y";
        EXPECT_EQ(colors.get(c.line + 31), c.color) << "line " << c.line << " parallel to X";
    }
}

TEST_F(GridTest, TheSwitchFollowsVisibilityAndDimension)
{
    const ZNode grid = this->grid()->gridSwitch();
    this->grid()->setVisible(true);
    // The boxes grow tenfold from call to call so that each fit yields a new spacing: 10, then
    // 100, then 1000. A fit that changes nothing returns false and leaves the dimension alone, so
    // a repeated box would fail the assertion.
    ASSERT_TRUE(this->grid()->fitToBox(qwk::Point3D(), qwk::Point3D(100, 0, 0), 2));
    EXPECT_EQ(whichChoice(grid), 0) << "dimension 2";
    ASSERT_TRUE(this->grid()->fitToBox(qwk::Point3D(), qwk::Point3D(1000, 0, 0), 3));
    EXPECT_EQ(whichChoice(grid), 1) << "dimension 3";
    ASSERT_TRUE(this->grid()->fitToBox(qwk::Point3D(), qwk::Point3D(10000, 0, 0), 4));
    EXPECT_EQ(whichChoice(grid), 1) << "any other dimension leaves it";
    this->grid()->setVisible(false);
    EXPECT_EQ(whichChoice(grid), -1);
}

TEST_F(GridTest, ASecondGridInTheSameScopeBuildsNothing)
{
    // The scope already holds the nodes of the fixture's grid, so this one attaches without nodes
    // of its own. Showing it must neither fail on its empty nodes nor move the first grid's
    // switch, and the scope must keep its single root.
    EnvGrid second(layer());
    second.attach(view, layer(), ZScope(static_cast<PScope*>(layer()->environScope())), locale.get());
    EXPECT_TRUE(second.gridSwitch().isEmpty());
    EXPECT_TRUE(second.lineSet2D().isEmpty());
    second.setVisible(true);
    EXPECT_EQ(whichChoice(grid()->gridSwitch()), -1);
    EXPECT_EQ(layer()->environScope()->rootField()->value().mfNode()->count(), 1);
}

// The largest absolute coordinate decides, not the size of the box. A box from -20 to 5 keeps
// spacing 1, whose ten lines each way span 20, while 20.5 moves on to 10. An empty box gives 1. A
// line count of 0 becomes 10, and with 4 lines the spacing is 25, so the reach stays 4 * 25 = 10 *
// 10 = 100.
TEST(GridFit, SpacingIsThePowerOfTenThatCoversTheBox)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        qwk::Point3D min, max;
        int lineCount;
        double spacing;
        int lines;
    } cases[] = {
        {{-0.3, -0.2, -0.1}, {0.4, 0.2, 0.1}, 10, 0.1, 10},
        {{-20, 0, 0}, {5, 5, 5}, 10, 1, 10},
        {{0, 0, 0}, {0, 20.5, 0}, 10, 10, 10},
        {{0, 0, 0}, {0, 0, 0}, 10, 1, 10},
        {{0, 0, 0}, {150, 0, 0}, 0, 10, 10},
        {{0, 0, 0}, {150, 0, 0}, 4, 25, 4},
        // A coordinate read as infinity counts as no size.
        {{-inf, 0, 0}, {1, 1, 1}, 10, 1, 10},
        {{0, 0, 0}, {inf, 0, 0}, 10, 1, 10},
    };
    for (const Case& c : cases) {
        // The start value differs from each expected spacing, so every case is a real change and
        // the function must return true.
        double spacing = 123.0;
        int lines = c.lineCount;
        EXPECT_TRUE(fitGridSpacing(c.min, c.max, spacing, lines)) << c.max.x << " " << c.max.y;
        EXPECT_NEAR(spacing, c.spacing, c.spacing * 1e-12) << c.min.x << " " << c.max.x << " " << c.max.y;
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(GridTest, AFitThatChangesNothingKeepsCentreAndDimension)
{
    // The box below reaches 5, which again gives the spacing of 1 that the grid already has. The
    // fit then returns false before the centre or the dimension is touched, although dimension 2
    // was asked for.
    grid()->setGridCenter(qwk::Point3D(1, 2, 3));
    EXPECT_FALSE(grid()->fitToBox(qwk::Point3D(-5, -5, -5), qwk::Point3D(5, 5, 5), 2));
    EXPECT_EQ(grid()->getGridCenter(), qwk::Point3D(1, 2, 3));
    EXPECT_EQ(grid()->getDimension(), 3);

    // This box needs a new spacing, so the fit takes effect as a whole. The centre goes to the
    // origin, not to the middle of the box, which would be at x = 0.05.
    EXPECT_TRUE(grid()->fitToBox(qwk::Point3D(-0.3, -0.2, -0.1), qwk::Point3D(0.4, 0.2, 0.1), 2));
    EXPECT_EQ(grid()->getGridCenter(), qwk::Point3D());
    EXPECT_EQ(grid()->getDimension(), 2);
    EXPECT_DOUBLE_EQ(grid()->getGridSpacing(), 0.1);
    // At spacing 0.1 a normal line reaches 10 * 0.1 = 1 from the centre, and the doubled centre
    // line reaches 2. The box shows the longer one.
    qwk::DBoundingBox box;
    box.extendByPoints(points(grid()->lineSet2D()));
    EXPECT_NEAR(box.max.x, 2.0, 1e-12) << "the lines were rebuilt";
}

TEST_F(GridTest, APendingRefitRunsOnTheNextDrawingEventOnce)
{
    // A spacing of 0.25 is one that a fit does not produce here, so a later value of 1 proves that
    // the refit ran and an unchanged 0.25 proves that it did not.
    grid()->setGridSpacing(0.25);
    grid()->setRefitPending(true);
    qwk::GenAttr* drawing = view->getViewElem()->findAttr(L"drawing");
    ASSERT_NE(drawing, nullptr);
    grid()->handleAttrEvent(qwk::GenAttrEvent(1, view->getViewElem(), drawing, L"winDim"));
    EXPECT_TRUE(grid()->isRefitPending()) << "another name does nothing";
    grid()->handleAttrEvent(qwk::GenAttrEvent(1, view->getViewElem(), drawing, L"drawing"));
    EXPECT_FALSE(grid()->isRefitPending());
    EXPECT_DOUBLE_EQ(grid()->getGridSpacing(), 1.0) << "no layer drawn: the box at the origin";

    grid()->setGridSpacing(0.25);
    grid()->handleAttrEvent(qwk::GenAttrEvent(1, view->getViewElem(), drawing, L"drawing"));
    EXPECT_DOUBLE_EQ(grid()->getGridSpacing(), 0.25) << "fits once";

    // This event makes the grid give up its sources. The pending flag is then set again, so that a
    // drawing change which still reached the grid would clear it.
    grid()->handleAttrEvent(qwk::GenAttrEvent(3, view->getViewElem(), drawing, L"drawing"));
    EXPECT_TRUE(grid()->sources().empty());
    grid()->setRefitPending(true);
    // The attribute is set both ways so that at least one of the two calls changes its value,
    // whatever it was before.
    view->getViewElem()->setAttrBool(L"drawing", true);
    view->getViewElem()->setAttrBool(L"drawing", false);
    EXPECT_TRUE(grid()->isRefitPending()) << "no event reaches the grid after it stopped observing";
}

TEST_F(GridTest, ASnapshotRestoresTheSettingsTheLinesAndTheSwitch)
{
    grid()->setVisible(true);
    grid()->setGridSpacing(0.1);
    // The points are copied, not held by reference, because the changes below rebuild the node's
    // own list and the comparison would then be of the list with itself.
    const qwk::Point3DList shown = points(grid()->lineSet3D());
    std::unique_ptr<qwk::GenViewState> snapshot(locale->snapshotViewState());

    grid()->setVisible(false);
    grid()->setGridSpacing(10);
    locale->restoreViewState(snapshot.get());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_DOUBLE_EQ(grid()->getGridSpacing(), 0.1);
    EXPECT_EQ(whichChoice(grid()->gridSwitch()), 1);
    const qwk::Point3DList& restored = points(grid()->lineSet3D());
    ASSERT_EQ(restored.count(), shown.count());
    for (int i = 0; i < shown.count(); ++i)
        ASSERT_EQ(restored.get(i), shown.get(i)) << i;

    // A snapshot is never attached: it built nothing.
    std::unique_ptr<qwk::GenViewStateItem, void (*)(qwk::GenViewStateItem*)> copy(
        grid()->clone(), [](qwk::GenViewStateItem* item) { item->destroy(); });
    EXPECT_TRUE(static_cast<EnvGrid*>(copy.get())->gridSwitch().isEmpty());
    EXPECT_TRUE(static_cast<EnvGrid*>(copy.get())->sources().empty());

    // The axes are a view-state item too, so assignFrom accepts them as an argument and has to
    // tell the class at run time.
    HudAxes other(layer());
    grid()->assignFrom(other);
    EXPECT_TRUE(grid()->isVisible()) << "an item of another class changes nothing";
    EXPECT_DOUBLE_EQ(grid()->getGridSpacing(), 0.1);
}

} // namespace
} // namespace vrml::test
