// The runtime rows of the pointing-device sensors.
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> pointingDeviceSensorRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::CylinderSensor,
         .makeData = makeData<CylinderSensorData>,
         .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
         .updateRender = updateByData<X3DPointingSensorData>,
         .handleInput = handleInput<X3DPointingSensorData>},
        {.type = NodeType::PlaneSensor,
         .makeData = makeData<PlaneSensorData>,
         .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
         .updateRender = updateByData<X3DPointingSensorData>,
         .handleInput = handleInput<X3DPointingSensorData>},
        {.type = NodeType::SphereSensor,
         .makeData = makeData<SphereSensorData>,
         .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
         .updateRender = updateByData<X3DPointingSensorData>,
         .handleInput = handleInput<X3DPointingSensorData>},
        {.type = NodeType::TouchSensor,
         .makeData = makeData<TouchSensorData>,
         .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
         .updateRender = updateByData<X3DPointingSensorData>,
         .handleInput = handleInput<X3DPointingSensorData>},
    };
    return kRows;
}

} // namespace vrml
