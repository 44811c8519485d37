/*
 * Keeps keyframes first in, first out, despite the name: push appends at the back and pop takes
 * from the front.
 */
#include "view3d/MorphStack.h"

#include <utility>

namespace vrml {

void MorphStack::push(const qwk::Point3D& position, const qwk::Rotation3D& orientation, double fieldOfView,
                      const qwk::Point3D& center, double startTime, double endTime,
                      const std::wstring& description)
{
    frames_.push_back({position, orientation, fieldOfView, center, startTime, endTime, description});
}

void MorphStack::pop(qwk::Point3D& position, qwk::Rotation3D& orientation, double& fieldOfView,
                     qwk::Point3D& center, double& startTime, double& endTime, std::wstring& description)
{
    // The outputs do not show this case, so a caller has to ask isEmpty first.
    if (frames_.empty())
        return;
    Keyframe& front = frames_.front();
    position = front.position;
    orientation = front.orientation;
    fieldOfView = front.fieldOfView;
    center = front.center;
    startTime = front.startTime;
    endTime = front.endTime;
    // The frame is dropped next, so its text can be moved out instead of copied.
    description = std::move(front.description);
    frames_.pop_front();
}

} // namespace vrml
