/*
 * Checks how normals are computed, merged and committed for indexed triangles and for vertex
 * grids. Positions go into a BgGeom through a vertex setter first; an index setter or grid setter
 * then builds corners over them, and its commit moves the result into the geometry's triangle or
 * line list. Crease angles are applied either to the committed list or to a grid setter's own rows
 * before its commit. Normals may sit per index position or per vertex, so the number passed to
 * normalAt means a corner in the first case and a vertex in the second.
 */
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using qwk::AgTable;
using qwk::BgGeom;
using qwk::BgInd;
using qwk::Point3D;
namespace BgKind = qwk::BgKind;

// The two flag sets are passed on separately because a test chooses the vertex columns and the
// index columns independently: XYZ with NORMAL in the second place leaves the vertices without
// normals of their own.
void setPositions(BgGeom& g, const std::vector<Point3D>& ps, int vertexFlags, int indexFlags)
{
    qwk::Point3DList l;
    for (const Point3D& p : ps)
        l.add(p);
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(l, vertexFlags, indexFlags, 0);
    v.commit();
}

// Triangles with flat per-corner normals.
void flatTriangles(BgGeom& g, std::initializer_list<int> indices)
{
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
    s.setIndexArray(int(indices.size()), std::data(indices));
    s.computeFaceNormals();
    s.commit();
}

std::vector<int> indicesOf(const qwk::IntegerList& l)
{
    std::vector<int> out;
    for (int i = 0; i < l.count(); ++i)
        out.push_back(l.get(i));
    return out;
}

// The bound holds for each coordinate separately and is strict; a NaN coordinate makes the result
// false, so a broken normal cannot pass as equal.
bool near(const Point3D& a, const Point3D& b)
{
    return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12 && std::fabs(a.z - b.z) < 1e-12;
}

TEST(BgIndGridSetter, TrianglesAndLinesOfSmallGrids)
{
    BgGeom g;
    // Three columns and two rows number the vertices 0 1 2 and 3 4 5. Each of the two cells gives
    // two triangles that share a diagonal, the first cell 3 0 1 and 3 1 4, hence twelve indices.
    qwk::BgIndGridSetter tri(g.triangles(), 0, 0, 3, 2, false, false);
    tri.buildTriangles();
    EXPECT_EQ(indicesOf(tri.indices()), (std::vector<int>{3, 0, 1, 3, 1, 4, 4, 1, 2, 4, 2, 5}));

    qwk::BgIndGridSetter lines(g.lines(), 0, 0, 2, 2, false, false);
    lines.buildLines();
    EXPECT_EQ(indicesOf(lines.indices()), (std::vector<int>{0, 1, 0, 2, 1, 3, 2, 3}));
    lines.commit(BgKind::LINES);
    EXPECT_EQ(g.lines().indexCount(), 8);
}

// A vertex shared by two triangles: one in the plane z = 0, the other tilted
// about the x axis by the given angle.
struct Hinge {
    BgGeom g;
    // The triangles are 0 1 2 and 0 4 1, so index positions 0 and 3 both address vertex 0. Their
    // flat normals are (0, 0, 1) and (0, sin tilt, cos tilt), which makes the angle between them
    // the tilt itself.
    explicit Hinge(double tilt)
    {
        setPositions(
            g, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, -std::cos(tilt), std::sin(tilt)}, {1, 0, 0}},
            AgTable::XYZ, AgTable::NORMAL);
        flatTriangles(g, {0, 1, 2, 0, 4, 1});
    }
    // Takes a position in the index list, not a vertex number: corner 3 is the first corner of the
    // second triangle.
    Point3D corner(int p) const { return g.triangles().normalAt(p); }
};

