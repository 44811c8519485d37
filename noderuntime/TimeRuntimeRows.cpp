// The runtime rows of the time sensor.
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TimeSensorData.h"

namespace vrml {

std::span<const NodeRuntimeRow> timeRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::TimeSensor,
         .makeData = makeData<TimeSensorData>,
         .handleInput = handleInput<TimeSensorData>},
    };
    return kRows;
}

} // namespace vrml
