/*
 * Runs the vector, matrix and colour types through small calculations with results that can be
 * worked out by hand. In the table, a row's lambda does the calculation and returns plain doubles,
 * which expectGeomCase compares with the expected list; xyz, rgb and elements flatten the types
 * for this. The separate tests below the table cover the order of composition, inverses, exact
 * equality and operations on points. Several cases use one object as both operand and target,
 * which the types must support.
 */
#include "GeomTableCase.h"

#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace qwk;
using qwk::test::GeomCase;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<double> xyz(const Point3D& p)
{
    return {p.x, p.y, p.z};
}

std::vector<double> rgb(const Color3F& c)
{
    return {c.r, c.g, c.b};
}

std::vector<double> elements(const Matrix4D& m)
{
    // The elements are stored row by row, so the translation is found at indexes 3, 7 and 11.
    return std::vector<double>(std::begin(m.m), std::end(m.m));
}

Matrix4D translation(double x, double y, double z)
{
    // A new Matrix4D is all zeros, so this needs setTranslation to fill in the ones on the
    // diagonal as well.
    Matrix4D m;
    m.setTranslation(Point3D(x, y, z));
    return m;
}

Matrix4D scaling(double x, double y, double z)
{
    Matrix4D m;
    m.setScale(Point3D(x, y, z));
    return m;
}

// T(1, 2, 3)·S(2, 3, 4): scale first, then move. S·T would differ in the last column.
const std::vector<double> kTranslateTimesScale = {2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1};

class GeomArithmetic : public testing::TestWithParam<GeomCase> {};

TEST_P(GeomArithmetic, GivesExpectedValues)
{
    qwk::test::expectGeomCase(GetParam());
}

