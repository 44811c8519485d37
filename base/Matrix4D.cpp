/*
 * Builds 4x4 transforms, combines them, inverts them and applies them to points. The set functions
 * overwrite all sixteen elements, whereas translate, rotate, rotateInverse and scale build a
 * temporary matrix and multiply it in on the right, so the step added last acts on a point first.
 * Products all go through setProduct, and both inverting functions end in the shared LU steps.
 */
#include "base/Matrix4D.h"

#include "base/DMatrix.h"
#include "base/LuSteps.h"
#include "base/Rotation3D.h"

#include <cmath>

namespace qwk {

// Exact comparison without a tolerance: 0.0 equals -0.0, and a matrix holding a NaN is unequal
// even to itself. The reserved and padding fields don't count.
bool Matrix4D::operator==(const Matrix4D& o) const
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i])
            return false;
    return true;
}

bool Matrix4D::isIdentity() const
{
    // The diagonal lies at indices 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        if (m[i] != (i % 5 == 0 ? 1.0 : 0.0))
            return false;
    return true;
}

void Matrix4D::setZero()
{
    for (double& e : m)
        e = 0.0;
}

void Matrix4D::setIdentity()
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

Matrix4D& Matrix4D::loadIdentity()
{
    setIdentity();
    return *this;
}

void Matrix4D::setTranslation(const Point3D& t)
{
    setIdentity();
    m[3] = t.x;
    m[7] = t.y;
    m[11] = t.z;
}

void Matrix4D::setScale(const Point3D& s)
{
    setZero();
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    m[15] = 1.0;
}

void Matrix4D::setRotation(const Rotation3D& r)
{
    // The axis-angle formula below holds only for a unit axis. With axis (0, 0, 1) and a quarter
    // turn, c = 0 and s = 1 give m[1] = -1 and m[4] = 1, so (1, 0, 0) turns to (0, 1, 0).
    Point3D u;
    u.setNormalized(r.axis);
    const double c = std::cos(r.angle);
    const double s = std::sin(r.angle);
    const double t = 1.0 - c;
    m[0] = t * u.x * u.x + c;
    m[1] = t * u.x * u.y - s * u.z;
    m[2] = t * u.x * u.z + s * u.y;
    m[3] = 0.0;
    m[4] = t * u.x * u.y + s * u.z;
    m[5] = t * u.y * u.y + c;
    m[6] = t * u.y * u.z - s * u.x;
    m[7] = 0.0;
    m[8] = t * u.x * u.z - s * u.y;
    m[9] = t * u.y * u.z + s * u.x;
    m[10] = t * u.z * u.z + c;
    m[11] = 0.0;
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    m[15] = 1.0;
}

void Matrix4D::setProduct(const Matrix4D& a, const Matrix4D& b)
{
    // Built in a local array first because a or b may be this matrix.
    double r[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r[4 * i + j] = a.m[4 * i] * b.m[j] + a.m[4 * i + 1] * b.m[4 + j] + a.m[4 * i + 2] * b.m[8 + j] +
                           a.m[4 * i + 3] * b.m[12 + j];
        }
    }
    for (int i = 0; i < 16; ++i)
        m[i] = r[i];
}

void Matrix4D::multiply(const Matrix4D& b)
{
    setProduct(*this, b);
}

void Matrix4D::preMultiply(const Matrix4D& a)
{
    setProduct(a, *this);
}

void Matrix4D::translate(const Point3D& t)
{
    // After setScale by 2, translating by (1, 0, 0) moves the origin to (2, 0, 0), since the older
    // scale also acts on the shift.
    Matrix4D tm;
    tm.setTranslation(t);
    multiply(tm);
}

void Matrix4D::rotate(const Rotation3D& r)
{
    Matrix4D rm;
    rm.setRotation(r);
    multiply(rm);
}

void Matrix4D::rotateInverse(const Rotation3D& r)
{
    Matrix4D rm;
    // The same axis with the opposite angle undoes rotate(r), up to rounding.
    rm.setRotation(Rotation3D(r.axis, -r.angle));
    multiply(rm);
}

void Matrix4D::scale(const Point3D& s)
{
    Matrix4D sm;
    sm.setScale(s);
    multiply(sm);
}

namespace {

// Fixed 4x4 storage for the LU steps: inverting runs for every animated
// transform on every frame, so it stays off the heap.
struct Fixed4x4 {
    double e[16];
    double get(int row, int col) const { return e[4 * row + col]; }
    void set(int row, int col, double v) { e[4 * row + col] = v; }
};

// Holds the pivot indices as int and the work column as double.
template <class T> struct Fixed4 {
    T e[4];
    T get(int i) const { return e[i]; }
    void set(int i, T v) { e[i] = v; }
};

} // namespace

void Matrix4D::invert()
{
    // The solver decomposes its input in place, so it works on a copy.
    Fixed4x4 a;
    for (int i = 0; i < 16; ++i)
        a.e[i] = m[i];
    Fixed4x4 out{};
    Fixed4<int> pivots{};
    Fixed4<double> column{};
    double scale[4] = {};
    lu::invert(a, 4, pivots, scale, column, out);
    for (int i = 0; i < 16; ++i)
        m[i] = out.e[i];
}

void Matrix4D::setInverse(const Matrix4D& src)
{
    // When src is this matrix, the copy changes nothing and the inversion still works.
    for (int i = 0; i < 16; ++i)
        m[i] = src.m[i];
    invert();
}

Point3D Matrix4D::transformPoint(const Point3D& p) const
{
    const double x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
    const double y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
    const double z = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
    const double w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    // An affine matrix has w = 1. A w near zero, or a NaN, leaves the point undivided.
    if (std::fabs(w) > kGeomTolerance)
        return Point3D(x / w, y / w, z / w);
    return Point3D(x, y, z);
}

void Matrix4D::setFromDMatrix(const DMatrix& d)
{
    // Checked first, so that get is asked only for indices within the 4x4 size.
    if (d.rows() != 4 || d.columns() != 4) {
        setZero();
        return;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[4 * i + j] = d.get(i, j);
}

Matrix4D operator*(const Matrix4D& a, const Matrix4D& b)
{
    Matrix4D r;
    r.setProduct(a, b);
    return r;
}

} // namespace qwk