TEST(BgInd, CreaseAngleGroupsCornersWithinTheAngle)
{
    const double quarter = M_PI / 2;
    struct Case {
        const char* name;
        double tilt;  // 0: coplanar; pi: folded back onto itself
        double angle; // crease angle
        bool shared;  // corners 0 and 3 end with one normal
    } cases[] = {
        {"coplanar", 0.0, 0.1, true},
        {"fold below the angle", 0.3, 0.5, true},
        {"fold beyond the angle", 0.6, 0.5, false},
        {"negative angle acts as its size", 0.3, -0.5, true},
        {"angle zero keeps faces flat", 0.3, 0.0, false},
        {"right angle below 90 degrees", quarter, quarter - 0.01, false},
        {"pi unifies", 3.0, M_PI, true},
        {"beyond pi is limited to pi", 3.0, 7.0, true},
        {"exactly opposite normals cancel", M_PI, M_PI, false},
    };
    // At a tilt of 3.0 the two normals nearly cancel but still leave a sum that can be scaled to
    // unit length. At pi the sum is zero up to rounding, so even a crease angle of pi has to leave
    // both corners with their flat normals.
    for (const Case& c : cases) {
        Hinge h(c.tilt);
        // Copied before the crease angle is applied, since that call overwrites the normals in
        // place.
        const Point3D before0 = h.corner(0);
        const Point3D before3 = h.corner(3);
        h.g.triangles().applyCreaseAngle(c.angle);
        EXPECT_EQ(near(h.corner(0), h.corner(3)), c.shared) << c.name;
        if (!c.shared) {
            EXPECT_TRUE(near(h.corner(0), before0)) << c.name;
            EXPECT_TRUE(near(h.corner(3), before3)) << c.name;
        } else {
            // A merged normal has to be scaled again: at a tilt of 0.3 the plain sum of the two
            // unit normals is about 1.98 long.
            EXPECT_NEAR(h.corner(0).length(), 1.0, 1e-12) << c.name;
        }
    }
}

TEST(BgInd, CreaseAngleZeroAddsNoFlatNormals)
{
    BgGeom g;
    setPositions(g, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, AgTable::XYZ, 0);
    // Zero flags commit the list without a normal column, which lets the test see whether
    // applyCreaseAngle adds one.
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, 0, 0);
    const int idx[3] = {0, 1, 2};
    s.setIndexArray(3, idx);
    s.commit();
    g.triangles().applyCreaseAngle(0.0);
    EXPECT_FALSE(g.triangles().table().has(AgTable::NORMAL));
    // Any other angle gives the list flat normals first.
    g.triangles().applyCreaseAngle(0.5);
    ASSERT_TRUE(g.triangles().table().has(AgTable::NORMAL));
    EXPECT_EQ(g.triangles().normalAt(2), Point3D(0, 0, 1));
}

TEST(BgInd, CubeCornerBelowRightAngleKeepsThreeNormals)
{
    BgGeom g;
    setPositions(g, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, AgTable::XYZ, AgTable::NORMAL);
    // Three faces meeting at the origin, each facing away from the cube.
    flatTriangles(g, {0, 2, 1, 0, 1, 3, 0, 3, 2});
    // The three face normals are pairwise pi / 2, about 1.571, apart, so at 1.5 no two of them may
    // merge. Positions 0, 3 and 6 are the first corners of the three triangles and all address the
    // origin.
    g.triangles().applyCreaseAngle(1.5);
    EXPECT_EQ(g.triangles().normalAt(0), Point3D(0, 0, -1));
    EXPECT_EQ(g.triangles().normalAt(3), Point3D(0, -1, 0));
    EXPECT_EQ(g.triangles().normalAt(6), Point3D(-1, 0, 0));
}

TEST(BgInd, VertexNormalsDropPerIndexColumnAndAreStable)
{
    Hinge h(0.4);
    BgGeom& hg = h.g;
    // The hinge was built with positions only in its vertex table, so the column that receives the
    // vertex normals is added first.
    hg.verts().table().addNormals();
    hg.triangles().computeVertexNormals();
    EXPECT_FALSE(hg.triangles().table().has(AgTable::NORMAL));
    const Point3D shared = hg.verts().normalAt(0);
    EXPECT_NEAR(shared.length(), 1.0, 1e-12);
    // Vertex 2 belongs to the flat triangle alone and keeps its normal exactly, while vertex 0
    // blends both triangles.
    EXPECT_EQ(hg.verts().normalAt(2), Point3D(0, 0, 1));
    // A second run has to start afresh; adding to the stored normals would pull the shared one
    // away from its first value.
    hg.triangles().computeVertexNormals();
    EXPECT_TRUE(near(hg.verts().normalAt(0), shared));
    EXPECT_TRUE(near(hg.verts().normalAt(2), Point3D(0, 0, 1)));
}

