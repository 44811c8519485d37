// One level of the basis recursion, shared by the single-function evaluation
// and the window of all functions of a parameter so that both give the same bits.
#pragma once

#include "base/Points.h"

#include <cmath>

namespace qwk::nurbs {

// A denominator within the tolerance of zero is not divided by.
inline double denominator(double d)
{
    return std::fabs(d) <= kGeomTolerance ? 1.0 : d;
}

// Degree 0: both ends of the span included.
inline double degreeZero(double u, const double* t, int i)
{
    return t[i] <= u && u <= t[i + 1] ? 1.0 : 0.0;
}

// N_{i,d} from N_{i,d-1} (low) and N_{i+1,d-1} (lowNext).
inline double raiseValue(double u, const double* t, int i, int d, double low, double lowNext)
{
    if (u < t[i] || u > t[i + d + 1])
        return 0.0;
    const double a = (u - t[i]) / denominator(t[i + d] - t[i]);
    const double b = (t[i + d + 1] - u) / denominator(t[i + d + 1] - t[i + 1]);
    return a * low + b * lowNext;
}

// Power coefficients 0 ... d of N_{i,d} from those (0 ... d - 1) of N_{i,d-1}
// and N_{i+1,d-1}.
inline void raiseCoefficients(const double* t, int i, int d, const double* low, const double* lowNext,
                              double* out)
{
    const double da = denominator(t[i + d] - t[i]);
    const double db = denominator(t[i + d + 1] - t[i + 1]);
    const double ui = t[i];
    const double ue = t[i + d + 1];
    out[0] = ue * lowNext[0] / db - ui * low[0] / da;
    for (int a = 1; a < d; ++a)
        out[a] = (low[a - 1] - ui * low[a]) / da - (lowNext[a - 1] - ue * lowNext[a]) / db;
    out[d] = low[d - 1] / da - lowNext[d - 1] / db;
}

// d/du of the polynomial with coefficients c[0 ... p].
inline double derivativeFromCoefficients(const double* c, int p, double u)
{
    double sum = 0.0;
    double power = 1.0;
    for (int a = 1; a <= p; ++a) {
        sum += a * c[a] * power;
        power *= u;
    }
    return sum;
}

} // namespace qwk::nurbs
