/*
 * Turns small control nets into NURBS surfaces, in space and in the plane, and compares their
 * samples with direct evaluation, hand-computed positions and finite differences. Nets and sample
 * grids both run u fastest, so sample (a, b) sits at b * uCount + a, and the index arithmetic here
 * depends on that. The two kinds of surface read their tessellation arguments differently: the one
 * in space takes segments per direction, with zero and negative values scaled by the dimension,
 * while the planar one takes numbers of samples and appends to the list it is given.
 */
#include "geometry/NurbsSurface.h"

#include "geometry/NurbsSurface2D.h"
#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qwk;
using qwk::test::doubles;
using qwk::test::toVector;

namespace {

// A columns x rows net on a wavy sheet, u fastest.
Point3DList net(int columns, int rows)
{
    // The height alternates between 0 and 0.3 with the parity of a + b, so neighbours differ in
    // both directions and the z derivatives have something to measure.
    Point3DList points;
    for (int b = 0; b < rows; ++b)
        for (int a = 0; a < columns; ++a)
            points.add(Point3D(a, b, 0.3 * ((a + b) % 2)));
    return points;
}

// The corners are listed u fastest. With order 2 in both directions the patch is bilinear, and the
// point at (u, v) is simply (u, v, 0).
Point3DList unitSquare()
{
    Point3DList points;
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(1, 1, 0)})
        points.add(p);
    return points;
}

} // namespace

TEST(NurbsSurface, GridSizes)
{
    struct Case {
        std::string name;
        int uTessellation, vTessellation;
        int uCount, vCount;
    };
    // A positive tessellation counts segments, so 4 gives 5 samples. Zero gives the same as -2,
    // two segments per control point plus the end sample: 2 * 4 + 1 = 9 in u and 2 * 3 + 1 = 7 in
    // v.
    const Case cases[] = {
        {"twice the dimensions", 0, 0, 9, 7},
        {"-2 in u", -2, 0, 9, 7},
        {"4 segments in u", 4, 0, 5, 7},
        {"one segment each", 1, 1, 2, 2},
    };
    const NurbsSurface surface(net(4, 3), DoubleList(), nullptr, 3, 4, false, nullptr, 2, 3, false);
    for (const Case& c : cases) {
        Point3DList points, normals;
        int uCount = -1, vCount = -1;
        surface.tessellate(points, normals, uCount, vCount, c.uTessellation, c.vTessellation);
        EXPECT_EQ(uCount, c.uCount) << c.name;
        EXPECT_EQ(vCount, c.vCount) << c.name;
        EXPECT_EQ(points.count(), c.uCount * c.vCount) << c.name;
        EXPECT_EQ(normals.count(), c.uCount * c.vCount) << c.name;
    }
}

TEST(NurbsSurface, DefaultKnotsCoverTheMiddleSpan)
{
    // Two weights cannot serve 16 control points, so the whole list is replaced by ones and not
    // padded. The null knots are replaced as well, by order + dimension = 8 values per direction.
    const NurbsSurface surface(net(4, 4), doubles({1, 2}), nullptr, 4, 4, false, nullptr, 4, 4, false);
    EXPECT_EQ(toVector(surface.uKnots()), (std::vector<double>{0, 0, 0, 1, 2, 3, 3, 3}));
    EXPECT_EQ(toVector(surface.weights()), std::vector<double>(16, 1.0)); // too few weights
    Point3DList points, normals;
    int uCount = 0, vCount = 0;
    // A curve of order 4 with 4 control points is defined from knot 3 to knot 4, here from 1 to 2.
    // One segment each way therefore samples just the four corners of that range.
    surface.tessellate(points, normals, uCount, vCount, 1, 1);
    ASSERT_EQ(points.count(), 4);
    Point3D du, dv, normal;
    // The corners are listed u fastest, to match the order of the tessellated points.
    const Point3D corners[4] = {
        surface.evaluate(1, 1, du, dv, normal), surface.evaluate(2, 1, du, dv, normal),
        surface.evaluate(1, 2, du, dv, normal), surface.evaluate(2, 2, du, dv, normal)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points.get(i).x, corners[i].x, 1e-12) << i;
        EXPECT_NEAR(points.get(i).y, corners[i].y, 1e-12) << i;
        EXPECT_NEAR(points.get(i).z, corners[i].z, 1e-12) << i;
    }
    // The range's start is not the net's corner, which only the knot 0 reaches.
    EXPECT_GT(points.get(0).x, 0.5);
}

