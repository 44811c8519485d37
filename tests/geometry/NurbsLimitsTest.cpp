// Orders, tessellations and dimensions come from files: values near the 32-bit
// limits must give no geometry at once, never an overflow, a hang or a huge table.
#include "geometry/NurbsLimits.h"
#include "geometry/NurbsCurve.h"
#include "geometry/NurbsExtrudeSurface.h"
#include "geometry/NurbsSurface.h"
#include "geometry/NurbsSurface2D.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace qwk;

namespace {

// The points go in row by row with a, the x coordinate, running fastest, which is the order a
// surface net is read in. squareNet(4) gives 16 points and squareNet(2) gives 4.
Point3DList squareNet(int side)
{
    Point3DList points;
    for (int b = 0; b < side; ++b)
        for (int a = 0; a < side; ++a)
            points.add(Point3D(a, b, 0));
    return points;
}

// The points lie one unit apart on the x axis, so line(3) gives (0, 0), (1, 0) and (2, 0).
Point2DList line(int count)
{
    Point2DList points;
    for (int i = 0; i < count; ++i)
        points.add(Point2D(i, 0));
    return points;
}

// Samples of a curve: points appended after emptying, or -1 when the list kept its marker.
int curveSamples(const Point3DList& controls, int order, int tessellation)
{
    const NurbsCurve curve(controls, DoubleList(), nullptr, order, false);
    Point3DList samples;
    // The marker makes an untouched list count 1, so an expected 0 shows that the list was emptied
    // and not merely left without samples.
    samples.add(Point3D(9, 9, 9));
    curve.tessellate(samples, tessellation);
    return samples.count();
}

// Points of a surface grid, and whether the counts came out 0.
int surfacePoints(int uOrder, int uDimension, int vDimension, int uTessellation, int vTessellation,
                  bool& zeroCounts)
{
    // The net holds 16 points whatever dimensions the caller claims, so 4 x 5 asks for four more
    // than exist. Only the u order varies between cases; v stays at order 2.
    const NurbsSurface surface(squareNet(4), DoubleList(), nullptr, uOrder, uDimension, false, nullptr, 2,
                               vDimension, false);
    Point3DList points, normals;
    // Starting at -1 means that tessellate has to write the zeros itself, even when it gives up
    // early.
    int uCount = -1, vCount = -1;
    surface.tessellate(points, normals, uCount, vCount, uTessellation, vTessellation);
    zeroCounts = uCount == 0 && vCount == 0;
    Point3D du, dv, normal;
    surface.evaluate(0.5, 0.5, du, dv, normal); // must read nothing outside the net
    return points.count();
}

} // namespace

