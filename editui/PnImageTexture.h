// The ImageTexture panel of the Shape dialog: the url list through the URL
// list editor, and the two repeat flags.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgNd;

namespace qwk {
class GenElem;
}

// The repeat flags' check boxes of both texture panels, and their write.
class RepeatFlagBoxes {
  public:
    static constexpr int kRepeatS = 8050;
    static constexpr int kRepeatT = 8051;

    RepeatFlagBoxes();
    void addTo(ACtrlSet& ctrls);
    // Both boxes in one row from y; answers the row's height.
    int layout(int y, int left, int right);
    void loadFromNode(const vrml::ZNode& node);
    // For a click on either box: its state into its field of both nodes of
    // the panel; false for other ids.
    bool onButtonClicked(NdPanel& panel, int id);

    ACtrlCheckBox& repeatS() { return repeatS_; }
    ACtrlCheckBox& repeatT() { return repeatT_; }

  private:
    ACtrlCheckBox repeatS_;
    ACtrlCheckBox repeatT_;
};

class PnImageTexture : public NdPanel {
  public:
    static constexpr const wchar_t* kKey = L"PnImageTexture";
    static constexpr const wchar_t* kTitle = L"Image Texture";

    PnImageTexture(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode);

    void layout() override;
    void activate() override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int) override {}

    void loadFromNode(qwk::GenElem* node);

    NdCtrlSListB& urls() { return urls_; }
    RepeatFlagBoxes& repeatFlags() { return repeat_; }

  private:
    NdCtrlSListB urls_;
    RepeatFlagBoxes repeat_;
};
