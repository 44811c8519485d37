/*
 * Sweeps a cross-section along a trajectory and returns the grid of points and normals. Both paths
 * are first reduced to samples with tangents, from a curve if there is one and otherwise from the
 * polyline. A frame of two axes perpendicular to the trajectory tangent is then carried from row
 * to row, and the cross-section is laid out in it. Since each frame starts from the previous one,
 * the rows must be processed in order.
 */
#include "geometry/NurbsExtrudeSurface.h"

#include "geometry/NurbsCurve.h"
#include "geometry/NurbsLimits.h"

#include <cstdint>

namespace qwk {

namespace {

// The trajectory is given in the x-y plane and swept in the x-z plane.
Point3D permuted(const Point3D& p)
{
    // The axes are rotated cyclically, so (1, 2, 3) becomes (2, 3, 1) and a trajectory point (x,
    // y, 0) lands at (y, 0, x).
    return Point3D(p.y, p.z, p.x);
}

Point3D normalized(Point3D p)
{
    p.normalize();
    return p;
}

// Cross-section samples and their unnormalised tangents.
void crossSectionSamples(const NurbsContour& path, int tessellation, Point3DList& points,
                         Point3DList& tangents)
{
    if (path.curve()) {
        path.curve()->tessellateWithTangents(points, tangents, tessellation);
        return;
    }
    const Point3DList& line = path.polyline();
    const int m = line.count();
    points = line;
    // A single point has no direction. This tangent makes the surface normal equal to the frame
    // axis n.
    if (m == 1) {
        tangents.add(Point3D(0.0, 1.0, 0.0));
        return;
    }
    // Ends use their one difference and inner points half the span of their neighbours: x values
    // 0, 1, 3 give tangents 1, 1.5, 2.
    for (int j = 0; j < m; ++j) {
        if (j == 0)
            tangents.add(line.get(1) - line.get(0));
        else if (j == m - 1)
            tangents.add(line.get(m - 1) - line.get(m - 2));
        else
            tangents.add(0.5 * (line.get(j + 1) - line.get(j - 1)));
    }
}

// Trajectory samples and their unit tangents.
void trajectorySamples(const NurbsContour& path, int tessellation, Point3DList& points, Point3DList& tangents)
{
    if (path.curve()) {
        Point3DList raw;
        path.curve()->tessellateWithTangents(points, raw, tessellation);
        for (int i = 0; i < raw.count(); ++i)
            tangents.add(normalized(raw.get(i)));
        return;
    }
    const Point3DList& line = path.polyline();
    const int r = line.count();
    points = line;
    if (r == 1) {
        // After the permutation this is (0, -1, 0), so the frame of a one-point trajectory keeps
        // +z as n and the cross-section lies in the x-z plane.
        tangents.add(Point3D(0.0, 0.0, -1.0));
        return;
    }
    // Each tangent joins the differences before and after its point; an end
    // repeats its one difference.
    for (int i = 0; i < r; ++i) {
        const Point3D before = i > 0 ? line.get(i) - line.get(i - 1) : line.get(1) - line.get(0);
        const Point3D after = i < r - 1 ? line.get(i + 1) - line.get(i) : line.get(r - 1) - line.get(r - 2);
        tangents.add(normalized(before + after));
    }
}

// How many samples a path gives, known before sampling it.
int64_t pathSampleCount(const NurbsContour& path, int tessellation)
{
    if (path.curve())
        return nurbsSampleCount(tessellation, path.curve()->controlPoints().count());
    return path.polyline().count();
}

} // namespace

NurbsExtrudeSurface::NurbsExtrudeSurface() = default;

NurbsExtrudeSurface::~NurbsExtrudeSurface() = default;

void NurbsExtrudeSurface::tessellate(Point3DList& points, Point3DList& normals, int& uCount, int& vCount,
                                     int crossSectionTessellation, int trajectoryTessellation) const
{
    uCount = vCount = 0;
    // The grid size is checked from the predicted counts, before memory is spent on samples.
    if (!nurbsGridWithinCaps(pathSampleCount(m_crossSection, crossSectionTessellation),
                             pathSampleCount(m_trajectory, trajectoryTessellation)))
        return;
    Point3DList section, sectionTangents, path, pathTangents;
    crossSectionSamples(m_crossSection, crossSectionTessellation, section, sectionTangents);
    trajectorySamples(m_trajectory, trajectoryTessellation, path, pathTangents);
    const int columns = section.count();
    const int rows = path.count();
    if (columns == 0 || rows == 0 || !nurbsGridWithinCaps(columns, rows))
        return;

    // Frames along the trajectory: each normal is the previous one made
    // perpendicular to the tangent, starting from +z.
    Point3D up(0.0, 0.0, 1.0);
    for (int i = 0; i < rows; ++i) {
        const Point3D t = normalized(permuted(pathTangents.get(i)));
        // Removing the part of up that lies along t leaves the nearest perpendicular direction,
        // which keeps the frame from twisting between rows.
        Point3D n = up - up.dot(t) * t;
        // When t is parallel to up nothing is left. The substitute is perpendicular to t as well:
        // t = (0, 0, 1) gives (1, 0, 0).
        if (n.isNearZero())
            n = Point3D(t.z, 0.0, -t.x);
        n.normalize();
        Point3D b;
        b.setCross(n, t);
        up = n;

        const Point3D origin = permuted(path.get(i));
        for (int j = 0; j < columns; ++j) {
            const Point3D c = section.get(j);
            const Point3D ct = sectionTangents.get(j);
            points.add(origin + c.x * n + c.y * b);
            // The cross-section tangent is turned by a quarter within the plane of n and b: (0, 1)
            // gives n, and (1, 0) gives -b.
            normals.add(normalized(ct.y * n + (-ct.x) * b));
        }
    }
    uCount = columns;
    vCount = rows;
}

} // namespace qwk
