#include "geometry/PolygonFaces.h"

#include "base/ItemLists.h"
#include "geometry/BgVerts.h"

namespace qwk {

void polygonCorners(const BgVerts& verts, const int* indices, int n, Point3DList& out)
{
    out.clear();
    for (int i = 0; i < n; ++i)
        out.add(verts.coordAt(indices[i]));
}

bool triangulateCorners(const Point3DList& corners, std::vector<int>& positions)
{
    return false;
}

Point3D cornersNormal(const Point3DList& corners)
{
    return Point3D(1.0, 0.0, 0.0);
}

} // namespace qwk
