// Crout's LU decomposition, back substitution and inversion, written once
// over element accessors: DMatrix runs them on its guarded heap storage,
// Matrix4D on fixed arrays on the stack, and both get the same bits.
#pragma once

#include <cmath>

namespace qwk::lu {

// A: get(row, col) / set(row, col, v); P: pivot indexes get(i) / set(i, v);
// S: scale[i] scratch of n doubles; V: vector get(i) / set(i, v).

// Implicit partial pivoting, in place; false (A unchanged) when a row is all
// zeros. A zero pivot is replaced by 1e-20, so other singular matrices
// decompose.
template <class A, class P, class S> bool decompose(A& a, int n, P& pivots, S& scale)
{
    for (int i = 0; i < n; ++i)
        pivots.set(i, i);

    // Each row is weighed by the inverse of its largest element.
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double v = std::fabs(a.get(i, j));
            if (v > big)
                big = v;
        }
        if (big == 0.0)
            return false;
        scale[i] = 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a.get(i, j);
            for (int k = 0; k < i; ++k)
                sum -= a.get(i, k) * a.get(k, j);
            a.set(i, j, sum);
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = a.get(i, j);
            for (int k = 0; k < j; ++k)
                sum -= a.get(i, k) * a.get(k, j);
            a.set(i, j, sum);
            // >= so that among equal candidates the last row wins.
            const double v = scale[i] * std::fabs(sum);
            if (v >= big) {
                big = v;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 0; k < n; ++k) {
                const double t = a.get(imax, k);
                a.set(imax, k, a.get(j, k));
                a.set(j, k, t);
            }
            scale[imax] = scale[j];
        }
        pivots.set(j, imax);
        if (a.get(j, j) == 0.0)
            a.set(j, j, 1e-20);
        if (j + 1 < n) {
            const double f = 1.0 / a.get(j, j);
            for (int i = j + 1; i < n; ++i)
                a.set(i, j, a.get(i, j) * f);
        }
    }
    return true;
}

// Solves A·x = b for the decomposed A, b receiving x; false when a diagonal
// element of U is 0 (that component becomes 0).
template <class A, class P, class V> bool backSubstitute(const A& a, int n, const P& pivots, V& b)
{
    int first = -1; // first row with a non-zero right-hand side, skipping leading zeros
    for (int i = 0; i < n; ++i) {
        const int ip = pivots.get(i);
        double sum = b.get(ip);
        b.set(ip, b.get(i));
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a.get(i, j) * b.get(j);
        } else if (sum != 0.0) {
            first = i;
        }
        b.set(i, sum);
    }
    bool ok = true;
    for (int i = n - 1; i >= 0; --i) {
        double sum = b.get(i);
        for (int j = i + 1; j < n; ++j)
            sum -= a.get(i, j) * b.get(j);
        const double d = a.get(i, i);
        if (d != 0.0) {
            b.set(i, sum / d);
        } else {
            b.set(i, 0.0);
            ok = false;
        }
    }
    return ok;
}

// Decomposes A in place and writes its inverse into out. When decomposition
// fails, out receives zeros and the result is false.
template <class A, class P, class S, class V, class O>
bool invert(A& a, int n, P& pivots, S& scale, V& column, O& out)
{
    if (!decompose(a, n, pivots, scale)) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                out.set(j, i, 0.0);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            column.set(j, j == i ? 1.0 : 0.0);
        if (!backSubstitute(a, n, pivots, column))
            ok = false;
        for (int j = 0; j < n; ++j)
            out.set(j, i, column.get(j));
    }
    return ok;
}

} // namespace qwk::lu
