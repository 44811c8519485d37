#include "render/TriangleClip.h"

#include <algorithm>
#include <array>

namespace vrml {

void ClipTriangles::add(RnShape* shape, const qwk::Point3D& a, const qwk::Point3D& b, const qwk::Point3D& c)
{
    shapes.push_back(shape);
    points.add(a);
    points.add(b);
    points.add(c);
}

void ClipTriangles::clear()
{
    shapes.clear();
    points.clear();
}

namespace {

double& coord(qwk::Point3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double coord(const qwk::Point3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The point at v on the axis along a-b (a and b differ on the axis), with its
// axis coordinate held on the kept side of v against rounding.
qwk::Point3D pointAt(const qwk::Point3D& a, const qwk::Point3D& b, int axis, double v, bool keepBelow)
{
    const double t = (v - coord(a, axis)) / (coord(b, axis) - coord(a, axis));
    qwk::Point3D p = a + (b - a) * t;
    double& c = coord(p, axis);
    c = keepBelow ? std::min(c, v) : std::max(c, v);
    return p;
}

// Keeps the part of each triangle below v (keepBelow) or above it. The
// vertices are sorted ascending on the axis, equal values in their order;
// the Min side works on the mirrored order, largest first.
void clipTriangles(const ClipTriangles& in, int axis, double v, bool keepBelow, ClipTriangles& out)
{
    for (int i = 0, n = in.count(); i < n; ++i) {
        std::array<qwk::Point3D, 3> s{in.points.get(3 * i), in.points.get(3 * i + 1),
                                      in.points.get(3 * i + 2)};
        std::stable_sort(s.begin(), s.end(), [axis](const qwk::Point3D& a, const qwk::Point3D& b) {
            return coord(a, axis) < coord(b, axis);
        });
        if (!keepBelow)
            std::swap(s[0], s[2]);
        const qwk::Point3D& p = s[0];
        const qwk::Point3D& q = s[1];
        const qwk::Point3D& u = s[2];
        // beyondOrAt: v is at x or on the cut-off side of it; notBeyond: x is kept.
        auto beyondOrAt = [&](double x) { return keepBelow ? v <= x : v >= x; };
        auto notBeyond = [&](double x) { return keepBelow ? v >= x : v <= x; };
        RnShape* shape = in.shapes[size_t(i)];
        const double cp = coord(p, axis);
        const double cq = coord(q, axis);
        const double cu = coord(u, axis);
        if (beyondOrAt(cp)) {
            // Nothing is kept unless the whole triangle lies in the plane.
            if (notBeyond(cu))
                out.add(shape, p, q, u);
        } else if (beyondOrAt(cq)) {
            out.add(shape, p, pointAt(p, q, axis, v, keepBelow), pointAt(p, u, axis, v, keepBelow));
        } else if (!notBeyond(cu)) {
            const qwk::Point3D pu = pointAt(p, u, axis, v, keepBelow);
            const qwk::Point3D qu = pointAt(q, u, axis, v, keepBelow);
            out.add(shape, p, pu, qu);
            out.add(shape, p, qu, q);
        } else {
            out.add(shape, p, q, u);
        }
    }
}

void clipBand(const ClipTriangles& in, int axis, double lo, double hi, ClipTriangles& out)
{
    if (in.empty())
        return;
    ClipTriangles below;
    clipTriangles(in, axis, hi, true, below);
    clipTriangles(below, axis, lo, false, out);
}

} // namespace

void clipTrianglesMaxX(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 0, v, true, out);
}

void clipTrianglesMinX(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 0, v, false, out);
}

void clipTrianglesMaxY(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 1, v, true, out);
}

void clipTrianglesMinY(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 1, v, false, out);
}

void clipTrianglesMaxZ(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 2, v, true, out);
}

void clipTrianglesMinZ(const ClipTriangles& in, double v, ClipTriangles& out)
{
    clipTriangles(in, 2, v, false, out);
}

void clipBandX(const ClipTriangles& in, double lo, double hi, ClipTriangles& out)
{
    clipBand(in, 0, lo, hi, out);
}

void clipBandY(const ClipTriangles& in, double lo, double hi, ClipTriangles& out)
{
    clipBand(in, 1, lo, hi, out);
}

void clipBandZ(const ClipTriangles& in, double lo, double hi, ClipTriangles& out)
{
    clipBand(in, 2, lo, hi, out);
}

} // namespace vrml
