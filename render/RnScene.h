// The render-tree root of one scope: the top of a scene layer, below which
// every render node of the scope's root nodes hangs.
#pragma once

#include "render/RenderNode.h"
#include "render/RnChildren.h"

namespace vrml {

class PScope;

class RnScene : public RenderNode {
  public:
    // The scene root has no owning runtime node.
    RnScene(PScope* scope, RenderMan* manager);
    ~RnScene() override;
    void releaseChildren() override;
    // Empties the output vector first, then appends the children.
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    RnChildren children;
    PScope* scope;
    bool activeLayer = false;
    // The layer's pickable flag, set when the layer's record is filled.
    bool isPickable = true;
};

inline RnScene* asRnScene(RenderNode* n)
{
    return dynamic_cast<RnScene*>(n);
}

} // namespace vrml
