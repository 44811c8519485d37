// The triangle hierarchy of a mesh against the plain walk over every
// triangle: random lines and boxes over a generated mesh of quads and triangles.
#include "render/MeshBvh.h"
#include "base/BoundingBox.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "render/ErGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using qwk::Point3D;
using vrml::MeshBvh;
using vrml::MeshTriangle;

namespace {

// A grid of cells x cells unit quads with random heights in the quad list,
// and a soup of random triangles (some degenerate) in the triangle list.
void buildTerrainAndSoup(qwk::BgGeom& g, int cells, int soup, unsigned seed)
{
    // Heights and soup corners come from one seeded generator, so repeated runs of a build test
    // the same mesh.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> height(-0.5, 0.5);
    // Reaches two units past the grid on each side, so some soup triangles lie partly or wholly
    // beside the terrain.
    std::uniform_real_distribution<double> spread(-2.0, cells + 2.0);
    qwk::Point3DList points;
    // A row of cells needs one more vertex than it has cells. The vertex at row r and column c
    // gets index r * side + c and stands at x = c, z = r.
    const int side = cells + 1;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            points.add(Point3D(c, height(rng), r));
    const int soupStart = points.count();
    for (int i = 0; i < 3 * soup; ++i)
        points.add(Point3D(spread(rng), spread(rng) * 0.2, spread(rng)));
    // Every tenth soup triangle repeats a corner: degenerate.
    qwk::BgVertsSetter verts(g.verts());
    verts.setCoords(points, qwk::AgTable::XYZ, 0, 0);
    verts.commit();

    std::vector<int> quads;
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            // Walks round the cell. With 24 cells, side is 25, so row 1, column 2 gives v = 27 and
            // the quad 27, 52, 53, 28.
            const int v = r * side + c;
            quads.insert(quads.end(), {v, v + side, v + side + 1, v + 1});
        }
    qwk::BgIndSetter quadSetter(g.quads(), qwk::BgKind::QUADS, 0, 0);
    quadSetter.setIndexArray(static_cast<int>(quads.size()), quads.data());
    quadSetter.commit();

    std::vector<int> tris;
    for (int i = 0; i < soup; ++i) {
        const int v = soupStart + 3 * i;
        // Soup triangles share no vertices with each other or the grid. For i = 0, 10, 20 and so
        // on the third index repeats the first, which leaves a triangle without area.
        tris.insert(tris.end(), {v, v + 1, i % 10 == 0 ? v : v + 2});
    }
    qwk::BgIndSetter triSetter(g.triangles(), qwk::BgKind::TRIANGLES, 0, 0);
    triSetter.setIndexArray(static_cast<int>(tris.size()), tris.data());
    triSetter.commit();
}

std::vector<MeshTriangle> walk(const MeshBvh& tree)
{
    std::vector<MeshTriangle> out;
    // Collects the triangles in index order, so that all[i].index equals i; the comparisons below
    // build their expected lists in that order.
    tree.forEachTriangle([&](const MeshTriangle& t) { out.push_back(t); });
    return out;
}

qwk::Triangle3D toTriangle(const MeshTriangle& t)
{
    return qwk::Triangle3D(t.a, t.b, t.c);
}

qwk::DBoundingBox boxOf(const MeshTriangle& t)
{
    qwk::DBoundingBox box;
    box.extend(t.a);
    box.extend(t.b);
    box.extend(t.c);
    return box;
}

// The direction need not have unit length; several cases use longer or shorter ones on purpose.
struct LineCase {
    Point3D origin;
    Point3D direction;
};

