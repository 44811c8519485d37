// Bounding volumes, lines and the viewing volume: accumulated per mesh,
// united up the render tree and tested against the view for culling.
#pragma once

#include "base/Points.h"

namespace qwk {

// Flags: valid false means nothing was put in yet; empty true means the next
// point or box replaces min and max; infinite means unbounded extent.
struct DBoundingBox {
    Point3D min;
    Point3D max;
    bool infinite = false;
    bool valid = false;
    bool empty = true;
};

struct BoundingSphere {
    Point3D center;
    double radius = 0.0;
    double radiusSquared = 0.0;
    bool valid = false;
};

struct Line3D {
    Point3D origin;
    Point3D direction; // not normalised

    Line3D(const Point3D& o, const Point3D& d) : origin(o), direction(d) {}
};

struct Triangle3D {
    bool flag = false; // owned by the geometry triangle tests
    Point3D normal{0.0, 0.0, 1.0};
    Point3D a;
    Point3D b;
    Point3D c;

    Triangle3D(const Point3D& pa, const Point3D& pb, const Point3D& pc) : a(pa), b(pb), c(pc) {}
};

// A symmetric viewing volume in view coordinates (eye at the origin looking
// down -z): farZ <= z <= nearZ, half-extent per unit distance slopeX/slopeY.
struct ViewBox {
    double farZ = 0.0;
    double nearZ = 0.0;
    double slopeX = 1.0;
    double slopeY = 1.0;
};

} // namespace qwk
