/*
 * Exercises axis-aligned boxes and the shapes built on them: a sphere around a box, a line through
 * two points and a view volume. Boxes are built point by point through boxOf, or start from
 * accumulator when a valid but still empty box is wanted, and expectBox checks flags and corners
 * together. Three flags, valid, empty and infinite, decide whether the corners mean anything, so
 * many checks set a flag directly and then verify that an operation leaves the corners alone.
 * Expected corners are worked out by hand, except for the matrix test, which computes them from
 * the eight corners.
 */
#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace qwk;

namespace {

DBoundingBox boxOf(const Point3D& min, const Point3D& max)
{
    DBoundingBox b;
    b.extend(min);
    b.extend(max);
    return b;
}

// Gives the starting state for summing up boxes with unite: valid is set by hand while empty keeps
// its initial true. The first finite box united into it then supplies both corners, and uniting
// another such box changes nothing.
DBoundingBox accumulator()
{
    DBoundingBox b;
    b.valid = true;
    return b;
}

// The corners are compared with nearlyEquals because rotated boxes carry rounding errors, while
// the flags must match exactly. A failure prints the actual corner, as the helper is called from
// several places.
void expectBox(const DBoundingBox& b, const Point3D& min, const Point3D& max)
{
    EXPECT_TRUE(b.valid);
    EXPECT_FALSE(b.empty);
    EXPECT_TRUE(b.min.nearlyEquals(min)) << b.min.x << " " << b.min.y << " " << b.min.z;
    EXPECT_TRUE(b.max.nearlyEquals(max)) << b.max.x << " " << b.max.y << " " << b.max.z;
}

TEST(DBoundingBox, ExtendStartsAndGrowsBox)
{
    DBoundingBox b;
    b.extend(Point3D(1, 2, 3));
    expectBox(b, Point3D(1, 2, 3), Point3D(1, 2, 3));
    EXPECT_FALSE(b.infinite);
    // Each axis moves on its own: x = 0 lowers min.x, y = 5 raises max.y and z = 2 lowers min.z,
    // so the result mixes coordinates of both points.
    b.extend(Point3D(0, 5, 2));
    expectBox(b, Point3D(0, 2, 2), Point3D(1, 5, 3));

    b.reset();
    EXPECT_FALSE(b.valid);
    EXPECT_TRUE(b.empty);
    EXPECT_EQ(b.max, Point3D());
}

TEST(DBoundingBox, ExtendByPoints)
{
    Point3DList points;
    DBoundingBox box;
    box.extendByPoints(points); // an empty list does nothing
    EXPECT_FALSE(box.valid);
    EXPECT_TRUE(box.empty);

    points.add(Point3D(1, 2, 3));
    points.add(Point3D(-1, 5, 0));
    points.add(Point3D(4, -2, 1));
    box.extendByPoints(points); // a fresh box takes the first point, then grows
    EXPECT_TRUE(box.valid);
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.min, Point3D(-1, -2, 0));
    EXPECT_EQ(box.max, Point3D(4, 5, 3));

    // A box marked infinite already holds every point, so adding the same three points must not
    // touch its corners.
    DBoundingBox infinite;
    infinite.extend(Point3D(0, 0, 0));
    infinite.infinite = true;
    infinite.extendByPoints(points);
    EXPECT_TRUE(infinite.infinite);
    EXPECT_EQ(infinite.min, Point3D(0, 0, 0));
    EXPECT_EQ(infinite.max, Point3D(0, 0, 0));
}

