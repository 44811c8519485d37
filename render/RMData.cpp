/*
 * Turns window pixels into eye-space points, world rays and points at a given depth. The ray and
 * depth conversions both start from screenToEye, and the ray also depends on viewerToGlobal being
 * current.
 */
#include "render/RMData.h"

#include "base/ItemLists.h"

#include <cmath>

namespace vrml {

RMData::RMData()
{
    resetAvatarSize();
    viewerToGlobal.setIdentity();
    globalToViewer.setIdentity();
}

void RMData::resetAvatarSize()
{
    avatarSize[0] = 0.25;
    avatarSize[1] = 1.6;
    avatarSize[2] = 0.75;
}

void RMData::setAvatarSize(const qwk::DoubleList& sizes)
{
    resetAvatarSize();
    // A short list is taken as unusable as a whole, not filled in part.
    if (sizes.count() < 3)
        return;
    for (int i = 0; i < 3; ++i)
        avatarSize[i] = sizes.get(i);
}

qwk::Point3D RMData::screenToEye(double x, double y, double width, double height) const
{
    const double hw = width * 0.5;
    const double hh = height * 0.5;
    const double t = std::tan(fieldOfView * 0.5);
    // In an 800 by 600 window with a field of view of pi/2, t is 1 and d is 300, so pixel (0, 0)
    // gives (-400, 300, -300).
    const double d = t == 0.0 ? hh : hh / t;
    return qwk::Point3D(x - hw, hh - y, -d);
}

void RMData::screenToRay(double x, double y, qwk::Point3D& nearPoint, qwk::Point3D& farPoint, double width,
                         double height) const
{
    const qwk::Point3D eye = screenToEye(x, y, width, height);
    nearPoint = viewerToGlobal.transformPoint(qwk::Point3D(0, 0, 0));
    // The far end lies 100 times as far out as the view plane; visibilityLimit plays no part.
    farPoint = viewerToGlobal.transformPoint(qwk::Point3D(100 * eye.x, 100 * eye.y, 100 * eye.z));
}

void RMData::screenToWorldAtDepth(qwk::Point3D& out, double x, double y, double width, double height,
                                  double depth) const
{
    const qwk::Point3D eye = screenToEye(x, y, width, height);
    // Points in front of the eye have negative z, so depth is negative for them: -30 with eye.z
    // -300 gives s = 0.1. A zero window height makes eye.z zero and yields the origin.
    const double s = eye.z == 0.0 ? 0.0 : depth / eye.z;
    out = qwk::Point3D(s * eye.x, s * eye.y, s * eye.z);
}

} // namespace vrml
