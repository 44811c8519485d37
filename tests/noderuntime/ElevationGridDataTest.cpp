/*
 * Builds ElevationGrid nodes from field text, brings their mesh up to date and compares the
 * vertex, triangle and line tables with values worked out by hand. A test sets fields and links
 * colour nodes first and calls update before it reads geometry, since the tables follow from the
 * fields. Many expectations rest on one numbering: the last field row is stored first, so row 0 of
 * the height field ends up at the end of the vertex table. Bad dimensions or too few heights are
 * expected to give empty tables.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/BgVerts.h"
#include "noderuntime/ElevationGridData.h"

#include <cmath>
#include <cwchar>

namespace vrml::test {
namespace {

// Turns a texture coordinate into a pair, so that one EXPECT_EQ compares both components exactly,
// without a tolerance.
std::pair<double, double> uv(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

using ElevationGrid = NodeRuntimeTest;

// Copies the coordinates out in table order, so that comparing the result with a list checks
// count, order and values at once.
std::vector<qwk::Point3D> coordsOf(const qwk::BgGeom& geom)
{
    std::vector<qwk::Point3D> out;
    for (int v = 0; v < geom.verts().rowCount(); ++v)
        out.push_back(geom.verts().coordAt(v));
    return out;
}

// Gives the text of n heights counting up from 0, so 3 becomes "0 1 2 " with a trailing blank that
// the field parser has to accept.
std::wstring heights(int n)
{
    std::wstring out;
    for (int i = 0; i < n; ++i)
        out += std::to_wstring(i) + L" ";
    return out;
}

TEST_F(ElevationGrid, GridsAndTheirTables)
{
    struct Case {
        const char* name;
        const wchar_t* x;
        const wchar_t* z;
        // Chosen separately from the dimensions, so a row can offer fewer heights than x times z
        // or make a bad product look right: -3 times -2 is 6, the very number of heights given.
        // The signs must therefore be tested on their own.
        int heightCount;
        int vertices;
        // Two for each cell, with (x - 1)(z - 1) cells: 3 x 2 has 2 cells and 4 triangles, while 1
        // x 3 has no cell and no triangle but keeps its 3 vertices.
        int triangles;
        bool lines;
    } cases[] = {
        {"3 x 2", L"3", L"2", 6, 6, 4, true},
        {"one height short", L"3", L"2", 5, 0, 0, false},
        {"one column", L"1", L"3", 3, 3, 0, true},
        {"one row", L"4", L"1", 4, 4, 0, true},
        {"dimensions whose 32-bit product wraps to 0", L"65536", L"65536", 4, 0, 0, false},
        {"negative dimensions", L"-3", L"-2", 6, 0, 0, false},
        {"zero columns", L"0", L"2", 6, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs a name of its own because the field list below holds only a pointer into it, which
        // must stay valid during the node call.
        const std::wstring h = heights(c.heightCount);
        PNode* n =
            node(L"ElevationGrid", {{L"xDimension", c.x}, {L"zDimension", c.z}, {L"height", h.c_str()}});
        qwk::BgGeom& geom = update(n);
        // Lines are requested separately from update. The reference taken above shows the rebuilt
        // table, so geom need not be fetched again.
        data(n)->rebuildLines();
        EXPECT_EQ(geom.verts().rowCount(), c.vertices);
        EXPECT_EQ(static_cast<int>(triangles(geom).size()), c.triangles);
        // A grid with one row or column still has lines along its length.
        EXPECT_EQ(geom.lines().indexCount() > 0, c.lines && c.vertices > 1);
    }
}

TEST_F(ElevationGrid, VerticesRunFromTheLastRowAndTexCoordsFollowTheGrid)
{
    PNode* n =
        node(L"ElevationGrid", {{L"xDimension", L"3"}, {L"zDimension", L"2"}, {L"height", L"0 1 2 3 4 5"}});
    // Heights 3 4 5 belong to field row 1 and come first, at z = 1; heights 0 1 2 of row 0 follow
    // at z = 0. A vertex set that is right but in another order fails.
    const std::vector<qwk::Point3D> expected{{0, 3, 1}, {1, 4, 1}, {2, 5, 1},
                                             {0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    const qwk::BgGeom& geom = update(n);
    EXPECT_EQ(coordsOf(geom), expected);
    // Vertex k = (Z-1-j)X + i stands for grid point (i, j): coordinate (i/(X-1), j/(Z-1)).
    EXPECT_EQ(uv(geom.verts().texCoordAt(0, 0)), std::make_pair(double(0), double(1)));
    // Vertex 5 is (2 - 1 - 0) * 3 + 2, grid point (2, 0), which gives (2/2, 0/1).
    EXPECT_EQ(uv(geom.verts().texCoordAt(5, 0)), std::make_pair(double(1), double(0)));

    PNode* column =
        node(L"ElevationGrid", {{L"xDimension", L"1"}, {L"zDimension", L"3"}, {L"height", L"0 0 0"}});
    const qwk::BgGeom& line = update(column);
    // With a single column X - 1 is 0, so i/(X-1) has no value; the coordinate across the grid is
    // expected to be 0 instead.
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(line.verts().texCoordAt(v, 0).x, 0.0) << v;
    // Vertex 0 is in the last of three rows, j = 2, hence 2/2.
    EXPECT_EQ(line.verts().texCoordAt(0, 0).y, 1.0);
}

TEST_F(ElevationGrid, ColoursPerVertexAndPerCell)
{
    // Per-vertex colour number j*X + i lands on grid point (i, j), vertex (Z-1-j)X + i.
    PNode* perVertex =
        node(L"ElevationGrid", {{L"xDimension", L"2"}, {L"zDimension", L"2"}, {L"height", L"0 0 0 0"}});
    link(perVertex, L"color", node(L"Color", {{L"color", L"1 0 0, 0 1 0, 0 0 1, 1 1 1"}}));
    const qwk::BgGeom& geom = update(perVertex);
    // Vertex 0 is grid point (0, 1), so it takes colour 1 * 2 + 0 = 2, the blue one. Four distinct
    // colours make a swapped row or column show up.
    EXPECT_EQ(geom.verts().colorAt(0), qwk::Color3F(0, 0, 1));
    EXPECT_EQ(geom.verts().colorAt(1), qwk::Color3F(1, 1, 1));
    EXPECT_EQ(geom.verts().colorAt(2), qwk::Color3F(1, 0, 0));
    EXPECT_EQ(geom.verts().colorAt(3), qwk::Color3F(0, 1, 0));

    struct Case {
        const wchar_t* colors;
        // The 3 x 2 grid has 2 cells and needs 2 colours; with only 1 the triangles are expected
        // to carry no colours at all.
        bool colored;
    } cases[] = {{L"1 0 0, 0 1 0", true}, {L"1 0 0", false}};
    for (const Case& c : cases) {
        PNode* perCell = node(L"ElevationGrid", {{L"xDimension", L"3"},
                                                 {L"zDimension", L"2"},
                                                 {L"height", L"0 0 0 0 0 0"},
                                                 {L"colorPerVertex", L"false"}});
        link(perCell, L"color", node(L"Color", {{L"color", c.colors}}));
        const qwk::BgInd& tris = update(perCell).triangles();
        EXPECT_EQ(tris.hasRgbColors(), c.colored);
        if (!c.colored)
            continue;
        qwk::Color3FList colors;
        tris.getIndexedColors(colors);
        // 2 cells of 2 triangles with 3 corners each. The assertion ends the test on a mismatch,
        // which keeps the indexes read below within the list.
        ASSERT_EQ(colors.count(), 12);
        // One colour on each cell's six corners.
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(colors.get(p), colors.get(0));
        for (int p = 6; p < 12; ++p)
            EXPECT_EQ(colors.get(p), colors.get(6));
        // Rules out a single colour spread over the whole grid, which the two loops above would
        // accept.
        EXPECT_NE(colors.get(0), colors.get(6));
    }
}

TEST_F(ElevationGrid, FlatShading)
{
    struct Case {
        const wchar_t* crease;
        const wchar_t* normalPerVertex;
        bool withPerVertexColour;
        // True only in the row where the crease angle is 0, normalPerVertex is false and no colour
        // node is linked; changing one of the three is enough to lose it. The last case relies on
        // colorPerVertex keeping its default.
        bool flat;
    } cases[] = {
        {L"0", L"false", false, true}, {L"0.5", L"false", false, false}, {L"0", L"true", false, false},
        {L"3", L"true", false, false}, {L"0", L"false", true, false},
    };
    for (const Case& c : cases) {
        PNode* n =
            node(L"ElevationGrid", {{L"creaseAngle", c.crease}, {L"normalPerVertex", c.normalPerVertex}});
        if (c.withPerVertexColour)
            link(n, L"color", node(L"Color", {{L"color", L"1 0 0"}}));
        // Asked without a preceding update, so the answer must come from the fields and the linked
        // colour node. The message narrows the crease text character by character, which suits
        // only plain ASCII.
        EXPECT_EQ(data(n)->isFlatShaded(), c.flat)
            << std::string(c.crease, c.crease + wcslen(c.crease)) << " colour " << c.withPerVertexColour;
    }
}

TEST_F(ElevationGrid, FieldChangesDropTheTablesTheyShape)
{
    PNode* n =
        node(L"ElevationGrid", {{L"xDimension", L"2"}, {L"zDimension", L"2"}, {L"height", L"0 0 0 0"}});
    // No row sets the second flag without the first. A new field that shapes the geometry needs
    // its own row here.
    expectFieldDrops(n, 4,
                     {
                         {L"height", true, true},
                         {L"xDimension", true, true},
                         {L"zSpacing", true, true},
                         {L"ccw", true, false},
                         {L"creaseAngle", true, false},
                         {L"color", true, false},
                         {L"colorPerVertex", false, false},
                         {L"normalPerVertex", false, false},
                         {L"metadata", false, false},
                     });
}

TEST_F(ElevationGrid, VertexNormalsFollowTheSlopeAroundEachVertex)
{
    // First field row flat at 0, then heights rising along +x in the later
    // rows: with the rows reversed the normals would tilt on the wrong row.
    PNode* n = node(L"ElevationGrid", {{L"xDimension", L"3"},
                                       {L"zDimension", L"3"},
                                       {L"height", L"0 0 0  0 1 2  0 1 2"},
                                       {L"normalPerVertex", L"true"}});
    const qwk::BgGeom& geom = update(n);
    ASSERT_EQ(geom.verts().rowCount(), 9);
    for (int k = 0; k < 9; ++k) {
        const qwk::Point3D p = geom.verts().coordAt(k);
        const qwk::Point3D normal = geom.verts().normalAt(k);
        EXPECT_GT(normal.y, 0.0) << k;
        // The row comes from the position, not from k, so this check does not itself depend on the
        // reversed vertex order. It works because rows are one unit apart.
        const int j = static_cast<int>(std::lround(p.z));
        // The last row's points lie on a slope rising along +x: their normals lean towards -x.
        if (j == 2) {
            // The surface there rises one unit per unit of x, and the unit normal of such a plane
            // is about (-0.71, 0.71, 0), well beyond the bound.
            EXPECT_LT(normal.x, -0.1) << k;
        }
        // A first-row point with flat ground on both sides along x and no rise
        // towards row 1 at x = 0 stays upright there.
        if (j == 0 && std::lround(p.x) == 0) {
            // The bound is wide because the cell at this corner has heights 0, 0, 0 and 1, so part
            // of it is tilted.
            EXPECT_NEAR(normal.x, 0.0, 0.5) << k;
        }
    }
}

} // namespace
} // namespace vrml::test
