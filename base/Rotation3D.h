// Axis-angle rotations (the SFRotation value) and quaternions. The rotation
// record is stored whole inside byte lists and binary value records.
#pragma once

#include "base/Points.h"

#include <string>

namespace qwk {

struct Matrix4D;
struct Quaternion4D;

// The axis need not be of unit length; every conversion normalises it.
// "Canonical form" below means the axis has y >= 0 (axis and angle are
// negated together otherwise) and the angle lies in (-π, π].
struct Rotation3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    Point3D axis{1.0, 0.0, 0.0};
    double angle = 0.0;

    Rotation3D() = default;
    Rotation3D(const Point3D& a, double radians) : axis(a), angle(radians) {}
    // Turns direction a onto direction b, twisting about c by preference;
    // the axis comes out with y >= 0.
    Rotation3D(const Point3D& a, const Point3D& b, const Point3D& c);

    // Each axis component within (strictly) 1e-5 and the angle within 1e-5
    // inclusive; lets rotation outputs skip values that did not change.
    bool nearlyEquals(const Rotation3D& other) const;

    void invert() { angle = -angle; }
    void normalizeAngle();
    void rotatePoint(Point3D& p) const;
    // r applied first, then this.
    Rotation3D multiply(const Rotation3D& r) const;
    // Canonical form.
    Rotation3D slerp(const Rotation3D& to, double t) const;

    // Angle in [0, 2π]; a quaternion without a vector part gives axis (0, 1, 0), angle 0.
    void setFromQuaternion(const Quaternion4D& q);
    // The rotation whose matrix has the columns a, b, c; angle in (-π, π].
    void setFromAxes(const Point3D& a, const Point3D& b, const Point3D& c);
    // Rotation about c or -c (whichever turns a towards b) by the angle between a and b.
    void setFromTwoVectors(const Point3D& a, const Point3D& b, const Point3D& c);
    // Twist about c, then swing onto b.
    void setFromDirections(const Point3D& a, const Point3D& b, const Point3D& c);

    // "( x, y, z; angle )" with six significant digits, for diagnostics.
    std::wstring toText() const;
};

// Scalar part last: the rotation by θ about unit axis u is (u·sin(θ/2), cos(θ/2)).
struct Quaternion4D {
    double x;
    double y;
    double z;
    double w;

    Quaternion4D(double qx, double qy, double qz, double qw) : x(qx), y(qy), z(qz), w(qw) {}
    Quaternion4D(const Point3D& axis, double angle) { setFromAxisAngle(axis, angle); }

    // The axis is made y >= 0 first; a zero axis gives (0, 0, 0, cos(angle/2)).
    void setFromAxisAngle(const Point3D& axis, double angle);
    // Hamilton product; this may be a or b.
    void setProduct(const Quaternion4D& a, const Quaternion4D& b);
    // Homogeneous: a non-unit quaternion carries |q|² on the diagonal.
    void toMatrix(Matrix4D& out) const;
    // Reads m's rotation part as a matrix for row vectors, so a rotation
    // matrix of column-vector convention gives the inverse rotation.
    void setFromMatrix(const Matrix4D& m);
};

Quaternion4D operator*(double f, const Quaternion4D& q);

static_assert(sizeof(Rotation3D) == 48 && offsetof(Rotation3D, axis) == 8 &&
              offsetof(Rotation3D, angle) == 40);

} // namespace qwk
