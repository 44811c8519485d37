/*
 * Builds, combines and blends axis-angle rotations by way of quaternions and 4x4 matrices. Axis
 * and angle become a quaternion, the arithmetic happens there, and setFromQuaternion brings the
 * result back with an angle in [0, 2π]. The constructor from three directions picks a twist axis
 * that suits setFromDirections, which joins two setFromTwoVectors rotations through multiply.
 */
#include "base/Rotation3D.h"

#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/WideText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qwk {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double dot4(const Quaternion4D& a, const Quaternion4D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

double distance4(const Quaternion4D& a, const Quaternion4D& b, double sign)
{
    const double dx = a.x - sign * b.x;
    const double dy = a.y - sign * b.y;
    const double dz = a.z - sign * b.z;
    const double dw = a.w - sign * b.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

Point3D negated(const Point3D& p)
{
    return Point3D(-p.x, -p.y, -p.z);
}

// Turning by an angle about an axis equals turning by the negated angle about the opposite axis.
// Call this before normalizeAngle, not after: negating a reduced angle of π would give -π, outside
// (-π, π].
void makeAxisYNonNegative(Rotation3D& r)
{
    if (r.axis.y < 0.0) {
        r.axis = negated(r.axis);
        r.angle = -r.angle;
    }
}

} // namespace

Rotation3D::Rotation3D(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Point3D u;
    u.setCross(a, c);
    Point3D w;
    w.setCross(b, c);
    // The twist axis: c while both directions stand off it; otherwise a
    // normal of whichever direction does, or any vector perpendicular to c.
    Point3D k;
    // setFromDirections measures its twist between the parts of a and b perpendicular to k, and a
    // direction parallel to k has no such part. With b along c, u is perpendicular to both a and
    // b, so the twist about it makes the whole turn.
    if (!u.isNearZero()) {
        k = w.isNearZero() ? u : c;
    } else if (!w.isNearZero()) {
        k = w;
    } else if (std::fabs(c.x) <= kGeomTolerance && std::fabs(c.y) <= kGeomTolerance) {
        k.setNormalized(Point3D(0.0, c.z, -c.y));
    } else {
        k.setNormalized(Point3D(c.y, -c.x, 0.0));
    }
    setFromDirections(a, b, k);
    makeAxisYNonNegative(*this);
}

// Whole turns go first, then one more is added or taken off as needed: 3.5π drops to 1.5π and ends
// at -π/2, while -π becomes π.
void Rotation3D::normalizeAngle()
{
    const double n = std::trunc(angle / kTwoPi);
    if (n != 0.0)
        angle -= n * kTwoPi;
    if (angle < 0.0)
        angle += kTwoPi;
    if (angle > kPi)
        angle -= kTwoPi;
}

void Rotation3D::rotatePoint(Point3D& p) const
{
    const Quaternion4D q(axis, angle);
    Matrix4D m;
    q.toMatrix(m);
    p = m.transformPoint(p);
}

Rotation3D Rotation3D::multiply(const Rotation3D& r) const
{
    Quaternion4D q(axis, angle);
    q.setProduct(q, Quaternion4D(r.axis, r.angle));
    Rotation3D result;
    result.setFromQuaternion(q);
    return result;
}

Rotation3D Rotation3D::slerp(const Rotation3D& to, double t) const
{
    const Quaternion4D qa(axis, angle);
    Quaternion4D target(to.axis, to.angle);
    // q and -q are the same rotation: take the one nearer qa, the shorter arc.
    if (distance4(qa, target, 1.0) > distance4(qa, target, -1.0))
        target = -1.0 * target;
    const double c = dot4(qa, target);
    double w0 = 1.0 - t;
    double w1 = t;
    // Near c = 1 the sine approaches 0, so the linear weights are kept instead of dividing by it.
    // Halfway between turns of 0 and π/2 about y, theta is π/4 and both weights are sin(π/8) /
    // sin(π/4), about 0.541.
    if (std::fabs(1.0 - c) > kGeomTolerance) {
        const double theta = std::acos(c);
        const double s = std::sin(theta);
        w0 = std::sin((1.0 - t) * theta) / s;
        w1 = std::sin(t * theta) / s;
    }
    const Quaternion4D q(w0 * qa.x + w1 * target.x, w0 * qa.y + w1 * target.y, w0 * qa.z + w1 * target.z,
                         w0 * qa.w + w1 * target.w);
    Rotation3D r;
    r.setFromQuaternion(q);
    makeAxisYNonNegative(r);
    r.normalizeAngle();
    return r;
}

