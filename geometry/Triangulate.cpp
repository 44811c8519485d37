#include "geometry/Triangulate.h"

#include "base/ItemLists.h"
#include "base/Points.h"
#include "geometry/TriPolygon.h"

#include <cmath>
#include <vector>

namespace qwk {

namespace {

// The polygon in its own plane: 2D points and the normal that their
// counter-clockwise order stands for.
struct PlaneProjection {
    std::vector<Point2D> points;
    Point3D normal;
};

// Axis u along the first edge of non-zero length, v along the next edge
// that leaves that line, both made unit unless within the tolerance. The
// first corner therefore turns counter-clockwise in 2D.
void projectPolygon(const std::vector<Point3D>& p, PlaneProjection& out)
{
    const int n = static_cast<int>(p.size());
    Point3D u;
    int j = n;
    for (int k = 0; k + 1 < n; ++k) {
        const Point3D d = p[k + 1] - p[k];
        if (d.length() != 0.0) {
            u.setNormalized(d);
            j = k + 1;
            break;
        }
    }
    Point3D v;
    for (; j + 1 < n; ++j) {
        const Point3D d = p[j + 1] - p[j];
        v = d - u * d.dot(u);
        if (v.length() != 0.0) {
            v.normalize();
            break;
        }
    }
    out.normal.setCross(u, v);
    out.normal.normalize();
    out.points.resize(n);
    for (int i = 0; i < n; ++i)
        out.points[i] = Point2D(p[i].dot(u), p[i].dot(v));
}

bool samePoint(const Point2D& a, const Point2D& b)
{
    return a.x == b.x && a.y == b.y;
}

// +1 counter-clockwise, -1 clockwise, 0 undecided, judged at the first point
// of largest x. Neighbours that repeat that point are passed over: they
// would leave no corner to judge.
int polygonOrientation2D(const std::vector<Point2D>& pts)
{
    const int n = static_cast<int>(pts.size());
    if (n < 3)
        return 0;
    int k = 0;
    for (int i = 1; i < n; ++i)
        if (pts[i].x > pts[k].x)
            k = i;
    const Point2D& b = pts[k];
    int pi = k;
    int qi = k;
    for (int step = 1; step < n; ++step) {
        pi = (pi + n - 1) % n;
        if (!samePoint(pts[pi], b))
            break;
    }
    for (int step = 1; step < n; ++step) {
        qi = (qi + 1) % n;
        if (!samePoint(pts[qi], b))
            break;
    }
    const Point2D& p = pts[pi];
    const Point2D& q = pts[qi];
    const double c = (b.x - p.x) * (q.y - p.y) - (b.y - p.y) * (q.x - p.x);
    if (c > 0)
        return 1;
    if (c < 0)
        return -1;
    // Collinear with its neighbours: the rightmost edge is vertical, and it
    // climbs when the polygon runs counter-clockwise.
    if (b.y > p.y)
        return 1;
    if (b.y < p.y)
        return -1;
    return 0;
}

// Mirrors a clockwise projection so the sweep always sees counter-clockwise order.
void prepareProjection(const std::vector<Point3D>& p, PlaneProjection& out)
{
    projectPolygon(p, out);
    if (polygonOrientation2D(out.points) < 0) {
        out.normal = out.normal * -1.0;
        for (Point2D& q : out.points)
            q.x = -q.x;
    }
}

// Drops every point equal to the one kept before it, and a last point equal
// to the first; map receives the input index of each kept point.
void removeRepeatedPoints2D(const std::vector<Point2D>& in, std::vector<Point2D>& kept, std::vector<int>& map)
{
    const int n = static_cast<int>(in.size());
    kept.clear();
    map.clear();
    kept.push_back(in[0]);
    map.push_back(0);
    for (int i = 1; i + 1 < n; ++i) {
        if (!samePoint(in[i], kept.back())) {
            kept.push_back(in[i]);
            map.push_back(i);
        }
    }
    if (!samePoint(in[n - 1], kept.back()) && !samePoint(in[n - 1], kept.front())) {
        kept.push_back(in[n - 1]);
        map.push_back(n - 1);
    }
}

bool allFinite(const std::vector<Point2D>& pts)
{
    for (const Point2D& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

// Each triangle turns so that its normal does not oppose the polygon's.
void matchTriangleWinding(const std::vector<Point3D>& p, const std::vector<int>& map, const Point3D& normal,
                          std::vector<int>& tris)
{
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Point3D& a = p[map[tris[t]]];
        const Point3D& b = p[map[tris[t + 1]]];
        const Point3D& c = p[map[tris[t + 2]]];
        Point3D tn;
        tn.setCross(b - c, b - a);
        tn.normalize();
        if (tn.dot(normal) < 0)
            std::swap(tris[t + 1], tris[t + 2]);
    }
}

} // namespace

// The per-call working lists, kept at their largest size between calls.
struct Triangulate::Scratch {
    std::vector<Point3D> points;
    PlaneProjection plane;
    std::vector<Point2D> kept;
    std::vector<int> map;
    std::vector<int> tris;
};

Triangulate::Triangulate() : polygon_(std::make_unique<TriPolygon>()), scratch_(std::make_unique<Scratch>())
{
}

Triangulate::~Triangulate() = default;

bool Triangulate::cut(const Point3DList& points)
{
    const int n = points.count();
    if (n < 3)
        return false;
    Scratch& s = *scratch_;
    std::vector<Point3D>& p = s.points;
    p.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        p[size_t(i)] = points.get(i);

    prepareProjection(p, s.plane);
    removeRepeatedPoints2D(s.plane.points, s.kept, s.map);
    // Coordinates beyond the double range leave nothing to compare.
    if (s.kept.size() < 3 || !allFinite(s.kept))
        return false;
    if (!polygon_->triangulate(s.kept))
        return false;

    polygon_->collectTriangles(s.tris);
    matchTriangleWinding(p, s.map, s.plane.normal, s.tris);
    return true;
}

bool Triangulate::triangulate(const Point3DList& points, IntegerList& triangles)
{
    if (!cut(points))
        return false;
    const Scratch& s = *scratch_;
    triangles.clear();
    for (const int t : s.tris)
        triangles.add(s.map[size_t(t)]);
    return true;
}

bool Triangulate::appendTriangles(const Point3DList& points, std::vector<int>& positions)
{
    if (!cut(points))
        return false;
    const Scratch& s = *scratch_;
    for (const int t : s.tris)
        positions.push_back(s.map[size_t(t)]);
    return true;
}

} // namespace qwk
