/*
 * Handles the material and texture fields of an Appearance with one set of functions told apart by
 * field name. A button id leads to an add or a delete, which changes the edited node's field
 * through undoable calls and then brings the preview node into line. afterFieldChange comes last,
 * because the captions are read from the edited node and must find the new content there.
 */
#include "editui/PnAppearance.h"

#include "appframe/NdLayout.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editui/AppearancePanelHost.h"
#include "editui/DlgNd.h"
#include "editui/NodeTitle.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "view3d/X3dModelBuilder.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <string>

namespace {

constexpr int kAddMaterial = 8050;
constexpr int kDeleteMaterial = 8051;
constexpr int kAddTexture = 8053;
constexpr int kDeleteTexture = 8054;

bool isTextureField(const wchar_t* fieldName)
{
    // Wrapping in a wstring compares the characters; comparing the two pointers would not.
    return std::wstring(fieldName) == L"texture";
}

} // namespace

PnAppearance::PnAppearance(DlgNd* dialog, qwk::GenElem* node, const vrml::ZNode& previewNode)
    : NdPanel(dialog, node, previewNode, kTitle, kKey),
      material_(kAddMaterial, kDeleteMaterial, L"Material", L"Add", L"Delete"),
      texture_(kAddTexture, kDeleteTexture, L"Texture", L"Add", L"Delete")
{
    ctrls().addAll(material_);
    ctrls().addAll(texture_);
}

void PnAppearance::layout()
{
    const NdLayout row(15, 90, 310);
    const int y = 35;
    const int height = material_.layout(y, row);
    // The texture group starts 35 below the material group: a material height of 40 puts it at 35
    // + 40 + 35 = 110.
    texture_.layout(y + height + 35, row);
}

void PnAppearance::activate()
{
    showLabels();
    ctrls().showAll(true);
    showAppearancePreview(nodeDialog());
}

void PnAppearance::showMaterialLabel()
{
    material_.value().setText(nodeTitle(vrml::zNodeMaterial(vrml::ZNode(editedNode()))));
}

void PnAppearance::showTextureLabel()
{
    texture_.value().setText(nodeTitle(x3d::textureNodeOf(vrml::ZNode(editedNode()))));
}

void PnAppearance::showLabels()
{
    showMaterialLabel();
    showTextureLabel();
}

void PnAppearance::onButtonClicked(int id)
{
    switch (id) {
    case kAddMaterial:
        addMaterial();
        break;
    case kDeleteMaterial:
        deleteMaterial();
        break;
    case kAddTexture:
        addTexture();
        break;
    case kDeleteTexture:
        deleteTexture();
        break;
    default:
        break;
    }
}

void PnAppearance::addMaterial()
{
    addNode(L"material");
}

void PnAppearance::addTexture()
{
    addNode(L"texture");
}

void PnAppearance::deleteMaterial()
{
    emptyField(L"material");
    afterFieldChange(L"material");
}

void PnAppearance::deleteTexture()
{
    emptyField(L"texture");
    afterFieldChange(L"texture");
}

void PnAppearance::addNode(const wchar_t* fieldName)
{
    DlgNd* dialog = nodeDialog();
    std::wstring name;
    qwk::GenElem* named = nullptr;
    if (!chooseNodeType(name, named, kTitle, fieldName, false, dialog ? dialog->sceneRoot() : nullptr, true,
                        true))
        return;
    // A picked existing node is ruled out first, so "NULL" counts only as the picker's answer for
    // an empty field.
    if (!named && name == L"NULL") {
        emptyField(fieldName);
        afterFieldChange(fieldName);
        return;
    }
    // The edited node's field is changed first, since the preview is then filled from that
    // document field.
    const vrml::G3dField copyField = vrml::ZNode(editedNode()).field(fieldName).docField();
    vrml::G3dField field = copyField;
    if (named)
        field.setUseNodeUndoable(vrml::G3dBase::getDef(named));
    else
        field.setNewNodeUndoable(name);
    const vrml::ZNode& preview = previewNode();
    // The preview's own scope is passed, not that of the edited node.
    preview.field(fieldName).assignFromDocument(copyField, preview.scope());
    // A texture added here loads its relative URLs as in the main view.
    if (dialog)
        dialog->applyPreviewBaseUrl();
    afterFieldChange(fieldName);
}

void PnAppearance::emptyField(const wchar_t* fieldName)
{
    vrml::G3dField field = vrml::ZNode(editedNode()).field(fieldName).docField();
    // Also takes out a USE, which a new node of no type leaves in place.
    field.clearNodesUndoable();
    if (isTextureField(fieldName))
        x3d::newTextureNode(previewNode(), 0);
    else
        previewNode().setNewChild(fieldName, 0);
}

void PnAppearance::afterFieldChange(const wchar_t* fieldName)
{
    // The cast gives null for a missing dialog or one that is not an AppearancePanelHost. Then the
    // rebuild and the view reset are skipped, while the caption and the preview are still updated.
    auto* host = dynamic_cast<AppearancePanelHost*>(nodeDialog());
    if (host)
        host->rebuildPanels();
    if (isTextureField(fieldName))
        showTextureLabel();
    else
        showMaterialLabel();
    if (host)
        host->resetView();
    invalidatePreview();
}
