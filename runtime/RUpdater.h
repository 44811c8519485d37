// Brings the render data of a view up to date with the running world before a
// frame: one layer record per layer, and every stale render node refreshed.
#pragma once

#include "docmodel/GenAttrListener.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace vrml {

class G3dView;
class Locale;
struct NodeRuntimeRow;
class PLayer;
class PNode;
class PScope;
class PWorld;
class RMData;
class RenderMan;
class RenderNode;
class RnLayerData;

class RUpdater : public qwk::GenAttrListener {
  public:
    RUpdater(G3dView* view, Locale* locale, RenderMan* renderMan);
    RUpdater(const RUpdater&) = delete;
    RUpdater& operator=(const RUpdater&) = delete;
    ~RUpdater() override;

    // A navigation move ("userNavPos", "curZAxis") asks for an update; an
    // attribute going away ends all listening.
    void attrChanged(const qwk::GenAttrEvent& event);
    std::wstring getClassName() const { return L"RUpdater"; }
    void handleAttrEvent(const qwk::GenAttrEvent& event) override { attrChanged(event); }
    std::wstring listenerName() const override { return getClassName(); }

    void setNeedsUpdate() { needsUpdate_ = true; }
    // Asks for an update that links every root list again: the world's
    // changed flag was up, and its holder may clear it before the update runs.
    void setWorldChanged()
    {
        needsUpdate_ = true;
        worldChangePending_ = true;
    }
    void setNeedsFullRebuild();
    bool needsUpdate() const { return needsUpdate_; }
    bool needsFullRebuild() const { return fullRebuild_; }
    // Sets needs-update when a layer's render scene changed; the result is needs-update.
    bool pollLayerChanges();

    // The frame tick's entry: the layer records and every stale render node.
    void rebuildLayers();
    // The navigation entry: view data and light paths only, unless the
    // number of layers changed, which rebuilds instead.
    void refreshLayers();
    // Applies the view's wireframe switch to every shape of every layer.
    void refreshItems(bool wireframe);
    void applyWireframe(RenderNode* node, bool wireframe);

    // Brings one render node and what it holds up to date.
    void updateRenderNode(RenderNode* node);
    void updateRenderNodes(const std::vector<RenderNode*>& nodes);
    // Marks the node's render children for an update of their values.
    void markRenderChildren(PNode* owner);

    void updateLayerViewData(PLayer* layer, RMData& data);
    // Virtual so that a failure inside one layer can be staged.
    virtual void updateLayerContent(PLayer* layer, RnLayerData& record);
    void updateLightPaths(PLayer* layer, RnLayerData& record);

  private:
    PWorld* world() const;
    void listenToNavigation(PLayer* layer);
    // The scope's root render nodes into its scene, each then updated.
    void fillSceneRecord(PScope* scope, RnLayerData& record, bool pickable, bool active);
    void fillLayoutRecord(PNode* layoutLayer, RnLayerData& record, bool pickable, bool active);
    void fillNestedRecords(PLayer* layer, RnLayerData& record);
    // Collects the node's render children, links them and updates them.
    void linkAndUpdateChildren(PNode* owner, RenderNode* group);
    // An LOD's children: the levels the render pass has chosen, in place.
    void linkAndUpdateLevels(PNode* owner, RenderNode* lod, const NodeRuntimeRow& row);
    bool runTypeUpdate(PNode* owner, RenderNode* node);
    void reportFailure(const std::exception& e);
    // A scratch vector per recursion depth, reused from frame to frame.
    std::vector<RenderNode*>& scratch();

    G3dView* view_;
    Locale* locale_;
    RenderMan* renderMan_;
    double lastAvatarRadius_ = 1.85;
    bool needsUpdate_ = true;
    bool busy_ = false;
    bool fullRebuild_ = false;
    // Whether this update must re-link every root list (see rebuildLayers).
    bool worldChanged_ = true;
    // A world change handed over by setWorldChanged, not yet taken by an update.
    bool worldChangePending_ = false;
    // Per scope, the root nodes its render scene was last linked from.
    std::unordered_map<const PScope*, std::vector<PNode*>> lastRoots_;
    int depth_ = 0;
    // A deque, so that growing it keeps the outer levels' vectors in place.
    std::deque<std::vector<RenderNode*>> scratch_;
    std::vector<PLayer*> layerScratch_;
};

} // namespace vrml
