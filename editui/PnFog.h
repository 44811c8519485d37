// The one tab of the Fog dialog: the fog colour, Linear or Exponential, and
// the visibility range. The controls hold the values; the preview Fog shows
// them at once and the dialog's copy takes them at OK.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgX3D_Fog;

namespace qwk {
class GenElem;
}

class PnFog : public NdPanel {
  public:
    explicit PnFog(DlgX3D_Fog* dialog);

    void layout() override;
    // The Visibility spin: 0 to 15 with one decimal, 10 shown, its maximum
    // growing with the value.
    void readValues() override;
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    // Shows the node's colour, type ("Exponential" only for exactly
    // "EXPONENTIAL") and visibility range (0 for a negative one); the preview
    // Fog takes all three.
    void readFromNode(qwk::GenElem* node);
    // Writes the three values; a negative visibility is written as 0, and one
    // that a single-precision field cannot hold is not taken: the last good
    // value is shown again and written.
    void writeToNode(qwk::GenElem* node);

    NdCtrlColor& colorRow() { return color_; }
    NdCtrlRadio2& typeRow() { return type_; }
    NdCtrlSDoubleSpin& visibilityRow() { return visibility_; }

  private:
    DlgX3D_Fog* fogDialog() const;
    // The preview Fog's visibility range takes the spin's value as it stands,
    // which becomes the last good value.
    void showVisibilityInPreview();
    void showFogTypeInPreview();

    NdCtrlColor color_;
    NdCtrlRadio2 type_;
    NdCtrlSDoubleSpin visibility_;
    ACtrlStatic note_;
    // The last visibility shown that a single-precision field can hold.
    double lastVisibility_ = 10;
};
