// The pointer entries of a runtime node: presses, releases and drags reach
// the pointing-device sensors' runtime data; every other type ignores them.
#include "noderuntime/PointingSensorData.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

// The pointing-device sensor data of the node doing the work (the body's
// node for an instance), by the type of that node; null for other types.
template <class Data> Data* pointingData(const PNode* node, int typeId)
{
    NodePrivData* data = node->getPrivData();
    if (!data || !data->owner() || data->owner()->typeId() != typeId)
        return nullptr;
    return dynamic_cast<Data*>(data);
}

constexpr int kCylinderSensor = 26;
constexpr int kPlaneSensor = 90;
constexpr int kSphereSensor = 106;
constexpr int kTouchSensor = 118;

} // namespace

void PNode::pointerSensorEvent(double time, bool isOver, bool buttonDown, const qwk::Point3D& hitPoint,
                               const qwk::Point3D& pickFrom, const qwk::Point3D& pickTo,
                               const qwk::Matrix4D& pathMatrix)
{
    if (!isPointingSensorEnabled())
        return;
    if (auto* touch = pointingData<TouchSensorData>(this, kTouchSensor))
        touch->buttonEvent(time, isOver, buttonDown, hitPoint, pickFrom, pickTo, pathMatrix);
    else if (auto* plane = pointingData<PlaneSensorData>(this, kPlaneSensor))
        plane->buttonEvent(time, isOver, buttonDown, hitPoint, pickFrom, pickTo, pathMatrix);
    else if (auto* cylinder = pointingData<CylinderSensorData>(this, kCylinderSensor))
        cylinder->buttonEvent(time, isOver, buttonDown, hitPoint, pickFrom, pickTo, pathMatrix);
    else if (auto* sphere = pointingData<SphereSensorData>(this, kSphereSensor))
        sphere->buttonEvent(time, isOver, buttonDown, hitPoint, pickFrom, pickTo, pathMatrix);
}

void PNode::pointerSensorMove(double time, bool isOver, const qwk::Point3D& rayStart,
                              const qwk::Point3D& rayEnd, const qwk::Matrix4D& pathMatrix)
{
    if (!isPointingSensorEnabled())
        return;
    if (auto* plane = pointingData<PlaneSensorData>(this, kPlaneSensor))
        plane->drag(time, isOver, rayStart, rayEnd, pathMatrix);
    else if (auto* cylinder = pointingData<CylinderSensorData>(this, kCylinderSensor))
        cylinder->drag(time, isOver, rayStart, rayEnd, pathMatrix);
    else if (auto* sphere = pointingData<SphereSensorData>(this, kSphereSensor))
        sphere->drag(time, isOver, rayStart, rayEnd, pathMatrix);
    else if (auto* touch = pointingData<TouchSensorData>(this, kTouchSensor))
        touch->pointerMove(time, isOver, rayStart, rayEnd, pathMatrix);
}

bool PNode::isPointingSensorEnabled() const
{
    if (auto* touch = pointingData<TouchSensorData>(this, kTouchSensor))
        return touch->common.enabled();
    if (auto* plane = pointingData<PlaneSensorData>(this, kPlaneSensor))
        return plane->common.enabled();
    if (auto* cylinder = pointingData<CylinderSensorData>(this, kCylinderSensor))
        return cylinder->common.enabled();
    if (auto* sphere = pointingData<SphereSensorData>(this, kSphereSensor))
        return sphere->common.enabled();
    return false;
}

} // namespace vrml
