// The ColorInterpolator dialog: edits a node's keys and key colours on two
// panels below a preview strip with the key scale, a sample and an interval band.
#pragma once

#include "editui/DlgNd.h"
#include "editui/StripPressWorker.h"
#include "runtime/ZNode.h"
#include "view3d/ColorScales.h"
#include "x3dcatalog/NodeTypes.h"

#include <string>

class ColorInterpModeWorker;
class StripPressWorker;
class ColorInterpVModeWorker;
class PnColorInterp;
class PnColorInterpV;
class SysApp;

namespace qwk {
class GenElem;
}

class DlgX3D_ColorInterp : public DlgNd, public PreviewStrip {
  public:
    static constexpr int kColorInterpolatorType = typeIdOf(vrml::NodeType::ColorInterpolator);
    // The scales' value range 0 .. 1 runs from x -15 to x 15.
    static double xOfValue(double v) { return 30 * v - 15; }
    static double valueOfX(double x) { return (x + 15) / 30; }

    // The working copy is made in the scratch document and the two panels
    // are added, keys first.
    DlgX3D_ColorInterp(SysApp* services, qwk::GenElem* sceneRoot);

    PnColorInterp* keysPanel() const;
    PnColorInterpV* intervalsPanel() const;

    void layoutExtra() override { placePreview(); }
    void onButtonClicked(int id) override { DlgNd::onButtonClicked(id); }
    // The keys from the copy, the two mode handlers, the preview scene and the view.
    void buildDialog() override;

    // The interval band shows the selected interval's keys stretched over its width.
    void updateIntervalBand();
    // Plays the keys from startKey to the last in the sample over the given
    // time; nothing starts with fewer than two keys left or no rise in key.
    void startTestAnimation(int startKey, double durationSeconds);
    void stopTestAnimation();
    // The key scale's markers go to key i, and the keys worker's drag range
    // becomes the key's neighbours (for key 0 only values up to 0).
    void selectKeyMarker(int index);
    void selectIntervalStart(int index);
    void selectIntervalEnd(int index);

    // The point of the strip's plane (the scales' coordinates) under the
    // preview's window pixel (y from the top), and the strip units one
    // pixel spans across. The strip lies in a layout layer, where picking
    // finds no node, so the workers match presses to markers and ticks here.
    qwk::Point3D stripPointOfPixel(int x, int y) override;
    double stripUnitsPerPixel() override;

    // Switches the preview's navigation mode; it takes effect at the next tick.
    void setNavigationMode(const std::wstring& name);
    void repaintPreview();

    x3d::model2d::ColorScaleHorz& keyScale() { return keyScale_; }
    x3d::model2d::ColorScaleHorzInterval& intervalScale() { return intervalScale_; }
    x3d::model2d::ARect2D& sampleRect() { return sampleRect_; }
    x3d::model2d::AColoredBand& intervalBand() { return intervalBand_; }
    const vrml::ZNode& keysSwitch() const { return keysSwitch_; }
    const vrml::ZNode& intervalsSwitch() const { return intervalsSwitch_; }
    const vrml::ZNode& rectTimeSensor() const { return rectTs_; }
    const vrml::ZNode& rectInterpolator() const { return rectCi_; }
    ColorInterpModeWorker* keysWorker() const { return keysWorker_; }
    ColorInterpVModeWorker* intervalsWorker() const { return intervalsWorker_; }

  private:
    void buildScene();
    // The drag range, in x, for a marker at key i of the scale.
    void setDragRangeOf(StripPressWorker* worker, const x3d::model2d::ScaleBase& scale, int index) const;

    vrml::ZNode keysSwitch_;
    vrml::ZNode intervalsSwitch_;
    x3d::model2d::ColorScaleHorz keyScale_;
    x3d::model2d::ARect2D sampleRect_;
    x3d::model2d::ARect2DEdge frame_;
    x3d::model2d::ColorScaleHorzInterval intervalScale_;
    x3d::model2d::AColoredBand intervalBand_;
    // The strip's scale and vertical shift in the layout layer's units.
    double stripAcross_ = 1.0 / 32;
    double stripUp_ = 1.0 / 32;
    double stripShift_ = 0;
    vrml::ZNode rectTs_;
    vrml::ZNode rectCi_;
    // Owned by their mode handlers, which the preview's view owns.
    ColorInterpModeWorker* keysWorker_ = nullptr;
    ColorInterpVModeWorker* intervalsWorker_ = nullptr;
};

// Runs the dialog on the node; true after OK, when the node took the edited
// keys and colours as one undo step of the scene.
bool runColorInterpDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot);
