/*
 * Does the arithmetic of the double-precision point records: tolerance tests, midpoints, products,
 * lengths, angles and matrix transforms. Lengths and distances reduce to lengthSquared, and
 * normalize and angleTo build on length. The set functions overwrite the coordinates in place,
 * while the operators return new points.
 */
#include "base/Points.h"

#include "base/Matrix4D.h"

#include <algorithm>
#include <cmath>

namespace qwk {

bool Point2D::isNearZero() const
{
    // Each axis is tested by itself, so (1e-5, 1e-5) passes although its length is about 1.41e-5.
    return std::fabs(x) <= kGeomTolerance && std::fabs(y) <= kGeomTolerance;
}

bool Point2D::isNearOne() const
{
    return std::fabs(x - 1.0) <= kGeomTolerance && std::fabs(y - 1.0) <= kGeomTolerance;
}

void Point2D::setMidpoint(const Point2D& a, const Point2D& b)
{
    x = (a.x + b.x) * 0.5;
    y = (a.y + b.y) * 0.5;
}

Point2D operator+(const Point2D& a, const Point2D& b)
{
    return Point2D(a.x + b.x, a.y + b.y);
}

Point2D operator*(double f, const Point2D& p)
{
    return Point2D(f * p.x, f * p.y);
}

bool Point3D::nearlyEquals(const Point3D& p) const
{
    return std::fabs(x - p.x) < kGeomTolerance && std::fabs(y - p.y) < kGeomTolerance &&
           std::fabs(z - p.z) < kGeomTolerance;
}

bool Point3D::isNearZero() const
{
    return std::fabs(x) <= kGeomTolerance && std::fabs(y) <= kGeomTolerance && std::fabs(z) <= kGeomTolerance;
}

double Point3D::component(int axis) const
{
    switch (axis) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return 0.0;
    }
}

double Point3D::length() const
{
    return std::sqrt(lengthSquared());
}

double Point3D::distanceSquared(const Point3D& p) const
{
    return (*this - p).lengthSquared();
}

double Point3D::distance(const Point3D& p) const
{
    return std::sqrt(distanceSquared(p));
}

void Point3D::setMidpoint(const Point3D& a, const Point3D& b)
{
    // Each axis reads only its own inputs, so a or b may be this point.
    x = (a.x + b.x) * 0.5;
    y = (a.y + b.y) * 0.5;
    z = (a.z + b.z) * 0.5;
}

void Point3D::setCross(const Point3D& a, const Point3D& b)
{
    // Computed into locals first so that this may be a or b.
    const double cx = a.y * b.z - a.z * b.y;
    const double cy = a.z * b.x - a.x * b.z;
    // The order of a and b matters: (1,0,0) with (0,1,0) gives cz = 1 and so (0,0,1); swapped, it
    // gives (0,0,-1).
    const double cz = a.x * b.y - a.y * b.x;
    x = cx;
    y = cy;
    z = cz;
}

void Point3D::normalize()
{
    const double l = length();
    if (std::fabs(l) <= kGeomTolerance)
        return;
    // For (3,0,4) the length is 5 and the factor 0.2, giving (0.6,0,0.8).
    const double f = 1.0 / l;
    x *= f;
    y *= f;
    z *= f;
}

void Point3D::setNormalized(const Point3D& p)
{
    x = p.x;
    y = p.y;
    z = p.z;
    // A p no longer than the tolerance is only copied, so callers cannot count on unit length.
    normalize();
}

double Point3D::angleTo(const Point3D& p) const
{
    const double la = length();
    const double lb = p.length();
    // Only a length of exactly zero is caught, since it would make the quotient below 0/0; very
    // short vectors still give an angle.
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    // Rounding can push the cosine of (anti)parallel vectors just past ±1.
    const double c = std::clamp(dot(p) / (la * lb), -1.0, 1.0);
    return std::acos(c);
}

void Point3D::setFromHomogeneous(const Point4D& p)
{
    // A weight near zero has no finite point to divide out, so the coordinates are copied as a
    // direction: (2,4,6,2) gives (1,2,3), but (2,4,6,0) gives (2,4,6).
    if (std::fabs(p.w) > kGeomTolerance) {
        x = p.x / p.w;
        y = p.y / p.w;
        z = p.z / p.w;
    } else {
        x = p.x;
        y = p.y;
        z = p.z;
    }
}

void Point3D::transform(const Matrix4D& m)
{
    *this = m.transformPoint(*this);
}

Point3D operator+(const Point3D& a, const Point3D& b)
{
    return Point3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

Point3D operator-(const Point3D& a, const Point3D& b)
{
    return Point3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

Point3D operator*(const Point3D& p, double f)
{
    return Point3D(p.x * f, p.y * f, p.z * f);
}

Point3D operator*(double f, const Point3D& p)
{
    return Point3D(f * p.x, f * p.y, f * p.z);
}

// Takes v as a column and m.m as rows of four, so m[3], m[7] and m[11] act as the translation,
// scaled by v.w.
void Point4D::setProduct(const Matrix4D& m, const Point4D& v)
{
    // Locals first so that v may be this point.
    const double r[4] = {
        m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z + m.m[3] * v.w,
        m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z + m.m[7] * v.w,
        m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z + m.m[11] * v.w,
        m.m[12] * v.x + m.m[13] * v.y + m.m[14] * v.z + m.m[15] * v.w,
    };
    x = r[0];
    y = r[1];
    z = r[2];
    w = r[3];
}

Point4D operator*(const Matrix4D& m, const Point4D& v)
{
    Point4D r;
    r.setProduct(m, v);
    return r;
}

Point4D operator*(double f, const Point4D& p)
{
    return Point4D(f * p.x, f * p.y, f * p.z, f * p.w);
}

} // namespace qwk
