// The pointer entries of a runtime node: presses, releases and drags reach
// the pointing-device sensors' runtime data; every other type ignores them.
#include "noderuntime/PointingSensorData.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

// The pointing-device sensor data of the node doing the work (the body's
// node for an instance); null for other types.
X3DPointingSensorData* pointingData(const PNode* node)
{
    return dynamic_cast<X3DPointingSensorData*>(node->getPrivData());
}

} // namespace

void PNode::pointerSensorEvent(double time, bool isOver, bool buttonDown, const qwk::Point3D& hitPoint,
                               const qwk::Point3D& pickFrom, const qwk::Point3D& pickTo,
                               const qwk::Matrix4D& pathMatrix)
{
    if (X3DPointingSensorData* data = pointingData(this); data && data->common.enabled())
        data->buttonEvent(time, isOver, buttonDown, hitPoint, pickFrom, pickTo, pathMatrix);
}

void PNode::pointerSensorMove(double time, bool isOver, const qwk::Point3D& rayStart,
                              const qwk::Point3D& rayEnd, const qwk::Matrix4D& pathMatrix)
{
    if (X3DPointingSensorData* data = pointingData(this); data && data->common.enabled())
        data->pointerMove(time, isOver, rayStart, rayEnd, pathMatrix);
}

bool PNode::isPointingSensorEnabled() const
{
    const X3DPointingSensorData* data = pointingData(this);
    return data && data->common.enabled();
}

} // namespace vrml
