/*
 * Builds flat 2D nodes from their fields and checks the tables they produce: vertex, triangle and
 * segment counts, positions, and which field changes discard the vertices. Most tests create a
 * node, call update to fill its geometry, and read the result through the returned reference.
 * Outlines of surfaces are a separate step, rebuildLines, which has to run after update and before
 * the lines are read. Curves are divided into 32 steps, which explains the recurring 33 points.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/BgVerts.h"

#include <cmath>
#include <cwchar>

namespace vrml::test {
namespace {

// A pair has the comparison that EXPECT_EQ needs, and its doubles match the expected values
// whatever type the point's components have.
std::pair<double, double> uv(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

using Geometry2D = NodeRuntimeTest;

constexpr double kPi = 3.141592653589793;

// Segments of a line list, whatever kind it was committed from.
int segmentCount(const qwk::BgGeom& geom)
{
    // Two indices make one segment, so a strip of 33 points counts as 32. For a list of single
    // points the result would mean nothing.
    return geom.lines().indexCount() / 2;
}

// x and y may carry rounding, but z must be exactly zero: these shapes do not leave their plane.
void expectNear(const qwk::Point3D& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_EQ(p.z, 0.0);
}

TEST_F(Geometry2D, TableSizes)
{
    // The counts follow from 32 steps. An arc has 33 points and 32 segments. A pie adds its centre
    // at both ends, giving 35 points and 34 segments. A ring has two circles of 33 points, two
    // triangles per step and 32 segments per circle, hence 66, 64 and 64. Seven points make two
    // whole triangles with three edges each, and the seventh stays in the vertices unused.
    struct Case {
        const char* name;
        const wchar_t* type;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;
        int vertices;
        int triangles;
        int segments;
    } cases[] = {
        {"arc", L"Arc2D", {{L"startAngle", L"0"}, {L"endAngle", L"1.5707963267948966"}}, 33, 0, 32},
        {"pie", L"ArcClose2D", {{L"closureType", L"PIE"}, {L"endAngle", L"1.5707963267948966"}}, 35, 33, 34},
        {"circle", L"Circle2D", {}, 33, 0, 32},
        {"full disk", L"Disk2D", {{L"innerRadius", L"0"}, {L"outerRadius", L"1"}}, 34, 32, 33},
        {"ring", L"Disk2D", {{L"innerRadius", L"0.5"}, {L"outerRadius", L"1"}}, 66, 64, 64},
        {"negative inner radius", L"Disk2D", {{L"innerRadius", L"-1"}, {L"outerRadius", L"1"}}, 0, 0, 0},
        {"polyline", L"Polyline2D", {{L"lineSegments", L"0 0, 1 0, 1 1"}}, 3, 0, 2},
        {"empty polyline", L"Polyline2D", {}, 0, 0, 0},
        {"rectangle", L"Rectangle2D", {}, 4, 2, 4},
        {"triangles leave the seventh point",
         L"TriangleSet2D",
         {{L"vertices", L"0 0, 1 0, 0 1, 2 0, 3 0, 2 1, 5 5"}},
         7,
         2,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* n = node(c.type);
        for (const auto& [name, text] : c.fields)
            set(n, name, text);
        const qwk::BgGeom& geom = update(n);
        // update has already returned its reference, and the lines added here show through it.
        // Without this call the segment counts of the surfaces would not be tested.
        data(n)->rebuildLines();
        EXPECT_EQ(geom.verts().rowCount(), c.vertices);
        EXPECT_EQ(static_cast<int>(triangles(geom).size()), c.triangles);
        EXPECT_EQ(segmentCount(geom), c.segments);
    }
}

TEST_F(Geometry2D, ArcAngles)
{
    // When the end is not above the start, one full turn is added, and only once. From 1 to 0.5
    // the end becomes about 6.783, a step of about 0.181. From 7 to 0 it becomes about 6.283,
    // still below 7, so the step is about -0.022 and the arc runs clockwise.
    struct Case {
        const wchar_t* start;
        const wchar_t* end;
        double from;
        double to;
    } cases[] = {
        {L"0", L"1.5707963267948966", 0.0, double(float(kPi / 2))},
        {L"0", L"0", 0.0, 2 * kPi}, // equal angles: a full circle
        {L"1", L"0.5", 1.0, 0.5 + 2 * kPi},
        {L"7", L"0", 7.0, 2 * kPi}, // still below the start: clockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start, c.start + wcslen(c.start)) + " -> " +
                     std::string(c.end, c.end + wcslen(c.end)));
        PNode* n = node(L"Arc2D", {{L"startAngle", c.start}, {L"endAngle", c.end}});
        const qwk::BgGeom& geom = update(n);
        ASSERT_EQ(geom.verts().rowCount(), 33);
        const double step = (c.to - c.from) / 32;
        // Point 0 fixes the start, point 1 the size and direction of the step, and point 32 the
        // end.
        for (int k : {0, 1, 32}) {
            const qwk::Point3D p = geom.verts().coordAt(k);
            EXPECT_NEAR(p.x, std::cos(c.from + k * step), 1e-6) << k;
            EXPECT_NEAR(p.y, std::sin(c.from + k * step), 1e-6) << k;
        }
    }
}

TEST_F(Geometry2D, ArcCloseCentres)
{
    // PIE puts the centre at the arc's own centre, CHORD at the midpoint of its two ends. For a
    // quarter circle the ends (1, 0) and (0, 1) give (0.5, 0.5); for a half circle (1, 0) and (-1,
    // 0) give (0, 0). The lower-case "chord" does not match and behaves as PIE.
    struct Case {
        const wchar_t* closure;
        const wchar_t* end;
        double x;
        double y;
    } cases[] = {
        {L"PIE", L"1.5707963267948966", 0.0, 0.0},
        {L"CHORD", L"3.141592653589793", 0.0, 0.0},
        {L"CHORD", L"1.5707963267948966", 0.5, 0.5},
        {L"chord", L"1.5707963267948966", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.closure, c.closure + wcslen(c.closure)));
        PNode* n = node(L"ArcClose2D", {{L"closureType", c.closure}, {L"endAngle", c.end}});
        const qwk::BgGeom& geom = update(n);
        data(n)->rebuildLines();
        // Row 0 and row 34 both hold the centre, with the 33 arc points between them.
        ASSERT_EQ(geom.verts().rowCount(), 35);
        const double tolerance = 1e-6;
        EXPECT_NEAR(geom.verts().coordAt(0).x, c.x, tolerance);
        EXPECT_NEAR(geom.verts().coordAt(0).y, c.y, tolerance);
        EXPECT_EQ(geom.verts().coordAt(34), geom.verts().coordAt(0));
        // The outline ends back at the centre.
        const qwk::BgInd& lines = geom.lines();
        EXPECT_EQ(lines.indexAt(lines.indexCount() - 1), 34);
        EXPECT_EQ(geom.verts().normalAt(5), qwk::Point3D(0, 0, 1));
    }
}

TEST_F(Geometry2D, RectangleCornersAndFlatSurface)
{
    // A negative width gives the same corners as a positive one: -2 by 4 spans x from -1 to 1 and
    // y from -2 to 2. The corners run counter-clockwise from the lower left, and the texture goes
    // from (0, 0) there to (1, 1) at the opposite corner.
    PNode* n = node(L"Rectangle2D", {{L"size", L"-2 4"}});
    const qwk::BgGeom& geom = update(n);
    ASSERT_EQ(geom.verts().rowCount(), 4);
    expectNear(geom.verts().coordAt(0), -1, -2);
    expectNear(geom.verts().coordAt(1), 1, -2);
    expectNear(geom.verts().coordAt(2), 1, 2);
    expectNear(geom.verts().coordAt(3), -1, 2);
    EXPECT_EQ(uv(geom.verts().texCoordAt(0, 0)), std::make_pair(double(0), double(0)));
    EXPECT_EQ(uv(geom.verts().texCoordAt(2, 0)), std::make_pair(double(1), double(1)));
}

TEST_F(Geometry2D, FieldChanges)
{
    struct Case {
        const wchar_t* type;
        const wchar_t* field;
        bool dropped;
    } cases[] = {
        {L"Disk2D", L"solid", false},      {L"Disk2D", L"outerRadius", true},
        {L"Disk2D", L"innerRadius", true}, {L"Rectangle2D", L"solid", false},
        {L"Rectangle2D", L"size", true},   {L"ArcClose2D", L"closureType", true},
        {L"Arc2D", L"radius", true},       {L"TriangleSet2D", L"vertices", true},
        {L"Polypoint2D", L"points", true}, {L"Circle2D", L"metadata", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field, c.field + wcslen(c.field)));
        PNode* n = node(c.type);
        // The vertices have to be built first; otherwise verticesBuilt would be false anyway and a
        // drop could not be told from a node that was never updated.
        update(n);
        RnBGeometry* m = mesh(n);
        ASSERT_TRUE(m->verticesBuilt);
        // The handler is called directly with the field's name and no value is written, so the
        // name alone decides whether the vertices are dropped.
        data(n)->onFieldChanged(m, c.field);
        EXPECT_EQ(!m->verticesBuilt, c.dropped);
    }
}

TEST_F(Geometry2D, PolypointsArePoints)
{
    PNode* n = node(L"Polypoint2D", {{L"points", L"0 0, 1 1, 2 0"}});
    const qwk::BgGeom& geom = update(n);
    EXPECT_EQ(geom.verts().rowCount(), 3);
    // One index per point, not two per segment, so three points give three indices.
    EXPECT_EQ(geom.lines().indexCount(), 3);
    EXPECT_FALSE(data(n)->isSurface());
}

} // namespace
} // namespace vrml::test
