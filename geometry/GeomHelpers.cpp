/*
 * Computes normals from cross products, and plane angles from the dot product for size and the
 * cross product for sign.
 */
#include "geometry/GeomHelpers.h"

#include <algorithm>
#include <cmath>

namespace qwk {

Point3D triangleNormal(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Point3D n;
    n.setCross(b - c, b - a);
    n.normalize();
    return n;
}

Point3D quadNormal(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d)
{
    Point3D n;
    n.setCross(c - a, d - b);
    n.normalize();
    return n;
}

double signedAngle2D(double ax, double ay, double bx, double by)
{
    const double l = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    if (std::fabs(l) <= kGeomTolerance)
        return 0.0;
    // Rounding can push the cosine just past 1.
    const double m = std::acos(std::clamp((ax * bx + ay * by) / l, -1.0, 1.0));
    // From (1, 0) to (0, -1) the cross product is -1, giving -pi/2; opposite vectors have cross
    // product 0 and give +pi.
    return ax * by - ay * bx < 0.0 ? -m : m;
}

} // namespace qwk