TEST(DBoundingBox, Unite)
{
    DBoundingBox fresh;
    fresh.unite(DBoundingBox());
    EXPECT_FALSE(fresh.valid);
    EXPECT_TRUE(fresh.empty);

    const DBoundingBox finite = boxOf(Point3D(1, 2, 3), Point3D(4, 5, 6));
    DBoundingBox acc = accumulator();
    acc.unite(finite);
    expectBox(acc, Point3D(1, 2, 3), Point3D(4, 5, 6));
    acc.unite(accumulator()); // an empty box adds nothing
    expectBox(acc, Point3D(1, 2, 3), Point3D(4, 5, 6));
    acc.unite(boxOf(Point3D(-1, 3, 3), Point3D(0, 4, 9)));
    expectBox(acc, Point3D(-1, 2, 3), Point3D(4, 5, 9));

    // Uniting with an infinite box passes on the flag only. From then on contains answers by the
    // flag, which is why a point at 1e30 counts as inside, and later finite boxes no longer move
    // the corners.
    DBoundingBox inf = boxOf(Point3D(0, 0, 0), Point3D(1, 1, 1));
    inf.infinite = true;
    DBoundingBox grown = finite;
    grown.unite(inf);
    EXPECT_TRUE(grown.infinite);
    EXPECT_EQ(grown.min, Point3D(1, 2, 3)); // corners are left as they were
    EXPECT_TRUE(grown.contains(Point3D(1e30, -1e30, 0)));
    grown.unite(boxOf(Point3D(-9, -9, -9), Point3D(9, 9, 9)));
    EXPECT_EQ(grown.min, Point3D(1, 2, 3));
}

TEST(DBoundingBox, ScaleSwapsCornersForNegativeFactor)
{
    DBoundingBox b = boxOf(Point3D(1, 2, 3), Point3D(4, 5, 6));
    // On x the range 1..4 times -1 becomes -1..-4, so the products must be exchanged to keep min
    // below max. On z the range 3..6 simply doubles to 6..12.
    b.scale(-1, 1, 2);
    expectBox(b, Point3D(-4, 2, 6), Point3D(-1, 5, 12));
}

TEST(DBoundingBox, TranslateAndTransformFiniteBox)
{
    DBoundingBox b = boxOf(Point3D(1, 0, 0), Point3D(2, 1, 1));
    b.translate(Point3D(1, 1, 1));
    expectBox(b, Point3D(2, 1, 1), Point3D(3, 2, 2));

    Matrix4D m;
    // A quarter turn about z maps (x, y) to (-y, x). The box with x 1..2 and y 0..1 becomes x
    // -1..0 and y 1..2, and the shift by 10 then gives x 9..10. The cosine is not exactly zero
    // here, hence the tolerant comparison.
    m.setRotation(Rotation3D(Point3D(0, 0, 1), std::numbers::pi / 2));
    m.at(0, 3) = 10; // then move along x
    b = boxOf(Point3D(1, 0, 0), Point3D(2, 1, 1));
    b.transform(m);
    expectBox(b, Point3D(9, 1, 0), Point3D(10, 2, 1));
}

