// A layer's binding manager: the bindable-node stacks, the sets of bindable
// nodes and directional lights, and the viewpoint and light path lists.
#pragma once

#include "base/StringList.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodePath.h"

#include <string>

namespace vrml {

class PLayer;

// Node references whose last entry is the bound node; a node may occur twice.
class BindNodeStack : public PNodeList {
  public:
    PNode* top() const { return count() > 0 ? at(count() - 1) : nullptr; }
    // Binding appends unless the node is already on top; unbinding drops its
    // last entry only.
    void setBind(PNode* node, bool bind);
};

class BindMan {
  public:
    explicit BindMan(PLayer* layer) : layer_(layer) {}
    BindMan(const BindMan&) = delete;
    BindMan& operator=(const BindMan&) = delete;
    virtual ~BindMan();

    void notifyNewNodeAdded(PNode* node, PNode* parent);
    // Withdraws one use of the node.
    void notifyNodeRemoved(PNode* node, PNode* parent);
    // The node left that parent (null: the root list) and stays through
    // other uses: the viewpoint and light paths through that link go.
    void notifyUseRemoved(PNode* node, PNode* parent);
    // Empties every stack, set and list.
    void clear();

    // Binds or unbinds a node of any bindable kind; other nodes change nothing.
    void setBind(PNode* node, bool bind, bool preview);
    // Without a path, the first listed path that ends at the node is pushed.
    void setBindViewpoint(PNode* node, bool bind, const PNodePath* path);
    // Binds the listed viewpoint and sends it "set_bind" TRUE.
    void bindViewpointAt(int index);
    void bindFirstViewpoint();
    // Binds the viewpoint of the index, or unbinds for an index out of range.
    void selectViewpoint(std::wstring& description, int& index);
    void announceBoundViewpoint(const PNodePath& path);
    void bindFirstNavigationInfo(bool preview);
    PNode* boundViewpoint(PNodePath* path = nullptr) const;
    PNode* viewpointAt(int index, PNodePath* path = nullptr) const;
    int boundViewpointIndex() const;
    void viewpointDescriptions(qwk::StringList& out) const;
    // Drops stack paths that are no longer listed.
    void purgeViewpointStack();

    PLayer* layer() const { return layer_; }
    PNode* boundNavigationInfo() const { return navigationInfos.top(); }
    PNode* boundBackground() const { return backgrounds.top(); }
    PNode* boundFog() const { return fogs.top(); }
    // The first path from the layer's root down to the node, through its
    // first parent; false when the node is not below the layer's root.
    bool firstPathTo(PNode* node, PNodePath& out) const;
    bool hasLights() const { return lightPaths.count() > 0 || directionalLights.count() > 0; }

    BindNodeStack backgrounds;
    BindNodeStack fogs;
    BindNodeStack navigationInfos;
    NodePathList viewpointStack;
    PNodeSet backgroundSet;
    PNodeSet fogSet;
    PNodeSet navigationInfoSet;
    NodePathList viewpointList;
    NodePathList lightPaths;
    PNodeSet directionalLights;

  private:
    // Re-collects the (parent, node) paths from the layer's root.
    void refreshPaths(NodePathList& list, PNode* node, PNode* parent);
    // The layer gathers its viewpoint descriptions again when next asked.
    void viewpointsChanged();
    // The navigation follows a change of the bound NavigationInfo: its
    // modes, and in preview its headlight.
    void navigationInfoBound(bool preview);
    void storeBound(const std::wstring& description, int index);

    PLayer* layer_;
};

// The text a viewpoint answers for its description; an instance asks the
// first root node of its body.
std::wstring viewpointDescription(PNode* viewpoint);

} // namespace vrml
