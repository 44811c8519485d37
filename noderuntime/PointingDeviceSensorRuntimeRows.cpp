// The runtime rows of the pointing-device sensors.
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

namespace {

// The rows differ only in node type and data class. The update and input hooks are typed to the
// common base, so Data must derive from X3DPointingSensorData.
template <class Data> constexpr NodeRuntimeRow sensorRow(NodeType type)
{
    return {.type = type,
            .makeData = makeData<Data>,
            .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
            .updateRender = updateByData<X3DPointingSensorData>,
            .handleInput = handleInput<X3DPointingSensorData>};
}

} // namespace

std::span<const NodeRuntimeRow> pointingDeviceSensorRuntimeRows()
{
    // Static, because the returned span refers to these rows without owning them.
    static const NodeRuntimeRow kRows[] = {
        sensorRow<CylinderSensorData>(NodeType::CylinderSensor),
        sensorRow<PlaneSensorData>(NodeType::PlaneSensor),
        sensorRow<SphereSensorData>(NodeType::SphereSensor),
        sensorRow<TouchSensorData>(NodeType::TouchSensor),
    };
    return kRows;
}

} // namespace vrml
