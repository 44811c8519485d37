/*
 * Sweeps a cross-section along a trajectory and checks the resulting grid of points and normals.
 * Each test sets the two contours of a surface, as polylines or curves, and passes it to sweep,
 * which tessellates it and converts the lists to plain vectors. The expected points are worked out
 * by hand from the frame at each trajectory point: the mapped trajectory point plus the
 * cross-section's x times N and y times B.
 */
#include "geometry/NurbsExtrudeSurface.h"

#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <string>

using namespace qwk;
using qwk::test::toVector;

namespace {

Point2DList path(std::initializer_list<Point2D> points)
{
    Point2DList list;
    for (const Point2D& p : points)
        list.add(p);
    return list;
}

struct Grid {
    std::vector<std::array<double, 3>> points, normals;
    // Start at -1, a count no sweep gives, so the tests for empty paths can tell a count set to 0
    // from one never written.
    int uCount = -1, vCount = -1;
};

Grid sweep(const NurbsExtrudeSurface& surface, int crossTessellation = 0, int trajectoryTessellation = 0)
{
    Point3DList points, normals;
    Grid grid;
    surface.tessellate(points, normals, grid.uCount, grid.vCount, crossTessellation, trajectoryTessellation);
    grid.points = toVector(points);
    grid.normals = toVector(normals);
    return grid;
}

void expectNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                const std::string& what)
{
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 1e-12) << what << " coordinate " << c;
}

} // namespace

// One point swept by one point: the trajectory is placed by the permutation
// (x, y, z) -> (y, z, x) and the cross-section spans the frame (0, 0, 1), (1, 0, 0).
TEST(NurbsExtrudeSurface, SinglePointFrame)
{
    NurbsExtrudeSurface surface;
    surface.crossSection().setPolyline(path({{2, 3}}));
    surface.trajectory().setPolyline(path({{1, 2}}));
    const Grid grid = sweep(surface);
    EXPECT_EQ(grid.uCount, 1);
    EXPECT_EQ(grid.vCount, 1);
    ASSERT_EQ(grid.points.size(), 1u);
    // The trajectory point (1, 2, 0) maps to (2, 0, 1), and the cross-section adds 2 * (0, 0, 1) +
    // 3 * (1, 0, 0).
    expectNear(grid.points[0], {2 + 3, 0, 1 + 2}, "point");
}

TEST(NurbsExtrudeSurface, TwoPointCrossSectionSharesItsTangent)
{
    NurbsExtrudeSurface surface;
    // The only segment runs along (1, 0), so both of its ends have to take their direction from
    // it.
    surface.crossSection().setPolyline(path({{0, 0}, {1, 0}}));
    surface.trajectory().setPolyline(path({{0, 0}}));
    const Grid grid = sweep(surface);
    ASSERT_EQ(grid.normals.size(), 2u);
    // Tangent (1, 0) gives the 2D normal (0, -1), that is minus the frame's B = (1, 0, 0).
    expectNear(grid.normals[0], {-1, 0, 0}, "first normal");
    expectNear(grid.normals[1], {-1, 0, 0}, "second normal");
}

TEST(NurbsExtrudeSurface, TangentAlongTheUpVectorTakesTheFallbackFrame)
{
    NurbsExtrudeSurface surface;
    // With the sweep direction parallel to the up vector, their cross product is zero and cannot
    // give a frame.
    surface.crossSection().setPolyline(path({{2, 3}}));
    // A trajectory along x is swept along z, the starting up vector.
    surface.trajectory().setPolyline(path({{0, 0}, {1, 0}}));
    const Grid grid = sweep(surface);
    ASSERT_EQ(grid.points.size(), 2u);
    // Fallback N = (1, 0, 0), B = N x T = (0, -1, 0).
    expectNear(grid.points[0], {2, -3, 0}, "first");
    expectNear(grid.points[1], {2, -3, 1}, "second");
}

TEST(NurbsExtrudeSurface, CurvePathsAreSampled)
{
    NurbsExtrudeSurface surface;
    Point2DList controls = path({{0, 0}, {1, 1}, {2, 0}});
    surface.crossSection().setCurve2D(controls, DoubleList(), nullptr, 3, false);
    surface.trajectory().setPolyline(path({{0, 0}, {0, 1}, {0, 2}}));
    // Four segments sample the curve at five points, while the polyline keeps its own three,
    // giving 5 * 3 = 15 grid points.
    const Grid grid = sweep(surface, 4, 0);
    EXPECT_EQ(grid.uCount, 5);
    EXPECT_EQ(grid.vCount, 3);
    EXPECT_EQ(grid.points.size(), 15u);
    for (const auto& n : grid.normals)
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12);
}

TEST(NurbsExtrudeSurface, EmptyPathsGiveNothing)
{
    struct Case {
        std::string name;
        bool crossSection, trajectory;
    };
    // Either path being empty is enough to give no grid, and both counts are then 0, including
    // that of the path that does have points.
    for (const Case& c : {Case{"both empty", false, false}, Case{"no cross-section", false, true},
                          Case{"no trajectory", true, false}}) {
        NurbsExtrudeSurface surface;
        if (c.crossSection)
            surface.crossSection().setPolyline(path({{0, 0}, {1, 0}}));
        if (c.trajectory)
            surface.trajectory().setPolyline(path({{0, 0}, {1, 0}}));
        const Grid grid = sweep(surface);
        EXPECT_EQ(grid.uCount, 0) << c.name;
        EXPECT_EQ(grid.vCount, 0) << c.name;
        EXPECT_TRUE(grid.points.empty()) << c.name;
    }
}
