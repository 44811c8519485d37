// What the render updater asks of a layer: whether its render scene changed,
// a full mark of it, and its pickable flag.
#include "render/RenderNode.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

bool sceneChanged(const PLayer* layer)
{
    RenderNode* scene = layer ? layer->layerRenderScene() : nullptr;
    return scene && scene->changeFlags != 0;
}

} // namespace

int PLayer::renderChangeCode() const
{
    return sceneChanged(this) || sceneChanged(subLayer()) ? 120 : 0;
}

void PLayer::markRenderSubtree(uint32_t flags)
{
    if (RenderNode* scene = layerRenderScene())
        scene->markSubtree(flags);
}

bool PLayer::isPickable() const
{
    PField* field = layerNode_ ? layerNode_->getField(L"isPickable") : nullptr;
    return field ? field->value().getBool() : true;
}

} // namespace vrml
