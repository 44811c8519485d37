// The rational tensor-product surface of the NURBS patch and trimmed surfaces:
// samples a grid of points with unit normals for the node runtime.
#pragma once

#include "base/ItemLists.h"

#include <memory>

namespace qwk {

class NurbsTensorNet;

class NurbsSurface {
  public:
    // The control point of column a and row b is entry b * uDimension + a.
    NurbsSurface(const Point3DList& controlPoints, const DoubleList& weights, const DoubleList* uKnots,
                 int uOrder, int uDimension, bool uClosed, const DoubleList* vKnots, int vOrder,
                 int vDimension, bool vClosed);
    virtual ~NurbsSurface();

    NurbsSurface(const NurbsSurface&) = delete;
    NurbsSurface& operator=(const NurbsSurface&) = delete;

    // The point with its partial derivatives and unit normal; all zero for a
    // surface whose dimensions do not fit its control points.
    Point3D evaluate(double u, double v, Point3D& du, Point3D& dv, Point3D& normal) const;
    // Appends the grid of X3D tessellation values, u fastest. Counts of 0 and
    // no points for unusable dimensions or beyond the sample and grid caps.
    void tessellate(Point3DList& points, Point3DList& normals, int& uCount, int& vCount, int uTessellation,
                    int vTessellation) const;

    const DoubleList& weights() const { return m_weights; }
    const DoubleList& uKnots() const;
    const DoubleList& vKnots() const;
    int uOrder() const;
    int vOrder() const;
    bool uClosed() const { return m_uClosed; }
    bool vClosed() const { return m_vClosed; }

  private:
    Point3DList m_controlPoints;
    DoubleList m_weights;
    Point4DList m_homogeneous;
    bool m_uClosed;
    bool m_vClosed;
    std::unique_ptr<NurbsTensorNet> m_net;
};

} // namespace qwk
