/*
 * Resolves a polygon's indices to corner positions, then cuts those corners into triangles or
 * derives their normal. The later steps work on positions within the corner list, not on the
 * original vertex indices.
 */
#include "geometry/PolygonFaces.h"

#include "base/ItemLists.h"
#include "geometry/BgVerts.h"
#include "geometry/Triangulate.h"

#include <climits>

namespace qwk {

void polygonCorners(const BgVerts& verts, const IntegerList& indices, Point3DList& out)
{
    const int n = indices.count();
    // A polygon too large for a point list gets no corners and is not cut.
    if (n > INT_MAX / Point3DList::kItemSize) {
        out.clear();
        return;
    }
    out.setSize(n * Point3DList::kItemSize);
    for (int i = 0; i < n; ++i)
        out.set(i, verts.coordAt(indices.get(i)));
}

bool triangulateCorners(const Point3DList& corners, std::vector<int>& positions)
{
    // Collected locally first, so a failed cut leaves the caller's list as it was.
    IntegerList triangles;
    Triangulate cutter;
    if (!cutter.triangulate(corners, triangles))
        return false;
    for (int i = 0; i < triangles.count(); ++i)
        positions.push_back(triangles.get(i));
    return true;
}

Point3D cornersNormal(const Point3DList& corners)
{
    IntegerList order;
    // polygonNormal reads corners through indices, so the identity order 0, 1, 2... is supplied.
    order.setSize(corners.count() * IntegerList::kItemSize);
    for (int i = 0; i < corners.count(); ++i)
        order.set(i, i);
    Point3D normal;
    polygonNormal(corners, order, 0, normal);
    return normal;
}

} // namespace qwk
