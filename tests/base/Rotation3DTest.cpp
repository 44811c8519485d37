/*
 * Checks rotations held as axis and angle, together with quaternions and the matrices made from
 * them. Single results with known numbers are rows of a table, whose functions return plain lists
 * of doubles to compare with the expected ones. The tests after it mostly check relations instead,
 * such as two routes to the same point or a round trip through a matrix. One rotation has several
 * axis and angle pairs, so some tests compare its effect or its matrix and not the pair.
 */
#include "GeomTableCase.h"

#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace qwk;
using qwk::test::GeomCase;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<double> axisAngle(const Rotation3D& r)
{
    return {r.axis.x, r.axis.y, r.axis.z, r.angle};
}

std::vector<double> components(const Quaternion4D& q)
{
    return {q.x, q.y, q.z, q.w};
}

std::vector<double> normalized(double angle)
{
    // Only the angle matters here; the axis is a filler. Results lie in (-pi, pi]: 3pi/2 loses a
    // full turn and gives -pi/2, while -pi itself becomes +pi.
    Rotation3D r(Point3D(1, 0, 0), angle);
    r.normalizeAngle();
    return {r.angle};
}

class Rotations : public testing::TestWithParam<GeomCase> {};

TEST_P(Rotations, GiveExpectedValues)
{
    qwk::test::expectGeomCase(GetParam());
}

// A number after the expected list is the tolerance, 0.0 meaning exact. A result may be another
// pair than the one put in: in SlerpEndInCanonicalForm 4.0 about -y is -4.0 about +y, and a full
// turn more gives 2pi - 4.0, about 2.28.
const GeomCase kCases[] = {
    {"NormalizeThreeHalfPi", [] { return normalized(3 * kPi / 2); }, {-kPi / 2}},
    {"NormalizeMinusPiBecomesPi", [] { return normalized(-kPi); }, {kPi}, 0.0},
    {"NormalizeSevenPi", [] { return normalized(7 * kPi); }, {kPi}},
    {"NormalizeZero", [] { return normalized(0); }, {0}, 0.0},
    {"QuaternionOfNegativeYAxis",
     [] { return components(Quaternion4D(Point3D(0, -1, 0), 1.0)); },
     {0, std::sin(-0.5), 0, std::cos(-0.5)}},
    {"QuaternionOfZeroAxis",
     [] { return components(Quaternion4D(Point3D(0, 0, 0), 1.0)); },
     {0, 0, 0, std::cos(0.5)}},
    {"FromIdentityQuaternion",
     [] {
         // Starting from another axis and angle shows that both are overwritten. No turn is
         // reported as angle 0 about the y axis.
         Rotation3D r(Point3D(1, 0, 0), 2);
         r.setFromQuaternion(Quaternion4D(0, 0, 0, 1));
         return axisAngle(r);
     },
     {0, 1, 0, 0},
     0.0},
    {"FromScaledQuaternion",
     [] {
         Rotation3D r;
         // The factor 3 has to drop out: the quaternion is not of unit length, yet the angle is
         // still 0.8 and the axis (1, 2, 2) / 3.
         r.setFromQuaternion(3.0 * Quaternion4D(Point3D(1, 2, 2), 0.8));
         return axisAngle(r);
     },
     {1.0 / 3, 2.0 / 3, 2.0 / 3, 0.8}},
    {"FromAxesQuarterTurnAboutZ",
     [] {
         Rotation3D r;
         // These axes describe a turn of +pi/2 about z, since x goes to y. The result names the
         // same turn the other way round, as -pi/2 about -z.
         r.setFromAxes(Point3D(0, 1, 0), Point3D(-1, 0, 0), Point3D(0, 0, 1));
         return axisAngle(r);
     },
     {0, 0, -1, -kPi / 2}},
    {"TwoVectorsParallel",
     [] {
         Rotation3D r;
         r.setFromTwoVectors(Point3D(1, 0, 0), Point3D(2, 0, 0), Point3D(0, 0, 3));
         return axisAngle(r);
     },
     {0, 0, 1, 0}},
    {"TwoVectorsOpposite",
     [] {
         Rotation3D r;
         // For opposite vectors a × b is zero, so the third argument alone supplies the axis,
         // scaled to length 1.
         r.setFromTwoVectors(Point3D(1, 0, 0), Point3D(-1, 0, 0), Point3D(0, 3, 0));
         return axisAngle(r);
     },
     {0, 1, 0, kPi}},
    // The axis is -c because a × b points against c; it is never a × b itself.
    {"TwoVectorsFlipsAxisAgainstCross",
     [] {
         Rotation3D r;
         // Here a × b is (0, 0, 1) and its dot product with c is -1, hence the sign change. The
         // angle is the one between a and b.
         r.setFromTwoVectors(Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(0, 1, -1));
         return axisAngle(r);
     },
     {0, -std::sqrt(0.5), std::sqrt(0.5), kPi / 2}},
    {"SlerpStart",
     [] {
         return axisAngle(Rotation3D(Point3D(0, 0, 2), 0.3).slerp(Rotation3D(Point3D(1, 0, 0), 1.2), 0.0));
     },
     {0, 0, 1, 0.3}},
    {"SlerpEnd",
     [] {
         return axisAngle(Rotation3D(Point3D(0, 0, 2), 0.3).slerp(Rotation3D(Point3D(1, 0, 0), 1.2), 1.0));
     },
     {1, 0, 0, 1.2}},
    {"SlerpEndInCanonicalForm",
     [] { return axisAngle(Rotation3D().slerp(Rotation3D(Point3D(0, -1, 0), 4.0), 1.0)); },
     {0, 1, 0, 2 * kPi - 4.0}},
    {"SlerpHalfway",
     [] {
         return axisAngle(Rotation3D(Point3D(0, 1, 0), 0).slerp(Rotation3D(Point3D(0, 1, 0), kPi / 2), 0.5));
     },
     {0, 1, 0, kPi / 4}},
    {"TimesInverseIsIdentity",
     [] {
         const Rotation3D r(Point3D(1, 2, 3), 0.7);
         Rotation3D inv = r;
         inv.invert();
         return axisAngle(r.multiply(inv));
     },
     {0, 1, 0, 0},
     0.0},
    // acos of a cosine one rounding step below 1 is about 2e-8.
    {"ThreeDirectionsSameDirection",
     [] {
         return std::vector<double>{Rotation3D(Point3D(1, 2, 3), Point3D(1, 2, 3), Point3D(0, 1, 0)).angle};
     },
     {0},
     1e-7},
    {"ThreeDirectionsAlongTwistAxis",
     [] {
         return std::vector<double>{Rotation3D(Point3D(0, 0, 1), Point3D(0, 0, 1), Point3D(0, 0, 1)).angle};
     },
     {0}},
};

