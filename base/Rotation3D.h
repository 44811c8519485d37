// Axis-angle rotations (the SFRotation value) and quaternions. The rotation
// record is stored whole inside byte lists and binary value records.
#pragma once

#include "base/Points.h"

namespace qwk {

struct Rotation3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    Point3D axis{1.0, 0.0, 0.0};
    double angle = 0.0;

    Rotation3D() = default;
    Rotation3D(const Point3D& a, double radians) : axis(a), angle(radians) {}
};

// Scalar part last: the rotation by θ about unit axis u is (u·sin(θ/2), cos(θ/2)).
struct Quaternion4D {
    double x;
    double y;
    double z;
    double w;

    Quaternion4D(double qx, double qy, double qz, double qw) : x(qx), y(qy), z(qz), w(qw) {}
};

static_assert(sizeof(Rotation3D) == 48 && offsetof(Rotation3D, axis) == 8 &&
              offsetof(Rotation3D, angle) == 40);

} // namespace qwk
