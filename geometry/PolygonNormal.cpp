#include "base/ItemLists.h"
#include "base/Points.h"
#include "geometry/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace qwk {

namespace {

// Corner k of the polygon; an index outside the vertex list reads the zero point.
class PolygonCorners {
  public:
    PolygonCorners(const Point3DList& points, const IntegerList& indices, int start)
        : points_(points), indices_(indices), start_(std::max(start, 0))
    {
        count_ = std::max(indices.count() - start_, 0);
    }

    int count() const { return count_; }
    Point3D at(int k) const
    {
        const int index = indices_.get(start_ + k);
        if (index < 0 || index >= points_.count())
            return Point3D();
        return points_.get(index);
    }

  private:
    const Point3DList& points_;
    const IntegerList& indices_;
    int start_;
    int count_;
};

// Signed angle from a to b in the plane (u, v); 0 when either is too short.
double turnAngle(const Point3D& a3, const Point3D& b3, const Point3D& u, const Point3D& v)
{
    const double ax = a3.dot(u);
    const double ay = a3.dot(v);
    const double bx = b3.dot(u);
    const double by = b3.dot(v);
    const double lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    if (lengths <= kGeomTolerance)
        return 0.0;
    // Rounding can push the cosine of (anti)parallel edges just past ±1.
    const double angle = std::acos(std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0));
    return ax * by - ay * bx < 0 ? -angle : angle;
}

} // namespace

double polygonTurning(const Point3DList& points, const IntegerList& indices, int start, const Point3D& u,
                      const Point3D& v)
{
    const PolygonCorners q(points, indices, start);
    const int m = q.count();
    if (m < 3)
        return 0.0;
    double sum = 0.0;
    Point3D before = q.at(1) - q.at(0);
    for (int i = 2; i < m; ++i) {
        const Point3D edge = q.at(i) - q.at(i - 1);
        sum += turnAngle(before, edge, u, v);
        before = edge;
    }
    const Point3D closing = q.at(0) - q.at(m - 1);
    sum += turnAngle(before, closing, u, v);
    sum += turnAngle(closing, q.at(1) - q.at(0), u, v);
    return sum;
}

void polygonNormal(const Point3DList& points, const IntegerList& indices, int start, Point3D& normal)
{
    normal = Point3D(1.0, 0.0, 0.0);
    const PolygonCorners q(points, indices, start);
    const int m = q.count();
    if (m < 2)
        return;
    // r: from the first corner to the first corner away from it.
    int k = 1;
    Point3D r = q.at(1) - q.at(0);
    while (r.length() <= kGeomTolerance) {
        if (++k >= m)
            return;
        r = q.at(k) - q.at(0);
    }
    if (k == m - 1)
        return;
    r.normalize();
    // s: the first edge onward from there that leaves the line of r.
    Point3D s = q.at(k + 1) - q.at(k);
    normal.setCross(r, s);
    for (int j = k + 2; normal.length() <= kGeomTolerance; ++j) {
        if (j >= m)
            return; // every corner on one line: the last, unnormalised product
        s = q.at(j) - q.at(k);
        normal.setCross(r, s);
    }
    normal.normalize();
    s = s - r * s.dot(r);
    s.normalize();
    // The cross product holds for counter-clockwise turning in (r, s).
    if (polygonTurning(points, indices, start, r, s) < 0.01)
        normal = normal * -1.0;
}

} // namespace qwk
