// The keys panel of the ColorInterpolator dialog: the key list editor, Add and
// Delete, and the test animation's start key, duration, Start and Stop.
#pragma once

#include "appframe/NdCtrlSelectors.h"
#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgX3D_ColorInterp;

namespace qwk {
class GenElem;
}

class PnColorInterp : public NdPanel {
  public:
    // "Add" refuses larger counts like a count of 0: the count spin grows its
    // range with every number typed, and a huge count would exhaust memory.
    static constexpr int kMaxKeysToAdd = 10000;

    explicit PnColorInterp(DlgX3D_ColorInterp* dialog);

    void layout() override;
    void readValues() override;
    bool deactivate() override;
    void activate() override;
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    // Reads "key" and "keyValue" of the node into the key editor.
    void loadKeys(qwk::GenElem* node);
    // Writes the key editor's lists into "key" and "keyValue" of the node.
    void storeKeys(qwk::GenElem* node);
    // The current key's markers and its colour (black without one) in the sample.
    void showCurrentKey();
    // The current key takes the value, held between its neighbours and in 0 .. 1.
    void setCurrentKeyValue(double value);
    // After the key count changed: the spins' ranges, the scale, the current key.
    void refreshKeys();

    qwk::DoubleList& keys() { return keyEditor_.keys(); }
    qwk::Color3FList& colours() { return keyEditor_.colors(); }
    NdCtrlSelectColorKey& keyEditor() { return keyEditor_; }
    NdCtrlSLongSpinB& addRow() { return addRow_; }
    NdCtrlSLongSpinS& durationRow() { return durationRow_; }
    NdCtrlSLongSpin& startRow() { return startRow_; }

  private:
    DlgX3D_ColorInterp* colorDialog() const;
    // The scale's keys again and its markers at the current key.
    void showKeysOnScale();

    NdCtrlSelectColorKey keyEditor_;
    ACtrlGroupBox insertGroup_;
    NdCtrlSLongSpinB addRow_;
    ACtrlStatic addNote_;
    ACtrlGroupBox deleteGroup_;
    NdCtrlSButton deleteRow_;
    ACtrlGroupBox animationGroup_;
    NdCtrlSLongSpinS durationRow_;
    NdCtrlSLongSpin startRow_;
    NdCtrlButton2 startStop_;
};
