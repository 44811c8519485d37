// The runtime rows of backgrounds and fog.
#include "noderuntime/BackgroundData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

namespace {

// The background render node knows which of the two types it draws.
template <NodeType type> RenderNode* makeBackground(PNode* owner, RenderMan* manager)
{
    return new RnBackground(owner, manager, typeIdOf(type));
}

} // namespace

std::span<const NodeRuntimeRow> environmentalEffectsRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Background,
         .makeData = makeData<BackgroundData>,
         .makeRender = makeBackground<NodeType::Background>,
         .handleInput = handleInput<X3DBackgroundData>},
        {.type = NodeType::Fog,
         .makeData = makeData<FogData>,
         .makeRender = makeRender<RnFog>,
         .handleInput = handleInput<FogData>},
        {.type = NodeType::TextureBackground,
         .makeData = makeData<TextureBackgroundData>,
         .makeRender = makeBackground<NodeType::TextureBackground>,
         .handleInput = handleInput<X3DBackgroundData>},
    };
    return kRows;
}

} // namespace vrml