const GeomCase kCases[] = {
    {"NormalizeLeavesTinyVector",
     [] {
         // A length of 1e-6 counts as zero: dividing by it would blow rounding noise up into a
         // direction.
         Point3D p(1e-6, 0, 0);
         p.normalize();
         return xyz(p);
     },
     {1e-6, 0, 0},
     0.0},
    {"NormalizeScalesToUnitLength",
     [] {
         Point3D p(0, 3, 4);
         p.normalize();
         return xyz(p);
     },
     {0, 0.6, 0.8}},
    {"NearlyEqualsIsStrictAtTolerance",
     [] { return std::vector<double>{Point3D(0, 0, 0).nearlyEquals(Point3D(1e-5, 0, 0)) ? 1.0 : 0.0}; },
     {0}},
    {"NearlyEqualsAcceptsRounding",
     [] {
         return std::vector<double>{Point3D(0.1 + 0.2, 0, 0).nearlyEquals(Point3D(0.3, 0, 0)) ? 1.0 : 0.0};
     },
     {1}},
    {"IsNearZeroIncludesTolerance",
     [] { return std::vector<double>{Point3D(1e-5, 0, 0).isNearZero() ? 1.0 : 0.0}; },
     {1}},
    {"HomogeneousSmallWisNotDivided",
     [] {
         // A w of 1e-6 is treated like 0, so the coordinates are copied undivided rather than
         // growing to millions.
         Point3D p;
         p.setFromHomogeneous(Point4D(2, 4, 6, 1e-6));
         return xyz(p);
     },
     {2, 4, 6},
     0.0},
    {"HomogeneousDividesByW",
     [] {
         Point3D p;
         p.setFromHomogeneous(Point4D(2, 4, 6, -2));
         return xyz(p);
     },
     {-1, -2, -3}},
    {"ZeroMatrixMapsToOrigin",
     [] { return xyz(Matrix4D().transformPoint(Point3D(5, -6, 7))); },
     {0, 0, 0},
     0.0},
    {"AngleToRightAngle",
     [] { return std::vector<double>{Point3D(1, 0, 0).angleTo(Point3D(0, 2, 0))}; },
     {kPi / 2}},
    {"AngleToZeroVector",
     [] { return std::vector<double>{Point3D(1, 0, 0).angleTo(Point3D(0, 0, 0))}; },
     {0}},
    // The cosine of these parallel vectors rounds to 1 + 2e-16.
    {"AngleToParallelIsNotNaN",
     [] {
         const Point3D a(0.2, 0.3, 0.7);
         return std::vector<double>{a.angleTo(a * 3.0)};
     },
     {0}},
    // Near ±1, acos turns one rounding step of the cosine into about 2e-8.
    {"AngleToOpposite",
     [] { return std::vector<double>{Point3D(1, 1, 0).angleTo(Point3D(-2, -2, 0))}; },
     {kPi},
     1e-7},
    {"SetFromDMatrixOfWrongSizeIsZero",
     [] {
         DMatrix d;
         d.resize(3, 3);
         d.set(0, 0, 1);
         Matrix4D m;
         // Starting from the identity shows that a wrong size clears the target instead of leaving
         // it as it was.
         m.setIdentity();
         m.setFromDMatrix(d);
         return elements(m);
     },
     std::vector<double>(16, 0.0), 0.0},
    {"RotationQuarterTurnAboutZ",
     [] {
         Matrix4D m;
         // The axis has length 5, so the result is a pure rotation only if the axis is normalized
         // first.
         m.setRotation(Rotation3D(Point3D(0, 0, 5), kPi / 2));
         return xyz(m.transformPoint(Point3D(1, 0, 0)));
     },
     {0, 1, 0}},
    {"SetProductIntoFirstFactor",
     [] {
         Matrix4D a = translation(1, 2, 3);
         // The target is also the left factor. Writing elements before the product is complete
         // would spoil the values still to be read.
         a.setProduct(a, scaling(2, 3, 4));
         return elements(a);
     },
     kTranslateTimesScale},
    {"SetProductIntoSecondFactor",
     [] {
         Matrix4D b = scaling(2, 3, 4);
         b.setProduct(translation(1, 2, 3), b);
         return elements(b);
     },
     kTranslateTimesScale},
    {"SetProductIntoBothFactors",
     [] {
         Matrix4D a = translation(1, 2, 3);
         // Moving twice by (1, 2, 3) is a move by (2, 4, 6).
         a.setProduct(a, a);
         return elements(a);
     },
     {1, 0, 0, 2, 0, 1, 0, 4, 0, 0, 1, 6, 0, 0, 0, 1}},
    {"RgbToHsvRed",
     [] {
         Color3F c;
         c.rgbToHsv(Color3F(1, 0, 0));
         return rgb(c);
     },
     {0, 1, 1}},
    {"RgbToHsvBlue",
     [] {
         Color3F c;
         c.rgbToHsv(Color3F(0, 0, 1));
         return rgb(c);
     },
     {240, 1, 1}},
    {"RgbToHsvGrey",
     [] {
         Color3F c;
         c.rgbToHsv(Color3F(0.5f, 0.5f, 0.5f));
         return rgb(c);
     },
     {0, 0, 0.5}},
    {"RgbToHsvNegativeHueWraps",
     [] {
         Color3F c;
         // Red is the largest part, so the hue is 60 · (0 - 0.5) = -30, and adding 360 gives 330.
         c.rgbToHsv(Color3F(1, 0, 0.5f));
         return rgb(c);
     },
     {330, 1, 1},
     1e-4},
    {"HsvToRgbFullTurn",
     [] {
         Color3F c;
         c.hsvToRgb(Color3F(360, 1, 1));
         return rgb(c);
     },
     {1, 0, 0}},
    {"HsvToRgbSector",
     [] {
         Color3F c;
         // Hue 150 is halfway through the sector from 120 to 180, where green stays full and blue
         // rises from 0 to 1.
         c.hsvToRgb(Color3F(150, 1, 1));
         return rgb(c);
     },
     {0, 1, 0.5}},
    {"HsvToRgbNegativeHueKeepsTarget",
     [] {
         Color3F c(0.25f, 0.5f, 0.75f);
         // A hue outside 0 to 360 leaves the target untouched, so its old colour must survive.
         c.hsvToRgb(Color3F(-10, 1, 1));
         return rgb(c);
     },
     {0.25, 0.5, 0.75},
     0.0},
    {"HsvToRgbTwoTurnsKeepsTarget",
     [] {
         Color3F c(0.25f, 0.5f, 0.75f);
         c.hsvToRgb(Color3F(720, 1, 1));
         return rgb(c);
     },
     {0.25, 0.5, 0.75},
     0.0},
    {"InterpolateHsvTakesShorterWay",
     [] {
         Color3F c;
         // The hues are 0 and 300. The shorter way crosses 360 and has its middle at 330; plain
         // averaging would give 150, a green.
         c.interpolateHsv(Color3F(1, 0, 0), Color3F(1, 0, 1), 0.5f);
         Color3F hsv;
         hsv.rgbToHsv(c);
         return rgb(hsv);
     },
     {330, 1, 1},
     1e-4},
};

INSTANTIATE_TEST_SUITE_P(Table, GeomArithmetic, testing::ValuesIn(kCases), qwk::test::geomCaseName);

