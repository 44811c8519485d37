// The colour-scale widgets on runtime nodes: the band, frame, tick rows and
// markers they build, the keys mapped onto them, and how a picked node or a
// press point is matched to a marker or a tick.
#include "tests/common/FieldItems.h"
#include "tests/runtime/RuntimeFixture.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "runtime/PNode.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/ColorScales.h"
#include "view3d/X3dModelBuilder.h"

#include <cmath>
#include <vector>

namespace vrml::test {
namespace {

using x3d::model2d::ColorScaleHorz;
using x3d::model2d::ColorScaleHorzInterval;
using x3d::model2d::ColorScaleVert;

// The type number SetUp hands to createNode. The node made from it becomes the parent of the
// scales, so it has to be one with a children field.
constexpr int kTransform = 119;

const qwk::Color3F kRed(1, 0, 0);
const qwk::Color3F kGreen(0, 1, 0);
const qwk::Color3F kBlue(0, 0, 1);
const qwk::Color3F kBlack(0, 0, 0);

// The getter handed over must fit the field's own list type; this helper and the three below
// differ in that getter and in the item type, and two of them also fix the field name.
std::vector<int> ints(const ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<int>(node, name, &qwk::GenValue::getLongList);
}

std::vector<qwk::Point3D> points(const ZNode& node)
{
    return testsupport::fieldItems<qwk::Point3D>(node, L"point", &qwk::GenValue::getPoint3DList);
}

std::vector<qwk::Color3F> colours(const ZNode& node)
{
    return testsupport::fieldItems<qwk::Color3F>(node, L"color", &qwk::GenValue::getColor3FList);
}

std::vector<qwk::Point2D> vertices(const ZNode& triangles)
{
    return testsupport::fieldItems<qwk::Point2D>(triangles, L"vertices", &qwk::GenValue::getPoint2DList);
}

// Positions are worked out from keys by multiplying and adding, so each axis is compared with a
// tolerance of 1e-6 and not exactly.
bool same(const qwk::Point3D& a, const qwk::Point3D& b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.z - b.z) < 1e-6;
}

// Colours are passed in and read back with no arithmetic between, and the ones used here have
// channels of 0 or 1, so an exact comparison holds.
bool same(const qwk::Color3F& a, const qwk::Color3F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The field's value is used without a check, so the handle must be a node that has a translation;
// an empty handle must not be passed in.
qwk::Point3D translation(const ZNode& transform)
{
    return transform.field(L"translation").value()->getPoint3D();
}

qwk::DoubleList keyList(std::initializer_list<double> items)
{
    qwk::DoubleList list;
    for (double v : items)
        list.add(v);
    return list;
}

qwk::Color3FList colourList(std::initializer_list<qwk::Color3F> items)
{
    qwk::Color3FList list;
    for (const qwk::Color3F& c : items)
        list.add(c);
    return list;
}

// An index outside the list gives an empty handle instead of reading past the end, so a child that
// was not built shows up as a failed expectation in the test that asked for it.
ZNode childAt(const ZNode& node, int index, const wchar_t* field = L"children")
{
    const ZNodeList list = node.field(field).nodeList();
    return index >= 0 && index < list.count() ? list.at(index) : ZNode();
}

// Gives each test a fresh scope and one parent node to build scales into, with helpers that read
// the built nodes back through the fields a renderer would use. The expectations are thus about
// the node tree, and nothing is drawn.
class ColorScales : public RuntimeTest {
  protected:
    void SetUp() override
    {
        // The base fixture comes first because top() is used on the next line. A failed assertion
        // here keeps the test body from running with an empty parent.
        RuntimeTest::SetUp();
        scope = ZScope(static_cast<PScope*>(top()));
        parent = scope.createNode(kTransform);
        ASSERT_FALSE(parent.isEmpty());
    }
    // The key scale of the ColorInterpolator dialog: from (-15, -3, 0) to
    // (15, -3, 0), one unit high, range 0 .. 1.
    template <class Scale> void buildKeyScale(Scale& scale) const
    {
        // With this span a key k stands at x = -15 + 30 * k: key 0.25 at -7.5, key 0.5 at 0, key 1
        // at 15. The positions expected in the tests follow from this.
        scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0),
                    qwk::Point3D(0, 1, 0), 0, 1);
    }
    // The points of each tick of the row, foot then tip.
    static std::vector<std::vector<qwk::Point3D>> ticks(const x3d::model2d::ATickLines& row)
    {
        // Walks from the row's transform to each child shape, its geometry and its coordinate
        // node. The outer index is the child's place in the row, which the tests expect to equal
        // the key's index.
        std::vector<std::vector<qwk::Point3D>> out;
        const ZNodeList shapes = row.transformNode().field(L"children").nodeList();
        for (int i = 0; i < shapes.count(); ++i)
            out.push_back(points(x3d::coordNodeOf(zNodeGeometry(shapes.at(i)))));
        return out;
    }
    static ZNode bandColorNode(const x3d::model2d::ScaleBase& scale)
    {
        return x3d::colorNodeOf(scale.band().faceSetNode());
    }

