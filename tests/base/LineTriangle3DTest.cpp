/*
 * Checks line and triangle geometry on small cases that can be worked out by hand. Lines are
 * endless in both directions, so hits and nearest points behind the origin count. The cases also
 * fix what happens on edges, for parallel lines and for shapes without area or direction.
 */
#include "base/BoundingBox.h"
#include "base/Matrix4D.h"

#include <gtest/gtest.h>

namespace {

using qwk::Line3D;
using qwk::Point3D;
using qwk::Triangle3D;

const Triangle3D kUnit(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0));

TEST(Triangle3D, LineHitsFromEitherDirectionWithParameterAndWeights)
{
    struct Case {
        Point3D direction;
        double t;
    } cases[] = {{Point3D(0, 0, -1), 1.0}, {Point3D(0, 0, 1), -1.0}};
    // t is measured in lengths of the direction, and turning the direction round makes it -1
    // without losing the hit. The weights belong to corners a, b and c: at (0.2, 0.3) they are 1 -
    // 0.2 - 0.3 = 0.5, 0.2 and 0.3.
    for (const Case& c : cases) {
        double t = 0;
        Point3D w;
        ASSERT_TRUE(kUnit.intersect(Point3D(0.2, 0.3, 1), c.direction, t, w));
        EXPECT_NEAR(t, c.t, 1e-12);
        EXPECT_NEAR(w.x, 0.5, 1e-12);
        EXPECT_NEAR(w.y, 0.2, 1e-12);
        EXPECT_NEAR(w.z, 0.3, 1e-12);
        EXPECT_TRUE(kUnit.hits(Point3D(0.2, 0.3, 1), c.direction));
    }
}

TEST(Triangle3D, EdgesAndLinesInThePlane)
{
    struct Case {
        const char* name;
        Point3D origin;
        Point3D direction;
        bool hit;
    } cases[] = {
        {"edge a-c", Point3D(0, 0.5, 1), Point3D(0, 0, -1), false},
        {"edge a-b", Point3D(0.5, 0, 1), Point3D(0, 0, -1), true},
        {"edge b-c", Point3D(0.5, 0.5, 1), Point3D(0, 0, -1), true},
        {"outside", Point3D(1, 1, 1), Point3D(0, 0, -1), false},
        {"in the plane", Point3D(-1, 0.2, 0), Point3D(1, 0, 0), false},
    };
    // Edges are not treated alike: a point on a-c misses, while points on a-b and b-c hit. A line
    // lying in the plane never counts as a hit.
    for (const Case& c : cases)
        EXPECT_EQ(kUnit.hits(c.origin, c.direction), c.hit) << c.name;
    // The corners lie on one line, so there is no area to hit.
    const Triangle3D degenerate(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(2, 0, 0));
    EXPECT_FALSE(degenerate.hits(Point3D(0.5, 0, 1), Point3D(0, 0, -1)));
}

TEST(Triangle3D, ScaleThenTransformMovesCorners)
{
    Triangle3D tri = kUnit;
    // Scaling comes first: b goes to (2, 0, 0) and then to (2, 0, 5). The other way round, z would
    // end at 10.
    tri.scale(2);
    qwk::Matrix4D m;
    m.setTranslation(Point3D(0, 0, 5));
    tri.transform(m);
    EXPECT_EQ(tri.b, Point3D(2, 0, 5));
    EXPECT_EQ(tri.c, Point3D(0, 2, 5));
    EXPECT_TRUE(tri.hits(Point3D(0.5, 0.5, 0), Point3D(0, 0, 1)));
}

TEST(Line3D, ClosestPoints)
{
    const Line3D x(Point3D(1, 0, 0), Point3D(2, 0, 0));
    EXPECT_EQ(x.closestPoint(Point3D(5, 3, 4)), Point3D(5, 0, 0));
    // With a default direction the line gives no point of its own and returns the asked point
    // unchanged.
    EXPECT_EQ(Line3D(Point3D(1, 1, 1), Point3D()).closestPoint(Point3D(5, 3, 4)), Point3D(5, 3, 4));

    // The y axis through (0, 0, 2) crosses the x line at the origin.
    EXPECT_EQ(x.closestPointToLine(Point3D(0, 0, 2), Point3D(0, 1, 0)), Point3D(0, 0, 0));
    // This variant takes two points, here giving the direction (0, 1, 0).
    EXPECT_EQ(x.closestPointToLineThrough(Point3D(3, 0, 2), Point3D(3, 1, 2)), Point3D(3, 0, 0));
    // For a parallel line no single point is nearest, so the line's own starting point is
    // returned, as it is for a default direction.
    EXPECT_EQ(x.closestPointToLine(Point3D(0, 5, 0), Point3D(1, 0, 0)), Point3D(1, 0, 0));
    EXPECT_EQ(x.closestPointToLine(Point3D(0, 5, 0), Point3D()), Point3D(1, 0, 0));
}

TEST(Line3D, ClosestPointToAnotherLine)
{
    struct Row {
        const char* name;
        Line3D line;
        Point3D otherPoint;
        Point3D otherDirection;
        Point3D want;
    };
    // In the second row the line reaches y = 4 after three steps, at (4, 4, 0), right below the
    // other line. The third needs -7 steps, which an endless line allows.
    const Row rows[] = {
        {"skew, at right angles", Line3D(Point3D(0, 0, 0), Point3D(2, 0, 0)), Point3D(3, 1, 5),
         Point3D(0, 0, 4), Point3D(3, 0, 0)},
        {"skew, at an angle", Line3D(Point3D(1, 1, 0), Point3D(1, 1, 0)), Point3D(0, 4, 1), Point3D(1, 0, 0),
         Point3D(4, 4, 0)},
        {"crossing behind the origin", Line3D(Point3D(5, 0, 0), Point3D(1, 0, 0)), Point3D(-2, -1, 0),
         Point3D(0, 3, 0), Point3D(-2, 0, 0)},
        {"parallel", Line3D(Point3D(1, 2, 3), Point3D(0, 0, 1)), Point3D(4, 4, 4), Point3D(0, 0, -3),
         Point3D(1, 2, 3)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Compared by distance, since the solution may carry rounding errors.
        EXPECT_LT(r.line.closestPointToLine(r.otherPoint, r.otherDirection).distance(r.want), 1e-12);
    }
}

} // namespace