// The box of the transformed corners, each through Matrix4D::transformPoint:
// affine matrices take a shorter path that must give the same bits.
TEST(DBoundingBox, TransformIsTheBoxOfTheTransformedCornersToTheBit)
{
    Matrix4D turned;
    turned.setRotation(Rotation3D(Point3D(1, 2, 3), 0.7));
    turned.at(0, 3) = 0.1;
    turned.at(1, 3) = -7.3;
    Matrix4D scaled;
    scaled.setScale(Point3D(-1.5, 1e-3, 3e7));
    Matrix4D projective = turned;
    // A nonzero entry in the bottom row makes the matrix no longer affine, so this case covers the
    // general path beside the two affine ones.
    projective.at(3, 2) = 0.25;
    for (const Matrix4D& m : {turned, scaled, projective}) {
        const DBoundingBox original = boxOf(Point3D(-0.3, 1.1, 2.0 / 3.0), Point3D(4.7, 1.9, 9.1));
        Point3D lo;
        Point3D hi;
        for (int i = 0; i < 8; ++i) {
            // The low three bits of i choose min or max per axis: i = 5 is binary 101 and takes
            // max.x, min.y, max.z. Counting from 0 to 7 visits each corner once.
            const Point3D corner((i & 1) ? original.max.x : original.min.x,
                                 (i & 2) ? original.max.y : original.min.y,
                                 (i & 4) ? original.max.z : original.min.z);
            const Point3D p = m.transformPoint(corner);
            // The first corner seeds both bounds. Starting from the default point instead would
            // draw a point into the box that is not one of its corners.
            lo = i == 0 ? p : Point3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = i == 0 ? p : Point3D(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        DBoundingBox b = original;
        b.transform(m);
        EXPECT_EQ(b.min, lo);
        EXPECT_EQ(b.max, hi);
    }
}

TEST(DBoundingBox, UnusableBoxesIgnoreMovingScalingAndTransforming)
{
    // Three ways for a box to be unusable: infinite, valid but empty, and not empty but invalid.
    // All get the same corners, so one pair of expectations serves every combination below.
    DBoundingBox infinite = boxOf(Point3D(1, 2, 3), Point3D(4, 5, 6));
    infinite.infinite = true;
    DBoundingBox emptyValid = accumulator();
    emptyValid.min = Point3D(1, 2, 3);
    emptyValid.max = Point3D(4, 5, 6);
    DBoundingBox invalid;
    invalid.empty = false;
    invalid.min = Point3D(1, 2, 3);
    invalid.max = Point3D(4, 5, 6);
    Matrix4D m;
    m.setScale(Point3D(3, 3, 3));
    // Each operation would visibly change usable corners, and the negative scale would also
    // exchange them on x. The last one holds m by reference, so m must outlive the table.
    const std::function<void(DBoundingBox&)> ops[] = {
        [](DBoundingBox& b) { b.translate(Point3D(1, 1, 1)); },
        [](DBoundingBox& b) { b.scale(-2, 2, 2); },
        [&m](DBoundingBox& b) { b.transform(m); },
    };
    for (const DBoundingBox& original : {infinite, emptyValid, invalid}) {
        for (const auto& op : ops) {
            // Works on a fresh copy, so one operation cannot hide or cause a change seen after the
            // next.
            DBoundingBox b = original;
            op(b);
            EXPECT_EQ(b.min, Point3D(1, 2, 3));
            EXPECT_EQ(b.max, Point3D(4, 5, 6));
            EXPECT_EQ(b.infinite, original.infinite);
            EXPECT_EQ(b.valid, original.valid);
            EXPECT_EQ(b.empty, original.empty);
        }
    }
}

TEST(DBoundingBox, FacesCountForContainsAndIntersects)
{
    const DBoundingBox b = boxOf(Point3D(0, 0, 0), Point3D(1, 1, 1));
    EXPECT_TRUE(b.contains(Point3D(1, 0.5, 0.5)));
    EXPECT_TRUE(b.contains(Point3D(0, 0, 0)));
    EXPECT_FALSE(b.contains(Point3D(1.000001, 0.5, 0.5)));
    // The two boxes share only the face x = 1, and touching is enough. With the second box
    // starting at 1.5 there is a gap on x, and in the last case a gap from 1 to 2 on z alone rules
    // out a hit.
    EXPECT_TRUE(b.intersects(boxOf(Point3D(1, 0, 0), Point3D(2, 1, 1))));
    EXPECT_FALSE(b.intersects(boxOf(Point3D(1.5, 0, 0), Point3D(2, 1, 1))));
    EXPECT_FALSE(b.intersects(boxOf(Point3D(0, 0, 2), Point3D(1, 1, 3))));

    EXPECT_FALSE(DBoundingBox().contains(Point3D(0, 0, 0)));
    EXPECT_FALSE(DBoundingBox().intersects(b));
    EXPECT_FALSE(b.intersects(DBoundingBox()));
    DBoundingBox inf = accumulator();
    inf.empty = false;
    inf.infinite = true;
    EXPECT_TRUE(b.intersects(inf));
    EXPECT_EQ(b.center(), Point3D(0.5, 0.5, 0.5));
}

TEST(BoundingSphere, FromBox)
{
    // The centre is the middle of the box and the radius reaches a corner: from (1, 1, 1) to (2,
    // 2, 2) the squared distance is 1 + 1 + 1 = 3.
    BoundingSphere s(boxOf(Point3D(0, 0, 0), Point3D(2, 2, 2)));
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.center(), Point3D(1, 1, 1));
    EXPECT_DOUBLE_EQ(s.radiusSquared, 3.0);
    EXPECT_DOUBLE_EQ(s.radius, std::sqrt(3.0));
    // An unusable box only clears valid. The centre stays from the earlier box, so callers have to
    // check valid before using it.
    s.setFromBox(DBoundingBox());
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.center(), Point3D(1, 1, 1));
}