INSTANTIATE_TEST_SUITE_P(Table, Rotations, testing::ValuesIn(kCases), qwk::test::geomCaseName);

// Compares matrices because axis and angle are ambiguous: negating both, or adding a full turn to
// the angle, gives the same rotation.
void expectSameRotation(const Rotation3D& a, const Rotation3D& b)
{
    Matrix4D ma;
    ma.setRotation(a);
    Matrix4D mb;
    mb.setRotation(b);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ma.m[i], mb.m[i], 1e-9) << i;
}

TEST(Rotation3D, RotatePointAgreesWithRotationMatrix)
{
    const Rotation3D r(Point3D(1, -2, 0.5), 2.2);
    Matrix4D m;
    m.setRotation(r);
    Point3D p(0.3, 4, -1);
    // rotatePoint overwrites p, so the matrix result is taken first.
    const Point3D expected = m.transformPoint(p);
    r.rotatePoint(p);
    EXPECT_TRUE(p.nearlyEquals(expected));
}

TEST(Rotation3D, MultiplyAppliesArgumentFirst)
{
    const Rotation3D aboutZ(Point3D(0, 0, 1), kPi / 2);
    const Rotation3D aboutX(Point3D(1, 0, 0), kPi / 2);
    // The other order would end elsewhere: z first takes (0, 1, 0) to (-1, 0, 0), which the turn
    // about x leaves alone.
    const Rotation3D both = aboutZ.multiply(aboutX);
    Point3D p(0, 1, 0);
    both.rotatePoint(p);
    // (0, 1, 0) about x goes to (0, 0, 1), which z leaves alone.
    EXPECT_TRUE(p.nearlyEquals(Point3D(0, 0, 1)));
}

