// The "Textures" tab of the Background dialog: the URL list of each of the six
// faces. A changed list goes to the preview Background at once and into the
// dialog's copy only at OK.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

#include <array>
#include <memory>

class DlgX3D_Background;

namespace qwk {
class GenElem;
}

class PnBackgroundT : public NdPanel {
  public:
    enum Face { kFront, kBack, kLeft, kRight, kTop, kBottom, kFaceCount };

    explicit PnBackgroundT(DlgX3D_Background* dialog);

    void layout() override;
    // Every face applied, both colour scales hidden; the navigation mode stays.
    void activate() override;
    // "Edit" runs the URL list dialog on a copy of the face's list, with the
    // preview's rendering off meanwhile; "Same As Front" copies the front list.
    void onButtonClicked(int id) override;
    void onEditKillFocus(int /*id*/) override {}

    // Each face's list from the node's field.
    void readUrls(qwk::GenElem* node);
    // Each face's field of the node takes the face's list.
    void writeUrls(const vrml::ZNode& node);
    // The face shows its first URL ("" for none) and the preview Background takes its list.
    void applyFace(Face face);
    void applyFrontUrl() { applyFace(kFront); }
    void applyBackUrl() { applyFace(kBack); }
    void applyLeftUrl() { applyFace(kLeft); }
    void applyRightUrl() { applyFace(kRight); }
    void applyTopUrl() { applyFace(kTop); }
    void applyBottomUrl() { applyFace(kBottom); }

    NdCtrlStringList& face(Face face) { return *faces_[face]; }
    // Back, Left and Right have a "Same As Front" button; null for the others.
    ACtrlButton* sameAsFront(Face face);

  private:
    DlgX3D_Background* backgroundDialog() const;

    std::array<std::unique_ptr<ACtrlGroupBox>, kFaceCount> groups_;
    std::array<std::unique_ptr<NdCtrlStringList>, kFaceCount> faces_;
    std::array<std::unique_ptr<ACtrlButton>, 3> same_;
};
