// The axes overlay: the layout layer and arrows it builds, their turn with the
// viewer, the letters that keep facing it, the switch and its snapshots.
#include "OverlayFixture.h"

#include "base/GStringList.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"

#include <cmath>
#include <numbers>

namespace vrml::test {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// Installs the axes alone and offers helpers that walk the built nodes and read their fields. Most
// checks go through the node tree, not the overlay's own members, so they depend on the order of
// the children.
class AxesTest : public OverlayTest {
  protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        install(JvEnvironScopeMan::kAxes);
        ASSERT_NE(axes(), nullptr);
    }
    static ZNode child(const ZNode& node, int index, const wchar_t* field = L"children")
    {
        // An index past the end gives an empty node, so a missing child shows up in the caller's
        // next check. A negative index is not caught.
        const ZNodeList list = node.field(field).nodeList();
        return index < list.count() ? list.at(index) : ZNode();
    }
    static qwk::Rotation3D rotation(const ZNode& node)
    {
        return node.field(L"rotation").value()->getRotation();
    }
    static qwk::Point3D translation(const ZNode& node)
    {
        return node.field(L"translation").value()->getPoint3D();
    }
    static double number(const ZNode& node, const wchar_t* name)
    {
        return node.field(name).value()->getDouble();
    }
    static qwk::Point3D turned(const qwk::Rotation3D& r, qwk::Point3D p)
    {
        // rotatePoint changes its argument in place, which is why the point is taken by value and
        // returned.
        r.rotatePoint(p);
        return p;
    }
    static bool near(const qwk::Point3D& a, const qwk::Point3D& b) { return (a - b).length() < 1e-9; }
    // The rotation from a label shape up to the axes root, applied to p.
    qwk::Point3D throughLabelPath(int axis, qwk::Point3D p)
    {
        const ZNode root = axes()->axesRoot();
        const ZNode axisNode = child(root, axis);
        // Child 2 of an arrow is the place of its label. It is stepped over because it only shifts
        // the letter, and a shift has no part in which way the letter faces.
        const ZNode unturn = child(child(axisNode, 2), 0);
        const ZNode label = child(unturn, 0);
        // The innermost rotation comes first, since a point of the letter passes through its
        // nearest transform before the outer ones. Rotations do not commute, so another order
        // would give a different result.
        for (const ZNode& n : {label, unturn, axisNode, root})
            rotation(n).rotatePoint(p);
        return p;
    }
    // Turns the viewer 90 degrees about the world Y axis, to look along -X.
    void turnToMinusX() { layer()->setViewDirection(qwk::Point3D(-1, 0, 0)); }
};

TEST_F(AxesTest, ALayoutLayerPinsTheSwitchToTheBottomRightCorner)
{
    const ZScope scope(static_cast<PScope*>(layer()->environScope()));
    // The walk starts at the scope's only root and follows the nesting down: LayerSet,
    // LayoutLayer, Switch, a shifted transform and then the axes root.
    const PNodeList* roots = layer()->environScope()->rootField()->value().mfNode();
    ASSERT_EQ(roots->count(), 1);
    const ZNode set(roots->at(0));
    EXPECT_EQ(set.typeName(), L"LayerSet");
    const qwk::LongList& order = ints(set, L"order");
    ASSERT_EQ(order.count(), 1);
    // Numbers in a LayerSet's order count from 1, as 0 stands for the root layer. The single 1
    // therefore draws the layout layer alone.
    EXPECT_EQ(order.get(0), 1);
    const ZNode layoutLayer = child(set, 0, L"layers");
    EXPECT_EQ(layoutLayer.typeName(), L"LayoutLayer");
    const ZNode layout = layoutLayer.field(L"layout").node();
    const qwk::GStringList& align = *layout.field(L"align").value()->getStringList();
    ASSERT_EQ(align.count(), 2);
    EXPECT_EQ(align.get(0), L"RIGHT");
    EXPECT_EQ(align.get(1), L"BOTTOM");
    const qwk::DoubleList& size = *layout.field(L"size").value()->getDoubleList();
    ASSERT_EQ(size.count(), 2);
    EXPECT_EQ(size.get(0), 80.0);
    EXPECT_EQ(size.get(1), 80.0);
    for (const wchar_t* units : {L"sizeUnits", L"offsetUnits", L"scaleMode"}) {
        const qwk::GStringList& u = *layout.field(units).value()->getStringList();
        ASSERT_EQ(u.count(), 2) << units;
        EXPECT_EQ(u.get(0), L"PIXEL") << units;
        EXPECT_EQ(u.get(1), L"PIXEL") << units;
    }

    const ZNode sw = child(layoutLayer, 0);
    EXPECT_EQ(sw, scope.findNamedNode(L"HudAxesSwitch"));
    EXPECT_EQ(sw, axes()->axesSwitch());
    // The axes start out shown, unlike the grid, whose switch starts at -1.
    EXPECT_EQ(whichChoice(sw), 0);
    const ZNode away = child(sw, 0, L"children");
    // The arrows are moved 400 units along -Z by a transform of their own, so the root below it is
    // left free to carry just the turn.
    EXPECT_EQ(translation(away), qwk::Point3D(0, 0, -400));
    EXPECT_EQ(child(away, 0), axes()->axesRoot());
}

