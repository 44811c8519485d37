// Control points with their effective weights, shared by the NURBS curves and
// surfaces: all weights 1 when too few are given, else the given ones in order.
#pragma once

#include <vector>

namespace qwk {

class DoubleList;
class Point4DList;
struct Point3D;

// The effective weight of control point i of count.
double nurbsEffectiveWeight(const DoubleList& weights, int count, int i);
// Appends a control point's weight and its homogeneous point (w·x, w·y, w·z, w).
void nurbsAppendWeighted(DoubleList& weights, Point4DList& homogeneous, const Point3D& p, double w);

// A homogeneous control point (w·x, w·y, w·z, w) held for fast sums.
struct NurbsWeightedPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    void addScaled(double f, const NurbsWeightedPoint& p)
    {
        x += f * p.x;
        y += f * p.y;
        z += f * p.z;
        w += f * p.w;
    }
};

std::vector<NurbsWeightedPoint> nurbsWeightedPoints(const Point4DList& homogeneous);

} // namespace qwk