    ZScope scope;
    // Shared by all scales of a test, so looking up a child by position depends on the order in
    // which the scales were built.
    ZNode parent;
};

TEST_F(ColorScales, AHorizontalScaleBandsTicksAndMarkers)
{
    ColorScaleHorz scale;
    buildKeyScale(scale);
    scale.setKeys(keyList({0, 0.5, 1}), colourList({kRed, kGreen, kBlue}));

    const ZNode faces = scale.band().faceSetNode();
    const std::vector<qwk::Point3D> band = points(x3d::coordNodeOf(faces));
    ASSERT_EQ(band.size(), 6u);
    const double xs[] = {-15, 0, 15};
    // Each key adds two points, the upper edge at the even index and the lower at the odd. The
    // upper y is the base line's -3 plus the height of 1, hence -2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(same(band[2 * i], qwk::Point3D(xs[i], -2, 0))) << i;
        EXPECT_TRUE(same(band[2 * i + 1], qwk::Point3D(xs[i], -3, 0))) << i;
    }
    // One quad per gap between neighbouring keys, ended by -1: gap i uses points 2i, 2i+1, 2i+3,
    // 2i+2. Going down one side and up the other keeps the outline from crossing itself; gap 1
    // gives 2, 3, 5, 4.
    EXPECT_EQ(ints(faces, L"coordIndex"), (std::vector<int>{0, 1, 3, 2, -1, 2, 3, 5, 4, -1}));
    // Both points of a key share that key's colour, so the index list runs i, i, i+1, i+1 for each
    // gap. Together with colorPerVertex this makes the colour blend along the band and stay even
    // across its height.
    EXPECT_EQ(ints(faces, L"colorIndex"), (std::vector<int>{0, 0, 1, 1, -1, 1, 1, 2, 2, -1}));
    EXPECT_TRUE(faces.field(L"colorPerVertex").value()->getBool());
    EXPECT_EQ(colours(bandColorNode(scale)).size(), 3u);

    // Ticks are 0.2 long and stay 0.05 clear of the band. The first row ends at -3.05 under the
    // edge at -3, the second starts at -1.95 over the edge at -2. Foot is the lower end in both
    // rows, so it is the tip that is nearer the band in the first row and the foot in the second.
    struct Row {
        const x3d::model2d::ATickLines* row;
        double foot;
        double tip;
    };
    for (const Row& r : {Row{&scale.firstRow(), -3.25, -3.05}, Row{&scale.secondRow(), -1.95, -1.75}}) {
        const auto lines = ticks(*r.row);
        ASSERT_EQ(lines.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(lines[i].size(), 2u);
            EXPECT_TRUE(same(lines[i][0], qwk::Point3D(xs[i], r.foot, 0))) << r.foot << " " << i;
            EXPECT_TRUE(same(lines[i][1], qwk::Point3D(xs[i], r.tip, 0))) << r.foot << " " << i;
        }
    }

    scale.placePointers(1);
    // The translation places the marker's tip, since the tip is the origin of its triangle. Key 1
    // has the value 0.5, hence x 0, and the y values leave the same 0.05 gap to the band as the
    // ticks.
    EXPECT_TRUE(same(translation(scale.lowerPointer()), qwk::Point3D(0, -3.05, 0)));
    EXPECT_TRUE(same(translation(scale.upperPointer()), qwk::Point3D(0, -1.95, 0)));
    // The lower marker's base lies below its tip (it points up), the upper's above.
    const ZNode lowerShape = childAt(scale.lowerPointer(), 0);
    const ZNode upperShape = childAt(scale.upperPointer(), 0);
    EXPECT_LT(vertices(zNodeGeometry(lowerShape))[0].y, 0);
    EXPECT_GT(vertices(zNodeGeometry(upperShape))[0].y, 0);
    // An index outside the keys gives 0, which is also the true position of key 1 on this scale. A
    // caller therefore cannot tell the two apart by the result and has to check the index itself.
    EXPECT_DOUBLE_EQ(scale.positionOf(2), 15);
    EXPECT_DOUBLE_EQ(scale.positionOf(3), 0) << "outside the keys";

    // An index outside the keys leaves the markers.
    scale.placePointers(7);
    scale.placePointers(-1);
    EXPECT_TRUE(same(translation(scale.lowerPointer()), qwk::Point3D(0, -3.05, 0)));
}

