/*
 * Holds a path as a polyline lifted to z = 0, as a curve built anew by each curve setter, or as
 * both side by side.
 */
#include "geometry/NurbsContour.h"

#include "geometry/NurbsCurve.h"

namespace qwk {

NurbsContour::NurbsContour() = default;

// Defined here, where NurbsCurve is a complete type, because the unique_ptr member has to delete
// it.
NurbsContour::~NurbsContour() = default;

void NurbsContour::setPolyline(const Point2DList& points)
{
    m_polyline.clear();
    for (int i = 0; i < points.count(); ++i) {
        const Point2D p = points.get(i);
        m_polyline.add(Point3D(p.x, p.y, 0.0));
    }
}

void NurbsContour::setCurve(const Point3DList& controlPoints, const DoubleList& weights,
                            const DoubleList* knots, int order, bool closed)
{
    m_curve = std::make_unique<NurbsCurve>(controlPoints, weights, knots, order, closed);
}

void NurbsContour::setCurve2D(const Point2DList& controlPoints, const DoubleList& weights,
                              const DoubleList* knots, int order, bool closed)
{
    m_curve = std::make_unique<NurbsCurve>(controlPoints, weights, knots, order, closed);
}

} // namespace qwk
