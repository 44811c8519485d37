// The navigation and binding context of one layer: the scene's default layer
// or that of a Layer or LayoutLayer node, with its main-world environment.
#pragma once

#include "base/StringList.h"
#include "view3d/UserNav.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qwk {
struct DBoundingBox;
struct Point2D;
struct Point3D;
} // namespace qwk

namespace vrml {

class BindMan;
class EnvironScopeMan;
class FullPScope;
class G3dUserNav;
class Locale;
class PNode;
class PScope;
class PWorld;
class RenderNode;

class PLayer {
  public:
    PLayer(PNode* layerNode, Locale* locale, bool inEnvironment, bool mainWorld);
    PLayer(PScope* scope, Locale* locale, bool inEnvironment, bool mainWorld);
    PLayer(const PLayer&) = delete;
    PLayer& operator=(const PLayer&) = delete;
    virtual ~PLayer();

    void createEnvironment();
    void initNavModes();
    void navModeLists(bool fromNavigationInfo, qwk::StringList& internalNames, qwk::StringList& screenNames);
    // Names that are not listed come back unchanged.
    std::wstring internalNavModeName(const std::wstring& screenName) const;
    std::wstring screenNavModeName(const std::wstring& internalName) const;
    std::wstring navMode() const { return navMode_; }
    // The current internal mode alone, as a mode command sets it.
    void setNavMode(const std::wstring& mode) { navMode_ = mode; }
    void setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                            const qwk::StringList& internal);
    // Forward step size from the box's half diagonal, then the view from that direction.
    void setSceneBox(int standardView, const qwk::DBoundingBox& box);
    void setReframe() { reframe_ = true; }
    bool reframe() const { return reframe_; }
    // The flag handed to the layer's render record, which reports the
    // layer's bounds on its next draw; the flag is cleared.
    bool takeReframe() { return std::exchange(reframe_, false); }
    // The view's collision test for this layer, which may change the move;
    // false without a view.
    bool collide(const qwk::Point3D& position, qwk::Point3D& move, bool collision, bool terrain,
                 bool& blocked, bool& stopped);
    // The layer's scene box as the locale's view last drew it; the box is
    // left unchanged without a view.
    void boundingBox(qwk::DBoundingBox& box);
    // The view's window size in pixels; (1, 1) without a view.
    qwk::Point2D windowSize();
    void navigationVectors(qwk::Point3D& position, qwk::Point3D& direction) const;
    // Turns the viewer to look along the direction, as a look-at of the point
    // that far ahead; the position stays. A direction of length at most 1e-5
    // changes nothing.
    void setViewDirection(const qwk::Point3D& direction);
    RenderNode* layerRenderScene() const;
    // 120 when the layer's render scene, or its nested scene layer's, has
    // change flags; otherwise 0.
    int renderChangeCode() const;
    // Marks the layer's render scene and everything below it.
    void markRenderSubtree(uint32_t flags);
    // The nested scene layer and the nested layout layer; null when absent.
    PLayer* subLayer() const { return nestedLayers.size() > 0 ? nestedLayers[0] : nullptr; }
    PLayer* layoutSubLayer() const { return nestedLayers.size() > 1 ? nestedLayers[1] : nullptr; }
    // The layer node's "isPickable"; a layer without node is pickable.
    bool isPickable() const;

    // Binds the viewpoint of the index, or unbinds for an index outside the
    // description list (which becomes -1); the bound viewpoint's description.
    std::wstring bindViewpointByIndex(int& index);
    PNode* boundBackground() const;
    PNode* boundFog() const;
    PNode* boundNavigationInfo() const;
    int viewpointCount() const;

    bool active = false;
    // Set when the layer's render record must be refilled; the render
    // updater clears it.
    bool changed = false;
    // Nested layers (a scene layer, then a layout layer), not owned.
    std::vector<PLayer*> nestedLayers;
    // What the binding manager tells the navigation: every viewpoint's
    // description, and the bound one's description and list index. The
    // descriptions are gathered when next read after the viewpoints
    // change: gathering them on every change took time growing with the
    // square of the viewpoint count while a scene was built.
    const qwk::StringList& viewpointDescriptions() const;
    void markViewpointDescriptionsStale() { descriptionsStale_ = true; }
    std::wstring boundViewpointDescription;
    int boundViewpointIndex = -1;
    bool isMainWorld() const { return mainWorld_; }
    bool inEnvironment() const { return inEnvironment_; }
    PScope* scope() const { return scope_; }
    PNode* layerNode() const { return layerNode_; }
    PWorld* world() const { return world_; }
    BindMan* bindMan() const { return bindMan_.get(); }
    G3dUserNav* g3dUserNav() const { return navState_.get(); }
    UserNav& userNav() { return nav_; }
    FullPScope* environScope() const { return environScope_.get(); }
    EnvironScopeMan* environScopeMan() const { return environMan_.get(); }
    // A number no other layer of this run has, never 0: what the view
    // publishes as the active layer's identity.
    int serial() const { return serial_; }

  private:
    void init();

    bool mainWorld_;
    PScope* scope_ = nullptr;
    PNode* layerNode_ = nullptr;
    bool inEnvironment_;
    std::unique_ptr<BindMan> bindMan_;
    mutable qwk::StringList viewpointDescriptions_;
    mutable bool descriptionsStale_ = false;
    std::unique_ptr<G3dUserNav> navState_;
    UserNav nav_;
    PWorld* world_ = nullptr;
    Locale* locale_;
    std::unique_ptr<FullPScope> environScope_;
    std::unique_ptr<EnvironScopeMan> environMan_;
    bool reframe_ = true;
    std::wstring navMode_;
    qwk::StringList screenModes_;
    qwk::StringList internalModes_;
    int serial_;
};

// setSceneBox from the standard view the render manager uses.
void setSceneBoxDefault(PLayer* layer, const qwk::DBoundingBox& box);

} // namespace vrml
