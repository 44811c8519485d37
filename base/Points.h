// Point and vector records of the base library: coordinates of every field
// value, mesh and navigation computation. Stored whole inside byte lists and
// binary value records, hence the explicit reserved word and padding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwk {

struct Point4D;
struct Matrix4D;

// Tolerance of every near-zero and near-equal test on coordinates and
// homogeneous weights; absolute, not scaled by the size of the numbers.
inline constexpr double kGeomTolerance = 1e-5;

struct Point2D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;

    Point2D() = default;
    Point2D(double px, double py) : x(px), y(py) {}

    bool isNearZero() const;
    bool isNearOne() const;
    void setMidpoint(const Point2D& a, const Point2D& b);
};

Point2D operator+(const Point2D& a, const Point2D& b);
Point2D operator*(double f, const Point2D& p);

struct Point3D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Point3D() = default;
    Point3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    bool operator==(const Point3D& p) const { return x == p.x && y == p.y && z == p.z; }

    // Strict: points exactly the tolerance apart on an axis are not near.
    bool nearlyEquals(const Point3D& p) const;
    bool isNearZero() const;
    double component(int axis) const;

    double lengthSquared() const { return x * x + y * y + z * z; }
    double length() const;
    double dot(const Point3D& p) const { return x * p.x + y * p.y + z * p.z; }
    double distanceSquared(const Point3D& p) const;
    double distance(const Point3D& p) const;

    void setMidpoint(const Point3D& a, const Point3D& b);
    void setCross(const Point3D& a, const Point3D& b);
    // Leaves vectors no longer than the tolerance unchanged (a zero axis stays zero).
    void normalize();
    void setNormalized(const Point3D& p);
    double angleTo(const Point3D& p) const;

    void setFromHomogeneous(const Point4D& p);
    void transform(const Matrix4D& m);
};

Point3D operator+(const Point3D& a, const Point3D& b);
Point3D operator-(const Point3D& a, const Point3D& b);
Point3D operator*(const Point3D& p, double f);
Point3D operator*(double f, const Point3D& p);

struct Point4D {
    uint32_t reserved = 0;
    uint32_t padding = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    Point4D() = default;
    Point4D(double px, double py, double pz, double pw) : x(px), y(py), z(pz), w(pw) {}

    void setProduct(const Matrix4D& m, const Point4D& v);
};

Point4D operator*(const Matrix4D& m, const Point4D& v);
Point4D operator*(double f, const Point4D& p);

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
