#include "render/SweepFrame.h"

#include <cmath>

namespace vrml {

namespace {

// Horizontal motions up to this length count as none, as the sweep's own
// direction vector does.
constexpr double kNoHorizontal = 1e-5;

} // namespace

SweepFrame::SweepFrame(const qwk::Matrix4D& view, const qwk::Point3D& motion)
{
    eyeFromLayer_.setIdentity();
    layerFromEye_.setIdentity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            eyeFromLayer_.at(row, col) = view.at(row, col);
            layerFromEye_.at(col, row) = view.at(row, col);
        }
    const qwk::Point3D eye = eyeFromLayer_.transformPoint(motion);
    eyeFromSweep_.setIdentity();
    sweepFromEye_.setIdentity();
    horizontal_ = std::sqrt(eye.x * eye.x + eye.z * eye.z);
    if (horizontal_ <= kNoHorizontal) {
        horizontal_ = 0.0;
        motion_ = eye;
        return;
    }
    // Columns: the sweep's x, y and z axes in eye coordinates, its -z along d.
    const double dx = eye.x / horizontal_;
    const double dz = eye.z / horizontal_;
    eyeFromSweep_.at(0, 0) = -dz;
    eyeFromSweep_.at(0, 2) = -dx;
    eyeFromSweep_.at(2, 0) = dx;
    eyeFromSweep_.at(2, 2) = -dz;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            sweepFromEye_.at(col, row) = eyeFromSweep_.at(row, col);
    motion_ = qwk::Point3D(0.0, eye.y, -horizontal_);
}

qwk::Point3D SweepFrame::toLayer(const qwk::Point3D& motion) const
{
    return layerFromEye_.transformPoint(eyeFromSweep_.transformPoint(motion));
}

} // namespace vrml
