/*
 * Computes the basis functions that can be non-zero at one parameter value and, on request, their
 * derivatives. The constructor checks and copies the knots; evaluate finds the degree-0 spans that
 * hold u, then raises a small window of functions level by level to the full degree. The working
 * buffers are members reused between calls, so the pointers in a returned span lead into this
 * object.
 */
#include "geometry/NurbsBasisWindow.h"

#include "base/ItemLists.h"
#include "geometry/NurbsBasisSteps.h"
#include "geometry/NurbsLimits.h"

#include <algorithm>
#include <cstdint>

namespace qwk {

NurbsBasisWindow::NurbsBasisWindow(const DoubleList& knots, int n, int order)
{
    if (n < 0 || order < 1 || order > kNurbsMaxOrder)
        return;
    const int64_t needed = static_cast<int64_t>(n) + order;
    if (knots.count() < needed)
        return;
    m_n = n;
    m_degree = order - 1;
    m_knots.resize(static_cast<size_t>(needed));
    for (int i = 0; i < needed; ++i)
        m_knots[static_cast<size_t>(i)] = knots.get(i);
    m_ascending = std::is_sorted(m_knots.begin(), m_knots.end());
    m_usable = true;
}

bool NurbsBasisWindow::findSpans(double u, int& low, int& high) const
{
    // There are n + p degree-0 functions, and the last of them ends at the last knot copied. With
    // n = 0 and order 1 there are none.
    const int lastSpan = m_n + m_degree - 1;
    if (lastSpan < 0)
        return false;
    if (m_ascending) {
        // Span j holds u when t_j <= u <= t_{j+1}: a contiguous run of spans.
        const auto begin = m_knots.begin();
        // For knots 0 0 0 1 2 2 2 and u = 1 the bounds are 3 and 4, which gives spans 2 and 3, the
        // two that meet at that knot. Below the first knot both bounds are 0, so high becomes -1
        // and no span is found.
        const int lowerBound = static_cast<int>(std::lower_bound(begin, m_knots.end(), u) - begin);
        const int upperBound = static_cast<int>(std::upper_bound(begin, m_knots.end(), u) - begin);
        low = std::max(lowerBound - 1, 0);
        high = std::min(upperBound - 1, lastSpan);
        return low <= high;
    }
    // Decreasing knots are used as given: any span may hold u.
    low = -1;
    for (int j = 0; j <= lastSpan; ++j)
        if (nurbs::degreeZero(u, m_knots.data(), j) != 0.0) {
            if (low < 0)
                low = j;
            high = j;
        }
    return low >= 0;
}

NurbsSpan NurbsBasisWindow::evaluate(double u, bool withDerivatives)
{
    NurbsSpan span;
    int low = 0, high = 0;
    if (!m_usable || !findSpans(u, low, high))
        return span;
    const int p = m_degree;
    const double* t = m_knots.data();
    // N_{i,p} can be non-zero only for i in [low - p, high]; outside the window
    // every function of every level is 0.
    const int start = std::max(low - p, 0);
    const int width = high - start + 1;
    m_values.resize(static_cast<size_t>(width));
    double* values = m_values.data();
    for (int x = 0; x < width; ++x)
        values[x] = nurbs::degreeZero(u, t, start + x);

    const int stride = p + 1;
    double* coefficients = nullptr;
    double* lower = nullptr;
    if (withDerivatives) {
        m_coefficients.assign(static_cast<size_t>(width * stride), 0.0);
        m_lowerCoefficients.assign(static_cast<size_t>(width * stride), 0.0);
        coefficients = m_coefficients.data();
        lower = m_lowerCoefficients.data();
        for (int x = 0; x < width; ++x)
            coefficients[x * stride] = values[x];
    }
    static constexpr double kZeros[1 + kNurbsMaxOrder] = {};
    for (int d = 1; d <= p; ++d) {
        // Functions of this level need knots up to i + d + 1.
        const int lastIndex = m_n + p - 1 - d;
        // Only the local pointers swap: lower now holds level d - 1, and coefficients is
        // overwritten with level d.
        if (withDerivatives)
            std::swap(coefficients, lower);
        // Values are raised in place. Going upwards, values[x + 1] still holds the previous level
        // when function x reads it.
        for (int x = 0; x < width; ++x) {
            const int i = start + x;
            // The coefficients skipped here are stale but not read: level d + 1 stops one index
            // earlier, so its last function needs at most lastIndex of this level.
            if (i > lastIndex) {
                values[x] = 0.0;
                continue;
            }
            const bool hasNext = x + 1 < width;
            values[x] = nurbs::raiseValue(u, t, i, d, values[x], hasNext ? values[x + 1] : 0.0);
            if (withDerivatives)
                nurbs::raiseCoefficients(t, i, d, lower + x * stride,
                                         hasNext ? lower + (x + 1) * stride : kZeros,
                                         coefficients + x * stride);
        }
    }

    span.first = start;
    // The window may run past function n - 1, because the lower levels need those neighbours; they
    // are cut off here.
    span.count = std::max(std::min(high, m_n - 1) - start + 1, 0);
    span.values = values;
    if (withDerivatives) {
        m_derivatives.resize(static_cast<size_t>(std::max(span.count, 1)));
        for (int x = 0; x < span.count; ++x)
            m_derivatives[static_cast<size_t>(x)] =
                nurbs::derivativeFromCoefficients(coefficients + x * stride, p, u);
        span.derivatives = m_derivatives.data();
    }
    return span;
}

} // namespace qwk
