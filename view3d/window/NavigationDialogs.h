// The three small modal dialogs of the Navigation and Help menus: the mouse
// and key controls of the current navigation mode, the forward step size and
// the scene's WorldInfo. App3DView opens them.
#pragma once

#include "appframe/ACtrlControls.h"
#include "appframe/ADialogBase.h"
#include "appframe/NdCtrls.h"
#include "base/StringList.h"

#include <array>
#include <string>

// "About Movement": a mode line, nine rows of controls and "Close".
class DlgMovementHowTo : public ADialog {
  public:
    static constexpr int kRowCount = 9;

    explicit DlgMovementHowTo(const std::wstring& modeName);

    void layoutControls() override;
    void showControls() override;
    bool mayClose() override { return true; }
    void onScroll(int, int, QWidget*) override {}
    void onButtonClicked(int id) override;
    void onEditKillFocus(int) override {}
    void onSelChange(int) override {}

    ACtrlStatic& modeLine() { return modeLine_; }
    NdCtrlSStaticString& row(int i) { return rows_[static_cast<size_t>(i)]; }
    ACtrlButton& closeButton() { return close_; }

  private:
    std::wstring modeName_;
    ACtrlStatic modeLine_;
    std::array<NdCtrlSStaticString, kRowCount> rows_;
    ACtrlButton close_;
};

// "Step Size": the forward step in an edit with a spin of whole steps from 0
// to 50 that grows its maximum for larger values.
class DlgStepSize : public ADialog {
  public:
    explicit DlgStepSize(double step);

    void layoutControls() override;
    void showControls() override;
    bool mayClose() override { return true; }
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;
    void onSelChange(int) override {}

    // The value in the edit box.
    double stepValue() { return step_.edit().getValue(); }
    NdCtrlSDoubleSpin& stepCtrl() { return step_; }
    NdCtrlButton2& buttons() { return buttons_; }

  private:
    double initial_;
    NdCtrlSDoubleSpin step_;
    NdCtrlButton2 buttons_;
};

// "World Info": the WorldInfo's title and its info strings, one per list row.
class DlgShowWorldInfo : public ADialog {
  public:
    DlgShowWorldInfo(const std::wstring& title, const qwk::StringList& info);

    void layoutControls() override;
    void showControls() override;
    bool mayClose() override { return true; }
    void onScroll(int, int, QWidget*) override {}
    void onButtonClicked(int id) override;
    void onEditKillFocus(int) override {}
    void onSelChange(int) override {}

    NdCtrlSStaticString& titleRow() { return titleRow_; }
    ACtrlStatic& infoLabel() { return infoLabel_; }
    ACtrlListBox& list() { return list_; }
    ACtrlButton& closeButton() { return close_; }

  private:
    NdCtrlSStaticString titleRow_;
    ACtrlStatic infoLabel_;
    ACtrlListBox list_;
    ACtrlButton close_;
    qwk::StringList info_;
};
