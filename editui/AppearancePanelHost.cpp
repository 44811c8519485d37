/*
 * Chooses and adds the panels for a Shape's appearance, and holds the steps those panels share.
 * Every panel gets a pair of nodes, one from the working copy and its counterpart under the
 * preview Shape, and the two are looked up in parallel. The type of the working-copy node decides
 * which panel is made. Edits later go to both nodes through writeBothNodes, so the preview follows
 * the working copy.
 */
#include "editui/AppearancePanelHost.h"

#include "editui/DlgNd.h"
#include "editui/PnAppearance.h"
#include "editui/PnImageTexture.h"
#include "editui/PnMaterial.h"
#include "editui/PnPixelTexture.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/View3D.h"
#include "view3d/X3dModelBuilder.h"
#include "view3d/window/App3DView.h"
#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dBase.h"

using vrml::NodeType;

namespace {

// A node the panels may edit: a node of the type itself, not a USE of one.
bool isEditableOfType(qwk::GenElem* node, int typeId)
{
    // The null test must come first, since the other two calls use the node.
    return node && !vrml::G3dBase::isUse(node) && vrml::G3dBase::typeId(node) == typeId;
}

// The reused panel, or else a new one made by make and inserted.
template <class Make>
void reuseOrInsert(DlgNd& dialog, const PanelReuse& reuse, const std::wstring& key, qwk::GenElem* node,
                   const vrml::ZNode& preview, const std::wstring& title, Make make)
{
    // An empty reuse function counts as false, so every panel is then new. Passing make as a
    // callable means no panel is constructed when an old one is taken back.
    if (reuse && reuse(key, node, preview, title))
        return;
    dialog.insertPanel(make());
}

} // namespace

void addAppearancePanels(DlgNd& dialog, qwk::GenElem* shapeCopy, const vrml::ZNode& previewShape,
                         const PanelReuse& reuse)
{
    qwk::GenElem* appearance = vrml::zNodeAppearance(vrml::ZNode(shapeCopy)).docNode();
    if (!isEditableOfType(appearance, typeIdOf(NodeType::Appearance)))
        return;
    const vrml::ZNode previewAppearance = vrml::zNodeAppearance(previewShape);
    reuseOrInsert(dialog, reuse, PnAppearance::kKey, appearance, previewAppearance, PnAppearance::kTitle,
                  [&] { return new PnAppearance(&dialog, appearance, previewAppearance); });
    // The material and texture panels are added only if the Appearance panel is really in the
    // dialog, whether reused or new.
    if (!dialog.findPanel(PnAppearance::kKey, appearance, previewAppearance, PnAppearance::kTitle))
        return;
    const vrml::ZNode copyAppearance(appearance);
    addMaterialPanel(dialog, vrml::zNodeMaterial(copyAppearance).docNode(),
                     vrml::zNodeMaterial(previewAppearance), reuse);
    addTexturePanel(dialog, x3d::textureNodeOf(copyAppearance).docNode(),
                    x3d::textureNodeOf(previewAppearance), reuse);
}

void addMaterialPanel(DlgNd& dialog, qwk::GenElem* material, const vrml::ZNode& previewMaterial,
                      const PanelReuse& reuse)
{
    if (!isEditableOfType(material, typeIdOf(NodeType::Material)))
        return;
    reuseOrInsert(dialog, reuse, PnMaterial::kKey, material, previewMaterial, PnMaterial::kTitle,
                  [&] { return new PnMaterial(&dialog, material, previewMaterial); });
}

// The two types exclude each other, so at most one texture panel is added; a null texture fails
// both tests and adds none.
void addTexturePanel(DlgNd& dialog, qwk::GenElem* texture, const vrml::ZNode& previewTexture,
                     const PanelReuse& reuse)
{
    if (isEditableOfType(texture, typeIdOf(NodeType::ImageTexture)))
        reuseOrInsert(dialog, reuse, PnImageTexture::kKey, texture, previewTexture, PnImageTexture::kTitle,
                      [&] { return new PnImageTexture(&dialog, texture, previewTexture); });
    else if (isEditableOfType(texture, typeIdOf(NodeType::PixelTexture)))
        reuseOrInsert(dialog, reuse, PnPixelTexture::kKey, texture, previewTexture, PnPixelTexture::kTitle,
                      [&] { return new PnPixelTexture(&dialog, texture, previewTexture); });
}

void showAppearancePreview(DlgNd* dialog)
{
    if (!dialog)
        return;
    // The dialog class need not derive from the host interface, so this casts across to it and
    // yields null for dialogs that do not implement it.
    const auto* host = dynamic_cast<const AppearancePanelHost*>(dialog);
    const wchar_t* mode = !host || host->geometryIs3D() ? L"Examine" : L"Move2D";
    if (App3DView* view = dialog->preview().view())
        view->setCurrentNavModes(mode, mode);
    // Runs even when there is no application view to take the modes, as the two are fetched and
    // tested separately.
    if (vrml::View3D* view3D = dialog->preview().getView3D())
        view3D->resetToBoundViewpoint();
}

// The callback runs twice, once per node, so it must write the same value each time and not use up
// or advance anything it captures. The repaint comes last so that it shows the new value.
void writeBothNodes(NdPanel& panel, const std::wstring& fieldName,
                    const std::function<void(const vrml::ZField&)>& write)
{
    write(vrml::ZNode(panel.editedNode()).field(fieldName));
    write(panel.previewNode().field(fieldName));
    panel.invalidatePreview();
}
