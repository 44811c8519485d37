// Unit normals of triangles and quadrilaterals and the signed angle between
// two plane vectors, shared by the normal generation and the triangulation.
#pragma once

#include "base/Points.h"

namespace qwk {

// normalize((b - a) x (c - a)); the zero vector for a degenerate triangle.
Point3D triangleNormal(const Point3D& a, const Point3D& b, const Point3D& c);
// The normalised cross product of the diagonals, (c - a) x (d - b).
Point3D quadNormal(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d);
// From a to b, counter-clockwise positive, in -pi ... pi; 0 when either vector is negligible.
double signedAngle2D(double ax, double ay, double bx, double by);

} // namespace qwk
