// The Background dialog: sky and ground gradients and the six face textures
// of one Background on three tabs, previewed live with a vertical colour
// scale of the current gradient whose markers drag the current colour's angle.
#pragma once

#include "appframe/NdCtrls.h"
#include "editui/DlgNd.h"
#include "editui/StripPressWorker.h"
#include "editui/X3DNavPanel.h"
#include "runtime/ZNode.h"
#include "view3d/ColorScales.h"
#include "x3dcatalog/NodeTypes.h"

#include <string>

class BkgndGndModeWorker;
class BkgndSkyModeWorker;
class PnBackgroundGnd;
class PnBackgroundSky;
class PnBackgroundT;
class SysApp;

namespace qwk {
class GenElem;
}

namespace vrml {
class ZScope;
}

class DlgX3D_Background : public DlgNd, public PreviewStrip {
  public:
    static constexpr int kBackgroundType = typeIdOf(vrml::NodeType::Background);
    static constexpr int kResetButton = 8079;
    static constexpr int kStraightenButton = 8080;
    static constexpr int kSpinButton = 8081;

    // Heights on the scales of an angle, and back: the sky runs from angle 0
    // at the top (y 3) to pi at the bottom (y -3), the ground the other way.
    static double skyHeightOfAngle(double a);
    static double skyAngleOfHeight(double y);
    static double groundHeightOfAngle(double a);
    static double groundAngleOfHeight(double y);

    DlgX3D_Background(SysApp* services, qwk::GenElem* sceneRoot);

    PnBackgroundSky* skyPanel() const;
    PnBackgroundGnd* groundPanel() const;
    PnBackgroundT* texturePanel() const;

    // The preview and, under it, the navigation row.
    void layoutExtra() override;
    // The mode handlers, the navigation read-out, the preview scene, the viewer.
    void buildDialog() override;
    // Reset, Straighten and Spin act on the preview's viewer; every id then
    // goes on to the panel framework.
    void onButtonClicked(int id) override;

    // One field of the preview Background takes the copy's value.
    void copySkyAngleToPreview();
    void copySkyColorToPreview();
    void copyGroundAngleToPreview();
    void copyGroundColorToPreview();
    // The scale shows the copy's gradient: one key per colour drawn, and on
    // the sky the last colour once more down to pi.
    void refreshSkyScale();
    void refreshGroundScale();
    // Both markers of the scale go to the colour, and its worker's drag
    // limits become the heights of the colour's neighbours.
    void showSkyMarker(int index);
    void showGroundMarker(int index);

    // Switches the preview's navigation mode; it takes effect at the next tick.
    void setNavigationMode(const std::wstring& name);
    void repaintPreview();

    // The scales' plane under a window pixel of the preview, and the scale
    // units one pixel spans.
    qwk::Point3D stripPointOfPixel(int x, int y) override;
    double stripUnitsPerPixel() override;

    const vrml::ZNode& previewBackground() const { return previewBackground_; }
    const vrml::ZNode& skySwitch() const { return skySwitch_; }
    const vrml::ZNode& groundSwitch() const { return groundSwitch_; }
    x3d::model2d::ColorScaleVert& skyScale() { return skyScale_; }
    x3d::model2d::ColorScaleVert& groundScale() { return groundScale_; }
    BkgndSkyModeWorker* skyWorker() const { return skyWorker_; }
    BkgndGndModeWorker* groundWorker() const { return groundWorker_; }
    NdCtrlSButton3& navigationRow() { return navRow_; }
    X3DNavPanel3& navigationReadOut() { return navPanel_; }

  private:
    // Places the scale's markers on the colour and gives the worker the
    // heights between which that colour's marker may be dragged.
    void showMarker(const x3d::model2d::ColorScaleVert& scale, double (*heightOfAngle)(double),
                    StripPressWorker* worker, int index);
    // The preview Background with the copy's gradients and the Textures
    // panel's URL lists.
    void createPreviewBackground(const vrml::ZScope& scope);
    void buildScales(const vrml::ZScope& scope);
    void copyFieldToPreview(const wchar_t* name);

    vrml::ZNode previewBackground_;
    vrml::ZNode skySwitch_;
    vrml::ZNode groundSwitch_;
    x3d::model2d::ColorScaleVert skyScale_;
    x3d::model2d::ColorScaleVert groundScale_;
    x3d::model2d::ARect2D skyFrame_;
    x3d::model2d::ARect2D groundFrame_;
    NdCtrlSButton3 navRow_;
    X3DNavPanel3 navPanel_;
    // The scales' Transform in the layout layer: its scale across and up, in
    // layout units per scale unit, and its shift across.
    double stripAcross_ = 0.125;
    double stripUp_ = 0.125;
    double stripShift_ = 0.05;
    // Owned by their mode handlers, which the preview's view owns.
    BkgndSkyModeWorker* skyWorker_ = nullptr;
    BkgndGndModeWorker* groundWorker_ = nullptr;
};

// Runs the dialog on the node; true after OK, when the node took the edited
// gradients and URL lists as one undo step of the scene.
bool runBackgroundDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot);
