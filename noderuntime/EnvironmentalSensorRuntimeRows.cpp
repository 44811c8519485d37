// The runtime rows of the proximity and visibility sensors.
#include "noderuntime/EnvironmentSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> environmentalSensorRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        renderRow<ProximitySensorData, RnProximitySensor>(NodeType::ProximitySensor),
        renderRow<VisibilitySensorData, RnVisibilitySensor>(NodeType::VisibilitySensor),
    };
    return kRows;
}

} // namespace vrml
