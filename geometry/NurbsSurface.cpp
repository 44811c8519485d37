/*
 * Evaluates a rational surface from the basis functions of its two directions. The constructor
 * stores weighted homogeneous points and hands the knots, orders and dimensions to the tensor net,
 * which later supplies the windows, the parameter ranges and the sums over both spans. A point,
 * its partial derivatives and its normal are then derived from those sums, in the same way for a
 * single evaluation and for a grid.
 */
#include "geometry/NurbsSurface.h"

#include "geometry/NurbsLimits.h"
#include "geometry/NurbsTensorNet.h"

#include <cmath>

namespace qwk {

namespace {

Point3D rational(const NurbsWeightedPoint& s)
{
    // A weight sum near zero is not divided by; the plain sums are returned, as if w were 1.
    if (std::fabs(s.w) > kGeomTolerance)
        return Point3D(s.x / s.w, s.y / s.w, s.z / s.w);
    return Point3D(s.x, s.y, s.z);
}

// Derivative of the rational point along one direction.
Point3D rationalDerivative(const NurbsWeightedPoint& s, const NurbsWeightedPoint& d)
{
    // Quotient rule for s / w. With s.x = 4, w = 2, d.x = 3 and d.w = 1 the x part is 3/2 - 4/4 =
    // 0.5.
    const double w = s.w;
    if (std::fabs(w) > kGeomTolerance)
        return Point3D(d.x / w - s.x * d.w / (w * w), d.y / w - s.y * d.w / (w * w),
                       d.z / w - s.z * d.w / (w * w));
    return Point3D(d.x - s.x * d.w, d.y - s.y * d.w, d.z - s.z * d.w);
}

Point3D surfacePoint(const NurbsSurfaceSums& sums, Point3D& du, Point3D& dv, Point3D& normal)
{
    du = rationalDerivative(sums.s, sums.su);
    dv = rationalDerivative(sums.s, sums.sv);
    // The order of the factors decides which side the normal points to; swapping du and dv would
    // flip it.
    normal.setCross(du, dv);
    normal.normalize();
    return rational(sums.s);
}

} // namespace

NurbsSurface::NurbsSurface(const Point3DList& controlPoints, const DoubleList& weights,
                           const DoubleList* uKnots, int uOrder, int uDimension, bool uClosed,
                           const DoubleList* vKnots, int vOrder, int vDimension, bool vClosed)
    : m_uClosed(uClosed), m_vClosed(vClosed)
{
    const int n = controlPoints.count();
    for (int i = 0; i < n; ++i) {
        const Point3D p = controlPoints.get(i);
        m_controlPoints.add(p);
        nurbsAppendWeighted(m_weights, m_homogeneous, p, nurbsEffectiveWeight(weights, n, i));
    }
    m_net = std::make_unique<NurbsTensorNet>(uKnots, uOrder, uDimension, vKnots, vOrder, vDimension, n);
}

// Defined here because the unique_ptr needs the complete NurbsTensorNet to delete it.
NurbsSurface::~NurbsSurface() = default;

const DoubleList& NurbsSurface::uKnots() const
{
    return m_net->uKnots;
}

const DoubleList& NurbsSurface::vKnots() const
{
    return m_net->vKnots;
}

int NurbsSurface::uOrder() const
{
    return m_net->uOrder;
}

int NurbsSurface::vOrder() const
{
    return m_net->vOrder;
}

Point3D NurbsSurface::evaluate(double u, double v, Point3D& du, Point3D& dv, Point3D& normal) const
{
    // The outputs are cleared first, so that the early return leaves zeros instead of the caller's
    // old values.
    du = dv = normal = Point3D();
    if (!m_net->usable())
        return Point3D();
    NurbsBasisWindow uWindow = m_net->window(0);
    NurbsBasisWindow vWindow = m_net->window(1);
    // Each direction has its own window: the spans point into the window's buffers, and a second
    // evaluate on a shared one would overwrite the first.
    const NurbsSpan us = uWindow.evaluate(u, true);
    const NurbsSpan vs = vWindow.evaluate(v, true);
    return surfacePoint(m_net->sums(us, vs, nurbsWeightedPoints(m_homogeneous), true), du, dv, normal);
}

void NurbsSurface::tessellate(Point3DList& points, Point3DList& normals, int& uCount, int& vCount,
                              int uTessellation, int vTessellation) const
{
    uCount = vCount = 0;
    if (!m_net->usable())
        return;
    const int64_t us = nurbsSampleCount(uTessellation, m_net->uDimension);
    const int64_t vs = nurbsSampleCount(vTessellation, m_net->vDimension);
    // This check must come before the narrowing to int below, which relies on the counts being
    // within the caps.
    if (!nurbsGridWithinCaps(us, vs))
        return;
    const int columns = static_cast<int>(us);
    const int rows = static_cast<int>(vs);
    const double uStart = m_net->start(0), vStart = m_net->start(1);
    const double uStep = columns > 1 ? (m_net->end(0) - uStart) / (columns - 1) : 0.0;
    const double vStep = rows > 1 ? (m_net->end(1) - vStart) / (rows - 1) : 0.0;

    NurbsBasisWindow uWindow = m_net->window(0);
    NurbsBasisWindow vWindow = m_net->window(1);
    // Basis functions depend on one direction only, so they are tabulated per column and per row.
    // A grid of 5 by 3 needs 8 evaluations this way instead of two for each of its 15 points.
    NurbsSpanTable uSpans, vSpans;
    uSpans.fill(uWindow, columns, uStart, uStep, true);
    vSpans.fill(vWindow, rows, vStart, vStep, true);
    const std::vector<NurbsWeightedPoint> net = nurbsWeightedPoints(m_homogeneous);
    Point3D du, dv, normal;
    for (int b = 0; b < rows; ++b) {
        const NurbsSpan vSpan = vSpans.at(b);
        for (int a = 0; a < columns; ++a) {
            points.add(surfacePoint(m_net->sums(uSpans.at(a), vSpan, net, true), du, dv, normal));
            normals.add(normal);
        }
    }
    // The counts are set last, so the early returns above report an empty grid.
    uCount = columns;
    vCount = rows;
}

} // namespace qwk
