// The tabbed panel dialog with a live 3D preview: the node dialogs derive from
// it, build their panels and preview scene in buildDialog and frame the view.
#pragma once

#include "appframe/APanelDlg.h"
#include "view3d/window/ACtrlX3D.h"

class AX3DPanelDlg : public APanelDlg {
  public:
    static constexpr int kPreviewId = 8004;

    // The two values are kept for the derived dialogs; the second and the kind go to the preview.
    AX3DPanelDlg(int firstValue, int secondValue, const std::wstring& title, int kind);

    // Builds the panels and the preview scene, once the preview exists.
    virtual void buildDialog() = 0;

    void layoutExtra() override {}
    void createExtra() override { buildDialog(); }
    int getInitialPanel() override { return 0; }
    void onScroll(int code, int position, QWidget* scrollWindow) override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;
    void onSelChange(int id) override;

    ACtrlX3D& preview() { return preview_; }
    int firstValue() const { return firstValue_; }
    int secondValue() const { return secondValue_; }

  private:
    ACtrlX3D preview_;
    int firstValue_;
    int secondValue_;
};
