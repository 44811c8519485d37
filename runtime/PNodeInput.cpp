// The input entries of a runtime node: pointer, key, proximity and visibility
// input reach the sensor types' runtime data; every other type ignores them.
// The sensor rows join as the sensors' runtime data is written.
#include "runtime/EventMan.h"
#include "runtime/PNode.h"

namespace vrml {

void PNode::pointerSensorEvent(double, bool, bool, const qwk::Point3D&, const qwk::Point3D&,
                               const qwk::Point3D&, const qwk::Matrix4D&)
{
}

void PNode::keyDownEvent(int) {}

void PNode::keyUpEvent(int) {}

void PNode::proximitySensorUpdate(const RNodePath&, const qwk::Matrix4D&) {}

void PNode::visibilitySensorUpdate(const RNodePath&, const qwk::Matrix4D&) {}

void EventMan::keyDown(int keyCode)
{
    if (activeKeySensor)
        activeKeySensor->keyDownEvent(keyCode);
}

void EventMan::keyUp(int keyCode)
{
    if (activeKeySensor)
        activeKeySensor->keyUpEvent(keyCode);
}

} // namespace vrml
