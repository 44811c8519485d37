/*
 * Pins down the plain value types of the geometry base: what a default-constructed value holds,
 * that equality has no tolerance, and that copying and arithmetic leave the reserved and padding
 * words at zero. The tests build their own values and share no state.
 */
#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

using namespace qwk;

TEST(GeomTypes, DefaultsAreTheDocumentedOnes)
{
    Rotation3D r;
    EXPECT_EQ(r.axis, Point3D(1, 0, 0));
    EXPECT_EQ(r.angle, 0.0);
    Matrix4D m;
    for (double e : m.m)
        EXPECT_EQ(e, 0.0);
    DBoundingBox box;
    EXPECT_FALSE(box.valid);
    EXPECT_TRUE(box.empty);
    EXPECT_FALSE(box.infinite);
}

TEST(GeomTypes, EqualityIsExact)
{
    // In doubles 0.1 + 0.2 is 0.30000000000000004, a step above 0.3, so a comparison with a
    // tolerance would call these points equal.
    EXPECT_FALSE(Point3D(0.1 + 0.2, 0, 0) == Point3D(0.3, 0, 0));
    EXPECT_FALSE(Color4F(1, 0, 0, 1) == Color4F(1, 0, 0, 0.5f));
    EXPECT_TRUE(Color4F(1, 0, 0, 1) == Color4F(1, 0, 0, 1));
}

TEST(GeomTypes, CopiesKeepReservedWordsZeroAndFlags)
{
    DBoundingBox box;
    box.valid = true;
    box.empty = false;
    box.infinite = true;
    DBoundingBox copy = box;
    EXPECT_TRUE(copy.infinite);
    Rotation3D r(Point3D(0, 1, 0), 1.0);
    Rotation3D s;
    s = r;
    EXPECT_EQ(s.reserved, 0u);
    EXPECT_EQ(s.axis.reserved, 0u);
    EXPECT_EQ(s.axis.padding, 0u);
    EXPECT_EQ(s.axis, Point3D(0, 1, 0));
}

TEST(GeomTypes, OperationsKeepReservedWordsZero)
{
    Point3D p(1, 2, 3);
    p.transform(Matrix4D().loadIdentity());
    p = p + Point3D(1, 1, 1) * 2.0;
    p.setNormalized(p);
    Rotation3D r(Point3D(1, 2, 3), Point3D(3, 2, 1), Point3D(0, 1, 0));
    r = r.slerp(Rotation3D(), 0.5);
    Matrix4D m;
    m.setRotation(r);
    m.multiply(m);
    Color3F c;
    c.interpolateHsv(Color3F(1, 0, 0), Color3F(0, 0, 1), 0.3f);
    // The words are joined by OR, so the result is 0 only if every one of them is 0.
    EXPECT_EQ(p.reserved | p.padding, 0u);
    EXPECT_EQ(r.reserved | r.padding | r.axis.reserved | r.axis.padding, 0u);
    EXPECT_EQ(m.reserved | m.padding, 0u);
    EXPECT_EQ(c.reserved, 0u);
}
