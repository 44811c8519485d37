// The input entries of a runtime node: pointer, key, proximity and visibility
// input reach the sensor types' runtime data; every other type ignores them.
// The sensor rows join as the sensors' runtime data is written.
#include "noderuntime/KeySensorData.h"
#include "runtime/EventMan.h"
#include "runtime/PNode.h"

namespace vrml {

void PNode::pointerSensorEvent(double, bool, bool, const qwk::Point3D&, const qwk::Point3D&,
                               const qwk::Point3D&, const qwk::Matrix4D&)
{
}

namespace {

constexpr int kKeySensor = 59;
constexpr int kStringSensor = 109;

// The type of the node whose data does the work: the body's for an instance.
int dataTypeOf(const NodePrivData* data)
{
    return data && data->owner() ? data->owner()->typeId() : 0;
}

} // namespace

void PNode::keyDownEvent(int keyCode)
{
    NodePrivData* data = getPrivData();
    switch (dataTypeOf(data)) {
    case kKeySensor:
        static_cast<KeySensorData*>(data)->keyDown(keyCode);
        break;
    case kStringSensor:
        static_cast<StringSensorData*>(data)->keyDown(keyCode);
        break;
    default:
        break;
    }
}

void PNode::keyUpEvent(int keyCode)
{
    NodePrivData* data = getPrivData();
    switch (dataTypeOf(data)) {
    case kKeySensor:
        static_cast<KeySensorData*>(data)->keyUp(keyCode);
        break;
    case kStringSensor:
        static_cast<StringSensorData*>(data)->keyUp(keyCode);
        break;
    default:
        break;
    }
}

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
