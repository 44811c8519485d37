// Bounding volumes, lines and the viewing volume: accumulated per mesh,
// united up the render tree and tested against the view for culling.
#pragma once

#include "base/Points.h"

namespace qwk {

class Point3DList;
struct Matrix4D;

// Flags: valid false means nothing was put in yet; empty true means the next
// point or box replaces min and max; infinite means unbounded extent.
// Moving, scaling and transforming act only on valid, non-empty, finite boxes.
struct DBoundingBox {
    Point3D min;
    Point3D max;
    bool infinite = false;
    bool valid = false;
    bool empty = true;

    void reset();
    void extend(const Point3D& p);
    void extendByPoints(const Point3DList& points);
    void unite(const DBoundingBox& b);
    void translate(const Point3D& d);
    // A negative factor swaps the corners on its axis, so min <= max holds.
    void scale(double sx, double sy, double sz);
    // Bounds of the eight transformed corners.
    void transform(const Matrix4D& m);

    // Faces count as inside.
    bool contains(const Point3D& p) const;
    // Boxes that touch intersect; b's empty flag is not consulted.
    bool intersects(const DBoundingBox& b) const;
    Point3D center() const;

  private:
    bool isFiniteUsable() const { return valid && !empty && !infinite; }
    // Widens min and max to take p in; the flags are the caller's business.
    void growTo(const Point3D& p);
};

struct BoundingSphere {
    Point3D centerPoint;
    double radius = 0.0;
    double radiusSquared = 0.0;
    bool valid = false;

    BoundingSphere() = default;
    explicit BoundingSphere(const DBoundingBox& box) { setFromBox(box); }

    // An invalid box only clears valid; the box's other flags are not consulted.
    void setFromBox(const DBoundingBox& box);
    Point3D center() const { return centerPoint; }
};

struct Line3D {
    Point3D origin;
    Point3D direction; // not normalised

    Line3D(const Point3D& o, const Point3D& d) : origin(o), direction(d) {}

    void set(const Point3D& o, const Point3D& d);
    void setThrough(const Point3D& from, const Point3D& to);

    // With a zero direction: p itself.
    Point3D closestPoint(const Point3D& p) const;
    // The point of this line nearest to the line o + s·d; this line's origin
    // when the two are parallel or a direction is zero.
    Point3D closestPointToLine(const Point3D& o, const Point3D& d) const;
    Point3D closestPointToLineThrough(const Point3D& p, const Point3D& q) const;
};

struct Triangle3D {
    bool flag = false; // owned by the geometry triangle tests
    Point3D normal{0.0, 0.0, 1.0};
    Point3D a;
    Point3D b;
    Point3D c;

    Triangle3D(const Point3D& pa, const Point3D& pb, const Point3D& pc) : a(pa), b(pb), c(pc) {}

    void scale(double f);
    void transform(const Matrix4D& m);
    // Whether the whole line o + t·d (t of either sign) meets the triangle,
    // from either side. A hit on edge a-c does not count; edges a-b and b-c do.
    bool hits(const Point3D& o, const Point3D& d) const;
    // As hits, giving the line parameter and the corner weights (a, b, c).
    bool intersect(const Point3D& o, const Point3D& d, double& t, Point3D& weights) const;

  private:
    // The shared test: on a hit, the signed determinant and the weights of b and c unscaled.
    bool meets(const Point3D& o, const Point3D& d, double& det, double& sign, double& u, double& v) const;
};

// A symmetric viewing volume in view coordinates (eye at the origin looking
// down -z): farZ <= z <= nearZ, half-extent per unit distance slopeX/slopeY.
// The box tests read only min and max: callers pass valid, non-empty,
// finite boxes in view coordinates.
struct ViewBox {
    double farZ = 0.0;
    double nearZ = 0.0;
    double slopeX = 1.0;
    double slopeY = 1.0;

    void copy(const ViewBox& v);
    void set(double fieldOfView, double aspect, double nearDistance, double farDistance);

    // Sets nearZ to 0 first. Uses the widest cross-section the box reaches, so
    // a box reported as intersecting may still lie outside.
    bool intersectsBox(const DBoundingBox& box);
    // Uses the narrowest cross-section: a box reported as contained is inside.
    bool containsBox(const DBoundingBox& box) const;
    // -1 outside, 1 wholly inside, 0 intersecting. Leaves nearZ at 0.
    int classifyBox(const DBoundingBox& box);
};

} // namespace qwk
