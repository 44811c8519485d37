// The mode toolbar: a drop-down list of the active layer's navigation modes
// and a description text (the viewpoint's description or a screen point).
#pragma once

#include "appframe/WToolBarCombo.h"
#include "docmodel/GenAttrListener.h"

#include <string>

class AppDoc;
class QLabel;
class QToolBar;
class WnMainFrame3D;

namespace qwk {
struct Point3D;
}

namespace vrml {
class View3D;
}

// "( x,y,z )", each number with three significant digits padded on the left to 7 characters.
std::wstring formatPoint3(const qwk::Point3D& point);

// The mode list: a user's choice becomes the layer's current mode.
class ModeCombo3D : public WToolBarCombo {
  public:
    explicit ModeCombo3D(WnMainFrame3D* frame);
    void onTextChosen(const QString& text) override;
    // Selects the first item starting with text in any letter case; false when none does.
    bool selectByText(const QString& text);

  private:
    WnMainFrame3D* frame3d_;
};

class ModeToolBar3D : public qwk::GenAttrListener {
  public:
    // Style 1 is the editor's narrow layout, 2 the wide one.
    ModeToolBar3D(int style, WnMainFrame3D* frame);
    ~ModeToolBar3D() override;

    // False when a control could not be placed.
    bool createBar(WnMainFrame3D* frame);
    // Follows the document's view: observes its attributes, fills the list,
    // selects the current mode and shows the description.
    void attach(AppDoc* doc);

    void fillModeCombo();
    void setDescription();

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"ModeToolBar3D"; }

    QToolBar* toolBar() const { return toolBar_; }
    ModeCombo3D* combo() const { return combo_; }
    QLabel* description() const { return description_; }

  private:
    vrml::View3D* view3d() const;

    int style_;
    WnMainFrame3D* frame_;
    AppDoc* doc_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ModeCombo3D* combo_ = nullptr;
    QLabel* description_ = nullptr;
};
