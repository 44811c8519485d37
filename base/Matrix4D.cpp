#include "base/Matrix4D.h"

#include "base/DMatrix.h"
#include "base/Rotation3D.h"

#include <cmath>

namespace qwk {

bool Matrix4D::operator==(const Matrix4D& o) const
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i])
            return false;
    return true;
}

bool Matrix4D::isIdentity() const
{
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

// Crout's method with implicit partial pivoting on a 4x4 array, step for
// step as the general solver of DMatrix does it (same operations in the same
// order, so the same rounding), without its heap copies: path matrices are
// inverted per node and per frame. False when a row is all zeros.
bool decompose4(double a[4][4], int pivots[4])
{
    double scale[4];
    for (int i = 0; i < 4; ++i) {
        pivots[i] = i;
        double big = 0.0;
        for (int j = 0; j < 4; ++j) {
            const double v = std::fabs(a[i][j]);
            if (v > big)
                big = v;
        }
        if (big == 0.0)
            return false;
        scale[i] = 1.0 / big;
    }
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < 4; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double v = scale[i] * std::fabs(sum);
            if (v >= big) {
                big = v;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 0; k < 4; ++k) {
                const double t = a[imax][k];
                a[imax][k] = a[j][k];
                a[j][k] = t;
            }
            scale[imax] = scale[j];
        }
        pivots[j] = imax;
        // A zero pivot is replaced so singular matrices still decompose.
        if (a[j][j] == 0.0)
            a[j][j] = 1e-20;
        if (j + 1 < 4) {
            const double f = 1.0 / a[j][j];
            for (int i = j + 1; i < 4; ++i)
                a[i][j] *= f;
        }
    }
    return true;
}

void backSubstitute4(const double a[4][4], const int pivots[4], double b[4])
{
    int first = -1; // first row with a non-zero right-hand side
    for (int i = 0; i < 4; ++i) {
        const int ip = pivots[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = 3; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < 4; ++j)
            sum -= a[i][j] * b[j];
        b[i] = a[i][i] != 0.0 ? sum / a[i][i] : 0.0;
    }
}

} // namespace

void Matrix4D::invert()
{
    double a[4][4];
    for (int i = 0; i < 16; ++i)
        a[i / 4][i % 4] = m[i];
    int pivots[4];
    if (!decompose4(a, pivots)) {
        setZero();
        return;
    }
    for (int col = 0; col < 4; ++col) {
        double b[4] = {0.0, 0.0, 0.0, 0.0};
        b[col] = 1.0;
        backSubstitute4(a, pivots, b);
        for (int row = 0; row < 4; ++row)
            m[4 * row + col] = b[row];
    }
}

void Matrix4D::setInverse(const Matrix4D& src)
{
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
    if (std::fabs(w) > kGeomTolerance)
        return Point3D(x / w, y / w, z / w);
    return Point3D(x, y, z);
}

void Matrix4D::setFromDMatrix(const DMatrix& d)
{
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
