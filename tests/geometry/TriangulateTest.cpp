#include "geometry/Triangulate.h"
#include "base/ItemLists.h"
#include "base/Points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace qwk {
namespace {

Point3DList pointList(std::initializer_list<Point3D> pts)
{
    Point3DList list;
    for (const Point3D& p : pts)
        list.add(p);
    return list;
}

std::vector<int> values(const IntegerList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

IntegerList indexList(std::initializer_list<int> ids)
{
    IntegerList list;
    for (const int i : ids)
        list.add(i);
    return list;
}

struct ExactCase {
    const char* name;
    std::vector<Point3D> points;
    std::vector<int> triangles;
};

TEST(Triangulate, KnownPolygonsGiveExactTriangles)
{
    const ExactCase cases[] = {
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 2, 0}},
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 2, 3, 1, 2, 0}},
        // Clockwise input: the same indices, wound like the input.
        {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 2, 3, 1, 2, 0}},
        // The notch tip is a split vertex: one diagonal, from 2 to 5.
        {"notched rectangle",
         {{0, 0, 0}, {1, 0, 0}, {1.5, 1, 0}, {2, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}},
         {2, 5, 6, 0, 2, 6, 1, 2, 0, 3, 5, 2, 4, 5, 3}},
        {"L shape",
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         {3, 4, 5, 0, 2, 3, 0, 3, 5, 1, 2, 0}},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        Point3DList pts;
        for (const Point3D& p : c.points)
            pts.add(p);
        IntegerList out;
        Triangulate t;
        ASSERT_TRUE(t.triangulate(pts, out));
        EXPECT_EQ(values(out), c.triangles);
    }
}

// Listed from any corner, a concave polygon whose 2D order comes out
// clockwise is mirrored and cut, whatever the height of the rightmost
// vertex's neighbour.
TEST(Triangulate, ConcavePolygonsFromEveryCornerGiveAllTriangles)
{
    const std::vector<std::vector<Point3D>> shapes = {
        // L
        {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
        // U
        {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}},
        // T
        {{1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {3, 2, 0}, {3, 3, 0}, {0, 3, 0}, {0, 2, 0}, {1, 2, 0}},
    };
    for (const auto& shape : shapes) {
        const int n = static_cast<int>(shape.size());
        for (int first = 0; first < n; ++first) {
            SCOPED_TRACE(testing::Message() << n << " corners from corner " << first);
            Point3DList pts;
            for (int k = 0; k < n; ++k)
                pts.add(shape[(first + k) % n]);
            IntegerList out;
            Triangulate t;
            ASSERT_TRUE(t.triangulate(pts, out));
            EXPECT_EQ(out.count(), 3 * (n - 2));
        }
    }
}

TEST(Triangulate, LShapeFromThirdCornerIsMirroredAndCut)
{
    const Point3DList pts = pointList({{2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}});
    IntegerList out;
    Triangulate t;
    ASSERT_TRUE(t.triangulate(pts, out));
    ASSERT_EQ(out.count(), 12);
    // Every triangle keeps the input's counter-clockwise winding about +z.
    for (int k = 0; k < out.count(); k += 3) {
        const Point3D a = pts.get(out.get(k));
        const Point3D b = pts.get(out.get(k + 1));
        const Point3D c = pts.get(out.get(k + 2));
        Point3D n;
        n.setCross(b - a, c - a);
        EXPECT_GT(n.z, 0.0);
    }
}

// A comb turned into a tilted plane: in 2D its gap floors lie a few units of
// the last place off level, so a diagonal leaves a corner almost along an
// edge. The piece walk must still tell which of the two turns left first.
TEST(Triangulate, SliverBetweenDiagonalAndEdgeIsWalkedRight)
{
    const Point3DList pts = pointList({
        {-2.1080615580524573, 4.4276842700487027, -3.5988454360009356},
        {-2.055120508588868, 3.6847131028383622, -4.2660718518267773},
        {0, 0, 0},
        {-0.37058734624512674, 5.20079817047238, 4.6705849107808923},
        {-1.3981476005395608, 7.0431547218915611, 2.5375489848675037},
        {-1.3452065510759712, 6.3001835546812215, 1.8703225690416621},
        {-0.66016638154634855, 5.0719458537351008, 3.2923465196505877},
        {-0.60722533208275897, 4.3289746865247611, 2.6251201038247456},
        {-2.6623458406716267, 8.0136877893631233, -1.6409517480020317},
        {-2.6094047912080374, 7.2707166221527828, -2.3081781638278733},
        {-0.5542842826191694, 3.5860035193144206, 1.957893687998904},
        {-0.50134323315557994, 2.8430323521040806, 1.2906672721730623},
        {-1.1863834026852027, 4.0712700530502008, -0.13135667843586329},
        {-1.1334423532216131, 3.3282988858398612, -0.79858309426170515},
        {-0.44840218369199036, 2.1000611848937405, 0.62344085634722057},
        {-0.39546113422840085, 1.3570900176834004, -0.043785559478621172},
    });
    IntegerList out;
    Triangulate t;
    ASSERT_TRUE(t.triangulate(pts, out));
    ASSERT_EQ(out.count(), 3 * 14);
    // Areas tile the comb: four teeth of 1 x 2, 6, 2, 5 on a 7 x 1 base.
    double area = 0.0;
    for (int k = 0; k < out.count(); k += 3) {
        const Point3D a = pts.get(out.get(k));
        Point3D n;
        n.setCross(pts.get(out.get(k + 1)) - a, pts.get(out.get(k + 2)) - a);
        area += n.length() / 2.0;
    }
    EXPECT_NEAR(area, 22.0, 1e-9);
}

TEST(Triangulate, RepeatedPointsNeverReachTheOutput)
{
    struct Case {
        const char* name;
        Point3DList points;
        std::vector<int> dropped;
    };
    const Case cases[] = {
        {"repeated at once", pointList({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), {2}},
        {"last equals first", pointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}), {4}},
        // The corner that decides the winding (the first of largest x in
        // 2D, here (0, 2, 0)) repeated in an order that comes out clockwise:
        // the repeat is passed over, so the polygon is still mirrored.
        {"deciding corner repeated",
         pointList({{2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}}),
         {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntegerList out;
        Triangulate t;
        ASSERT_TRUE(t.triangulate(c.points, out));
        const int distinct = c.points.count() - static_cast<int>(c.dropped.size());
        EXPECT_EQ(out.count(), 3 * (distinct - 2));
        for (const int i : values(out)) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, c.points.count());
            for (const int d : c.dropped)
                EXPECT_NE(i, d);
        }
    }
}

