// What the appearance panels need of the dialog that holds them (the Shape
// dialog): a rebuild of its panels after a material or texture was added or
// removed, a reset of its preview's view, and whether the edited geometry is
// 3D. Also the steps that add the appearance panels below a Shape's panels.
#pragma once

#include <functional>
#include <string>

class DlgNd;
class NdPanel;

namespace qwk {
class GenElem;
}

namespace vrml {
class ZField;
class ZNode;
} // namespace vrml

class AppearancePanelHost {
  public:
    virtual ~AppearancePanelHost() = default;

    // Drops and builds the dialog's panels again, keeping those whose class,
    // nodes and title still match.
    virtual void rebuildPanels() = 0;
    // Frames the preview again.
    virtual void resetView() = 0;
    // False for the 2D geometry nodes, whose panels use the "Move2D" mode.
    virtual bool geometryIs3D() const = 0;
};

// Takes a panel of the previous build with that class key, nodes and title
// back into the dialog; true when it did, false when there is none.
using PanelReuse = std::function<bool(const std::wstring& key, qwk::GenElem* node,
                                      const vrml::ZNode& previewNode, const std::wstring& title)>;

// After the Shape's geometry panel: the Appearance panel for the working
// Shape's Appearance (none for an empty field, a USE or another node type),
// then the Material panel and the texture panel below it. A panel the reuse
// takes back is not made again; new ones are inserted into the open dialog.
void addAppearancePanels(DlgNd& dialog, qwk::GenElem* shapeCopy, const vrml::ZNode& previewShape,
                         const PanelReuse& reuse);
// A Material gets a "Material" panel; other material nodes get none.
void addMaterialPanel(DlgNd& dialog, qwk::GenElem* material, const vrml::ZNode& previewMaterial,
                      const PanelReuse& reuse);
// An ImageTexture gets an "Image Texture" panel and a PixelTexture a
// "Pixel Texture" panel; other textures get none.
void addTexturePanel(DlgNd& dialog, qwk::GenElem* texture, const vrml::ZNode& previewTexture,
                     const PanelReuse& reuse);

// The common part of the appearance panels' activation: the navigation mode
// for the host's geometry ("Examine" for 3D, "Move2D" for 2D; "Examine"
// without a host) and the viewer back at the bound viewpoint.
void showAppearancePreview(DlgNd* dialog);

// The appearance panels' write of one field: the working-copy node's first,
// then the preview node's, then a repaint of the preview.
void writeBothNodes(NdPanel& panel, const std::wstring& fieldName,
                    const std::function<void(const vrml::ZField&)>& write);
