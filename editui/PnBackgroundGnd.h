// The "Ground Colors" and "Sky Colors" tabs of the Background dialog: one
// gradient each (a colour list and an angle list one entry shorter, colour 0
// at angle 0), edited colour by colour. Every edit goes into the dialog's
// copy first and from there to the preview Background and its scale.
#pragma once

#include "appframe/NdCtrls.h"
#include "base/Colors.h"
#include "editui/NdPanel.h"

#include <vector>

class DlgX3D_Background;

class PnBackgroundGnd : public NdPanel {
  public:
    explicit PnBackgroundGnd(DlgX3D_Background* dialog);

    void layout() override;
    // Degrees, the angle spin's range 0 to 180, then colour 0.
    void readValues() override;
    // Degrees again, colour 0 afresh, this panel's scale shown and the
    // other's hidden, this panel's navigation mode.
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    // Makes the colour current and shows it. No colour is current (-1) with
    // an empty list; an index past the last colour changes nothing, and a
    // negative one selects colour 0.
    void selectColor(int index);
    // The colour-number range, the preview and the scale follow the copy.
    void refresh();
    // The current colour's angle (radians), held between its neighbours;
    // the angle control shows a held value.
    void setCurrentAngle(double angle);
    // Inserts after the current colour the HSV midpoint of it and the next
    // one (itself, for the last) at the midpoint of their angles (pi for the last).
    void addColor();
    // Deletes the current colour (not colour 0); the next one becomes current.
    void deleteColor();
    void setNoColors();
    void setOneColor();
    void setThreeColors();

    bool isSky() const { return sky_; }
    int currentIndex() const { return current_; }
    // The copy's lists as they stand.
    std::vector<qwk::Color3F> colours() const;
    std::vector<double> angles() const;

    NdCtrlButton3& presetRow() { return presets_; }
    NdCtrlSLongSpin& colorNumberRow() { return number_; }
    NdCtrlAngleB& angleRow() { return angle_; }
    NdCtrlColor& colorRow() { return color_; }
    NdCtrlSButton& addRow() { return add_; }
    NdCtrlSButton& deleteRow() { return delete_; }
    ACtrlGroupBox& addGroup() { return addGroup_; }
    ACtrlGroupBox& deleteGroup() { return deleteGroup_; }

  protected:
    PnBackgroundGnd(DlgX3D_Background* dialog, bool sky);

  private:
    DlgX3D_Background* backgroundDialog() const;
    const wchar_t* colourField() const { return sky_ ? L"skyColor" : L"groundColor"; }
    const wchar_t* angleField() const { return sky_ ? L"skyAngle" : L"groundAngle"; }
    // Writes both lists into the copy (not yet to the preview).
    void writeLists(const std::vector<qwk::Color3F>& colours, const std::vector<double>& angles);
    // Before the first edit of a gradient read with lists of unequal length:
    // the angle list gets one entry fewer than the colour list, surplus
    // entries dropped and missing ones pi.
    void makeListsConsistent();
    void setPreset(const std::vector<qwk::Color3F>& colours, const std::vector<double>& angles);
    // The dialog's operations of this panel's gradient.
    void copyListsToPreview();
    void refreshScale();
    void showMarker(int index);
    // The angle control's value in radians.
    double typedAngle();
    void showCurrentAngle();

    bool sky_;
    int current_ = -1;
    ACtrlStatic note_;
    NdCtrlButton3 presets_;
    ACtrlGroupBox currentGroup_;
    NdCtrlSLongSpin number_;
    NdCtrlAngleB angle_;
    NdCtrlColor color_;
    ACtrlGroupBox addGroup_;
    NdCtrlSButton add_;
    ACtrlGroupBox deleteGroup_;
    NdCtrlSButton delete_;
};

// The sky's twin of the ground panel: "skyColor" and "skyAngle", colour 0
// straight up.
class PnBackgroundSky : public PnBackgroundGnd {
  public:
    explicit PnBackgroundSky(DlgX3D_Background* dialog) : PnBackgroundGnd(dialog, true) {}
};
