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
    // One cutter per thread, reused: its lists then keep their storage from
    // face to face.
    thread_local Triangulate cutter;
    return cutter.appendTriangles(corners, positions);
}

Point3D cornersNormal(const Point3DList& corners)
{
    Point3D normal;
    polygonNormal(corners, normal);
    return normal;
}

} // namespace qwk
