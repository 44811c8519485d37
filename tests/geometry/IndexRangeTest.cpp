// Indices that address no vertex reach the lists unchanged, and every
// position read through them is the zero point.
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "geometry/Triangulate.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using qwk::AgTable;
using qwk::BgGeom;
using qwk::Point3D;
namespace BgKind = qwk::BgKind;

// Vertex 0 is the origin, so a corner that reads the zero point behaves
// exactly as one that addresses vertex 0.
void unitSquare(BgGeom& g)
{
    qwk::Point3DList points;
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(0, 1, 0)})
        points.add(p);
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::NORMAL, 0);
    v.commit();
}

// Holds copies of the committed indices and normals, one entry in each per index position, because
// the BgGeom they come from is destroyed when commitFace returns.
struct Committed {
    std::vector<int> indices;
    std::vector<Point3D> normals;
};

// Builds a fresh geometry on each call, so a run with a bad index shares no state with the run it
// is compared to. The normals are read after computeFlatNormals has worked on the committed list,
// so a bad index passes through both normal computations.
Committed commitFace(int kind, const std::vector<int>& indices)
{
    BgGeom g;
    unitSquare(g);
    qwk::BgIndSetter s(g.triangles(), kind, AgTable::NORMAL, 0);
    s.setIndexArray(int(indices.size()), indices.data());
    s.computeFaceNormals();
    s.commit();
    g.triangles().computeFlatNormals();
    Committed out;
    for (int p = 0; p < g.triangles().indexCount(); ++p) {
        out.indices.push_back(g.triangles().indexAt(p));
        out.normals.push_back(g.triangles().normalAt(p));
    }
    return out;
}

TEST(IndexRange, CornersOutsideTheVertexTableReadTheZeroPoint)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<int> indices; // position 0 is replaced by the bad index
    } cases[] = {
        {"polygon", BgKind::POLYGON, {0, 1, 2, 3}},
        {"face polygon", BgKind::FACE_POLYGON, {0, 1, 2, 3}},
        {"triangles", BgKind::TRIANGLES, {0, 1, 2}},
        {"quads", BgKind::QUADS, {0, 1, 2, 3}},
        {"triangle strip", BgKind::TRIANGLE_STRIP, {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        const Committed good = commitFace(c.kind, c.indices);
        // Two empty results would compare equal and check nothing.
        ASSERT_FALSE(good.indices.empty()) << c.name;
        // The square has vertices 0 to 3, so 4 is the first index past the end, -7 lies below the
        // start, and INT_MAX is the int at which adding one overflows.
        for (int bad : {-7, 4, INT_MAX}) {
            std::vector<int> indices = c.indices;
            indices[0] = bad;
            const Committed got = commitFace(c.kind, indices);
            std::vector<int> expected = good.indices;
            // The input holds 0 only at position 0, so a committed 0 comes from there, however
            // many corners the face was split into.
            for (int& i : expected)
                if (i == 0)
                    i = bad;
            EXPECT_EQ(got.indices, expected) << c.name << " " << bad;
            EXPECT_EQ(got.normals, good.normals) << c.name << " " << bad;
        }
    }
}

TEST(IndexRange, PolygonNormalReadsZeroPointOutsideThePoints)
{
    qwk::Point3DList points;
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 1, 0)})
        points.add(p);
    // With three points, 3 is the first index past the end. Read as (0, 0, 0), the bad corner
    // gives the edges (1, 0, 0) and (1, 1, 0), whose cross product is (0, 0, 1).
    for (int bad : {-7, 3, INT_MAX}) {
        qwk::IntegerList indices;
        for (int i : {bad, 1, 2})
            indices.add(i);
        Point3D normal;
        qwk::polygonNormal(points, indices, 0, normal);
        EXPECT_EQ(normal, Point3D(0, 0, 1)) << bad;
    }
}

} // namespace