TEST(BgInd, SmoothCornerNormalsReportsGroups)
{
    BgGeom g;
    qwk::IntegerList corners;
    corners.add(0);
    corners.add(2);
    qwk::Point3DList normals;
    for (const Point3D& n : {Point3D(0, 0, 1), Point3D(1, 0, 0), Point3D(0, 0.6, 0.8)})
        normals.add(n);
    // Normals 0 and 2 have the dot product 0.8 and lie about 0.64 radians apart. They merge at
    // 0.5, so the last argument is not an angle in radians like that of applyCreaseAngle. Normal 1
    // is not among the listed corners and stays as it was.
    EXPECT_TRUE(g.triangles().smoothCornerNormals(corners, normals, 0.5));
    EXPECT_TRUE(near(normals.get(0), normals.get(2)));
    EXPECT_EQ(normals.get(1), Point3D(1, 0, 0));
    // No dot product of unit normals reaches 1.5, so nothing is grouped and the result is false.
    EXPECT_FALSE(g.triangles().smoothCornerNormals(corners, normals, 1.5));
}

// A ring of four columns whose last column repeats the first, two rows high.
TEST(BgVertsSetter, ClosedRingTakesLeftNeighbourFromNextToLastColumn)
{
    BgGeom g;
    qwk::Point3DList points;
    const double ring[5][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (double y : {0.0, 1.0})
        for (const auto& p : ring)
            points.add(Point3D(p[0], y, p[1]));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ | AgTable::NORMAL, 0, 0);
    v.computeGridNormals(true, 5, 2);
    // Left (0, 1) and right (0, -1): the normal points out along x.
    EXPECT_TRUE(near(v.table().normalAt(0), Point3D(1, 0, 0)) ||
                near(v.table().normalAt(0), Point3D(-1, 0, 0)));
    // Columns 0 and 4 lie at the same position, so they need the same normal for the ring to close
    // without a visible seam.
    EXPECT_TRUE(near(v.table().normalAt(0), v.table().normalAt(4)));
}

TEST(BgVertsSetter, GridNormalsStayOnTheirVertexWhateverTheRowOrder)
{
    // A bent sheet: row 0 flat, row 2 raised, so the normals differ per row.
    qwk::Point3DList points;
    const double heights[3] = {0, 0, 1};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            points.add(Point3D(c, heights[r], r));
    std::vector<Point3D> normals[2];
    // The flag doubles as the index into normals: descending results go to entry 0, ascending ones
    // to entry 1.
    for (bool ascending : {true, false}) {
        BgGeom g;
        qwk::BgVertsSetter v(g.verts());
        v.setCoords(points, AgTable::XYZ | AgTable::NORMAL, 0, 0);
        v.computeGridNormals(ascending, 2, 3);
        for (int i = 0; i < 6; ++i)
            normals[ascending].push_back(v.table().normalAt(i));
    }
    EXPECT_EQ(normals[0], normals[1]);
    // Vertex 0 is in the flat row and vertex 4 in the raised one. If their normals were alike, the
    // equality above could hold even with the rows swapped.
    EXPECT_FALSE(near(normals[1][0], normals[1][4]));
}

