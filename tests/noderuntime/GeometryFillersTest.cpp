/*
 * Fills the colours, normals and texture coordinates of a small vertex grid from nodes and checks
 * which node entry reaches which vertex. A shared helper stages the coordinates and the vertex
 * format in a setter, the fillers write into that setter, and commit hands the result to the
 * geometry, where it is read back. The calls depend on that order.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/AgTable.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/GeometryFillers.h"

namespace vrml::test {
namespace {

using GridFillers = NodeRuntimeTest;

// A 2 x 3 grid of vertices, formatted for normals, colours and one texture set.
void startGrid(qwk::BgVertsSetter& setter)
{
    // Points go in row by row, so the vertex at row r and column c has the index 2 * r + c.
    qwk::Point3DList points;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            points.add(qwk::Point3D(c, 0, r));
    setter.setCoords(
        points, qwk::AgTable::XYZ | qwk::AgTable::NORMAL | qwk::AgTable::RGB | qwk::AgTable::TEXCOORD, 0, 1);
}

TEST_F(GridFillers, RowsDescendingReadTheLastRowFirst)
{
    // In descending order the rows are swapped but the columns are not. Vertex 0 reads entry 4,
    // the first of the last row, for a red of 0.4 and the normal (0, 0, 1). Vertex 5 reads entry
    // 1, the last of the first row, for a red of 0.1.
    PNode* color = node(L"Color", {{L"color", L"0 0 0, 0.1 0 0, 0.2 0 0, 0.3 0 0, 0.4 0 0, 0.5 0 0"}});
    PNode* normal = node(L"Normal", {{L"vector", L"1 0 0, 1 0 0, 0 1 0, 0 1 0, 0 0 1, 0 0 1"}});
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        qwk::BgGeom geom;
        qwk::BgVertsSetter setter(geom.verts());
        startGrid(setter);
        setGridVertexColorsFromNode(color, setter, ascending, 2, 3);
        setGridVertexNormalsFromNode(normal, setter, ascending, 2, 3);
        setter.commit();
        EXPECT_FLOAT_EQ(geom.verts().colorAt(0).r, ascending ? 0.0f : 0.4f);
        EXPECT_FLOAT_EQ(geom.verts().colorAt(5).r, ascending ? 0.5f : 0.1f);
        EXPECT_DOUBLE_EQ(geom.verts().normalAt(0).x, ascending ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(geom.verts().normalAt(0).z, ascending ? 0.0 : 1.0);
    }
}

TEST_F(GridFillers, GridTextureCoordinatesFromTheNodeOrComputed)
{
    // Only the last entry differs, so finding 8 at vertex 5 shows that the final grid point took
    // the final entry.
    PNode* texCoord = node(L"TextureCoordinate", {{L"point", L"9 9, 9 9, 9 9, 9 9, 9 9, 8 8"}});
    qwk::BgGeom geom;
    qwk::BgVertsSetter setter(geom.verts());
    startGrid(setter);
    setGridTexCoordsFromNode(texCoord, setter, true, 2, 3);
    setter.commit();
    EXPECT_DOUBLE_EQ(geom.verts().texCoordAt(5, 0).x, 8.0);

    qwk::BgGeom computed;
    qwk::BgVertsSetter plain(computed.verts());
    startGrid(plain);
    // With no node the coordinates are computed from the place in the grid, and the last column of
    // the last row gets (1, 1).
    setGridTexCoordsFromNode(nullptr, plain, true, 2, 3);
    plain.commit();
    EXPECT_DOUBLE_EQ(computed.verts().texCoordAt(5, 0).x, 1.0);
    EXPECT_DOUBLE_EQ(computed.verts().texCoordAt(5, 0).y, 1.0);
}

} // namespace
} // namespace vrml::test
