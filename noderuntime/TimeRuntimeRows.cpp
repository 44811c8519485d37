// The runtime rows of the time sensor.
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TimeSensorData.h"

namespace vrml {

std::span<const NodeRuntimeRow> timeRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        inputRow<TimeSensorData>(NodeType::TimeSensor),
    };
    return kRows;
}

} // namespace vrml
