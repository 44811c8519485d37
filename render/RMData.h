// The view data of one layer record: lighting and texture switches, the
// avatar, the field of view and the viewer matrices, with screen-to-eye maths.
#pragma once

#include "base/Matrix4D.h"
#include "base/Points.h"

namespace qwk {
class DoubleList;
}

namespace vrml {

class RMData {
  public:
    RMData();
    virtual ~RMData() = default;

    // Collision radius 0.25, height 1.6, step height 0.75.
    void resetAvatarSize();
    // The defaults, replaced in order only by a list of three or more values.
    void setAvatarSize(const qwk::DoubleList& sizes);
    // A window pixel (y downwards) on the view plane in eye space, in pixel
    // units; a zero field of view puts the plane at half the window height.
    qwk::Point3D screenToEye(double x, double y, double width, double height) const;
    // The ray from the eye through the pixel, both ends in world coordinates.
    void screenToRay(double x, double y, qwk::Point3D& nearPoint, qwk::Point3D& farPoint, double width,
                     double height) const;
    // The eye-space point of the pixel whose z is the depth.
    void screenToWorldAtDepth(qwk::Point3D& out, double x, double y, double width, double height,
                              double depth) const;

    bool lightingOn = false;
    bool texturesOn = false;
    bool headlightOn = false;
    double fieldOfView = 1.0;
    double avatarSize[3];
    double visibilityLimit = 0.0;
    qwk::Matrix4D viewerToGlobal;
    qwk::Matrix4D globalToViewer;
};

} // namespace vrml
