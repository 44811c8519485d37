// The runtime rows of the key and string sensors.
#include "noderuntime/KeySensorData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> keyDeviceSensorRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        inputRow<KeySensorData, X3DKeyDeviceSensorData>(NodeType::KeySensor),
        inputRow<StringSensorData, X3DKeyDeviceSensorData>(NodeType::StringSensor),
    };
    return kRows;
}

} // namespace vrml
