// The geospatial elevation grid: its points on the globe, its rows in
// ascending order, the height scale, and what its field changes drop.
#include "NodeRuntimeFixture.h"

#include "base/Colors.h"
#include "geometry/BgVerts.h"
#include "noderuntime/GeoElevationGridData.h"

#include <cmath>
#include <cwchar>

namespace vrml::test {
namespace {

using GeoElevationGrid = NodeRuntimeTest;

// Vertices are copied in table order, so the comparisons below also pin the order of rows and
// columns, not just the set of points.
std::vector<qwk::Point3D> coordsOf(const qwk::BgGeom& geom)
{
    std::vector<qwk::Point3D> out;
    for (int v = 0; v < geom.verts().rowCount(); ++v)
        out.push_back(geom.verts().coordAt(v));
    return out;
}

// Earth-centred coordinates: (x, y, z) lands on (x, z, -y), so a grid step
// along the second coordinate shows as y, a height as -z.
TEST_F(GeoElevationGrid, GeocentricGridRunsRowsAscendingAndScalesHeightsFirst)
{
    // Vertex k stands at row k / 3 and column k % 3, and its geocentric triple is (row, column,
    // height * yScale). For k = 5 and yScale 2 this is (1, 2, 10), which lands on (1, 10, -2).
    // Scaling after the axis change would stretch a different coordinate.
    struct Case {
        const wchar_t* yScale;
        std::vector<qwk::Point3D> vertices;
    } cases[] = {
        {L"1", {{0, 0, 0}, {0, 1, -1}, {0, 2, -2}, {1, 3, 0}, {1, 4, -1}, {1, 5, -2}}},
        {L"2", {{0, 0, 0}, {0, 2, -1}, {0, 4, -2}, {1, 6, 0}, {1, 8, -1}, {1, 10, -2}}},
    };
    for (const Case& c : cases) {
        // The wide text is narrowed character by character for the trace, which is enough for
        // these plain digits.
        SCOPED_TRACE(std::string(c.yScale, c.yScale + wcslen(c.yScale)));
        PNode* n = node(L"GeoElevationGrid", {{L"geoSystem", L"\"GC\""},
                                              {L"xDimension", L"3"},
                                              {L"zDimension", L"2"},
                                              {L"height", L"0 1 2 3 4 5"},
                                              {L"yScale", c.yScale}});
        EXPECT_EQ(coordsOf(update(n)), c.vertices);
    }
}

TEST_F(GeoElevationGrid, GridsWithoutEnoughHeightsHaveNoGeometry)
{
    // A grid needs at least xDimension * zDimension heights, and both dimensions must be positive.
    // 2 x 2 needs four, so three give nothing at all rather than a partial grid. With 0 x 0, two
    // heights are more than the product asks for, yet there is still no geometry.
    struct Case {
        const char* name;
        const wchar_t* x;
        const wchar_t* z;
        const wchar_t* heights;
        int vertices;
    } cases[] = {
        {"2 x 2", L"2", L"2", L"0 0 0 0", 4},
        {"one height short", L"2", L"2", L"0 0 0", 0},
        {"the default node", L"0", L"0", L"0 0", 0},
        {"negative columns", L"-2", L"2", L"0 0 0 0", 0},
        // 65536 * 65536 wraps to 0 in 32 bits, which four heights would cover.
        {"dimensions whose 32-bit product wraps", L"65536", L"65536", L"0 0 0 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* n =
            node(L"GeoElevationGrid", {{L"xDimension", c.x}, {L"zDimension", c.z}, {L"height", c.heights}});
        const qwk::BgGeom& geom = update(n);
        EXPECT_EQ(geom.verts().rowCount(), c.vertices);
        // Triangles must be present exactly when vertices are, so a refused grid leaves no indices
        // pointing at missing rows.
        EXPECT_EQ(triangles(geom).empty(), c.vertices == 0);
    }
}

TEST_F(GeoElevationGrid, GeodeticPointsLieOnTheEllipsoidUpToTheirHeights)
{
    // The two semi-axes of the ellipsoid in metres: a lies in the equatorial plane, and b, along
    // the polar axis, is a shortened by the flattening, about 6356752.3.
    const double a = 6378137.0;
    const double b = a * (1.0 - 1.0 / 298.257223563);
    PNode* n = node(L"GeoElevationGrid", {{L"geoGridOrigin", L"40 -80 0"},
                                          {L"xDimension", L"3"},
                                          {L"zDimension", L"3"},
                                          {L"xSpacing", L"0.5"},
                                          {L"zSpacing", L"0.25"},
                                          {L"height", L"0 0 0 0 0 0 0 0 1000"}});
    const std::vector<qwk::Point3D> points = coordsOf(update(n));
    ASSERT_EQ(points.size(), 9u);
    // The loop stops one short because point 8, at row 2 and column 2, is the one raised by 1000.
    // The polar axis is y in scene coordinates, so x and z share the equatorial radius a and y is
    // divided by b.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const qwk::Point3D& p = points[k];
        EXPECT_NEAR((p.x * p.x + p.z * p.z) / (a * a) + p.y * p.y / (b * b), 1.0, 1e-12) << k;
    }
    // The raised corner stands its height above its foot on the surface.
    const qwk::Point3D top = points[8];
    // The foot of the raised corner is rebuilt as a 1 x 1 grid of height 0. Its position follows
    // from the spacings: latitude 40 + 2 * 0.25 = 40.5 and longitude -80 + 2 * 0.5 = -79. A single
    // height is enough for a vertex, though not for a triangle.
    PNode* flat = node(
        L"GeoElevationGrid",
        {{L"geoGridOrigin", L"40.5 -79 0"}, {L"xDimension", L"1"}, {L"zDimension", L"1"}, {L"height", L"0"}});
    const qwk::Point3D foot = coordsOf(update(flat)).at(0);
    EXPECT_NEAR((top - foot).length(), 1000.0, 1e-6);
    // The latitude steps with the rows: the last row lies further north.
    EXPECT_GT(points[6].y, points[0].y);
}

TEST_F(GeoElevationGrid, VertexColoursFollowTheGridPointOrder)
{
    PNode* n = node(L"GeoElevationGrid", {{L"geoSystem", L"\"GC\""},
                                          {L"xDimension", L"3"},
                                          {L"zDimension", L"2"},
                                          {L"height", L"0 0 0 0 0 0"}});
    // Six different colours for six grid points, so a swapped row or column shows up as a mismatch
    // at a definite index.
    link(n, L"color", node(L"Color", {{L"color", L"1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1, 1 0 1"}}));
    const qwk::BgGeom& geom = update(n);
    const qwk::Color3F expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    ASSERT_EQ(geom.verts().rowCount(), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(geom.verts().colorAt(k), expected[k]) << k;
}

TEST_F(GeoElevationGrid, FieldChangesDropTheTablesTheyShape)
{
    PNode* n =
        node(L"GeoElevationGrid", {{L"xDimension", L"2"}, {L"zDimension", L"2"}, {L"height", L"0 0 0 0"}});
    // The rows fall into three groups. Fields that place the points have both flags set, ccw,
    // color and creaseAngle have just the first, and the two per-vertex switches and metadata have
    // neither.
    expectFieldDrops(n, 4,
                     {
                         {L"geoGridOrigin", true, true},
                         {L"geoOrigin", true, true},
                         {L"geoSystem", true, true},
                         {L"yScale", true, true},
                         {L"height", true, true},
                         {L"zSpacing", true, true},
                         {L"ccw", true, false},
                         {L"color", true, false},
                         {L"creaseAngle", true, false},
                         {L"colorPerVertex", false, false},
                         {L"normalPerVertex", false, false},
                         {L"metadata", false, false},
                     });
}

// A new yScale through the field itself reaches the next frame's tables.
TEST_F(GeoElevationGrid, ANewHeightScaleRebuildsTheVertices)
{
    // One row of two columns: the heights 1 and 2 show as y, and the column number as -z.
    PNode* n =
        node(L"GeoElevationGrid",
             {{L"geoSystem", L"\"GC\""}, {L"xDimension", L"2"}, {L"zDimension", L"1"}, {L"height", L"1 2"}});
    EXPECT_EQ(coordsOf(update(n)), (std::vector<qwk::Point3D>{{0, 1, 0}, {0, 2, -1}}));
    // The same node is updated again, so tables kept from the first update would still show 1 and
    // 2. With a scale of 3 the heights become 3 and 6 while x and z stay put.
    n->getField(L"yScale")->setDouble(3.0);
    EXPECT_EQ(coordsOf(update(n)), (std::vector<qwk::Point3D>{{0, 3, 0}, {0, 6, -1}}));
}

} // namespace
} // namespace vrml::test
