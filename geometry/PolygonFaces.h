// One polygon of an index setter seen through its indices: its corner
// positions, its triangles as corner positions, and its plane normal.
#pragma once

#include <vector>

namespace qwk {

class BgVerts;
class IntegerList;
class Point3DList;
struct Point3D;

// The positions the indices address; an index outside the table gives the zero point.
void polygonCorners(const BgVerts& verts, const IntegerList& indices, Point3DList& out);
// Three corner positions per triangle; false and nothing appended when the
// polygon cannot be cut.
bool triangulateCorners(const Point3DList& corners, std::vector<int>& positions);
// The unit normal oriented by the winding; (1, 0, 0) when the corners span no plane.
Point3D cornersNormal(const Point3DList& corners);

} // namespace qwk
