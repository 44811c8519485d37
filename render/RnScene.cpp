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
    members_.clear();
    forgetChangedChildren();
    allChanged_ = true;
}

void RnScene::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    // A walk that reaches a scene root starts over from its children; the
    // vector's earlier entries stay the caller's to give back.
    out.clear();
    children.collectInto(out);
}

void RnScene::childChanged(RenderNode* child)
{
    // A node that is not yet a child is visited by the relink that adds it;
    // one that never becomes a child (a backdrop) needs no visit.
    if (child && members_.count(child) && changedSet_.insert(child).second)
        changed_.push_back(child);
}

void RnScene::childrenRelinked()
{
    members_.clear();
    for (const RenderNode* node : children.nodes)
        if (node)
            members_.insert(node);
    allChanged_ = true;
}

void RnScene::takeChangedChildren(std::vector<RenderNode*>& out)
{
    out.clear();
    for (RenderNode* node : changed_)
        if (members_.count(node))
            out.push_back(node);
    forgetChangedChildren();
}

void RnScene::endUpdate()
{
    size_t kept = 0;
    for (RenderNode* node : changed_) {
        if (node->changeFlags != 0)
            changed_[kept++] = node;
        else
            changedSet_.erase(node);
    }
    changed_.resize(kept);
    allChanged_ = false;
}

void RnScene::forgetChangedChildren()
{
    // Erased one by one, so that a small list never pays for the buckets a
    // large one grew.
    for (const RenderNode* node : changed_)
        changedSet_.erase(node);
    changed_.clear();
}

} // namespace vrml
