/*
 * Picks the two longest axes of a box in one pass and scales positions along them to texture
 * coordinates. map divides by both extents, so usable has to be checked first.
 */
#include "geometry/BoxTexMapping.h"

#include "base/BoundingBox.h"

#include <cmath>

namespace qwk {

BoxTexMapping::BoxTexMapping(const DBoundingBox& box)
{
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = box.min.component(axis);
        const double e = box.max.component(axis) - lo;
        // A new longest axis pushes the previous one down to second. Extents 2, 5, 3 end with s on
        // y and t on z.
        if (e > sExtent) {
            tAxis = sAxis;
            tExtent = sExtent;
            tMin = sMin;
            sAxis = axis;
            sExtent = e;
            sMin = float(lo);
        } else if (e > tExtent) {
            tAxis = axis;
            tExtent = e;
            tMin = float(lo);
        }
    }
}

bool BoxTexMapping::usable() const
{
    return std::fabs(sExtent) > kGeomTolerance && std::fabs(tExtent) > kGeomTolerance;
}

Point2D BoxTexMapping::map(const Point3D& v) const
{
    return Point2D((v.component(sAxis) - sMin) * (1.0 / sExtent),
                   (v.component(tAxis) - tMin) * (1.0 / tExtent));
}

} // namespace qwk
