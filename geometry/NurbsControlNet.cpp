/*
 * Pairs control points with their weights and converts them to the homogeneous form that the
 * evaluators sum.
 */
#include "geometry/NurbsControlNet.h"

#include "base/ItemLists.h"

namespace qwk {

double nurbsEffectiveWeight(const DoubleList& weights, int count, int i)
{
    // A list that is too short is ignored as a whole: 3 weights for 4 points give 1 for each
    // point, the first three included.
    return weights.count() < count ? 1.0 : weights.get(i);
}

void nurbsAppendWeighted(DoubleList& weights, Point4DList& homogeneous, const Point3D& p, double w)
{
    weights.add(w);
    homogeneous.add(Point4D(w * p.x, w * p.y, w * p.z, w));
}

std::vector<NurbsWeightedPoint> nurbsWeightedPoints(const Point4DList& homogeneous)
{
    std::vector<NurbsWeightedPoint> out(static_cast<size_t>(homogeneous.count()));
    for (int i = 0; i < homogeneous.count(); ++i) {
        const Point4D h = homogeneous.get(i);
        out[static_cast<size_t>(i)] = NurbsWeightedPoint{h.x, h.y, h.z, h.w};
    }
    return out;
}

} // namespace qwk