void Rotation3D::setFromQuaternion(const Quaternion4D& q)
{
    const Point3D v(q.x, q.y, q.z);
    const double l = v.length();
    if (l < 1e-8) {
        axis = Point3D(0.0, 1.0, 0.0);
        angle = 0.0;
        return;
    }
    axis = Point3D(v.x / l, v.y / l, v.z / l);
    axis.normalize();
    // Only the ratio of l to w counts, so q need not be of unit length: (0, 2, 0, 2) gives π/2. As
    // l is not negative, a negative w gives an angle above π.
    angle = 2.0 * std::atan2(l, q.w);
}

void Rotation3D::setFromAxes(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Matrix4D m;
    m.at(0, 0) = a.x;
    m.at(1, 0) = a.y;
    m.at(2, 0) = a.z;
    m.at(0, 1) = b.x;
    m.at(1, 1) = b.y;
    m.at(2, 1) = b.z;
    m.at(0, 2) = c.x;
    m.at(1, 2) = c.y;
    m.at(2, 2) = c.z;
    m.at(3, 3) = 1.0;
    Quaternion4D q(0.0, 0.0, 0.0, 1.0);
    q.setFromMatrix(m);
    Rotation3D r;
    r.setFromQuaternion(q);
    // setFromMatrix yields the inverse rotation (see there).
    r.angle = -r.angle;
    r.normalizeAngle();
    axis = r.axis;
    angle = r.angle;
}

void Rotation3D::setFromTwoVectors(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Point3D n;
    n.setCross(a, b);
    // The cross product is the axis that turns a towards b by at most half a turn. Taking the side
    // of c that agrees with it lets the angle stay in [0, π].
    axis = n.dot(c) < 0.0 ? negated(c) : c;
    axis.normalize();
    double d = a.dot(b);
    const double la = a.length() * b.length();
    if (la > kGeomTolerance)
        d /= la;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    angle = std::acos(std::clamp(d, -1.0, 1.0));
}

void Rotation3D::setFromDirections(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Point3D n;
    n.setNormalized(c);
    // Removing the parts along n leaves the turn about n alone: with n = (0, 1, 0), a = (1, 1, 0)
    // gives pa = (1, 0, 0).
    const Point3D pa = a - a.dot(n) * n;
    const Point3D pb = b - b.dot(n) * n;
    Rotation3D twist;
    twist.setFromTwoVectors(pa, pb, n);
    Point3D v = a;
    twist.rotatePoint(v);
    Point3D vb;
    // The swing is measured from the already twisted v, so it must be the left factor of multiply
    // below, the one applied last.
    vb.setCross(v, b);
    Rotation3D swing;
    swing.setFromTwoVectors(v, b, vb);
    const Rotation3D r = swing.multiply(twist);
    axis = r.axis;
    angle = r.angle;
}

void Quaternion4D::setFromAxisAngle(const Point3D& axisIn, double angleIn)
{
    Point3D v = axisIn;
    double a = angleIn;
    if (v.y < 0.0) {
        v = negated(v);
        a = -a;
    }
    double l = v.length();
    if (std::fabs(l) <= kGeomTolerance)
        l = 1.0;
    const double s = std::sin(a / 2.0) / l;
    x = v.x * s;
    y = v.y * s;
    z = v.z * s;
    w = std::cos(a / 2.0);
}

