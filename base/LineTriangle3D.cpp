// Closest points on lines and the line-triangle test of picking and the
// editor's drag handles.
#include "base/BoundingBox.h"
#include "base/Matrix4D.h"

namespace qwk {

Point3D Line3D::closestPoint(const Point3D& p) const
{
    const double l = direction.dot(direction);
    if (l > 0.0)
        return origin + ((p - origin).dot(direction) / l) * direction;
    return p;
}

Point3D Line3D::closestPointToLine(const Point3D& o, const Point3D& d) const
{
    const Point3D& u = direction;
    const Point3D w = origin - o;
    const double a = u.dot(u);
    const double b = u.dot(d);
    const double c = d.dot(d);
    const double dd = u.dot(w);
    const double e = w.dot(d);
    const double numerator = c * dd - b * e;
    const double denominator = b * b - a * c;
    // Parallel lines and zero directions give a zero numerator too.
    const double s = denominator == 0.0 ? numerator : numerator / denominator;
    return origin + s * u;
}

Point3D Line3D::closestPointToLineThrough(const Point3D& p, const Point3D& q) const
{
    return closestPointToLine(p, q - p);
}

void Triangle3D::scale(double f)
{
    a = a * f;
    b = b * f;
    c = c * f;
}

void Triangle3D::transform(const Matrix4D& m)
{
    a.transform(m);
    b.transform(m);
    c.transform(m);
}

bool Triangle3D::meets(const Point3D& o, const Point3D& d, double& det, double& sign, double& u,
                       double& v) const
{
    const Point3D t = o - a;
    const Point3D e1 = b - a;
    const Point3D e2 = c - a;
    Point3D n;
    n.setCross(e1, e2);
    det = d.dot(n);
    if (det > kGeomTolerance) {
        sign = 1.0;
    } else if (det < -kGeomTolerance) {
        sign = -1.0;
        det = -det;
    } else {
        return false; // parallel to the plane, or a degenerate triangle
    }
    Point3D q;
    q.setCross(t, e2);
    u = sign * d.dot(q);
    if (u <= 0.0)
        return false;
    q.setCross(e1, t);
    v = sign * d.dot(q);
    return v >= 0.0 && u + v <= det;
}

bool Triangle3D::hits(const Point3D& o, const Point3D& d) const
{
    double det, sign, u, v;
    return meets(o, d, det, sign, u, v);
}

bool Triangle3D::intersect(const Point3D& o, const Point3D& d, double& t, Point3D& weights) const
{
    double det, sign, u, v;
    if (!meets(o, d, det, sign, u, v))
        return false;
    Point3D n;
    n.setCross(b - a, c - a);
    t = -sign * (o - a).dot(n) / det;
    const double wb = u / det;
    const double wc = v / det;
    weights = Point3D(1.0 - wb - wc, wb, wc);
    return true;
}

} // namespace qwk
