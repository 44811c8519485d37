/*
 * Evaluates B-spline basis functions by starting at degree 0 and raising the degree one level at a
 * time. The single-function calls copy the p + 2 knots they need, renumbered from 0, and combine
 * neighbouring functions until one is left, either as plain values or as polynomial coefficients.
 * The two appending functions take a span from NurbsBasisWindow instead and fill in zeros around
 * it.
 */
#include "geometry/NurbsBasis.h"

#include "base/ItemLists.h"
#include "geometry/NurbsBasisSteps.h"
#include "geometry/NurbsBasisWindow.h"
#include "geometry/NurbsLimits.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace qwk {

namespace {

// The knots t_i ... t_{i+p+1} of N_{i,p}, renumbered from 0, or false when the
// list lacks them.
bool functionKnots(const DoubleList& knots, int i, int p, std::vector<double>& out)
{
    if (i < 0 || p < 0 || p >= kNurbsMaxOrder)
        return false;
    // The last knot needed is i + p + 1: i = 2 with p = 3 reads up to index 6 and so needs 7
    // knots. The sum is 64-bit so that a large i cannot overflow.
    if (static_cast<int64_t>(i) + p + 1 >= knots.count())
        return false;
    out.resize(static_cast<size_t>(p + 2));
    for (int j = 0; j <= p + 1; ++j)
        out[static_cast<size_t>(j)] = knots.get(i + j);
    return true;
}

// Power coefficients 0 ... p of N_{0,p} at u over renumbered knots, level by level.
std::vector<double> coefficientsOf(double u, int p, const std::vector<double>& knots)
{
    const int stride = p + 1;
    std::vector<double> current(static_cast<size_t>(stride * stride), 0.0);
    std::vector<double> lower(current.size(), 0.0);
    const double* t = knots.data();
    // Row x of the square array holds the coefficients of N_{x,d}; at degree 0 that is a single
    // constant in slot 0.
    for (int x = 0; x <= p; ++x)
        current[static_cast<size_t>(x * stride)] = nurbs::degreeZero(u, t, x);
    for (int d = 1; d <= p; ++d) {
        // After the swap, lower holds level d - 1 and current receives level d, so no row is
        // overwritten while it is still being read.
        current.swap(lower);
        for (int x = 0; x + d <= p; ++x)
            nurbs::raiseCoefficients(t, x, d, &lower[static_cast<size_t>(x * stride)],
                                     &lower[static_cast<size_t>((x + 1) * stride)],
                                     &current[static_cast<size_t>(x * stride)]);
    }
    // Row 0 now holds N_{0,p}, the one function left at the top level.
    current.resize(static_cast<size_t>(stride));
    return current;
}

} // namespace

void nurbsKnotVector(DoubleList& knots, const DoubleList* given, int n, int p)
{
    const int k = p + 1;
    if (n < 0 || p < 0 || k > kNurbsMaxOrder)
        return;
    const int m = given ? given->count() : 0;
    // p + 1 nearly equal knots in a row that touch neither end of the list.
    bool refused = false;
    // Comparing the ends of each run is enough for knots in non-decreasing order. With p = 3 and 8
    // knots the runs tested are 1 to 4, 2 to 5 and 3 to 6, so 0, 0, 0, 0, 1, 1, 1, 1 is accepted.
    for (int j = k; j <= m - 2 && !refused; ++j)
        refused = std::fabs(given->get(j) - given->get(j - p)) <= kGeomTolerance;
    const int64_t needed = static_cast<int64_t>(n) + k;
    if (!refused && m >= needed) {
        for (int j = 0; j < static_cast<int>(needed); ++j)
            knots.add(given->get(j));
        return;
    }
    // A list of two or more knots that was turned down still supplies the start value. For n = 4,
    // p = 3 and s = 0 the result is 0, 0, 0, 1, 2, 3, 3, 3, which is n + k = 8 knots.
    const double s = m > 1 ? given->get(0) : 0.0;
    const int h = k / 2;
    for (int j = 0; j < k - h; ++j)
        knots.add(s);
    for (int j = 0; j < n; ++j)
        knots.add(s + j);
    for (int j = 0; j < h; ++j)
        knots.add(s + n - 1);
}

double nurbsBasis(double u, int i, int p, const DoubleList& knots)
{
    std::vector<double> t;
    if (!functionKnots(knots, i, p, t))
        return 0.0;
    // values[x] holds N_{i+x,d} for the current level d.
    std::vector<double> values(static_cast<size_t>(p + 1));
    for (int x = 0; x <= p; ++x)
        values[static_cast<size_t>(x)] = nurbs::degreeZero(u, t.data(), x);
    // Updating in place works because x ascends: entry x needs x and x + 1 of the level below, and
    // x + 1 has not been overwritten yet.
    for (int d = 1; d <= p; ++d)
        for (int x = 0; x + d <= p; ++x)
            values[static_cast<size_t>(x)] = nurbs::raiseValue(
                u, t.data(), x, d, values[static_cast<size_t>(x)], values[static_cast<size_t>(x + 1)]);
    return values[0];
}

double nurbsBasisCoefficient(double u, int i, int p, int a, const DoubleList& knots)
{
    std::vector<double> t;
    if (a < 0 || a > p || !functionKnots(knots, i, p, t))
        return 0.0;
    return coefficientsOf(u, p, t)[static_cast<size_t>(a)];
}

double nurbsBasisDerivative(double u, int i, int p, const DoubleList& knots)
{
    std::vector<double> t;
    if (!functionKnots(knots, i, p, t))
        return 0.0;
    const std::vector<double> c = coefficientsOf(u, p, t);
    return nurbs::derivativeFromCoefficients(c.data(), p, u);
}

namespace {

void appendWindow(DoubleList& out, int n, int k, double u, const DoubleList& knots, bool derivatives)
{
    if (n <= 0)
        return;
    NurbsBasisWindow window(knots, n, k);
    const NurbsSpan span = window.evaluate(u, derivatives);
    const double* source = derivatives ? span.derivatives : span.values;
    for (int i = 0; i < n; ++i) {
        // The source starts at function span.first. With first = 2, count = 4 and n = 7 the output
        // is two zeros, the four source entries and one zero.
        const int x = i - span.first;
        out.add(x >= 0 && x < span.count ? source[x] : 0.0);
    }
}

} // namespace

void nurbsBasisValues(DoubleList& values, int n, int k, double u, const DoubleList& knots)
{
    appendWindow(values, n, k, u, knots, false);
}

void nurbsBasisDerivatives(DoubleList& values, int n, int k, double u, const DoubleList& knots)
{
    appendWindow(values, n, k, u, knots, true);
}

} // namespace qwk
