// The Shape dialog: edits a Shape with its geometry and appearance on a
// private copy, with a live preview, a position read-out and the view buttons
// "Reset" and "Wire" under it. OK writes the copy back over the scene's Shape.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/AppearancePanelHost.h"
#include "editui/DlgNd.h"
#include "editui/X3DNavPanel.h"
#include "runtime/ZNode.h"
#include "x3dcatalog/NodeTypes.h"

#include <string>
#include <vector>

class Move2DModeWorker;
class Mover2DModeWorker;
class ModeWorker;
class NdMoverModeWorker;
class PnShape;
class SysApp;

namespace qwk {
class GenElem;
}

// The key of the panel that edits a node type; "PnShape" for a name not in
// the table, "" for the types that have no panel.
std::wstring panelKeyForNodeType(const std::wstring& typeName);

class DlgX3D_Shape : public DlgNd, public AppearancePanelHost {
  public:
    static constexpr int kShapeType = typeIdOf(vrml::NodeType::Shape);
    static constexpr int kResetButton = 8079;
    static constexpr int kWireButton = 8080;

    DlgX3D_Shape(SysApp* services, qwk::GenElem* sceneRoot);
    ~DlgX3D_Shape() override;

    void onButtonClicked(int id) override;
    void layoutExtra() override;
    int getInitialPanel() override;
    void buildDialog() override;

    // The panel set again from the edited Shape: panels whose node did not
    // change are kept (with their state), the others released; the panel
    // that was active stays active.
    void rebuildPanels() override;
    // The whole preview scene seen from the front.
    void resetView() override;
    // The preview's render data brought up to date with the nodes just
    // written, then framed when the scene left its framed size (or always).
    bool fitPreviewToScene();
    void refitPreviewToScene();
    // The preview's navigation mode (from the next tick) and the viewer at
    // the bound viewpoint.
    void setNavMode(const std::wstring& name);
    // False for the 2D geometry types; no geometry counts as 3D.
    bool geometryIs3D() const override;
    PnShape* findShapePanel() const;

    // The edited Shape's node in the field goes into the preview Shape's
    // field; a USE of a node outside the copy shows the named node of the
    // scene. New nodes take the scene's base URL.
    void showFieldInPreview(const std::wstring& fieldName);

    void setFirstPanelType(const std::wstring& typeName) { firstPanelType_ = typeName; }
    const std::wstring& firstPanelType() const { return firstPanelType_; }
    qwk::GenElem* editedShape() const { return copy(); }
    const vrml::ZNode& previewShape() const { return previewShape_; }
    const vrml::ZNode& textMarkerSphere() const { return textMarker_; }
    NdCtrlSButton2& positionRow() { return positionRow_; }
    Mover2DModeWorker* pointMover() const { return pointMover_; }
    NdMoverModeWorker* translationMover() const { return translationMover_; }

  private:
    void addTextMarkers();
    // The node named in the scene the dialog was opened from (the copy's own
    // scratch scope first); null when none.
    qwk::GenElem* findSceneNamedNode(const std::wstring& name) const;

    vrml::ZNode previewShape_;
    std::wstring firstPanelType_;
    vrml::ZNode textMarker_;
    NdCtrlSButton2 positionRow_;
    X3DNavPanel2 positionListener_;
    // Owned by their mode handlers, which the preview's view owns.
    NdMoverModeWorker* translationMover_ = nullptr;
    Move2DModeWorker* moverPan_ = nullptr;
    Mover2DModeWorker* pointMover_ = nullptr;
    Move2DModeWorker* pan_ = nullptr;
};

// Runs the dialog on the Shape (which may be null), first showing the panel
// of firstNode's type. True after OK; the Shape then took the edited content
// (its DEF name only when no other node of its scope holds it).
bool runShapeDialog(SysApp* services, qwk::GenElem* shape, qwk::GenElem* firstNode, qwk::GenElem* sceneRoot);