TEST(BgIndGridSetter, ComputedNormalsAndCreaseAcrossCells)
{
    BgGeom g;
    // Three columns: a flat cell and a cell folded up by 45 degrees.
    setPositions(g, {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {0, 1, 0}, {1, 1, 0}, {2, 1, 1}}, AgTable::XYZ,
                 AgTable::NORMAL);
    for (double angle : {0.5, 1.0}) {
        qwk::BgIndGridSetter s(g.triangles(), AgTable::NORMAL, 0, 3, 2, false, false);
        s.buildTriangles();
        s.computeGridNormals();
        // Refers to the setter's own rows, so it has to be read before commit, which empties them.
        const AgTable& t = s.rows().table();
        EXPECT_TRUE(near(t.normalAt(0), Point3D(0, 0, -1)) || near(t.normalAt(0), Point3D(0, 0, 1)));
        s.applyCreaseAngle(angle);
        // Vertex 1 is corner 2 of cell 0 and corner 1 of cell 1.
        EXPECT_EQ(near(t.normalAt(2), t.normalAt(7)), angle > M_PI / 4) << angle;
        s.commit(BgKind::TRIANGLES);
    }
    EXPECT_EQ(g.triangles().indexCount(), 24);
}

// The first commit hands its buffer to the empty target, the second is
// appended by copy; both land whole, and the setters are spent.
TEST(BgIndGridSetter, CommitHandsRowsAndIndicesToTheTarget)
{
    BgGeom g;
    setPositions(g, {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {0, 1, 0}, {1, 1, 0}, {2, 1, 1}}, AgTable::XYZ, 0);
    std::vector<Point3D> expected;
    for (int pass = 0; pass < 2; ++pass) {
        qwk::BgIndGridSetter s(g.triangles(), AgTable::NORMAL, 0, 3, 2, false, false);
        s.buildTriangles();
        s.computeGridNormals();
        // The normals are recorded before commit because the setter has no rows left afterwards.
        for (int i = 0; i < s.rows().table().rowCount(); ++i)
            expected.push_back(s.rows().table().normalAt(i));
        s.commit(BgKind::TRIANGLES);
        EXPECT_EQ(s.rows().table().rowCount(), 0) << pass;
        EXPECT_EQ(s.indices().count(), 0) << pass;
        s.commit(BgKind::TRIANGLES); // nothing left to add
        EXPECT_EQ(g.triangles().indexCount(), 12 * (pass + 1)) << pass;
    }
    const AgTable& t = g.triangles().table();
    ASSERT_EQ(t.rowCount(), 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(t.normalAt(i), expected[size_t(i)]) << i;
    // Position 12 opens the second batch with vertex 3, as position 0 does the first: appending
    // adds no offset to the indices.
    EXPECT_EQ(g.triangles().indexAt(12), 3);
}

TEST(BgIndGridSetter, CellListsRunByRowOrderAndMustCoverTheGrid)
{
    BgGeom g;
    // Two columns and three rows make two cells of six corners each, so corner 6 is the first of
    // the second cell.
    qwk::BgIndGridSetter s(g.triangles(), AgTable::NORMAL, 0, 2, 3, false, false);
    s.buildTriangles();
    qwk::Point3DList normals;
    normals.add(Point3D(1, 0, 0));
    // One normal for two cells is refused, as is a null list. With the flag false the list runs
    // backwards, so its second entry lands on the first cell.
    EXPECT_FALSE(s.setCellNormals(&normals, true));
    EXPECT_FALSE(s.setCellNormals(nullptr, true));
    normals.add(Point3D(0, 1, 0));
    ASSERT_TRUE(s.setCellNormals(&normals, false));
    EXPECT_EQ(s.rows().table().normalAt(0), Point3D(0, 1, 0));
    EXPECT_EQ(s.rows().table().normalAt(6), Point3D(1, 0, 0));
}

} // namespace

namespace {

TEST(BgIndGridSetter, GridTooLargeForAnIndexListBuildsNothing)
{
    qwk::BgGeom g;
    // 99999 by 99999 cells at six indices each are about 6e10 indices, far more than an int can
    // count. The later steps must then cope with empty lists.
    qwk::BgIndGridSetter s(g.triangles(), qwk::AgTable::NORMAL, 0, 100000, 100000, false, false);
    s.buildTriangles();
    s.computeGridNormals();
    s.applyCreaseAngle(0.5);
    s.commit(qwk::BgKind::TRIANGLES);
    EXPECT_EQ(g.triangles().indexCount(), 0);
}

} // namespace