TEST_F(ColorScales, AnEmptyRangeMapsKeysAtTheirRawValue)
{
    // Minimum and maximum are equal, so there is no span to divide by. For key 0.75, positionOf
    // takes t = 0.75 and gives x 7.5, while the band takes t = 0.75 - 0.25 = 0.5 and puts its
    // points at x 0.
    ColorScaleHorz scale;
    scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0), qwk::Point3D(0, 1, 0),
                0.25, 0.25);
    scale.setKeys(keyList({0.75}), colourList({kRed}));
    EXPECT_DOUBLE_EQ(scale.positionOf(0), -15 + 0.75 * 30) << "t is the key itself";
    const std::vector<qwk::Point3D> band = points(x3d::coordNodeOf(scale.band().faceSetNode()));
    ASSERT_EQ(band.size(), 2u);
    EXPECT_NEAR(band[1].x, -15 + 0.5 * 30, 1e-9) << "setting keys only subtracts the minimum";
}

TEST_F(ColorScales, NeighbourRangeBoundsADrag)
{
    ColorScaleHorz scale;
    scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0), qwk::Point3D(0, 1, 0),
                -1, 2);
    scale.setKeys(keyList({0, 0.5, 1}), colourList({kRed, kGreen, kBlue}));
    // An inner key is bounded by its neighbours' values. The first and last keys have a neighbour
    // on one side and take the scale's own limit on the other: here -1 and 2, not the outer keys 0
    // and 1. An index outside the keys sets both bounds to the minimum, -1.
    struct Case {
        int index;
        double low;
        double high;
    };
    for (const Case& c :
         {Case{0, -1, 0.5}, Case{1, 0, 1}, Case{2, 0.5, 2}, Case{7, -1, -1}, Case{-1, -1, -1}}) {
        // Starting from 99, a value that occurs in no case, shows up a bound the call did not
        // write.
        double low = 99, high = 99;
        scale.neighbourRange(c.index, low, high);
        EXPECT_EQ(low, c.low) << c.index;
        EXPECT_EQ(high, c.high) << c.index;
    }
}

