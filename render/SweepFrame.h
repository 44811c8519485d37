// The frame a collision sweep runs in: the eye frame of the layer's camera,
// turned about its y axis so that -z runs along the motion's horizontal direction.
#pragma once

#include "base/Matrix4D.h"

namespace vrml {

class SweepFrame {
  public:
    // The view matrix takes layer coordinates to eye coordinates; the motion
    // is in layer coordinates.
    SweepFrame(const qwk::Matrix4D& view, const qwk::Point3D& motion);

    // The motion in the sweep frame: (0, y, -horizontal length), or the eye
    // motion unchanged when it has no horizontal part.
    const qwk::Point3D& motion() const { return motion_; }
    double horizontalLength() const { return horizontal_; }
    // Layer to sweep frame, and the viewer matrix (eye to layer) extended to
    // sweep frame to layer.
    qwk::Matrix4D layerToSweep(const qwk::Matrix4D& view) const { return sweepFromEye_ * view; }
    qwk::Matrix4D sweepToLayer(const qwk::Matrix4D& viewer) const { return viewer * eyeFromSweep_; }
    // A motion of the sweep frame, turned back into layer coordinates.
    qwk::Point3D toLayer(const qwk::Point3D& motion) const;

  private:
    // The rotation part of the view matrix, and its inverse.
    qwk::Matrix4D eyeFromLayer_;
    qwk::Matrix4D layerFromEye_;
    qwk::Matrix4D eyeFromSweep_;
    qwk::Matrix4D sweepFromEye_;
    qwk::Point3D motion_;
    double horizontal_ = 0.0;
};

} // namespace vrml
