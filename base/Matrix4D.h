// 3x3 and 4x4 double matrices, row-major, acting on column vectors (the
// translation lies in the last column). A default matrix is all zeros.
#pragma once

#include "base/Points.h"

#include <cstddef>
#include <cstdint>

namespace qwk {

struct Rotation3D;
class DMatrix;

// Only stored, copied and zeroed: no arithmetic works on it.
struct Matrix3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double m[9] = {};

    void setZero()
    {
        for (double& e : m)
            e = 0.0;
    }
};

struct Matrix4D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double m[16] = {};

    double& at(int row, int col) { return m[4 * row + col]; }
    double at(int row, int col) const { return m[4 * row + col]; }

    bool operator==(const Matrix4D& o) const;
    bool isIdentity() const;

    void setZero();
    void setIdentity();
    Matrix4D& loadIdentity();
    void setTranslation(const Point3D& t);
    void setScale(const Point3D& s);
    void setRotation(const Rotation3D& r);

    // this = a·b; a and b may be this matrix.
    void setProduct(const Matrix4D& a, const Matrix4D& b);
    void multiply(const Matrix4D& b);    // this = this·b
    void preMultiply(const Matrix4D& a); // this = a·this
    void translate(const Point3D& t);
    void rotate(const Rotation3D& r);
    void rotateInverse(const Rotation3D& r);
    void scale(const Point3D& s);

    // The general LU solver's result, computed on the stack. A matrix with
    // a row of zeros becomes the zero matrix; other singular matrices give
    // very large elements (the solver's tiny pivots).
    void invert();
    void setInverse(const Matrix4D& src);

    // this·(p, 1), divided by w only when |w| exceeds the tolerance.
    Point3D transformPoint(const Point3D& p) const;

    // Any size other than 4x4 gives the zero matrix.
    void setFromDMatrix(const DMatrix& d);
};

Matrix4D operator*(const Matrix4D& a, const Matrix4D& b);

static_assert(sizeof(Matrix3D) == 80 && offsetof(Matrix3D, m) == 8);
static_assert(sizeof(Matrix4D) == 136 && offsetof(Matrix4D, m) == 8);

} // namespace qwk
