// A tensor-product NURBS surface of 2D control points: the texture coordinates
// of a NurbsTextureCoordinate node at the grid resolution of its surface.
#pragma once

#include "base/ItemLists.h"

#include <memory>

namespace qwk {

class NurbsTensorNet;

class NurbsSurface2D {
  public:
    NurbsSurface2D(const Point2DList& controlPoints, const DoubleList& weights, const DoubleList* uKnots,
                   int uOrder, int uDimension, const DoubleList* vKnots, int vOrder, int vDimension);
    virtual ~NurbsSurface2D();

    NurbsSurface2D(const NurbsSurface2D&) = delete;
    NurbsSurface2D& operator=(const NurbsSurface2D&) = delete;

    // (0, 0) for a surface whose dimensions do not fit its control points.
    Point2D evaluate(double u, double v) const;
    // Sampling parameters for the given sample counts; a count of 1 or less
    // gives a step of 0. Nothing is written for unusable dimensions.
    void parameterSteps(double& uStart, double& vStart, double& uStep, double& vStep, int uCount,
                        int vCount) const;
    // Appends uCount * vCount points, v outer and u inner; nothing for unusable
    // dimensions or beyond the sample and grid caps.
    void tessellate(Point2DList& points, int uCount, int vCount) const;

  private:
    Point2DList m_controlPoints;
    DoubleList m_weights;
    Point4DList m_homogeneous;
    std::unique_ptr<NurbsTensorNet> m_net;
};

} // namespace qwk
