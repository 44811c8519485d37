// The runtime rows of the key and string sensors.
#include "noderuntime/KeySensorData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> keyDeviceSensorRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::KeySensor,
         .makeData = makeData<KeySensorData>,
         .handleInput = handleInput<X3DKeyDeviceSensorData>},
        {.type = NodeType::StringSensor,
         .makeData = makeData<StringSensorData>,
         .handleInput = handleInput<X3DKeyDeviceSensorData>},
    };
    return kRows;
}

} // namespace vrml
