// A layer's binding manager: the bindable-node stacks and the light and
// viewpoint lists. Filing nodes into them comes with the binding rules.
#pragma once

#include "runtime/NodeContainers.h"

namespace vrml {

class PLayer;

// Node references whose last entry is the bound node.
class BindNodeStack : public PNodeList {
  public:
    PNode* top() const { return count() > 0 ? at(count() - 1) : nullptr; }
};

class BindMan {
  public:
    explicit BindMan(PLayer* layer) : layer_(layer) {}
    BindMan(const BindMan&) = delete;
    BindMan& operator=(const BindMan&) = delete;
    virtual ~BindMan() = default;

    void notifyNewNodeAdded(PNode*, PNode*) {}
    void notifyNodeRemoved(PNode*, PNode*) {}
    // Empties every stack, set and list.
    void clear();

    PLayer* layer() const { return layer_; }
    PNode* boundViewpoint() const { return viewpoints.top(); }
    PNode* boundNavigationInfo() const { return navigationInfos.top(); }
    PNode* boundBackground() const { return backgrounds.top(); }
    PNode* boundFog() const { return fogs.top(); }

    BindNodeStack viewpoints;
    BindNodeStack navigationInfos;
    BindNodeStack backgrounds;
    BindNodeStack fogs;

  private:
    PLayer* layer_;
};

} // namespace vrml