TEST_F(AxesTest, EachArrowIsAShaftAHeadAndALetterOfItsColour)
{
    // All sizes are fractions of this length. A cylinder and a cone are centred on their own
    // origin, so the shaft, 21 high and placed at 10.5, spans 0 to 21. The head, 9 high and placed
    // at 25.5, follows on from 21 to 30, and the letter sits past the tip at 33.
    const double l = 30.0;
    struct Case {
        qwk::Point3D axis;
        double angle;
        qwk::Color3F color;
        const wchar_t* letter;
    } cases[] = {
        {{0, 0, 1}, -kHalfPi, {1, 0, 0}, L"X"},
        {{0, 0, 1}, 0, {0, 1, 0}, L"Y"},
        {{1, 0, 0}, kHalfPi, {0, 0, 1}, L"Z"},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Each arrow is modelled along +Y and then turned onto its axis. A turn of -90 degrees
        // about Z takes +Y to +X, +90 degrees about X takes it to +Z, and the Y arrow needs none.
        const ZNode arrow = child(axes()->axesRoot(), i);
        EXPECT_TRUE(rotation(arrow).nearlyEquals(qwk::Rotation3D(c.axis, c.angle)));
        const ZNode shaftPlace = child(arrow, 0), headPlace = child(arrow, 1), labelPlace = child(arrow, 2);
        EXPECT_NEAR(translation(shaftPlace).y, 0.35 * l, 1e-5);
        EXPECT_NEAR(translation(headPlace).y, 0.85 * l, 1e-5);
        EXPECT_NEAR(translation(labelPlace).y, 1.1 * l, 1e-5);
        const ZNode shaft = child(shaftPlace, 0);
        const ZNode cylinder = shaft.field(L"geometry").node();
        EXPECT_EQ(cylinder.typeName(), L"Cylinder");
        EXPECT_NEAR(number(cylinder, L"height"), 0.7 * l, 1e-5);
        EXPECT_NEAR(number(cylinder, L"radius"), 0.06 * l, 1e-5);
        const ZNode cone = child(headPlace, 0).field(L"geometry").node();
        EXPECT_EQ(cone.typeName(), L"Cone");
        EXPECT_NEAR(number(cone, L"height"), 0.3 * l, 1e-5);
        EXPECT_NEAR(number(cone, L"bottomRadius"), 0.12 * l, 1e-5);
        // The shaft and the head are separate shapes with their own appearance, so both are
        // checked for the colour.
        for (const ZNode& shape : {shaft, child(headPlace, 0)})
            EXPECT_EQ(zNodeMaterial(zNodeAppearance(shape)).field(L"diffuseColor").value()->getColor(),
                      c.color);

        const ZNode label = axes()->labelShape(i);
        EXPECT_TRUE(label.field(L"appearance").node().isEmpty());
        const ZNode text = label.field(L"geometry").node();
        EXPECT_EQ(text.typeName(), L"Text");
        EXPECT_EQ(text.field(L"string").value()->getStringList()->get(0), c.letter);
        EXPECT_NEAR(number(text.field(L"fontStyle").node(), L"size"), 0.4 * l, 1e-5);
        EXPECT_EQ(child(axes()->labelTransform(i), 0), label);
    }
}

