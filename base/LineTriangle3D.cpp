// Closest points on lines and the line-triangle test of picking and the
// editor's drag handles.
#include "base/BoundingBox.h"
#include "base/Matrix4D.h"

#include <initializer_list>

namespace qwk {

Point3D Line3D::closestPoint(const Point3D& p) const
{
    const double l = direction.dot(direction);
    // Dividing by the squared length lets direction have any length: from origin 0 along (2, 0,
    // 0), the point (3, 4, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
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
    // s counts in lengths of direction. For parallel lines it is 0, and the answer is this line's
    // origin.
    return origin + s * u;
}

Point3D Line3D::closestPointToLineThrough(const Point3D& p, const Point3D& q) const
{
    // Equal points give a zero direction, and so this line's origin.
    return closestPointToLine(p, q - p);
}

void Triangle3D::scale(double f)
{
    for (Point3D* p : {&a, &b, &c}) {
        p->x *= f;
        p->y *= f;
        p->z *= f;
    }
}

void Triangle3D::transform(const Matrix4D& m)
{
    a.transform(m);
    b.transform(m);
    c.transform(m);
}

namespace {

// Plain vectors for the per-triangle test of picking, which runs over every
// triangle of a mesh.
struct Vec {
    double x, y, z;
};

Vec sub(const Point3D& p, const Point3D& q)
{
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}

Vec cross(const Vec& u, const Vec& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

double dot(const Point3D& p, const Vec& v)
{
    return p.x * v.x + p.y * v.y + p.z * v.z;
}

} // namespace

// Tests the whole line through o, in both directions and from either side of the triangle. u and v
// are the weights of b and c times det; intersect does the division. The outputs are meaningful
// only when the result is true.
bool Triangle3D::meets(const Point3D& o, const Point3D& d, double& det, double& sign, double& u,
                       double& v) const
{
    const Vec t = sub(o, a);
    const Vec e1 = sub(b, a);
    const Vec e2 = sub(c, a);
    det = dot(d, cross(e1, e2));
    if (det > kGeomTolerance) {
        sign = 1.0;
    } else if (det < -kGeomTolerance) {
        sign = -1.0;
        det = -det;
    } else {
        return false; // parallel to the plane, or a degenerate triangle
    }
    // The weight of b is 0 along the edge from a to c, so a line through that edge misses; the
    // other two edges count as hits.
    u = sign * dot(d, cross(t, e2));
    if (u <= 0.0)
        return false;
    v = sign * dot(d, cross(e1, t));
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
    // t is in multiples of d and negative for a triangle behind o. With a (0, 0, 0), b (1, 0, 0),
    // c (0, 1, 0), o (0.25, 0.5, 1) and d (0, 0, -1), sign is -1, det 1, t 1 and the weights 0.25,
    // 0.25, 0.5.
    t = -sign * (o - a).dot(n) / det;
    const double wb = u / det;
    const double wc = v / det;
    weights = Point3D(1.0 - wb - wc, wb, wc);
    return true;
}

} // namespace qwk
