/*
 * Evaluates a rational curve by summing homogeneous control points, weighted by the basis
 * functions of u, and dividing by the summed weight. The constructors fill the points, weights and
 * homogeneous points in step, then settle the knots. Single evaluations build a window for one
 * parameter, while sampling keeps one window and one converted point list for the whole run. Both
 * paths end in the same combine step.
 */
#include "geometry/NurbsCurve.h"

#include "geometry/NurbsBasis.h"
#include "geometry/NurbsBasisWindow.h"
#include "geometry/NurbsControlNet.h"
#include "geometry/NurbsLimits.h"

#include <cmath>

namespace qwk {

namespace {

// There is no upper clamp here: an order beyond the cap is kept, and the basis window then reports
// itself unusable.
int clampedOrder(int order)
{
    return order < 2 ? 2 : order;
}

// The rational point (and tangent) of the homogeneous sums over one span.
Point3D combine(const NurbsSpan& span, const std::vector<NurbsWeightedPoint>& points, Point3D* tangent)
{
    // The sums start at zero, so an empty span (u outside the knots, or an unusable window) yields
    // the origin. A tangent may be asked for only if the span was evaluated with derivatives,
    // otherwise that pointer is null.
    NurbsWeightedPoint s, ds;
    for (int x = 0; x < span.count; ++x) {
        const NurbsWeightedPoint& h = points[static_cast<size_t>(span.first + x)];
        s.addScaled(span.values[x], h);
        if (tangent)
            ds.addScaled(span.derivatives[x], h);
    }
    // Dividing by w also cancels a factor common to the sums. At a simple interior knot two spans
    // hold u and the basis values add up to 2 instead of 1; with unit weights w is then 2 as well,
    // and the point comes out right.
    const double w = s.w;
    if (std::fabs(w) > kGeomTolerance) {
        // This is the quotient rule for s / w, with ds.w as the derivative of the weight.
        if (tangent)
            *tangent = Point3D(ds.x / w - s.x * ds.w / (w * w), ds.y / w - s.y * ds.w / (w * w),
                               ds.z / w - s.z * ds.w / (w * w));
        return Point3D(s.x / w, s.y / w, s.z / w);
    }
    // A nearly zero denominator leaves the sums undivided.
    if (tangent)
        *tangent = Point3D(ds.x - s.x * ds.w, ds.y - s.y * ds.w, ds.z - s.z * ds.w);
    return Point3D(s.x, s.y, s.z);
}

} // namespace

NurbsCurve::NurbsCurve(const Point3DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
                       int order, bool closed)
    : m_order(clampedOrder(order)), m_closed(closed)
{
    const int n = controlPoints.count();
    for (int i = 0; i < n; ++i)
        addControlPoint(controlPoints.get(i), nurbsEffectiveWeight(weights, n, i));
    nurbsKnotVector(m_knots, knots, n, m_order - 1);
}

NurbsCurve::NurbsCurve(const Point2DList& controlPoints, const DoubleList& weights, const DoubleList* knots,
                       int order, bool closed)
    : m_order(clampedOrder(order)), m_closed(closed)
{
    const int n = controlPoints.count();
    for (int i = 0; i < n; ++i) {
        const Point2D p = controlPoints.get(i);
        addControlPoint(Point3D(p.x, p.y, 0.0), nurbsEffectiveWeight(weights, n, i));
    }
    nurbsKnotVector(m_knots, knots, n, m_order - 1);
}

NurbsCurve::~NurbsCurve() = default;

void NurbsCurve::addControlPoint(const Point3D& p, double w)
{
    m_controlPoints.add(p);
    nurbsAppendWeighted(m_weights, m_homogeneous, p, w);
}

Point3D NurbsCurve::evaluate(double u) const
{
    NurbsBasisWindow window(m_knots, m_controlPoints.count(), m_order);
    return combine(window.evaluate(u, false), nurbsWeightedPoints(m_homogeneous), nullptr);
}

Point3D NurbsCurve::evaluateWithTangent(double u, Point3D& tangent) const
{
    NurbsBasisWindow window(m_knots, m_controlPoints.count(), m_order);
    return combine(window.evaluate(u, true), nurbsWeightedPoints(m_homogeneous), &tangent);
}

void NurbsCurve::tessellate(Point3DList& points, int tessellation) const
{
    sample(points, nullptr, tessellation);
}

void NurbsCurve::tessellateWithTangents(Point3DList& points, Point3DList& tangents, int tessellation) const
{
    sample(points, &tangents, tessellation);
}

void NurbsCurve::sample(Point3DList& points, Point3DList* tangents, int tessellation) const
{
    points.clear();
    const int n = m_controlPoints.count();
    // The count is kept in 64 bits and checked before sampling, as a tessellation times the number
    // of points can exceed an int.
    const int64_t count = nurbsSampleCount(tessellation, n);
    if (count > kNurbsMaxSamples)
        return;
    // Only a curve whose order is beyond the cap lacks these knots.
    if (m_knots.count() <= m_order - 1 || m_knots.count() <= n)
        return;
    // The curve is defined from knot order - 1 to knot n. With 4 points, order 3 and knots 0 0 0 1
    // 2 2 2 that is 0 to 2, and a tessellation of 4 gives 5 samples 0.5 apart.
    const double start = m_knots.get(m_order - 1);
    const double end = m_knots.get(n);
    const double step = count > 1 ? (end - start) / static_cast<double>(count - 1) : 0.0;

    NurbsBasisWindow window(m_knots, n, m_order);
    const std::vector<NurbsWeightedPoint> weighted = nurbsWeightedPoints(m_homogeneous);
    Point3D tangent;
    for (int64_t s = 0; s < count; ++s) {
        // Each parameter is computed from the start instead of by repeated addition, so rounding
        // errors do not pile up. The span is used up before the next evaluate overwrites its
        // buffers.
        const NurbsSpan span = window.evaluate(start + s * step, tangents != nullptr);
        points.add(combine(span, weighted, tangents ? &tangent : nullptr));
        if (tangents)
            tangents->add(tangent);
    }
}

} // namespace qwk
