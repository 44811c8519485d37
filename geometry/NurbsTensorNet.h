// The two parameter directions of a tensor-product NURBS surface (knots, order,
// dimension) and the homogeneous sums over its control net; shared by the
// 3D surface and the 2D texture-coordinate surface.
#pragma once

#include "base/ItemLists.h"
#include "geometry/NurbsBasisWindow.h"
#include "geometry/NurbsControlNet.h"

#include <vector>

namespace qwk {

// The basis spans of a row of parameter values, computed once and reused along
// every row or column of a grid.
class NurbsSpanTable {
  public:
    void fill(NurbsBasisWindow& window, int count, double start, double step, bool withDerivatives);
    NurbsSpan at(int s) const;

  private:
    std::vector<int> m_first, m_count, m_offset;
    std::vector<double> m_values, m_derivatives;
    bool m_withDerivatives = false;
};

// Homogeneous sums of one surface point: the point and its two partial derivatives.
struct NurbsSurfaceSums {
    NurbsWeightedPoint s, su, sv;
};

class NurbsTensorNet {
  public:
    // Orders below 2 act as 2. Knots are built only for dimensions that fit
    // the number of control points.
    NurbsTensorNet(const DoubleList* uKnots, int uOrder, int uDimension, const DoubleList* vKnots, int vOrder,
                   int vDimension, int pointCount);

    // Positive dimensions whose product fits the control points, and knots
    // for both directions (none past the order cap).
    bool usable() const;
    // Start and end parameter of direction 0 (u) or 1 (v).
    double start(int direction) const;
    double end(int direction) const;

    NurbsBasisWindow window(int direction) const;
    NurbsSurfaceSums sums(const NurbsSpan& us, const NurbsSpan& vs,
                          const std::vector<NurbsWeightedPoint>& net, bool withDerivatives) const;

    DoubleList uKnots, vKnots;
    int32_t uOrder, uDimension, vOrder, vDimension;

  private:
    bool m_fits = false;
};

} // namespace qwk
