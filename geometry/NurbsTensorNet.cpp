/*
 * Handles the two directions of a tensor-product NURBS separately and joins them in one weighted
 * sum over the control net. Construction checks the dimensions and builds the knots; window() then
 * gives a basis evaluator for a direction, the span table keeps its results for a row of
 * parameters, and sums() multiplies a u span by a v span. The sums stay homogeneous: no division
 * by the summed weight happens here.
 */
#include "geometry/NurbsTensorNet.h"

#include "geometry/NurbsBasis.h"

#include <cstdint>

namespace qwk {

void NurbsSpanTable::fill(NurbsBasisWindow& window, int count, double start, double step,
                          bool withDerivatives)
{
    m_withDerivatives = withDerivatives;
    m_first.assign(static_cast<size_t>(count), 0);
    m_count.assign(static_cast<size_t>(count), 0);
    m_offset.assign(static_cast<size_t>(count), 0);
    m_values.clear();
    m_derivatives.clear();
    for (int s = 0; s < count; ++s) {
        // The parameter is formed from s each time instead of by repeated addition, so rounding
        // does not build up along the row.
        const NurbsSpan span = window.evaluate(start + s * step, withDerivatives);
        m_first[static_cast<size_t>(s)] = span.first;
        m_count[static_cast<size_t>(s)] = span.count;
        // Taken before the append, so it marks where this sample's values begin: two samples of 3
        // values get offsets 0 and 3. Offsets stay right when the vectors reallocate while
        // growing, which pointers would not.
        m_offset[static_cast<size_t>(s)] = static_cast<int>(m_values.size());
        m_values.insert(m_values.end(), span.values, span.values + span.count);
        if (withDerivatives)
            m_derivatives.insert(m_derivatives.end(), span.derivatives, span.derivatives + span.count);
    }
}

// The returned span points into this table's vectors, so it must not be used after the next fill()
// or after the table is gone.
NurbsSpan NurbsSpanTable::at(int s) const
{
    NurbsSpan span;
    const size_t i = static_cast<size_t>(s);
    span.first = m_first[i];
    span.count = m_count[i];
    span.values = m_values.data() + m_offset[i];
    if (m_withDerivatives)
        span.derivatives = m_derivatives.data() + m_offset[i];
    return span;
}

NurbsTensorNet::NurbsTensorNet(const DoubleList* uKnotsGiven, int uOrderGiven, int uDimensionGiven,
                               const DoubleList* vKnotsGiven, int vOrderGiven, int vDimensionGiven,
                               int pointCount)
    : uOrder(uOrderGiven < 2 ? 2 : uOrderGiven), uDimension(uDimensionGiven),
      vOrder(vOrderGiven < 2 ? 2 : vOrderGiven), vDimension(vDimensionGiven)
{
    // Dimensions come from a file: the product is formed in 64 bits, and no
    // knot vector is built for a net the control points cannot fill.
    m_fits = uDimension > 0 && vDimension > 0 &&
             static_cast<int64_t>(uDimension) * vDimension <= static_cast<int64_t>(pointCount);
    if (!m_fits)
        return;
    nurbsKnotVector(uKnots, uKnotsGiven, uDimension, uOrder - 1);
    nurbsKnotVector(vKnots, vKnotsGiven, vDimension, vOrder - 1);
}

bool NurbsTensorNet::usable() const
{
    // The parameter range of a direction runs from knot order - 1 to knot dimension, the two
    // entries start() and end() read. Order 3 with dimension 5 reads knots 2 and 5 and so needs at
    // least 6 knots.
    return m_fits && uKnots.count() > uOrder - 1 && uKnots.count() > uDimension &&
           vKnots.count() > vOrder - 1 && vKnots.count() > vDimension;
}

double NurbsTensorNet::start(int direction) const
{
    return direction == 0 ? uKnots.get(uOrder - 1) : vKnots.get(vOrder - 1);
}

double NurbsTensorNet::end(int direction) const
{
    return direction == 0 ? uKnots.get(uDimension) : vKnots.get(vDimension);
}

NurbsBasisWindow NurbsTensorNet::window(int direction) const
{
    if (!m_fits)
        return NurbsBasisWindow(DoubleList(), 0, 0);
    return direction == 0 ? NurbsBasisWindow(uKnots, uDimension, uOrder)
                          : NurbsBasisWindow(vKnots, vDimension, vOrder);
}

NurbsSurfaceSums NurbsTensorNet::sums(const NurbsSpan& us, const NurbsSpan& vs,
                                      const std::vector<NurbsWeightedPoint>& net, bool withDerivatives) const
{
    NurbsSurfaceSums out;
    for (int b = 0; b < vs.count; ++b) {
        const double nv = vs.values[b];
        const double dnv = withDerivatives ? vs.derivatives[b] : 0.0;
        // The net is stored with u running fastest. With uDimension 4, v index 2 and u index 1
        // address point 2 * 4 + 1 = 9.
        const NurbsWeightedPoint* row =
            net.data() + static_cast<size_t>(vs.first + b) * uDimension + us.first;
        for (int a = 0; a < us.count; ++a) {
            const double nu = us.values[a];
            // Only control points with a non-zero term enter the sums.
            if (withDerivatives) {
                const double dnu = us.derivatives[a];
                // A basis value can be 0 where its derivative is not, so a point is skipped only
                // when its factors for the position and both derivatives vanish.
                if ((nu == 0.0 || nv == 0.0) && (dnu == 0.0 || nv == 0.0) && (nu == 0.0 || dnv == 0.0))
                    continue;
                out.s.addScaled(nu * nv, row[a]);
                out.su.addScaled(dnu * nv, row[a]);
                out.sv.addScaled(nu * dnv, row[a]);
            } else if (nu != 0.0 && nv != 0.0) {
                out.s.addScaled(nu * nv, row[a]);
            }
        }
    }
    return out;
}

} // namespace qwk