TEST(Matrix4D, BuildersComposeRightToLeftOnPoints)
{
    // this·T: the translation applies to the point first, then the rotation.
    Matrix4D m;
    m.setIdentity();
    m.rotate(Rotation3D(Point3D(0, 0, 1), kPi / 2));
    m.translate(Point3D(1, 0, 0));
    // The origin moves to (1, 0, 0) and then turns to (0, 1, 0). In the opposite order it would
    // end at (1, 0, 0).
    const Point3D p = m.transformPoint(Point3D(0, 0, 0));
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    Matrix4D pre = translation(1, 0, 0);
    // Puts the scale on the left, so it applies after the move: 0 goes to 1 and then to 2. On the
    // right it would leave the result at 1.
    pre.preMultiply(scaling(2, 2, 2));
    EXPECT_EQ(pre.transformPoint(Point3D(0, 0, 0)), Point3D(2, 0, 0));

    Matrix4D back;
    back.setIdentity();
    back.rotate(Rotation3D(Point3D(1, 2, 3), 0.7));
    back.rotateInverse(Rotation3D(Point3D(1, 2, 3), 0.7));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(back.m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << i;
}

TEST(Matrix4D, InverseUndoesAffineTransform)
{
    Matrix4D m;
    m.setIdentity();
    m.translate(Point3D(4, -2, 7));
    m.rotate(Rotation3D(Point3D(1, 1, 0), 0.9));
    // Unequal factors make sure that a mere transpose of the rotation part cannot pass as the
    // inverse.
    m.scale(Point3D(2, 0.5, 3));
    Matrix4D inv;
    inv.setInverse(m);
    const Matrix4D product = m * inv;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << i;
    Point3D p(3, 1, -5);
    p.transform(m);
    p.transform(inv);
    EXPECT_TRUE(p.nearlyEquals(Point3D(3, 1, -5)));
}

TEST(Matrix4D, InverseOfMatrixWithZeroRowIsZero)
{
    // A zero row makes the determinant 0. The result is then the zero matrix, not one full of
    // infinities or NaN.
    Matrix4D m = translation(1, 2, 3);
    for (int j = 0; j < 4; ++j)
        m.at(1, j) = 0.0;
    m.invert();
    EXPECT_EQ(m, Matrix4D());
}

TEST(Matrix4D, IdentityAndEqualityAreExact)
{
    Matrix4D m;
    EXPECT_FALSE(m.isIdentity());
    EXPECT_TRUE(m.loadIdentity().isIdentity());
    Matrix4D n = m;
    EXPECT_TRUE(n == m);
    // Even this tiny change must count, as equality has no tolerance, unlike nearlyEquals on
    // points.
    n.at(2, 3) = 1e-300;
    EXPECT_FALSE(n == m);
    EXPECT_FALSE(n.isIdentity());
}

TEST(Point4D, ProductWithMatrix)
{
    // The w of 2 scales the translation: x = 1 + 1 · 2 = 3, y = 1 + 2 · 2 = 5, z = 1 + 3 · 2 = 7.
    const Point4D v = translation(1, 2, 3) * Point4D(1, 1, 1, 2);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 5);
    EXPECT_EQ(v.z, 7);
    EXPECT_EQ(v.w, 2);
    Point4D self(1, 1, 1, 1);
    self.setProduct(scaling(2, 3, 4), self);
    EXPECT_EQ(self.x, 2);
    EXPECT_EQ(self.z, 4);
}

TEST(Point3D, VectorOperations)
{
    Point3D c;
    c.setCross(Point3D(1, 0, 0), Point3D(0, 1, 0));
    EXPECT_EQ(c, Point3D(0, 0, 1));
    Point3D a(1, 2, 3);
    a.setCross(a, Point3D(4, 5, 6)); // target aliases an operand
    EXPECT_EQ(a, Point3D(-3, 6, -3));
    EXPECT_EQ(Point3D(1, 2, 3).component(2), 3);
    // An index outside 0 to 2 yields 0 rather than reading beyond the point.
    EXPECT_EQ(Point3D(1, 2, 3).component(3), 0);
    EXPECT_EQ(Point3D(1, 2, 3).component(-1), 0);
    EXPECT_EQ(Point3D(0, 3, 0).distance(Point3D(4, 0, 0)), 5);
    Point3D mid;
    mid.setMidpoint(Point3D(0, 0, 0), Point3D(2, 4, 6));
    EXPECT_EQ(mid, Point3D(1, 2, 3));
    EXPECT_TRUE(Point2D(1e-5, -1e-5).isNearZero());
    EXPECT_TRUE(Point2D(1 + 1e-6, 1).isNearOne());
    EXPECT_FALSE(Point2D(1.1, 1).isNearOne());
}

} // namespace