TEST(NurbsLimits, OutOfRangeInputGivesNoGeometry)
{
    const Point3DList four = squareNet(2);
    struct Case {
        std::string name;
        // The cases are only stored in the table and run in the loop at the end. Their lambdas
        // capture locals by reference, which holds because those locals outlive the loop.
        std::function<int()> run;
        int expected;
    };
    bool zero = false;
    // For the surfaces, -4 x -4 multiplies to 16, the exact size of the net, so the product alone
    // would not give it away, and 65536 x 65536 is 2^32, which wraps to 0 in 32 bits. A positive
    // tessellation n gives n + 1 samples: 2100 by 2000 asks for 2101 * 2001 = 4,204,101 points,
    // while the accepted 2 by 3 gives 3 * 4 = 12. In the same way a curve of kNurbsMaxSamples
    // segments needs one sample more than the cap.
    const Case cases[] = {
        {"curve tessellation INT_MAX", [&] { return curveSamples(four, 4, INT_MAX); }, 0},
        {"curve tessellation INT_MIN", [&] { return curveSamples(four, 4, INT_MIN); }, 0},
        {"curve order INT_MAX", [&] { return curveSamples(four, INT_MAX, 0); }, 0},
        {"curve order 65", [&] { return curveSamples(four, kNurbsMaxOrder + 1, 0); }, 0},
        {"curve at the order cap", [&] { return curveSamples(four, kNurbsMaxOrder, 3); }, 4},
        {"curve one past the sample cap", [&] { return curveSamples(four, 2, kNurbsMaxSamples); }, 0},
        {"surface tessellation INT_MAX", [&] { return surfacePoints(2, 4, 4, INT_MAX, 2, zero) + !zero; }, 0},
        {"surface tessellation INT_MIN", [&] { return surfacePoints(2, 4, 4, 2, INT_MIN, zero) + !zero; }, 0},
        {"surface order INT_MAX", [&] { return surfacePoints(INT_MAX, 4, 4, 0, 0, zero) + !zero; }, 0},
        {"surface dimensions overflow", [&] { return surfacePoints(2, 65536, 65536, 0, 0, zero) + !zero; },
         0},
        {"surface dimensions beyond the net", [&] { return surfacePoints(2, 4, 5, 0, 0, zero) + !zero; }, 0},
        {"surface dimension negative", [&] { return surfacePoints(2, -4, -4, 0, 0, zero) + !zero; }, 0},
        {"surface dimension zero", [&] { return surfacePoints(2, 0, 4, 0, 0, zero) + !zero; }, 0},
        {"surface grid beyond the cap", [&] { return surfacePoints(2, 4, 4, 2100, 2000, zero) + !zero; }, 0},
        {"surface within the caps", [&] { return surfacePoints(2, 4, 4, 2, 3, zero); }, 12},
        {"2D surface counts INT_MAX",
         [&] {
             // The planar surface takes numbers of samples, not of segments. The product of two
             // INT_MAX counts needs 62 bits, so it cannot be judged in 32-bit arithmetic.
             const NurbsSurface2D surface(line(4), DoubleList(), nullptr, 2, 2, nullptr, 2, 2);
             Point2DList points;
             surface.tessellate(points, INT_MAX, INT_MAX);
             return points.count();
         },
         0},
        {"2D surface dimensions overflow",
         [&] {
             const NurbsSurface2D surface(line(4), DoubleList(), nullptr, 2, 65536, nullptr, 2, 65536);
             Point2DList points;
             surface.tessellate(points, 2, 2);
             // With dimensions the net cannot fill, evaluate has to return the origin; another
             // point adds 1 to the result and fails the case.
             const Point2D p = surface.evaluate(0.5, 0.5);
             return points.count() + (p.x != 0.0 || p.y != 0.0);
         },
         0},
        {"swept grid beyond the cap",
         [&] {
             NurbsExtrudeSurface surface;
             // The two polylines ask for 2100 * 2000 = 4,200,000 points, slightly more than the
             // 2048 * 2048 = 4,194,304 that the next test accepts.
             surface.crossSection().setPolyline(line(2100));
             surface.trajectory().setPolyline(line(2000));
             Point3DList points, normals;
             int uCount = -1, vCount = -1;
             surface.tessellate(points, normals, uCount, vCount, 0, 0);
             // A count left at -1, or set to something other than 0, adds 1, so the sum is 0 only
             // when the points and both counts are.
             return points.count() + (uCount != 0) + (vCount != 0);
         },
         0},
        {"swept curve tessellation INT_MAX",
         [&] {
             NurbsExtrudeSurface surface;
             // Here the excess comes from one direction alone, since the trajectory has just two
             // points.
             surface.crossSection().setCurve2D(line(3), DoubleList(), nullptr, 2, false);
             surface.trajectory().setPolyline(line(2));
             Point3DList points, normals;
             int uCount = -1, vCount = -1;
             surface.tessellate(points, normals, uCount, vCount, INT_MAX, 0);
             return points.count() + (uCount != 0) + (vCount != 0);
         },
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(NurbsLimits, CapsAreInclusive)
{
    // Sample counts are computed in 64 bits: a positive tessellation t gives t + 1, a negative one
    // gives 1 - t * dimension, and 0 acts like -2, giving 2 * dimension + 1. INT_MIN with INT_MAX
    // comes close to 2^62, which still fits.
    EXPECT_EQ(nurbsSampleCount(INT_MAX, 4), int64_t{INT_MAX} + 1);
    EXPECT_EQ(nurbsSampleCount(INT_MIN, INT_MAX), 1 - int64_t{INT_MIN} * INT_MAX);
    EXPECT_EQ(nurbsSampleCount(0, INT_MAX), 2 * int64_t{INT_MAX} + 1);
    EXPECT_TRUE(nurbsGridWithinCaps(2048, 2048));
    EXPECT_FALSE(nurbsGridWithinCaps(2049, 2048));
    // A grid of kNurbsMaxSamples by 4 passes, so one sample more in a grid one wide is well below
    // the limit on the product. Its refusal shows that each direction is also capped on its own.
    EXPECT_TRUE(nurbsGridWithinCaps(kNurbsMaxSamples, 4));
    EXPECT_FALSE(nurbsGridWithinCaps(kNurbsMaxSamples + 1, 1));
    EXPECT_FALSE(nurbsGridWithinCaps(1, kNurbsMaxSamples + 1));
}
