// The world axes as a head-up display in the bottom-right corner of the 3D
// view: three arrows turned with the viewer, their letters facing the camera.
#pragma once

#include "docmodel/GenAttrListener.h"
#include "docmodel/GenViewState.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"

#include <string>

namespace qwk {
struct Color3F;
}

namespace vrml {

class Locale;
class PLayer;
class View3D;

class HudAxes : public qwk::GenAttrListener, public qwk::GenViewStateItem {
  public:
    explicit HudAxes(PLayer* owner);
    HudAxes(const HudAxes&) = delete;
    HudAxes& operator=(const HudAxes&) = delete;
    ~HudAxes() override;

    // Stores the arguments, observes the layer navigation's pose and the view
    // element's window size and preview flag, and builds the axes' nodes.
    void attach(View3D* view, PLayer* owner, const ZScope& environment, Locale* world);

    // whichChoice -1 when hidden or in preview mode, else 0.
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // The root turns by the inverse of the viewer's orientation; each label
    // by the orientation, so that it faces the viewer.
    void updateOrientation();

    const ZNode& axesSwitch() const { return switch_; }
    const ZNode& axesRoot() const { return root_; }
    const ZNode& labelTransform(int axis) const { return labelTransforms_[axis]; }
    const ZNode& labelShape(int axis) const { return labelShapes_[axis]; }

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"HudAxes"; }

    // A snapshot carries the visible flag; it is never attached.
    qwk::GenViewStateItem* clone() const override;
    void destroy() override { delete this; }
    // Applies a snapshot's visible flag through setVisible.
    void assignFrom(const qwk::GenViewStateItem& other) override;

  private:
    void buildScene();
    void buildAxis(const ZNode& axis, const qwk::Color3F& color, double length, const std::wstring& letter,
                   int index);

    PLayer* owner_;
    View3D* view_ = nullptr;
    ZScope scope_;
    Locale* world_ = nullptr;
    ZNode switch_;
    ZNode root_;
    ZNode labelTransforms_[3];
    ZNode labelShapes_[3];
    bool visible_ = true;
};

} // namespace vrml
