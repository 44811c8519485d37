// The runtime rows of the lights.
#include "noderuntime/LightData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> lightingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::DirectionalLight,
         .makeData = makeData<DirectionalLightData>,
         .makeRender = makeRender<RnDirLight>,
         .updateRender = updateByData<DirectionalLightData>},
        {.type = NodeType::PointLight,
         .makeData = makeData<PointLightData>,
         .makeRender = makeRender<RnPointLight>,
         .updateRender = updateByData<X3DSceneLightData>},
        {.type = NodeType::SpotLight,
         .makeData = makeData<SpotLightData>,
         .makeRender = makeRender<RnSpotLight>,
         .updateRender = updateByData<X3DSceneLightData>},
    };
    return kRows;
}

} // namespace vrml