TEST_F(ColorScales, MarkerShapesAndSizes)
{
    struct Case {
        int direction;
        double size;
        std::vector<qwk::Point2D> expected;
    };
    // The tip is the origin and the base lies one size away, half as wide as the marker is long:
    // size 2 gives a base at y 2 from x 0.5 to -0.5. Directions 0 to 3 point up, down, left and
    // right. A size of 0 or less counts as 1, and an unknown direction collapses to a point. The
    // base corners are ordered so that the four real directions all run counter-clockwise seen
    // from +z.
    const Case cases[] = {
        {0, 0, {{-0.25, -1}, {0.25, -1}, {0, 0}}}, {0, -2, {{-0.25, -1}, {0.25, -1}, {0, 0}}},
        {1, 2, {{0.5, 2}, {-0.5, 2}, {0, 0}}},     {2, 1, {{1, -0.25}, {1, 0.25}, {0, 0}}},
        {3, 1, {{-1, 0.25}, {-1, -0.25}, {0, 0}}}, {9, 1, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        x3d::model2d::ATriPointer marker;
        marker.build(parent, L"children", c.direction, c.size, kRed);
        const std::vector<qwk::Point2D> v = vertices(zNodeGeometry(marker.shapeNode()));
        ASSERT_EQ(v.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(v[i].x, c.expected[i].x) << c.direction << " " << c.size << " " << i;
            EXPECT_DOUBLE_EQ(v[i].y, c.expected[i].y) << c.direction << " " << c.size << " " << i;
        }
        EXPECT_TRUE(same(marker.materialNode().field(L"diffuseColor").value()->getColor(), kRed));
    }
}

TEST_F(ColorScales, PickedMarkersAndTicksOnBothScaleKinds)
{
    ColorScaleHorz horz;
    buildKeyScale(horz);
    ColorScaleVert vert;
    vert.build(parent, L"children", qwk::Point3D(0, 2, 0), qwk::Point3D(0, -2, 0), qwk::Point3D(0.5, 0, 0), 0,
               1);
    const qwk::DoubleList keys = keyList({0, 0.5, 1});
    const qwk::Color3FList cols = colourList({kRed, kGreen, kBlue});
    horz.setKeys(keys, cols);
    vert.setKeys(keys, cols);

    // Taken by position, so it counts on horz having been built into the parent before vert, and
    // on the band being the first child of its scale.
    const ZNode bandShape = childAt(childAt(parent, 0), 0);
    // The casts give both list items the same pointer type, which the loop needs to deduce the
    // list. A tick of either row gives the index of its key, so callers need not know which row
    // was picked.
    for (const x3d::model2d::ScaleBase* scale : {static_cast<const x3d::model2d::ScaleBase*>(&horz),
                                                 static_cast<const x3d::model2d::ScaleBase*>(&vert)}) {
        EXPECT_EQ(scale->tickIndexOf(bandShape), -1);
        EXPECT_EQ(scale->tickIndexOf(parent), -1);
        EXPECT_EQ(scale->tickIndexOf(childAt(scale->secondRow().transformNode(), 2)), 2);
        EXPECT_EQ(scale->tickIndexOf(childAt(scale->firstRow().transformNode(), 1)), 1);
    }

    // The picked handle is a fresh runtime handle on the marker's node.
    const ZNode lowerShape(childAt(horz.lowerPointer(), 0).runtimeNode());
    EXPECT_TRUE(horz.isPointerShape(lowerShape));
    EXPECT_TRUE(horz.isPointerShape(childAt(horz.upperPointer(), 0)));
    EXPECT_FALSE(horz.isPointerShape(bandShape));
    // An empty handle, as from a pick that hit nothing, must not count as a marker.
    EXPECT_FALSE(horz.isPointerShape(ZNode()));
    EXPECT_TRUE(vert.isPointerShape(childAt(vert.leftPointer(), 0)));
    // Each scale answers for its own markers, which matters where several scales stand under one
    // parent.
    EXPECT_FALSE(vert.isPointerShape(lowerShape));
}

TEST_F(ColorScales, APressIsMatchedToTheNearestTickWithinTheTolerance)
{
    ColorScaleHorz scale;
    buildKeyScale(scale);
    scale.setKeys(keyList({0, 0.5, 0.52, 1}), colourList({kRed, kGreen, kBlue, kRed}));
    // Key 2 stands at x 0.6; ticks run from y -3.25 to -3.05 and -1.95 to -1.75.
    struct Case {
        qwk::Point3D point;
        double tolerance;
        int expected;
    };
    // Distance is measured to the whole tick, ends included, so the tolerance also reaches past
    // foot and tip. At x 0.4 key 1 is 0.4 away and key 2 is 0.2, so key 2 wins; at x 0.2 it is the
    // other way round. The point at y -3.0 is 0.05 past the tip at -3.05 and matches within 0.1,
    // while y -4 is 0.75 below the foot and fails at 0.5.
    const Case cases[] = {
        {{-15, -3.15, 0}, 0.1, 0},  // on the first row's tick
        {{0.1, -1.85, 0}, 0.2, 1},  // beside the second row's tick
        {{0.4, -1.85, 0}, 0.5, 2},  // both in reach: the nearer
        {{0.2, -1.85, 0}, 0.5, 1},  //
        {{0, -2.5, 0}, 0.3, -1},    // inside the band, no tick within reach
        {{0, -3.0, 0}, 0.1, 1},     // just beyond a tip
        {{15, -4, 0}, 0.5, -1},     // below the foot
        {{7.5, -1.85, 0}, 0.5, -1}, // between keys
    };
    for (const Case& c : cases)
        EXPECT_EQ(scale.tickIndexNear(c.point, c.tolerance), c.expected) << c.point.x << ", " << c.point.y;

    // Here keys run downwards, y = 2 - 4 * k, so key 0.5 stands at y 0 and key 1 at y -2. The left
    // row spans x -0.25 to -0.05 and the right row 0.55 to 0.75, which puts the second press right
    // on its tick.
    ColorScaleVert vert;
    vert.build(parent, L"children", qwk::Point3D(0, 2, 0), qwk::Point3D(0, -2, 0), qwk::Point3D(0.5, 0, 0), 0,
               1);
    vert.setKeys(keyList({0, 0.5, 1}), colourList({kRed, kGreen, kBlue}));
    EXPECT_EQ(vert.tickIndexNear(qwk::Point3D(-0.15, 0.05, 0), 0.1), 1) << "the left row, key 1 at y 0";
    EXPECT_EQ(vert.tickIndexNear(qwk::Point3D(0.65, -2, 0), 0.1), 2);
}

TEST_F(ColorScales, VerticalAnchorsAndSideMarkersByWidth)
{
    struct Case {
        double width;
        qwk::Point3D left;
        qwk::Point3D right;
        double firstRowX;
        double secondRowX;
        double tick;
    };
    // Anchors are sorted by side: with width -0.5 the band runs from x -0.5 to 0, so the left
    // anchor is -0.55 and the right one 0.05. The rows follow the sign of the width instead: the
    // first stays at the base line, now from 0.25 to 0.05, and the second starts at -0.55 and goes
    // on to the left. A width of 0 gives no direction to step aside in, so the gaps vanish and the
    // anchors stay at the origin.
    const Case cases[] = {
        {0.5, {-0.05, 2, 0}, {0.55, 2, 0}, -0.25, 0.55, 0.2},
        {-0.5, {-0.55, 2, 0}, {0.05, 2, 0}, 0.25, -0.55, -0.2},
        {0, {0, 0, 0}, {0, 0, 0}, 0, 0, 0.2},
    };
    for (const Case& c : cases) {
        ColorScaleVert scale;
        scale.build(parent, L"children", qwk::Point3D(0, 2, 0), qwk::Point3D(0, -2, 0),
                    qwk::Point3D(c.width, 0, 0), 0, 1);
        EXPECT_TRUE(same(scale.leftAnchor(), c.left)) << c.width;
        EXPECT_TRUE(same(scale.rightAnchor(), c.right)) << c.width;
        EXPECT_TRUE(same(translation(scale.leftPointer()), c.left)) << c.width;
        EXPECT_TRUE(same(translation(scale.rightPointer()), c.right)) << c.width;
        // The left marker points right (+x), the right marker left.
        EXPECT_LT(vertices(zNodeGeometry(childAt(scale.leftPointer(), 0)))[0].x, 0);
        EXPECT_GT(vertices(zNodeGeometry(childAt(scale.rightPointer(), 0)))[0].x, 0);

        // Key 0.25 stands at y = 2 - 4 * 0.25 = 1, the height expected below for the second tick
        // of the first row and for the markers.
        scale.setKeys(keyList({0, 0.25}), colourList({kRed, kGreen}));
        const auto first = ticks(scale.firstRow());
        const auto second = ticks(scale.secondRow());
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_TRUE(same(first[1][0], qwk::Point3D(c.firstRowX, 1, 0))) << c.width;
        EXPECT_TRUE(same(first[1][1], qwk::Point3D(c.firstRowX + c.tick, 1, 0))) << c.width;
        EXPECT_TRUE(same(second[0][0], qwk::Point3D(c.secondRowX, 2, 0))) << c.width;

        // Placing the markers changes their y and keeps the x and z of their anchors.
        scale.placePointers(1);
        EXPECT_TRUE(same(translation(scale.leftPointer()), qwk::Point3D(c.left.x, 1, c.left.z))) << c.width;
        EXPECT_TRUE(same(translation(scale.rightPointer()), qwk::Point3D(c.right.x, 1, c.right.z)))
            << c.width;
    }
}

TEST_F(ColorScales, RectangleAndOutline)
{
    const qwk::Point3D c1(-2, 0.2, 0);
    const qwk::Point3D c2(2, 2.2, 0);
    // The two given points are opposite corners; the other two take x from one and y from the
    // other. The order runs counter-clockwise from the first point, and the filled and the
    // outlined shape share it.
    const qwk::Point3D corners[] = {{-2, 0.2, 0}, {2, 0.2, 0}, {2, 2.2, 0}, {-2, 2.2, 0}};

    x3d::model2d::ARect2D rect;
    rect.build(parent, L"children", c1, c2, kRed);
    const ZNode faces = rect.faceSetNode();
    const std::vector<qwk::Point3D> rectPoints = points(x3d::coordNodeOf(faces));
    ASSERT_EQ(rectPoints.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(same(rectPoints[i], corners[i])) << i;
    EXPECT_EQ(ints(faces, L"coordIndex"), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(ints(faces, L"texCoordIndex"), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_FALSE(faces.field(L"normalPerVertex").value()->getBool());
    // A new colour goes to the material, so the shape's nodes stay in place and handles taken
    // before the change remain usable.
    rect.setColor(kGreen);
    EXPECT_TRUE(same(rect.materialNode().field(L"diffuseColor").value()->getColor(), kGreen));
    EXPECT_EQ(zNodeMaterial(zNodeAppearance(rect.shapeNode())), rect.materialNode());
    EXPECT_EQ(points(x3d::coordNodeOf(faces)).size(), 4u) << "the geometry stays";

    x3d::model2d::ARect2DEdge edge;
    edge.build(parent, L"children", c1, c2, kBlue);
    const ZNode lines = edge.lineSetNode();
    EXPECT_EQ(lines.typeName(), L"IndexedLineSet");
    const std::vector<qwk::Point3D> edgePoints = points(x3d::coordNodeOf(lines));
    ASSERT_EQ(edgePoints.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(same(edgePoints[i], corners[i])) << i;
    // A face closes by itself but a line does not, so index 0 is repeated before the -1 to draw
    // the fourth side. The single colour index with colorPerVertex off colours the whole line.
    EXPECT_EQ(ints(lines, L"coordIndex"), (std::vector<int>{0, 1, 2, 3, 0, -1}));
    EXPECT_EQ(ints(lines, L"colorIndex"), std::vector<int>{0});
    EXPECT_FALSE(lines.field(L"colorPerVertex").value()->getBool());
    ASSERT_EQ(colours(x3d::colorNodeOf(lines)).size(), 1u);
    EXPECT_TRUE(same(colours(x3d::colorNodeOf(lines))[0], kBlue));
}

TEST_F(ColorScales, FewKeysAndUnbuiltScales)
{
    ColorScaleHorz scale;
    buildKeyScale(scale);
    scale.setKeys(keyList({0.5}), colourList({kRed}));
    // Faces span the gaps between keys, so n keys give n - 1 faces and one key gives none, though
    // its ticks are still made.
    EXPECT_TRUE(ints(scale.band().faceSetNode(), L"coordIndex").empty()) << "one key: no face";
    EXPECT_EQ(ticks(scale.firstRow()).size(), 1u);
    scale.setKeys(qwk::DoubleList(), qwk::Color3FList());
    EXPECT_TRUE(ticks(scale.firstRow()).empty());
    EXPECT_TRUE(ticks(scale.secondRow()).empty());

    // Counted after the first scale was built, so that any node added by the unbuilt scale's
    // calls, at the root or under the parent, shows as a difference.
    const int rootsBefore = top()->rootField()->value().mfNode()->count();
    const int childrenBefore = parent.field(L"children").nodeList().count();
    ColorScaleHorzInterval unbuilt;
    unbuilt.setKeys(keyList({0, 1}), colourList({kRed, kGreen}));
    unbuilt.placePointers(0);
    unbuilt.placeSecondPointers(1);
    EXPECT_EQ(unbuilt.tickIndexOf(parent), -1);
    // The tolerance is so wide that distance cannot be the reason for -1; it comes from there
    // being no ticks.
    EXPECT_EQ(unbuilt.tickIndexNear(qwk::Point3D(), 100), -1);
    EXPECT_TRUE(unbuilt.lowerPointer2().isEmpty());
    EXPECT_EQ(top()->rootField()->value().mfNode()->count(), rootsBefore);
    EXPECT_EQ(parent.field(L"children").nodeList().count(), childrenBefore);
}

TEST_F(ColorScales, KeysWithoutAColourAreDrawnBlack)
{
    ColorScaleHorz scale;
    buildKeyScale(scale);
    scale.setKeys(keyList({0, 0.25, 0.5, 0.75, 1}), colourList({kRed, kGreen, kBlue}));
    const std::vector<qwk::Color3F> band = colours(bandColorNode(scale));
    ASSERT_EQ(band.size(), 5u);
    EXPECT_TRUE(same(band[2], kBlue));
    EXPECT_TRUE(same(band[3], kBlack));
    EXPECT_TRUE(same(band[4], kBlack));
    // Five keys leave four gaps, each with four corner entries and a closing -1, so 20. Keys
    // without a colour of their own still take part in the faces.
    EXPECT_EQ(ints(scale.band().faceSetNode(), L"colorIndex").size(), 20u);
}

TEST_F(ColorScales, KeysGivenAgainMoveTheTicksAndKeepTheirShapes)
{
    ColorScaleHorzInterval scale;
    buildKeyScale(scale);
    scale.setKeys(keyList({0, 0.5, 1}), colourList({kRed, kGreen, kBlue}));
    const ZNode middle = childAt(scale.firstRow().transformNode(), 1);
    // A handle holds no reference: keep the tick alive after its row lets it
    // go, so that a new tick can never take its address.
    PNode* const held = middle.runtimeNode();
    ASSERT_NE(held, nullptr);
    held->addRef();
    scale.setKeys(keyList({0, 0.75, 1}), colourList({kRed, kGreen, kBlue}));
    EXPECT_EQ(childAt(scale.firstRow().transformNode(), 1), middle);
    EXPECT_EQ(scale.tickIndexOf(middle), 1);
    // Key 1 went from 0.5 to 0.75, so its tick moved from x 0 to -15 + 30 * 0.75 = 7.5, in both
    // rows, while the shape node stayed the same.
    EXPECT_NEAR(ticks(scale.firstRow())[1][0].x, 7.5, 1e-9);
    EXPECT_NEAR(ticks(scale.secondRow())[1][1].x, 7.5, 1e-9);

    // Add, Delete and a large cut: tick i is always key i's, at its place.
    struct Case {
        std::vector<double> keys;
        bool keepsFirstTicks;
    };
    // The cases run in order on one scale, each starting from the row the last one left, so the
    // number of ticks goes 3, 4, 7, 3, 1, 3. Reordering them changes what is tested. With a single
    // key there is no tick 1, so the watched shape drops out there, and the last case gets a
    // different shape at that index.
    const Case cases[] = {
        {{0, 0.25, 0.75, 1}, true}, {{0, 0.25, 0.5, 0.6, 0.75, 0.9, 1}, true},
        {{0, 0.5, 0.75}, true},     {{0.2}, false}, // fewer than half: the row is made anew
        {{0, 0.1, 0.2}, false},
    };
    for (const Case& c : cases) {
        qwk::DoubleList list;
        qwk::Color3FList cols;
        for (double k : c.keys) {
            list.add(k);
            cols.add(kGreen);
        }
        scale.setKeys(list, cols);
        for (const x3d::model2d::ATickLines* row : {&scale.firstRow(), &scale.secondRow()}) {
            const auto lines = ticks(*row);
            ASSERT_EQ(lines.size(), c.keys.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_NEAR(lines[i][0].x, -15 + 30 * c.keys[i], 1e-9) << c.keys.size() << " " << i;
                EXPECT_EQ(scale.tickIndexOf(childAt(row->transformNode(), static_cast<int>(i))),
                          static_cast<int>(i));
            }
        }
        if (c.keepsFirstTicks) {
            EXPECT_EQ(scale.tickIndexOf(middle), 1) << "Add and Delete keep the row's first ticks";
        }
    }
    // This has to come before the unref below: while the reference is held, no new tick can sit at
    // the old address and match by accident. After the unref the node may be gone, so the handle
    // must not be used again.
    EXPECT_EQ(scale.tickIndexOf(middle), -1);
    held->unref();

    // The keys are still those of the last case, 0, 0.1 and 0.2, so key 2 stands at x -9 and key 1
    // at -12. Placing the first pair afterwards shows that it leaves the second pair where it was.
    scale.placeSecondPointers(2);
    scale.placePointers(1);
    EXPECT_NEAR(translation(scale.lowerPointer2()).x, -9, 1e-9);
    EXPECT_NEAR(translation(scale.upperPointer2()).y, -1.95, 1e-6);
    EXPECT_NEAR(translation(scale.lowerPointer()).x, -12, 1e-9);
}

} // namespace
} // namespace vrml::test
