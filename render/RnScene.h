// The render-tree root of one scope: the top of a scene layer, below which
// every render node of the scope's root nodes hangs.
#pragma once

#include "render/RenderNode.h"
#include "render/RnChildren.h"

#include <unordered_set>
#include <vector>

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
    // Lists a child once, however often its flags reach this scene; nodes
    // that are not among the children as of the last relink are ignored.
    void childChanged(RenderNode* child) override;

    // Every child must be visited by the next update (a full mark).
    void markAllChildrenChanged() { allChanged_ = true; }
    bool allChildrenChanged() const { return allChanged_; }
    // Called after the children list was replaced: the membership set
    // follows it, and every child is visited once.
    void childrenRelinked();
    // Moves the listed children that are still children into the vector
    // (emptied first) and empties the list. A listed node that is no longer
    // a child is dropped unread, as it may have been deleted since.
    void takeChangedChildren(std::vector<RenderNode*>& out);
    // Ends an update's walk: of the children reported while it ran (all
    // current children, as the list was taken before), those whose flags
    // the walk cleared are dropped, and the full-visit mark is cleared.
    void endUpdate();
    // Whether a child reported during the last walk still has flags.
    bool hasChangedChildren() const { return !changed_.empty(); }

    RnChildren children;
    PScope* scope;
    bool activeLayer = false;
    // The layer's pickable flag, set when the layer's record is filled.
    bool isPickable = true;

  private:
    void forgetChangedChildren();

    // The children whose flags changed since the last update, in the order
    // they were reported, with a set so that each is listed once.
    std::vector<RenderNode*> changed_;
    std::unordered_set<const RenderNode*> changedSet_;
    // The non-null entries of children.nodes, as of the last relink.
    std::unordered_set<const RenderNode*> members_;
    bool allChanged_ = true;
};

inline RnScene* asRnScene(RenderNode* n)
{
    return dynamic_cast<RnScene*>(n);
}

} // namespace vrml
