/*
 * Checks rational curves built from control points, weights, knots and an order: what the
 * constructor accepts or replaces, points and tangents at a parameter, and the sampling of a whole
 * curve. Expected points come from independent formulas such as the Bernstein polynomials,
 * difference quotients or a weighted mean worked by hand. The last test covers the contour, which
 * keeps a polyline and a curve side by side and lets each be set without touching the other.
 */
#include "geometry/NurbsCurve.h"

#include "geometry/NurbsBasis.h"
#include "geometry/NurbsContour.h"
#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qwk;
using qwk::test::doubles;
using qwk::test::toVector;

namespace {

Point3DList points3(std::initializer_list<Point3D> points)
{
    Point3DList list;
    for (const Point3D& p : points)
        list.add(p);
    return list;
}

// Shared by the tests below, so their expected counts rest on its four points: the default knot
// list of an order-k curve has 4 + k entries.
const Point3DList kFourPoints = points3({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, -1}});

void expectPointNear(const Point3D& actual, const Point3D& expected, double tolerance,
                     const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace

TEST(NurbsCurve, Construction)
{
    struct Case {
        std::string name;
        DoubleList weights;
        int order;
        int expectedOrder;
        std::vector<double> expectedWeights;
    };
    // Orders below 2 are raised to 2. A weight list shorter than the control points is dropped
    // whole and replaced by ones, while a longer one is cut to the first four. The values
    // themselves are not checked, so zero and negative weights stay.
    const Case cases[] = {
        {"order 0 acts as 2", DoubleList(), 0, 2, {1, 1, 1, 1}},
        {"order 1 acts as 2", DoubleList(), 1, 2, {1, 1, 1, 1}},
        {"n - 1 weights give the non-rational curve", doubles({2, 3, 4}), 4, 4, {1, 1, 1, 1}},
        {"extra weights are ignored", doubles({2, 3, 4, 5, 6}), 3, 3, {2, 3, 4, 5}},
        {"zero and negative weights are kept", doubles({0, -1, 1, 1}), 3, 3, {0, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        const NurbsCurve curve(kFourPoints, c.weights, nullptr, c.order, false);
        EXPECT_EQ(curve.order(), c.expectedOrder) << c.name;
        EXPECT_EQ(toVector(curve.weights()), c.expectedWeights) << c.name;
        EXPECT_EQ(curve.knots().count(), 4 + c.expectedOrder) << c.name;
    }
    // The order-2 curve interpolates its control points at the integer knots.
    const NurbsCurve polyline(kFourPoints, DoubleList(), nullptr, 1, false);
    for (int i = 0; i < 4; ++i)
        expectPointNear(polyline.evaluate(i), kFourPoints.get(i), 1e-12, "point " + std::to_string(i));
}

// The clamped cubic is the Bernstein form of its four control points.
TEST(NurbsCurve, ClampedCubicIsBernstein)
{
    const DoubleList knots = doubles({0, 0, 0, 0, 1, 1, 1, 1});
    const NurbsCurve curve(kFourPoints, DoubleList(), &knots, 4, false);
    for (double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        // At u = 0.5 the factors are 1/8, 3/8, 3/8 and 1/8, which puts the expected point at (2,
        // 1.5, 0.25).
        const double b[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u), 3 * u * u * (1 - u),
                             u * u * u};
        Point3D expected;
        for (int i = 0; i < 4; ++i)
            expected = expected + b[i] * kFourPoints.get(i);
        expectPointNear(curve.evaluate(u), expected, 1e-12, "u " + std::to_string(u));
    }
}

TEST(NurbsCurve, InteriorKnotPointIsTheLimitFromBothSides)
{
    const DoubleList knots = doubles({0, 0, 0, 1, 2, 2, 2});
    const DoubleList weights = doubles({1, 2, 0.5, 1});
    const NurbsCurve curve(kFourPoints, weights, &knots, 3, false);
    // Both spans that meet at knot 1 take part in the basis values there, yet the point must
    // neither double nor jump.
    const Point3D atKnot = curve.evaluate(1.0);
    // A step of 1e-9 checked to 1e-7 leaves room for the curve's own slope but not for a jump at
    // the knot.
    expectPointNear(curve.evaluate(1.0 - 1e-9), atKnot, 1e-7, "from below");
    expectPointNear(curve.evaluate(1.0 + 1e-9), atKnot, 1e-7, "from above");
}

TEST(NurbsCurve, TangentIsTheDerivativeOfThePoint)
{
    const DoubleList knots = doubles({0, 0, 0, 0.4, 1.3, 2, 2, 2});
    const Point3DList points = points3({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, -1}, {5, 1, 1}});
    const NurbsCurve curve(points, doubles({1, 2, 0.5, 1, 3}), &knots, 3, false);
    const double h = 1e-6;
    // The parameters keep clear of the interior knots 0.4 and 1.3, so u - h and u + h lie in the
    // same span as u.
    for (double u : {0.1, 0.7, 1.0, 1.6, 1.9}) {
        Point3D tangent;
        const Point3D point = curve.evaluateWithTangent(u, tangent);
        expectPointNear(point, curve.evaluate(u), 1e-12, "point at " + std::to_string(u));
        // The central difference has an error that shrinks with the square of h, well below the
        // tolerance of 1e-5; a much smaller h would lose digits in the subtraction.
        const Point3D difference = (1.0 / (2 * h)) * (curve.evaluate(u + h) - curve.evaluate(u - h));
        expectPointNear(tangent, difference, 1e-5, "tangent at " + std::to_string(u));
    }
}

TEST(NurbsCurve, Sampling)
{
    struct Case {
        std::string name;
        int controlPoints;
        int tessellation;
        int expectedSamples;
    };
    // The sample count is the number of segments plus one. A tessellation of 0 or less takes two
    // segments per control point, so four points give 8 segments and 9 samples, and no points give
    // a single sample.
    const Case cases[] = {
        {"tessellation 0: twice the points", 4, 0, 9},
        {"tessellation -2: twice the points", 4, -2, 9},
        {"tessellation 5: five segments", 4, 5, 6},
        {"tessellation 1: the range ends", 4, 1, 2},
        {"no control points", 0, 0, 1},
        {"no control points, three segments", 0, 3, 4},
    };
    for (const Case& c : cases) {
        Point3DList controls;
        for (int i = 0; i < c.controlPoints; ++i)
            controls.add(kFourPoints.get(i));
        const NurbsCurve curve(controls, DoubleList(), nullptr, 4, false);
        Point3DList samples, tangents;
        samples.add(Point3D(9, 9, 9)); // emptied first
        curve.tessellateWithTangents(samples, tangents, c.tessellation);
        EXPECT_EQ(samples.count(), c.expectedSamples) << c.name;
        EXPECT_EQ(tangents.count(), c.expectedSamples) << c.name;
        if (c.controlPoints == 0) {
            // Without control points there is nothing to weigh, and each sample has to be the zero
            // point, not the NaN of a zero divided by zero.
            for (int i = 0; i < samples.count(); ++i)
                EXPECT_EQ(samples.get(i), Point3D(0, 0, 0)) << c.name;
        }
    }
}

// Default knots 0, 0, 0, 1, 2, 3, 3, 3 sample only the middle span [1, 2].
TEST(NurbsCurve, DefaultKnotsSampleTheMiddleSpan)
{
    // The sampled range runs from knot order - 1 to knot n, here from knot 3 to knot 4, that is
    // from 1 to 2.
    const NurbsCurve curve(kFourPoints, DoubleList(), nullptr, 4, false);
    EXPECT_EQ(curve.knots().get(3), 1.0);
    EXPECT_EQ(curve.knots().get(4), 2.0);
    Point3DList samples;
    // Four segments over [1, 2] are 0.25 apart, so sample 2 lies at 1.5.
    curve.tessellate(samples, 4);
    ASSERT_EQ(samples.count(), 5);
    expectPointNear(samples.get(0), curve.evaluate(1.0), 1e-12, "first");
    expectPointNear(samples.get(2), curve.evaluate(1.5), 1e-12, "middle");
    expectPointNear(samples.get(4), curve.evaluate(2.0), 1e-12, "last");
}

TEST(NurbsCurve, TwoDimensionalControlPointsLieAtZeroHeight)
{
    Point2DList points;
    points.add(Point2D(0, 0));
    points.add(Point2D(2, 4));
    const NurbsCurve curve(points, doubles({1, 3}), nullptr, 2, false);
    // Both basis values are 0.5 here, so the point is (0.5 * 1 * (0, 0) + 0.5 * 3 * (2, 4)) / (0.5
    // + 1.5) = (1.5, 3).
    const Point3D middle = curve.evaluate(0.5);
    // Weight 3 pulls the midpoint of the parameter towards the second point.
    expectPointNear(middle, Point3D(1.5, 3.0, 0.0), 1e-12, "middle");
    EXPECT_EQ(curve.controlPoints().get(1), Point3D(2, 4, 0));
}

TEST(NurbsContour, SettersReplaceOnlyTheirOwnPath)
{
    NurbsContour contour;
    // A null curve means that none has been set, so callers have to test for it; the polyline is
    // merely empty.
    EXPECT_EQ(contour.curve(), nullptr);
    EXPECT_EQ(contour.polyline().count(), 0);
    Point2DList line;
    line.add(Point2D(1, 2));
    contour.setPolyline(line);
    contour.setCurve(kFourPoints, DoubleList(), nullptr, 3, false);
    ASSERT_NE(contour.curve(), nullptr);
    EXPECT_EQ(contour.curve()->order(), 3);
    EXPECT_EQ(contour.polyline().get(0), Point3D(1, 2, 0));
    // A second curve replaces the first one, whichever of the two setters supplied it.
    contour.setCurve2D(line, DoubleList(), nullptr, 2, false);
    EXPECT_EQ(contour.curve()->order(), 2);
    // An empty polyline clears the stored one and leaves the curve in place.
    contour.setPolyline(Point2DList());
    EXPECT_EQ(contour.polyline().count(), 0);
    EXPECT_NE(contour.curve(), nullptr);
}
