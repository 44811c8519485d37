// The navigation of one layer: the viewer's matrices and transitions, read
// by the layer and the view. Transitions and standard views come later.
#pragma once

namespace qwk {
class StringList;
struct DBoundingBox;
struct Matrix4D;
} // namespace qwk

namespace vrml {

class G3dUserNav;
class PLayer;

class UserNav {
  public:
    UserNav() = default;
    UserNav(const UserNav&) = delete;
    UserNav& operator=(const UserNav&) = delete;
    virtual ~UserNav() = default;

    void setLayer(PLayer* layer, G3dUserNav* state)
    {
        layer_ = layer;
        state_ = state;
    }
    PLayer* layer() const { return layer_; }
    G3dUserNav* state() const { return state_; }

    // True when the pose moved; no transition runs yet.
    bool stepTransition() { return false; }
    void goToBoundViewpoint() {}
    void viewFromDirection(int, const qwk::DBoundingBox&) {}
    void checkBoundViewpointChanged() {}
    void updateNavModes(bool) {}
    void resetNavModes(bool) {}
    // Empty until the bound NavigationInfo gives the modes.
    void buildScreenNavModes(qwk::StringList& internalNames, qwk::StringList& screenNames);
    // The identity while the layer has no navigation state.
    qwk::Matrix4D getGlobalToViewer() const;
    qwk::Matrix4D getViewerToGlobal() const;
    // The first "avatarSize" value and "visibilityLimit" of the bound
    // NavigationInfo; 0.25 and 0 without one.
    void getAvatarRadiusAndVisibilityLimit(double& radius, double& limit) const;

  private:
    PLayer* layer_ = nullptr;
    G3dUserNav* state_ = nullptr;
};

} // namespace vrml
