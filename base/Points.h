// Point and vector records of the base library: coordinates of every field
// value, mesh and navigation computation. Stored whole inside byte lists and
// binary value records, hence the explicit reserved word and padding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwk {

struct Point4D;
struct Matrix4D;

struct Point2D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;

    Point2D() = default;
    Point2D(double px, double py) : x(px), y(py) {}
};

struct Point3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Point3D() = default;
    Point3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    bool operator==(const Point3D& p) const { return x == p.x && y == p.y && z == p.z; }
};

struct Point4D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    Point4D() = default;
    Point4D(double px, double py, double pz, double pw) : x(px), y(py), z(pz), w(pw) {}
};

struct Point2F {
    uint32_t reserved = 0;
    float x;
    float y;

    Point2F(float px, float py) : x(px), y(py) {}
};

struct Point3F {
    uint32_t reserved = 0;
    float x;
    float y;
    float z;

    Point3F(float px, float py, float pz) : x(px), y(py), z(pz) {}
};

static_assert(sizeof(Point2D) == 24 && offsetof(Point2D, x) == 8);
static_assert(sizeof(Point3D) == 32 && offsetof(Point3D, x) == 8 && offsetof(Point3D, z) == 24);
static_assert(sizeof(Point4D) == 40 && offsetof(Point4D, w) == 32);
static_assert(sizeof(Point2F) == 12 && offsetof(Point2F, x) == 4);
static_assert(sizeof(Point3F) == 16 && offsetof(Point3F, z) == 12);

} // namespace qwk