TEST(Triangulate, FewerThanThreeDistinctPointsFailAndLeaveTheOutput)
{
    const Point3DList cases[] = {
        pointList({}),
        pointList({{0, 0, 0}, {1, 0, 0}}),
        pointList({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}),
        pointList({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}),
        pointList({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}),
    };
    for (const Point3DList& pts : cases) {
        SCOPED_TRACE(pts.count());
        IntegerList out = indexList({7, 8, 9});
        Triangulate t;
        EXPECT_FALSE(t.triangulate(pts, out));
        EXPECT_EQ(values(out), (std::vector<int>{7, 8, 9}));
    }
}

// Input no simple polygon can come from ends with false or with indices
// into the input, and never leaves the output half written.
TEST(Triangulate, BrokenInputFailsCleanly)
{
    const double big = 1.7e308;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Point3DList points;
    };
    const Case cases[] = {
        {"collinear", pointList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}})},
        {"bow tie", pointList({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}})},
        {"pentagram",
         pointList({{0, 1, 0}, {0.59, -0.81, 0}, {-0.95, 0.31, 0}, {0.95, 0.31, 0}, {-0.59, -0.81, 0}})},
        {"spike back", pointList({{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}})},
        {"huge", pointList({{-big, -big, 0}, {big, -big, 0}, {big, big, 0}, {-big, 3, 0}, {0, big, 0}})},
        {"nan", pointList({{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}, {0, 1, 0}})},
        {"nan everywhere", pointList({{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}})},
        {"infinite", pointList({{0, 0, 0}, {inf, 0, 0}, {1, 1, 0}, {0, 1, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntegerList out = indexList({-1});
        Triangulate t;
        if (t.triangulate(c.points, out)) {
            EXPECT_EQ(out.count() % 3, 0);
            for (const int i : values(out)) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, c.points.count());
            }
        } else {
            EXPECT_EQ(values(out), std::vector<int>{-1});
        }
    }
}

TEST(PolygonNormal, FollowsTheWinding)
{
    struct Case {
        const char* name;
        Point3DList points;
        Point3D normal;
    };
    const Case cases[] = {
        {"square", pointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), {0, 0, 1}},
        {"square clockwise", pointList({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}), {0, 0, -1}},
        {"three equal points", pointList({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}), {1, 0, 0}},
        // First corner reflex: the cross product there points the wrong way
        // and the turning sum turns it back.
        {"L from a reflex corner",
         pointList({{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}),
         {0, 0, 1}},
        {"tilted triangle", pointList({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntegerList idx;
        for (int i = 0; i < c.points.count(); ++i)
            idx.add(i);
        Point3D n;
        polygonNormal(c.points, idx, 0, n);
        EXPECT_NEAR(n.x, c.normal.x, 1e-12);
        EXPECT_NEAR(n.y, c.normal.y, 1e-12);
        EXPECT_NEAR(n.z, c.normal.z, 1e-12);
    }
}

// Indices outside the vertex list read the zero point: the unit square with
// its corner at the origin given by any out-of-range index.
TEST(PolygonNormal, IndicesOutsideTheListReadTheZeroPoint)
{
    const Point3DList pts = pointList({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    for (const int bad : {-7, 3, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        Point3D n;
        polygonNormal(pts, indexList({bad, 0, 1, 2}), 0, n);
        EXPECT_EQ(n, Point3D(0, 0, 1));
        EXPECT_NEAR(polygonTurning(pts, indexList({bad, 0, 1, 2}), 0, Point3D(1, 0, 0), Point3D(0, 1, 0)),
                    2 * M_PI, 1e-12);
    }
}

TEST(PolygonTurning, SumsSignedCornerAngles)
{
    const Point3D u(1, 0, 0);
    const Point3D v(0, 1, 0);
    const Point3DList square = pointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_NEAR(polygonTurning(square, indexList({0, 1, 2, 3}), 0, u, v), 2 * M_PI, 1e-12);
    EXPECT_NEAR(polygonTurning(square, indexList({3, 2, 1, 0}), 0, u, v), -2 * M_PI, 1e-12);
    // The start position skips leading entries; fewer than three corners give 0.
    EXPECT_NEAR(polygonTurning(square, indexList({9, 9, 0, 1, 2, 3}), 2, u, v), 2 * M_PI, 1e-12);
    EXPECT_EQ(polygonTurning(square, indexList({0, 1}), 0, u, v), 0.0);
    // Folding back on itself: antiparallel edges, cosine clamped, no NaN.
    const Point3DList fold = pointList({{0, 0, 0}, {1e-3, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(std::isnan(polygonTurning(fold, indexList({0, 1, 2}), 0, u, v)));
}

} // namespace
} // namespace qwk
