/*
 * Maps a parameter pair to a 2D point through a rational surface whose control points lie at z =
 * 0. It uses the same tensor net and homogeneous sums as the 3D surface, but asks for no
 * derivatives and drops z at the end. A grid takes its start values and steps from parameterSteps,
 * tabulates the basis functions of both directions, and then sums point by point.
 */
#include "geometry/NurbsSurface2D.h"

#include "geometry/NurbsLimits.h"
#include "geometry/NurbsTensorNet.h"

#include <cmath>

namespace qwk {

namespace {

Point2D rational2D(const NurbsWeightedPoint& s)
{
    // As for the 3D surface, a weight sum near zero leaves the sums undivided.
    if (std::fabs(s.w) > kGeomTolerance)
        return Point2D(s.x / s.w, s.y / s.w);
    return Point2D(s.x, s.y);
}

} // namespace

NurbsSurface2D::NurbsSurface2D(const Point2DList& controlPoints, const DoubleList& weights,
                               const DoubleList* uKnots, int uOrder, int uDimension, const DoubleList* vKnots,
                               int vOrder, int vDimension)
{
    const int n = controlPoints.count();
    for (int i = 0; i < n; ++i) {
        const Point2D p = controlPoints.get(i);
        m_controlPoints.add(p);
        nurbsAppendWeighted(m_weights, m_homogeneous, Point3D(p.x, p.y, 0.0),
                            nurbsEffectiveWeight(weights, n, i));
    }
    m_net = std::make_unique<NurbsTensorNet>(uKnots, uOrder, uDimension, vKnots, vOrder, vDimension, n);
}

NurbsSurface2D::~NurbsSurface2D() = default;

Point2D NurbsSurface2D::evaluate(double u, double v) const
{
    if (!m_net->usable())
        return Point2D();
    NurbsBasisWindow uWindow = m_net->window(0);
    NurbsBasisWindow vWindow = m_net->window(1);
    const NurbsSpan us = uWindow.evaluate(u, false);
    const NurbsSpan vs = vWindow.evaluate(v, false);
    return rational2D(m_net->sums(us, vs, nurbsWeightedPoints(m_homogeneous), false).s);
}

// Spreads the counts evenly over the parameter range with both ends included: 5 samples from 0 to
// 2 are 0.5 apart. A single sample gets step 0 and sits at the start. For an unusable net the
// outputs are left untouched.
void NurbsSurface2D::parameterSteps(double& uStart, double& vStart, double& uStep, double& vStep, int uCount,
                                    int vCount) const
{
    if (!m_net->usable())
        return;
    uStart = m_net->start(0);
    vStart = m_net->start(1);
    uStep = uCount > 1 ? (m_net->end(0) - uStart) / (uCount - 1) : 0.0;
    vStep = vCount > 1 ? (m_net->end(1) - vStart) / (vCount - 1) : 0.0;
}

void NurbsSurface2D::tessellate(Point2DList& points, int uCount, int vCount) const
{
    // The counts here are numbers of samples, not tessellation values, so zero and negative ones
    // give no points.
    if (!m_net->usable() || uCount <= 0 || vCount <= 0 || !nurbsGridWithinCaps(uCount, vCount))
        return;
    double uStart = 0.0, vStart = 0.0, uStep = 0.0, vStep = 0.0;
    parameterSteps(uStart, vStart, uStep, vStep, uCount, vCount);
    NurbsBasisWindow uWindow = m_net->window(0);
    NurbsBasisWindow vWindow = m_net->window(1);
    NurbsSpanTable uSpans, vSpans;
    uSpans.fill(uWindow, uCount, uStart, uStep, false);
    vSpans.fill(vWindow, vCount, vStart, vStep, false);
    const std::vector<NurbsWeightedPoint> net = nurbsWeightedPoints(m_homogeneous);
    // Points are appended with u running fastest, so sample (a, b) is entry b * uCount + a of
    // those added.
    for (int b = 0; b < vCount; ++b) {
        const NurbsSpan vSpan = vSpans.at(b);
        for (int a = 0; a < uCount; ++a)
            points.add(rational2D(m_net->sums(uSpans.at(a), vSpan, net, false).s));
    }
}

} // namespace qwk
