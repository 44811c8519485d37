// The navigation read-outs under a node dialog's preview: they listen to the
// preview view's viewer position and direction and write them into the label
// of the button row below the preview.
#pragma once

#include "docmodel/GenAttrListener.h"

#include <string>

class ACtrlStatic;
class NdCtrlSButton2;
class NdCtrlSButton3;

namespace vrml {
class View3D;
}

// The shared part: the label written into and the two flags.
class X3DNavPanel : public qwk::GenAttrListener {
  public:
    X3DNavPanel() = default;
    // Stops listening before the members go.
    ~X3DNavPanel() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"X3DNavPanel"; }

    bool showPosition = true;
    bool showDirection = false;

    vrml::View3D* view() const { return view_; }

  protected:
    // Subscribes to the viewer position, then the viewing axis, of the view.
    void attachTo(ACtrlStatic* label, vrml::View3D* view);

  private:
    vrml::View3D* view_ = nullptr;
    ACtrlStatic* label_ = nullptr;
};

// Writes into the label of a two-button row (the Shape dialog).
class X3DNavPanel2 : public X3DNavPanel {
  public:
    void attach(NdCtrlSButton2* row, vrml::View3D* view);
};

// Writes into the label of a three-button row (the Background dialog).
class X3DNavPanel3 : public X3DNavPanel {
  public:
    void attach(NdCtrlSButton3* row, vrml::View3D* view);
};
