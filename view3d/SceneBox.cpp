/*
 * Reduces a box to a centre and half diagonal, storing them only after each check has passed.
 */
#include "view3d/SceneBox.h"

#include "base/BoundingBox.h"
#include "base/Points.h"

#include <cmath>

namespace vrml {

bool sceneBoxFraming(const qwk::DBoundingBox& box, qwk::Point3D& center, double& halfDiagonal)
{
    center = qwk::Point3D();
    halfDiagonal = 0.0;
    if (!box.valid || box.infinite || box.empty)
        return false;
    const qwk::Point3D c = (box.min + box.max) * 0.5;
    // Corners (-1,-2,-2) and (1,2,2) are 6 apart, which gives a half diagonal of 3.
    const double h = box.min.distance(box.max) * 0.5;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(h))
        return false;
    center = c;
    halfDiagonal = h;
    return true;
}

} // namespace vrml
