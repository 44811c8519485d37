// The first tab of the Shape dialog: the Shape's DEF name, and its geometry
// and appearance nodes added (through the node-type picker) or deleted.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/NdPanel.h"

#include <string>
#include <vector>

class DlgX3D_Shape;

// Whether the Shape dialog has a panel for a geometry node of the type.
bool hasShapeGeometryPanel(int typeId);

class PnShape : public NdPanel {
  public:
    static constexpr int kDefEdit = 9250;
    static constexpr int kAddGeometry = 8052;
    static constexpr int kDeleteGeometry = 8053;
    static constexpr int kAddAppearance = 8054;
    static constexpr int kDeleteAppearance = 8055;

    PnShape(DlgX3D_Shape* dialog, qwk::GenElem* editedShape, const vrml::ZNode& previewShape);

    void layout() override;
    void activate() override;
    void onButtonClicked(int id) override;
    void onEditKillFocus(int id) override;

    // Makes, or takes back from the old panels, the panel of the edited
    // Shape's geometry; none for a type without one.
    void addGeometryPanel(std::vector<APanel*>& oldPanels);
    // Makes, or takes back from the old panels, the Appearance panel of the
    // edited Shape and the Material and texture panels below it.
    void addAppearancePanels(std::vector<APanel*>& oldPanels);
    // The Material panel of the node, made or taken back; none for other
    // material nodes.
    void addMaterialPanel(std::vector<APanel*>& oldPanels, qwk::GenElem* material,
                          const vrml::ZNode& previewMaterial);
    // The Image Texture or Pixel Texture panel of the node, made or taken
    // back; none for other textures.
    void addTexturePanel(std::vector<APanel*>& oldPanels, qwk::GenElem* texture,
                         const vrml::ZNode& previewTexture);

    void showDefName(qwk::GenElem* element);
    // On OK: the edit's text becomes the edited Shape's DEF name unless the
    // scene's Shape may not take it (not a valid DEF name, or a name that
    // another node of its scope holds); then the copy keeps the Shape's own name.
    void applyDefName(qwk::GenElem* sceneShape);
    void showGeometryTitle();
    void showAppearanceTitle();
    void addGeometry();
    void addAppearance();

    NdCtrlSString& defRow() { return defRow_; }
    NdCtrlSSButton2& geometryRow() { return geometry_; }
    NdCtrlSSButton2& appearanceRow() { return appearance_; }

  private:
    DlgX3D_Shape* shapeDialog() const;
    // Picks a node for the field: a USE of a named node, a new node, or
    // nothing ("NULL"); false after Cancel.
    bool pickNodeFor(const std::wstring& fieldName);
    void clearField(const std::wstring& fieldName);
    void chooseModeForGeometry();

    ACtrlGroupBox nameGroup_;
    NdCtrlSString defRow_;
    NdCtrlSSButton2 geometry_;
    NdCtrlSSButton2 appearance_;
};
