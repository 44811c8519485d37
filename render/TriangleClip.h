// Triangles cut against axis-aligned planes: the collision sweep keeps the
// parts of collected triangles that lie within its corridor and zones.
#pragma once

#include "base/ItemLists.h"

#include <vector>

namespace vrml {

class RnShape;

// Triangles as three points each, with the shape each one came from.
class ClipTriangles {
  public:
    void add(RnShape* shape, const qwk::Point3D& a, const qwk::Point3D& b, const qwk::Point3D& c);
    void clear();
    bool empty() const { return shapes.empty(); }
    int count() const { return static_cast<int>(shapes.size()); }

    std::vector<RnShape*> shapes;
    // Three points per triangle, parallel to the shapes.
    qwk::Point3DList points;
};

// Each member appends to out the parts of in's triangles on one side of the
// plane (axis) = v; in is never changed. Max keeps (axis) <= v, Min (axis) >= v.
void clipTrianglesMaxX(const ClipTriangles& in, double v, ClipTriangles& out);
void clipTrianglesMinX(const ClipTriangles& in, double v, ClipTriangles& out);
void clipTrianglesMaxY(const ClipTriangles& in, double v, ClipTriangles& out);
void clipTrianglesMinY(const ClipTriangles& in, double v, ClipTriangles& out);
void clipTrianglesMaxZ(const ClipTriangles& in, double v, ClipTriangles& out);
void clipTrianglesMinZ(const ClipTriangles& in, double v, ClipTriangles& out);
// The parts from lo to hi on the axis.
void clipBandX(const ClipTriangles& in, double lo, double hi, ClipTriangles& out);
void clipBandY(const ClipTriangles& in, double lo, double hi, ClipTriangles& out);
void clipBandZ(const ClipTriangles& in, double lo, double hi, ClipTriangles& out);

} // namespace vrml
