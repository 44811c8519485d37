// The runtime rows of the lights.
#include "noderuntime/LightData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> lightingRuntimeRows()
{
    // The table is a function-local static, built on the first call and kept until the program
    // ends, so the span returned below stays valid for its callers.
    static const NodeRuntimeRow kRows[] = {
        updatedRenderRow<DirectionalLightData, RnDirLight>(NodeType::DirectionalLight),
        updatedRenderRow<PointLightData, RnPointLight, X3DSceneLightData>(NodeType::PointLight),
        updatedRenderRow<SpotLightData, RnSpotLight, X3DSceneLightData>(NodeType::SpotLight),
    };
    return kRows;
}

} // namespace vrml