// Vertical lines through cell interiors, grid vertices and edges, lines
// along the axes and random slanted lines.
std::vector<LineCase> lineCases(int cells, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> across(-1.0, cells + 1.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<LineCase> out;
    for (int i = 0; i < 200; ++i)
        out.push_back({Point3D(across(rng), 3.0, across(rng)), Point3D(0.0, -1.0, 0.0)});
    // Whole-number x and z put these lines exactly on grid vertices, where several cells meet and
    // a bounds test that is too strict would lose triangles. For i = 9 and 24 cells the line
    // stands at x = 9, z = 3.
    for (int i = 0; i < 20; ++i)
        out.push_back({Point3D(i % cells, 5.0, (3 * i) % cells), Point3D(0.0, -2.0, 0.0)});
    // Half-way along x but on a whole z, so the line runs through the edge between two cells, or
    // along the border when z is 0.
    for (int i = 0; i < 20; ++i)
        out.push_back({Point3D(i % cells + 0.5, 1.0, (7 * i) % cells), Point3D(0.0, -1.0, 0.0)});
    // Heights within 0.4 of zero keep these lines inside the terrain's range of -0.5 to 0.5. Two
    // direction components are exactly zero, a special case for box tests that divide by the
    // direction.
    for (int i = 0; i < 40; ++i) {
        out.push_back({Point3D(across(rng), unit(rng) * 0.4, across(rng)), Point3D(1.0, 0.0, 0.0)});
        out.push_back({Point3D(across(rng), unit(rng) * 0.4, across(rng)), Point3D(0.0, 0.0, -3.0)});
    }
    for (int i = 0; i < 300; ++i)
        out.push_back(
            {Point3D(across(rng), unit(rng) * 4.0, across(rng)), Point3D(unit(rng), unit(rng), unit(rng))});
    return out;
}

// Gives each test a freshly built mesh of 24 by 24 quads and 300 soup triangles. The literal 24 in
// the tests below has to match the cell count used here.
class MeshBvhTest : public ::testing::Test {
  protected:
    void SetUp() override { buildTerrainAndSoup(mesh, 24, 300, 7u); }
    qwk::BgGeom mesh;
};

TEST_F(MeshBvhTest, SplitsTheListsAsTheTriangleIteratorDoesTrianglesFirst)
{
    MeshBvh tree(mesh);
    const std::vector<MeshTriangle> all = walk(tree);
    // Each quad counts as two triangles and degenerate ones count too: 300 + 2 * 576 = 1452.
    ASSERT_EQ(tree.triangleCount(), 300 + 2 * 24 * 24);
    ASSERT_EQ(static_cast<int>(all.size()), tree.triangleCount());
    size_t i = 0;
    // The index runs on from one list to the next, so the first triangle of the quads has index
    // 300.
    for (qwk::BgInd* list : {&mesh.triangles(), &mesh.quads()}) {
        qwk::BgIndTriangleIter it(*list);
        for (bool more = it.isValid(); more; more = it.next(), ++i) {
            // Stops the test before all[i] could be read past its end.
            ASSERT_LT(i, all.size());
            EXPECT_EQ(all[i].index, static_cast<int>(i));
            EXPECT_EQ(all[i].list, list);
            EXPECT_EQ(all[i].a, it.corner0());
            EXPECT_EQ(all[i].b, it.corner1());
            EXPECT_EQ(all[i].c, it.corner2());
            for (int corner = 0; corner < 3; ++corner)
                EXPECT_EQ(all[i].positions[corner], it.position(corner));
        }
    }
    EXPECT_EQ(i, all.size());
}

// The tree may hand over triangles that the line misses, but must not leave out one that it hits.
// Both sides therefore apply the same exact test, and only the resulting hits are compared.
TEST_F(MeshBvhTest, LineQueryKeepsEveryTriangleThePlainWalkHitsInIndexOrder)
{
    MeshBvh tree(mesh);
    const std::vector<MeshTriangle> all = walk(tree);
    int hitsSeen = 0;
    for (const LineCase& line : lineCases(24, 11u)) {
        std::vector<int> expected;
        for (const MeshTriangle& t : all)
            if (toTriangle(t).hits(line.origin, line.direction))
                expected.push_back(t.index);
        std::vector<int> handed;
        std::vector<int> hit;
        tree.forEachTriangleNearLine(line.origin, line.direction, [&](const MeshTriangle& t) {
            handed.push_back(t.index);
            if (toTriangle(t).hits(line.origin, line.direction))
                hit.push_back(t.index);
        });
        EXPECT_EQ(hit, expected) << "line from " << line.origin.x << ", " << line.origin.y << ", "
                                 << line.origin.z;
        EXPECT_TRUE(std::is_sorted(handed.begin(), handed.end()));
        // In a sorted list equal indices stand side by side, so this finds any triangle handed
        // over twice.
        EXPECT_EQ(std::adjacent_find(handed.begin(), handed.end()), handed.end());
        hitsSeen += static_cast<int>(expected.size());
    }
    // The cases must actually meet the mesh for the comparison to mean anything.
    EXPECT_GT(hitsSeen, 400);
}

TEST(MeshBvh, VerticalLineOverATerrainVisitsAFewCellsNotTheWholeMesh)
{
    qwk::BgGeom terrain;
    buildTerrainAndSoup(terrain, 24, 0, 7u);
    MeshBvh tree(terrain);
    int handed = 0;
    // The line passes inside the cell at column 10, row 7. The bounds of both its triangles span
    // the whole cell in x and z, hence at least 2; the full mesh has 1152 triangles, so fewer than
    // 40 shows that most were skipped.
    tree.forEachTriangleNearLine(Point3D(10.3, 2.0, 7.6), Point3D(0.0, -1.0, 0.0),
                                 [&](const MeshTriangle&) { ++handed; });
    EXPECT_GE(handed, 2);
    EXPECT_LT(handed, 40);
}

TEST_F(MeshBvhTest, BoxQueryKeepsEveryTriangleWhoseBoundsMeetTheBox)
{
    MeshBvh tree(mesh);
    const std::vector<MeshTriangle> all = walk(tree);
    std::mt19937 rng(5u);
    // Corners range from -3 to 27 while the grid spans 0 to 24, so some boxes overlap its border
    // or miss it.
    std::uniform_real_distribution<double> across(-3.0, 27.0);
    std::uniform_real_distribution<double> size(0.0, 3.0);
    for (int i = 0; i < 300; ++i) {
        qwk::DBoundingBox box;
        const Point3D corner(across(rng), size(rng) - 2.0, across(rng));
        box.extend(corner);
        // A flat box now and then: touching counts as meeting.
        box.extend(corner + Point3D(size(rng), i % 5 == 0 ? 0.0 : size(rng), size(rng)));
        std::vector<int> expected;
        for (const MeshTriangle& t : all)
            if (boxOf(t).intersects(box))
                expected.push_back(t.index);
        std::vector<int> handed;
        std::vector<int> meeting;
        // As with lines, extra triangles are allowed, so the bounds test is repeated here before
        // comparing with the plain walk.
        tree.forEachTriangleInBox(box, [&](const MeshTriangle& t) {
            handed.push_back(t.index);
            if (boxOf(t).intersects(box))
                meeting.push_back(t.index);
        });
        EXPECT_EQ(meeting, expected);
        EXPECT_TRUE(std::is_sorted(handed.begin(), handed.end()));
    }
}

TEST(MeshBvh, LimitCases)
{
    qwk::BgGeom empty;
    MeshBvh none(empty);
    int calls = 0;
    auto count = [&](const MeshTriangle&) { ++calls; };
    none.forEachTriangleNearLine(Point3D(0, 0, 0), Point3D(0, 0, -1), count);
    qwk::DBoundingBox everywhere;
    // The two flags alone make the box cover everything; no corner is ever added to it.
    everywhere.infinite = true;
    everywhere.valid = true;
    none.forEachTriangleInBox(everywhere, count);
    EXPECT_EQ(calls, 0);

    qwk::BgGeom grid;
    buildTerrainAndSoup(grid, 8, 0, 3u);
    MeshBvh tree(grid);
    const int all = tree.triangleCount();
    struct Case {
        const char* what;
        Point3D origin;
        Point3D direction;
        bool everything;
    };
    // A zero or non-finite direction gives no basis for skipping anything, so the query must hand
    // over all 128 triangles. The third line is valid but stands at x = 100, far from a grid that
    // ends at 8, and must reach none.
    const Case cases[] = {
        {"zero direction", Point3D(4, 1, 4), Point3D(0, 0, 0), true},
        {"not finite", Point3D(4, 1, 4), Point3D(0, -1, std::nan("")), true},
        {"far beside the mesh", Point3D(100, 1, 100), Point3D(0, -1, 0), false},
    };
    for (const Case& c : cases) {
        calls = 0;
        tree.forEachTriangleNearLine(c.origin, c.direction, count);
        EXPECT_EQ(calls, c.everything ? all : 0) << c.what;
    }
    calls = 0;
    tree.forEachTriangleInBox(qwk::DBoundingBox(), count);
    EXPECT_EQ(calls, 0) << "an invalid box meets nothing";
    // The count is still 0 after the invalid box, so it needs no reset here.
    tree.forEachTriangleInBox(everywhere, count);
    EXPECT_EQ(calls, all) << "an infinite box meets everything";
}

TEST(MeshBvh, RecordRebuildsItsTreeWhenTheTablesChange)
{
    vrml::ErBGeometry record(nullptr);
    buildTerrainAndSoup(record.mesh(), 8, 0, 3u);
    auto firstCorner = [&] {
        Point3D a;
        bool first = true;
        // Asks the record for its tree on each call instead of keeping a reference, so that a
        // rebuild shows in the result.
        record.triangleTree().forEachTriangle([&](const MeshTriangle& t) {
            if (first)
                a = t.a;
            first = false;
        });
        return a;
    };
    const Point3D before = firstCorner();
    record.scale(2.0);
    // Exact comparison is fine because doubling a floating-point value of this size loses no
    // digits.
    EXPECT_EQ(firstCorner(), before * 2.0);

    // Tables refilled behind the record's back with another size are noticed too.
    buildTerrainAndSoup(record.mesh(), 3, 0, 4u);
    // Going from 8 by 8 to 3 by 3 cells cuts the count from 128 to 18, so a stale tree would be
    // noticed.
    EXPECT_EQ(record.triangleTree().triangleCount(), 2 * 3 * 3);
}

} // namespace