TEST(Line3D, SetThroughKeepsDirectionLength)
{
    Line3D line(Point3D(), Point3D(0, 0, 1));
    // The direction is the second point minus the first, (1, 4, 5) - (1, 1, 1) = (0, 3, 4). Its
    // length stays 5 and is not brought to 1.
    line.setThrough(Point3D(1, 1, 1), Point3D(1, 4, 5));
    EXPECT_EQ(line.origin, Point3D(1, 1, 1));
    EXPECT_EQ(line.direction, Point3D(0, 3, 4));
}

TEST(ViewBox, ClassifiesBoxes)
{
    ViewBox v;
    // The volume opens from the origin towards negative z, so depths in front of the eye are
    // negative and the far plane lies at -100.
    v.farZ = -100;
    struct Case {
        const char* what;
        Point3D min, max;
        bool intersects;
        // Expected result of classifyBox: -1 for outside, 0 for partly inside, 1 for wholly
        // inside.
        int classified;
    };
    const Case cases[] = {
        // At depth -10 the half-width is 10, at depth -5 only 5.
        {"straddles side", Point3D(8, -1, -10), Point3D(9, 1, -5), true, 0},
        {"inside", Point3D(-1, -1, -10), Point3D(1, 1, -5), true, 1},
        {"behind eye", Point3D(-1, -1, 1), Point3D(1, 1, 2), false, -1},
        {"beyond far", Point3D(-1, -1, -300), Point3D(1, 1, -200), false, -1},
        {"crosses far", Point3D(-1, -1, -150), Point3D(1, 1, -50), true, 0},
        {"left of volume", Point3D(-30, -1, -10), Point3D(-20, 1, -5), false, -1},
        {"above volume", Point3D(-1, 20, -10), Point3D(1, 30, -5), false, -1},
    };
    for (const Case& c : cases) {
        DBoundingBox b = boxOf(c.min, c.max);
        ViewBox test = v;
        EXPECT_EQ(test.intersectsBox(b), c.intersects) << c.what;
        // classifyBox puts nearZ back to 0 before it decides. Were -7 kept, the "inside" box from
        // z = -10 to -5 would be cut by the near plane and could not give 1. The copy keeps this
        // side effect out of v.
        test.nearZ = -7;
        EXPECT_EQ(test.classifyBox(b), c.classified) << c.what;
        EXPECT_EQ(test.nearZ, 0.0) << c.what;
    }
    v.nearZ = -1;
    // The box reaches to z = -0.5, in front of the near plane at -1, so it is not wholly contained
    // although its sides fit.
    EXPECT_FALSE(v.containsBox(boxOf(Point3D(-1, -1, -10), Point3D(1, 1, -0.5))));
}

TEST(ViewBox, SetFromFieldOfView)
{
    ViewBox v;
    // The vertical slope is the tangent of half the angle, tan(45°) = 1, and the horizontal one is
    // that times the aspect ratio 2. Near and far are passed as positive distances and stored as
    // negative z.
    v.set(std::numbers::pi / 2, 2.0, 0.5, 100);
    EXPECT_EQ(v.farZ, -100);
    EXPECT_EQ(v.nearZ, -0.5);
    EXPECT_NEAR(v.slopeY, 1.0, 1e-15);
    EXPECT_NEAR(v.slopeX, 2.0, 1e-15);
    ViewBox w;
    w.copy(v);
    EXPECT_EQ(w.slopeX, v.slopeX);
    EXPECT_EQ(w.nearZ, v.nearZ);
}

} // namespace
