// The queue of navigation keyframes a viewpoint tour plays in turn: each
// keyframe's pose, field of view, centre of rotation, times and description.
#pragma once

#include "base/Points.h"
#include "base/Rotation3D.h"

#include <deque>
#include <string>

namespace vrml {

class MorphStack {
  public:
    void push(const qwk::Point3D& position, const qwk::Rotation3D& orientation, double fieldOfView,
              const qwk::Point3D& center, double startTime, double endTime, const std::wstring& description);
    // Moves the first keyframe into the outputs; on an empty queue nothing
    // changes, the outputs included.
    void pop(qwk::Point3D& position, qwk::Rotation3D& orientation, double& fieldOfView, qwk::Point3D& center,
             double& startTime, double& endTime, std::wstring& description);
    void clear() { frames_.clear(); }
    bool isEmpty() const { return frames_.empty(); }
    int count() const { return static_cast<int>(frames_.size()); }

  private:
    struct Keyframe {
        qwk::Point3D position;
        qwk::Rotation3D orientation;
        double fieldOfView;
        qwk::Point3D center;
        double startTime;
        double endTime;
        std::wstring description;
    };
    std::deque<Keyframe> frames_;
};

} // namespace vrml
