// The Appearance panel of the Shape dialog: adds and deletes the material
// and the texture through the node-type picker, and shows what each field holds.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

class DlgNd;

namespace qwk {
class GenElem;
}

class PnAppearance : public NdPanel {
  public:
    static constexpr const wchar_t* kKey = L"PnAppearance";
    static constexpr const wchar_t* kTitle = L"Appearance";

    PnAppearance(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode);

    void layout() override;
    void activate() override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int) override {}

    // The picker for the field; after a choice the working copy's field
    // holds a USE of the named node, a new node of the type, or nothing
    // ("NULL"), the preview's field takes the same, and the dialog's panels
    // are rebuilt. Cancel changes nothing.
    void addMaterial();
    void addTexture();
    // Empties the field of both nodes, then rebuilds the panels.
    void deleteMaterial();
    void deleteTexture();
    // Each caption line shows its field's node title, "" for an empty field.
    void showMaterialLabel();
    void showTextureLabel();
    void showLabels();

    NdCtrlSSButton2& materialGroup() { return material_; }
    NdCtrlSSButton2& textureGroup() { return texture_; }

  private:
    void addNode(const wchar_t* fieldName);
    void emptyField(const wchar_t* fieldName);
    // The host's rebuild, the label, the host's view reset and a repaint.
    void afterFieldChange(const wchar_t* fieldName);

    NdCtrlSSButton2 material_;
    NdCtrlSSButton2 texture_;
};
