// Cuts one simple polygon, given as 3D points in boundary order, into
// triangles; also the polygon normal that the index setter gives each corner.
#pragma once

#include <memory>
#include <vector>

namespace qwk {

struct Point3D;
class Point3DList;
class IntegerList;
class TriPolygon;

class Triangulate {
  public:
    Triangulate();
    virtual ~Triangulate();
    Triangulate(const Triangulate&) = delete;
    Triangulate& operator=(const Triangulate&) = delete;

    // True with three 0-based indices into points per triangle (each triangle
    // wound like the input polygon); false, with triangles untouched, when
    // the polygon cannot be cut (fewer than three distinct points,
    // self-intersecting or non-finite input).
    bool triangulate(const Point3DList& points, IntegerList& triangles);
    // The same triangles appended to positions; nothing appended on false.
    bool appendTriangles(const Point3DList& points, std::vector<int>& positions);

  private:
    struct Scratch;
    // True with the last cut's triangles in the scratch, as input indices.
    bool cut(const Point3DList& points);

    // Both kept between calls, so cutting many small polygons allocates nothing.
    std::unique_ptr<TriPolygon> polygon_;
    std::unique_ptr<Scratch> scratch_;
};

// The unit normal of the polygon whose corners are points[indices[start...]],
// oriented by its winding; (1, 0, 0) when the corners span no plane.
// Indices outside points read the zero point.
void polygonNormal(const Point3DList& points, const IntegerList& indices, int start, Point3D& normal);
// The same for the polygon of all points in list order.
void polygonNormal(const Point3DList& points, Point3D& normal);

// The sum of the signed turning angles at every corner of that polygon seen
// in the plane of the axes u and v: about 2π counter-clockwise, −2π clockwise.
double polygonTurning(const Point3DList& points, const IntegerList& indices, int start, const Point3D& u,
                      const Point3D& v);

} // namespace qwk