TEST(Rotation3D, FromAxesRecoversRotationOfTheColumns)
{
    const Rotation3D r(Point3D(1, 2, 3), 2.5);
    Matrix4D m;
    m.setRotation(r);
    Rotation3D back;
    back.setFromAxes(Point3D(m.at(0, 0), m.at(1, 0), m.at(2, 0)), Point3D(m.at(0, 1), m.at(1, 1), m.at(2, 1)),
                     Point3D(m.at(0, 2), m.at(1, 2), m.at(2, 2)));
    EXPECT_GT(back.angle, -kPi);
    EXPECT_LE(back.angle, kPi);
    expectSameRotation(back, r);
}

TEST(Rotation3D, ThreeDirectionsTurnsAOntoB)
{
    struct Case {
        Point3D a, b, c;
    };
    const Case cases[] = {
        {Point3D(1, 0, 0), Point3D(0, 0.6, 0.8), Point3D(0, 1, 0)},
        {Point3D(0, 0, -1), Point3D(1, 0, 0), Point3D(0, 1, 0)},
        {Point3D(0, 1, 0), Point3D(1, 1, 1), Point3D(0, 1, 0)}, // a along the twist axis
        {Point3D(1, 2, 3), Point3D(-3, 1, 2), Point3D(0, 0, 1)},
    };
    for (const Case& c : cases) {
        const Rotation3D r(c.a, c.b, c.c);
        EXPECT_GE(r.axis.y, 0.0);
        Point3D p;
        // A rotation keeps lengths, so both sides are scaled to 1 first: (0, 1, 0) can never reach
        // (1, 1, 1) itself.
        p.setNormalized(c.a);
        r.rotatePoint(p);
        Point3D expected;
        expected.setNormalized(c.b);
        EXPECT_TRUE(p.nearlyEquals(expected)) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(Quaternion4D, MatrixRoundTripGivesConjugate)
{
    const Quaternion4D q(Point3D(1, 2, 3), 1.1);
    Matrix4D m;
    q.toMatrix(m);
    EXPECT_NEAR(m.at(3, 3), 1.0, 1e-12);
    Quaternion4D back(0, 0, 0, 0);
    back.setFromMatrix(m);
    // setFromMatrix does not undo toMatrix: x, y and z come back negated, which is the opposite
    // turn. Code that chains the two has to allow for it.
    EXPECT_NEAR(back.x, -q.x, 1e-12);
    EXPECT_NEAR(back.y, -q.y, 1e-12);
    EXPECT_NEAR(back.z, -q.z, 1e-12);
    EXPECT_NEAR(back.w, q.w, 1e-12);

    // A half turn has trace -1 and takes the other branch.
    Matrix4D half;
    half.setRotation(Rotation3D(Point3D(0, 1, 0), kPi));
    back.setFromMatrix(half);
    // q and -q are the same rotation, so y may be 1 or -1.
    EXPECT_NEAR(std::fabs(back.y), 1.0, 1e-12);
    EXPECT_NEAR(back.w, 0.0, 1e-12);
}

} // namespace

TEST(Rotation3D, ToText)
{
    EXPECT_EQ(Rotation3D(Point3D(0, 1, 0), 1.5708).toText(), L"( 0, 1, 0; 1.5708 )");
    EXPECT_EQ(Rotation3D(Point3D(0.5, 0, -0.25), 3.14159265).toText(), L"( 0.5, 0, -0.25; 3.14159 )");
}

TEST(Rotation3D, NearlyEqualsIsStrictOnTheAxisAndInclusiveOnTheAngle)
{
    // Differences of exactly 1e-5 are exact in binary only from zero.
    const Rotation3D base(Point3D(0, 0, 0), 0.0);
    // Axis parts are compared one by one: three differences of 0.9e-5 pass although their combined
    // length is about 1.56e-5.
    struct Case {
        Rotation3D other;
        bool equal;
    } cases[] = {
        {Rotation3D(Point3D(0, 0, 0), 0.0), true},
        {Rotation3D(Point3D(1e-5, 0, 0), 0.0), false},
        {Rotation3D(Point3D(0, 1e-5, 0), 0.0), false},
        {Rotation3D(Point3D(0, 0, -1e-5), 0.0), false},
        {Rotation3D(Point3D(0.9e-5, -0.9e-5, 0.9e-5), 0.0), true},
        {Rotation3D(Point3D(0, 0, 0), 1e-5), true},
        {Rotation3D(Point3D(0, 0, 0), -1e-5), true},
        {Rotation3D(Point3D(0, 0, 0), 1.1e-5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toText());
        EXPECT_EQ(base.nearlyEquals(c.other), c.equal);
        EXPECT_EQ(c.other.nearlyEquals(base), c.equal);
    }
}