TEST(NurbsSurface, FlatPatchLiesOnTheSquare)
{
    const NurbsSurface surface(unitSquare(), DoubleList(), nullptr, 2, 2, false, nullptr, 2, 2, false);
    Point3DList points, normals;
    int uCount = 0, vCount = 0;
    surface.tessellate(points, normals, uCount, vCount, 2, 2);
    ASSERT_EQ(points.count(), 9);
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 3; ++a) {
            // Two segments put the parameters at 0, 0.5 and 1. Sample a = 2, b = 1 is entry 1 * 3
            // + 2 = 5 and lies at (1, 0.5, 0).
            const Point3D p = points.get(b * 3 + a);
            const Point3D n = normals.get(b * 3 + a);
            EXPECT_NEAR(p.x, a / 2.0, 1e-12);
            EXPECT_NEAR(p.y, b / 2.0, 1e-12);
            EXPECT_NEAR(p.z, 0.0, 1e-12);
            // The absolute value pins the axis of the normal but leaves open which side it points
            // to.
            EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-12) << a << " " << b;
        }
}

TEST(NurbsSurface, DerivativesMatchDifferences)
{
    // The twelve weights match the 4 x 3 net and differ, so the surface is truly rational and its
    // derivatives include the change of the denominator.
    const NurbsSurface surface(net(4, 3), doubles({1, 2, 1, 0.5, 1, 1, 3, 1, 1, 2, 1, 1}), nullptr, 3, 4,
                               false, nullptr, 3, 3, false);
    // The step serves central differences, (P(u + h) - P(u - h)) / 2h. Their rounding error is far
    // larger than that of the analytic derivatives, hence the tolerance of 1e-5 below instead of
    // 1e-12.
    const double h = 1e-6;
    for (const auto& [u, v] : {std::pair{0.3, 0.4}, std::pair{1.7, 0.5}, std::pair{0.5, 0.9}}) {
        Point3D du, dv, normal, ignored;
        surface.evaluate(u, v, du, dv, normal);
        const Point3D pu = (1.0 / (2 * h)) * (surface.evaluate(u + h, v, ignored, ignored, ignored) -
                                              surface.evaluate(u - h, v, ignored, ignored, ignored));
        const Point3D pv = (1.0 / (2 * h)) * (surface.evaluate(u, v + h, ignored, ignored, ignored) -
                                              surface.evaluate(u, v - h, ignored, ignored, ignored));
        EXPECT_NEAR(du.x, pu.x, 1e-5);
        EXPECT_NEAR(du.z, pu.z, 1e-5);
        EXPECT_NEAR(dv.y, pv.y, 1e-5);
        EXPECT_NEAR(dv.z, pv.z, 1e-5);
        EXPECT_NEAR(normal.length(), 1.0, 1e-12);
    }
}

TEST(NurbsSurface2D, SamplesTheGrid)
{
    Point2DList points;
    for (const Point2D& p : {Point2D(0, 0), Point2D(1, 0), Point2D(0, 1), Point2D(1, 1)})
        points.add(p);
    const NurbsSurface2D surface(points, DoubleList(), nullptr, 2, 2, nullptr, 2, 2);
    double uStart = -1, vStart = -1, uStep = -1, vStep = -1;
    // A single sample in u has no distance to cover, so its step is 0 and not a division by zero.
    // Three samples in v span 0 to 1 in steps of 1 / (3 - 1) = 0.5.
    surface.parameterSteps(uStart, vStart, uStep, vStep, 1, 3);
    EXPECT_EQ(uStart, 0.0);
    EXPECT_EQ(uStep, 0.0);
    EXPECT_EQ(vStep, 0.5);
    Point2DList samples;
    samples.add(Point2D(9, 9)); // appended to
    surface.tessellate(samples, 1, 3);
    ASSERT_EQ(samples.count(), 4);
    // Entry 0 is still the marker, so the sample of row b is entry b + 1, and the total is 1 + 1 *
    // 3 = 4.
    for (int b = 0; b < 3; ++b) {
        EXPECT_NEAR(samples.get(b + 1).x, 0.0, 1e-12); // only the start parameter in u
        EXPECT_NEAR(samples.get(b + 1).y, b / 2.0, 1e-12);
    }
    // On the bilinear unit square the result equals the parameters themselves.
    const Point2D centre = surface.evaluate(0.5, 0.25);
    EXPECT_NEAR(centre.x, 0.5, 1e-12);
    EXPECT_NEAR(centre.y, 0.25, 1e-12);
}
