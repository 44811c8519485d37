// The input entries of a runtime node: key, proximity and visibility input
// and world-lifecycle events reach the sensor types' runtime data; every
// other type ignores them. The sensor rows join as their runtime data is written.
#include "noderuntime/EnvironmentSensorData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/KeySensorData.h"
#include "noderuntime/LoadSensorData.h"
#include "runtime/EventMan.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// The type of the node whose data does the work: the body's for an instance.
int dataTypeOf(const NodePrivData* data)
{
    // Null data, or data without an owner, gives 0 here, so callers may pass the result of
    // getPrivData() unchecked.
    return data && data->owner() ? data->owner()->typeId() : 0;
}

} // namespace

void PNode::keyDownEvent(int keyCode)
{
    NodePrivData* data = getPrivData();
    // The type comes from the data's owner, not from this node, because an instance's own type is
    // not that of the body node whose data is used. The static_cast below is unchecked, so a case
    // must name the class that type's data really has.
    switch (nodeType(dataTypeOf(data))) {
    case NodeType::KeySensor:
        static_cast<KeySensorData*>(data)->keyDown(keyCode);
        break;
    case NodeType::StringSensor:
        static_cast<StringSensorData*>(data)->keyDown(keyCode);
        break;
    default:
        break;
    }
}

void PNode::keyUpEvent(int keyCode)
{
    NodePrivData* data = getPrivData();
    // Keep these cases the same as in keyDownEvent, or a sensor would see a key go down and not
    // come up.
    switch (nodeType(dataTypeOf(data))) {
    case NodeType::KeySensor:
        static_cast<KeySensorData*>(data)->keyUp(keyCode);
        break;
    case NodeType::StringSensor:
        static_cast<StringSensorData*>(data)->keyUp(keyCode);
        break;
    default:
        break;
    }
}

void PNode::proximitySensorUpdate(const qwk::Matrix4D& viewMatrix, const qwk::Matrix4D& pathMatrix)
{
    // This node's own type decides here, not the data owner's as for keys. The checked cast then
    // skips the update when the data is absent or of another class.
    if (typeId() != NodeType::ProximitySensor)
        return;
    if (auto* data = dynamic_cast<ProximitySensorData*>(getPrivData()))
        data->update(viewMatrix, pathMatrix);
}

void PNode::visibilitySensorUpdate(const qwk::ViewBox& viewVolume, const qwk::Matrix4D& viewMatrix,
                                   const qwk::Matrix4D& pathMatrix)
{
    if (typeId() != NodeType::VisibilitySensor)
        return;
    if (auto* data = dynamic_cast<VisibilitySensorData*>(getPrivData()))
        data->update(viewVolume, viewMatrix, pathMatrix);
}

void PNode::dispatchWorldEvent(const qwk::GenAttrEvent& event)
{
    NodePrivData* data = getPrivData();
    // World events are chosen by the node's own type too, and each cast is checked, so a node
    // without matching data ignores the event.
    switch (nodeType(typeId())) {
    case NodeType::Collision:
        if (auto* collision = dynamic_cast<CollisionData*>(data))
            collision->worldEvent(event);
        break;
    case NodeType::ProximitySensor:
        if (auto* proximity = dynamic_cast<ProximitySensorData*>(data))
            proximity->worldEvent(event);
        break;
    case NodeType::VisibilitySensor:
        if (auto* visibility = dynamic_cast<VisibilitySensorData*>(data))
            visibility->worldEvent(event);
        break;
    case NodeType::LoadSensor:
        if (auto* load = dynamic_cast<LoadSensorData*>(data))
            load->worldEvent(event);
        break;
    default:
        break;
    }
}

void EventMan::keyDown(int keyCode)
{
    if (activeKeySensor)
        activeKeySensor->keyDownEvent(keyCode);
}

void EventMan::keyUp(int keyCode)
{
    // The active sensor is read again at the release, so it need not be the one that got the
    // press; with none active the key is dropped.
    if (activeKeySensor)
        activeKeySensor->keyUpEvent(keyCode);
}

} // namespace vrml
