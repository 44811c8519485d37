// The intervals panel of the ColorInterpolator dialog: an interval of keys,
// scaled by a factor or spaced evenly, shown on the interval scale and band.
#pragma once

#include "appframe/NdCtrlSelectors.h"
#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgX3D_ColorInterp;

class PnColorInterpV : public NdPanel {
  public:
    explicit PnColorInterpV(DlgX3D_ColorInterp* dialog);

    void layout() override;
    bool deactivate() override;
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    // The interval scale's two marker pairs at the interval's ends, and the band.
    void showInterval();
    // The interval scale takes the keys again, then showInterval.
    void refreshInterval();

    int first() const { return selector_.first(); }
    int last() const { return selector_.last(); }
    NdCtrlSelectKeyInterval& selector() { return selector_; }
    NdCtrlSDoubleSpin& factorRow() { return factorRow_; }

  private:
    DlgX3D_ColorInterp* colorDialog() const;

    NdCtrlSelectKeyInterval selector_;
    ACtrlGroupBox scalingGroup_;
    NdCtrlSDoubleSpin factorRow_;
    NdCtrlSButton scaleRow_;
    ACtrlGroupBox spacingGroup_;
    NdCtrlSButton spacingRow_;
};