void Quaternion4D::setProduct(const Quaternion4D& a, const Quaternion4D& b)
{
    // All four parts are computed before any is stored, because multiply passes the same object as
    // target and as a.
    const double rw = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    const double rx = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    const double ry = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    const double rz = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    x = rx;
    y = ry;
    z = rz;
    w = rw;
}

void Quaternion4D::toMatrix(Matrix4D& out) const
{
    const double ww = w * w;
    const double xx = x * x;
    const double yy = y * y;
    const double zz = z * z;
    double* m = out.m;
    m[0] = ww + xx - yy - zz;
    m[1] = 2.0 * (x * y - w * z);
    m[2] = 2.0 * (x * z + w * y);
    m[3] = 0.0;
    m[4] = 2.0 * (x * y + w * z);
    m[5] = ww - xx + yy - zz;
    m[6] = 2.0 * (y * z - w * x);
    m[7] = 0.0;
    m[8] = 2.0 * (x * z - w * y);
    m[9] = 2.0 * (y * z + w * x);
    m[10] = ww - xx - yy + zz;
    m[11] = 0.0;
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    m[15] = ww + xx + yy + zz;
}

void Quaternion4D::setFromMatrix(const Matrix4D& m)
{
    const double tr = m.at(0, 0) + m.at(1, 1) + m.at(2, 2);
    // For a rotation matrix tr + 1 is 4w², so s is first 2|w| and then 1 / (4|w|). Without a
    // positive trace w may be near 0, so the code below divides by the largest of x, y and z
    // instead.
    if (tr > 0.0) {
        double s = std::sqrt(tr + 1.0);
        w = s / 2.0;
        s = 0.5 / s;
        x = (m.at(1, 2) - m.at(2, 1)) * s;
        y = (m.at(2, 0) - m.at(0, 2)) * s;
        z = (m.at(0, 1) - m.at(1, 0)) * s;
        return;
    }
    static constexpr int next[3] = {1, 2, 0};
    int i = 0;
    if (m.at(1, 1) > m.at(0, 0))
        i = 1;
    if (m.at(2, 2) > m.at(i, i))
        i = 2;
    const int j = next[i];
    const int k = next[j];
    double q[3];
    // s is twice the magnitude of q[i]: a half turn about x has the diagonal 1, -1, -1, so s =
    // sqrt(1 + 2 + 1) = 2 and q[0] = 1.
    double s = std::sqrt((m.at(i, i) - (m.at(j, j) + m.at(k, k))) + 1.0);
    q[i] = s / 2.0;
    if (s != 0.0)
        s = 0.5 / s;
    w = (m.at(j, k) - m.at(k, j)) * s;
    q[j] = (m.at(i, j) + m.at(j, i)) * s;
    q[k] = (m.at(i, k) + m.at(k, i)) * s;
    x = q[0];
    y = q[1];
    z = q[2];
}

Quaternion4D operator*(double f, const Quaternion4D& q)
{
    return Quaternion4D(f * q.x, f * q.y, f * q.z, f * q.w);
}

// Compares the stored numbers, not the turns they describe: (0, 1, 0; 1) and (0, -1, 0; -1) rotate
// alike but are unequal here.
bool Rotation3D::nearlyEquals(const Rotation3D& other) const
{
    constexpr double kTolerance = 1e-5;
    return std::fabs(axis.x - other.axis.x) < kTolerance && std::fabs(axis.y - other.axis.y) < kTolerance &&
           std::fabs(axis.z - other.axis.z) < kTolerance && std::fabs(angle - other.angle) <= kTolerance;
}

std::wstring Rotation3D::toText() const
{
    std::string out = "( ";
    appendGeneral(out, axis.x, 6);
    out += ", ";
    appendGeneral(out, axis.y, 6);
    out += ", ";
    appendGeneral(out, axis.z, 6);
    out += "; ";
    appendGeneral(out, angle, 6);
    out += " )";
    return toWide(out);
}

} // namespace qwk
