// Walks the triangles of a triangle or quad list (a quad a, b, c, d gives
// a, b, c and a, c, d) and interpolates normals and texture coordinates inside them; used by picking.
#pragma once

#include "geometry/BgIndIter.h"

namespace qwk {

class BgIndTriangleIter : public AgEnum {
  public:
    explicit BgIndTriangleIter(BgInd& list);

    bool isValid() const { return m_iter2.position() != -1; }
    bool next();
    const Point3D& corner0() const { return m_corner0; }
    const Point3D& corner1() const { return m_corner1; }
    const Point3D& corner2() const { return m_corner2; }
    // The list positions of the current triangle's corners (0 to 2).
    int position(int corner) const;
    // Moves to the triangle with the given corner positions, as a lookup
    // into the list; next() is not meant to follow.
    void seekTriangle(int p0, int p1, int p2);

    // Weighted sums of the corners' values, not normalised; (0, 0, 1) and
    // (0, 0) when not at a triangle.
    Point3D normalAt(const Point3D& weights) const;
    Point2D texCoordAt(const Point3D& weights) const;

  private:
    void loadCorners();

    const BgInd* m_list;
    const BgVerts* m_verts;
    Point3D m_corner0;
    Point3D m_corner1;
    Point3D m_corner2;
    BgIndIter m_iter0;
    BgIndIter m_iter1;
    BgIndIter m_iter2;
    bool m_quadMode;
    bool m_firstHalf = true;
};

} // namespace qwk
