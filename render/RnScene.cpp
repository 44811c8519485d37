#include "render/RnScene.h"

namespace vrml {

RnScene::RnScene(PScope* sceneScope, RenderMan* manager)
    : RenderNode(nullptr, manager, kRnScene, 0), scope(sceneScope)
{
}

RnScene::~RnScene()
{
    children.releaseAll();
}

void RnScene::releaseChildren()
{
    children.releaseAll();
}

void RnScene::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    // A walk that reaches a scene root starts over from its children; the
    // vector's earlier entries stay the caller's to give back.
    out.clear();
    children.collectInto(out);
}

} // namespace vrml