TEST_F(AxesTest, TheRootUndoesTheViewersTurnAndTheLettersFaceTheViewer)
{
    EXPECT_TRUE(near(turned(rotation(axes()->axesRoot()), qwk::Point3D(1, 0, 0)), qwk::Point3D(1, 0, 0)))
        << "the default viewer: identity";
    turnToMinusX();
    // The viewer now looks along -X, so an arrow along world +X comes straight at it, which is +Z
    // in the viewer's own axes.
    EXPECT_TRUE(near(turned(rotation(axes()->axesRoot()), qwk::Point3D(1, 0, 0)), qwk::Point3D(0, 0, 1)))
        << "world +X points towards the viewer";
    // Each point must come out of the whole chain unchanged, so the rotations inside the label
    // have to cancel both the arrow's turn and the root's. Two directions are enough: a rotation
    // that keeps both X and Y in place is the identity.
    for (int i = 0; i < 3; ++i)
        for (const qwk::Point3D& p : {qwk::Point3D(1, 0, 0), qwk::Point3D(0, 1, 0)})
            EXPECT_TRUE(near(throughLabelPath(i, p), p)) << "label " << i;

    // A pose that is no quarter turn: the letters still face the viewer.
    layer()->setViewDirection(qwk::Point3D(0.3, -0.5, -0.8));
    for (int i = 0; i < 3; ++i)
        for (const qwk::Point3D& p : {qwk::Point3D(1, 0, 0), qwk::Point3D(0, 1, 0)})
            EXPECT_TRUE(near(throughLabelPath(i, p), p)) << "label " << i;
}

TEST_F(AxesTest, AWindowOrFieldOfViewChangeRecomputesTheSameTurn)
{
    // The viewer is turned first so that the expected rotation is not the identity. Otherwise the
    // resets below would already equal it, and the test would pass without any recomputing.
    turnToMinusX();
    const qwk::Rotation3D before = rotation(axes()->axesRoot());
    // Overwriting the rotation by hand makes the next event prove itself. It is done again before
    // the field of view changes, so each of the two triggers is tested alone.
    axes()->axesRoot().field(L"rotation").setRotation(qwk::Rotation3D());
    view->getViewElem()->setAttrPoint2D(L"winDim", qwk::Point2D(300, 200));
    EXPECT_TRUE(rotation(axes()->axesRoot()).nearlyEquals(before));
    axes()->axesRoot().field(L"rotation").setRotation(qwk::Rotation3D());
    layer()->g3dUserNav()->setFieldOfView(0.5);
    EXPECT_TRUE(rotation(axes()->axesRoot()).nearlyEquals(before));
}

TEST_F(AxesTest, PreviewModeHidesTheAxesOnlyThroughSetVisible)
{
    // The preview mode is looked at when setVisible runs, not when the mode changes. A caller that
    // enters or leaves preview must call setVisible again for the switch to follow, as the steps
    // below do.
    locale->setPreviewMode(true);
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), 0) << "entering preview alone";
    axes()->setVisible(true);
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), -1);
    locale->setPreviewMode(false);
    axes()->setVisible(true);
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), 0);
    axes()->setVisible(false);
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), -1);
}

TEST_F(AxesTest, ASecondAxesInTheSameScopeBuildsNothingAndIgnoresTurns)
{
    HudAxes second(layer());
    // The second object finds the scope already filled and stays without nodes, yet it is attached
    // to the same layer. The turn below must pass it by without harm, and hiding it must leave the
    // first one's switch at 0.
    second.attach(view, layer(), ZScope(static_cast<PScope*>(layer()->environScope())), locale.get());
    EXPECT_TRUE(second.axesSwitch().isEmpty());
    EXPECT_TRUE(second.axesRoot().isEmpty());
    EXPECT_EQ(layer()->environScope()->rootField()->value().mfNode()->count(), 1);
    turnToMinusX();
    second.setVisible(false);
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), 0);
}

TEST_F(AxesTest, ASnapshotRestoresTheVisibleFlagAndTheSwitch)
{
    // Taken while the axes are shown. Hiding them afterwards gives the restore something to undo
    // in both the flag and the switch.
    std::unique_ptr<qwk::GenViewState> snapshot(locale->snapshotViewState());
    axes()->setVisible(false);
    locale->restoreViewState(snapshot.get());
    EXPECT_TRUE(axes()->isVisible());
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), 0);

    EnvGrid other(layer());
    // Hidden before the assignment, so the flag no longer has the value the axes were built with,
    // and the switch is checked along with it.
    axes()->setVisible(false);
    axes()->assignFrom(other);
    EXPECT_FALSE(axes()->isVisible()) << "an item of another class changes nothing";
    EXPECT_EQ(whichChoice(axes()->axesSwitch()), -1);
}

} // namespace
} // namespace vrml::test
