// The position toolbar: the observer's position and view direction as six
// editable numbers, kept up to date from the 3D view's attributes.
#pragma once

#include "docmodel/GenAttrListener.h"

#include <array>

class QLabel;
class QLineEdit;
class QToolBar;
class WnMainFrame3D;

namespace qwk {
struct Point3D;
}

namespace vrml {
class View3D;
}

class PosDirToolBar : public qwk::GenAttrListener {
  public:
    // Style 1 is the editor's layout, 2 the alternative resource with the same controls.
    PosDirToolBar(int style, WnMainFrame3D* frame);
    ~PosDirToolBar() override;

    // Makes the toolbar with its labels, edits and the Move Observer and Turn
    // Observer buttons, whose commands it adds to the frame; false when a
    // control could not be placed.
    bool createBar(WnMainFrame3D* frame);
    // Observes the view's position and direction and shows them.
    void attach(vrml::View3D* view);

    // Moves the viewer to the three position numbers; turns it to look along
    // the three direction numbers. Text that is no number reads as 0; when a
    // number is not finite nothing moves and the edits show the current values.
    void onMoveObserver();
    void onTurnObserver();

    void showPosition(const qwk::Point3D& position);
    void showDirection(const qwk::Point3D& direction);

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"PosDirToolBar"; }

    QToolBar* toolBar() const { return toolBar_; }
    QLineEdit* positionEdit(int axis) const { return position_[axis]; }
    QLineEdit* directionEdit(int axis) const { return direction_[axis]; }

  private:
    // The three numbers, false when one of them is not finite.
    static bool readPoint(const std::array<QLineEdit*, 3>& edits, qwk::Point3D& point);
    static void showPoint(const std::array<QLineEdit*, 3>& edits, const qwk::Point3D& point);

    int style_;
    WnMainFrame3D* frame_;
    vrml::View3D* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::array<QLineEdit*, 3> position_{};
    std::array<QLineEdit*, 3> direction_{};
};
