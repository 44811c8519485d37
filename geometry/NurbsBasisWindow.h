// All basis functions of one parameter value at once, computed level by level
// over the few functions whose support holds u; used by the curves and surfaces.
#pragma once

#include <vector>

namespace qwk {

class DoubleList;

// Functions first ... first + count - 1 may be non-zero; every other one is 0.
struct NurbsSpan {
    int first = 0;
    int count = 0;
    const double* values = nullptr;
    const double* derivatives = nullptr; // null when not asked for
};

class NurbsBasisWindow {
  public:
    // n functions of the given order over the knots. The knots are copied.
    NurbsBasisWindow(const DoubleList& knots, int n, int order);

    // False when the knots are fewer than n + order or the order is beyond the
    // cap: every function is then 0.
    bool usable() const { return m_usable; }

    // The span stays valid until the next call.
    NurbsSpan evaluate(double u, bool withDerivatives);

  private:
    // The degree-0 spans that hold u, or false when none does.
    bool findSpans(double u, int& low, int& high) const;

    std::vector<double> m_knots;
    int m_n = 0;
    int m_degree = 0;
    bool m_usable = false;
    bool m_ascending = true;
    std::vector<double> m_values;
    std::vector<double> m_coefficients;
    std::vector<double> m_lowerCoefficients;
    std::vector<double> m_derivatives;
};

} // namespace qwk
