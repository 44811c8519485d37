// The runtime rows of the proximity and visibility sensors.
#include "noderuntime/EnvironmentSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> environmentalSensorRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::ProximitySensor,
         .makeData = makeData<ProximitySensorData>,
         .makeRender = makeRender<RnProximitySensor>},
        {.type = NodeType::VisibilitySensor,
         .makeData = makeData<VisibilitySensorData>,
         .makeRender = makeRender<RnVisibilitySensor>},
    };
    return kRows;
}

} // namespace vrml
