// One path of a swept surface: a NURBS curve when it has one, else a polyline.
// The node runtime fills the cross-section and trajectory of NurbsExtrudeSurface.
#pragma once

#include "base/ItemLists.h"

#include <memory>

namespace qwk {

class NurbsCurve;

class NurbsContour {
  public:
    NurbsContour();
    virtual ~NurbsContour();

    NurbsContour(const NurbsContour&) = delete;
    NurbsContour& operator=(const NurbsContour&) = delete;

    // Each setter replaces only its own form of the path.
    void setPolyline(const Point2DList& points);
    void setCurve(const Point3DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
                  int order, bool closed);
    void setCurve2D(const Point2DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
                    int order, bool closed);

    const NurbsCurve* curve() const { return m_curve.get(); }
    const Point3DList& polyline() const { return m_polyline; }

  private:
    std::unique_ptr<NurbsCurve> m_curve;
    Point3DList m_polyline;
};

} // namespace qwk
