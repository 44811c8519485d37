// The preview workers of the ColorInterpolator dialog: the keys worker drags
// the key scale's markers and selects keys by their ticks, the intervals
// worker moves an interval's ends to the ticks clicked.
#pragma once

#include "base/Points.h"
#include "runtime/ZNode.h"
#include "view3d/SelectBaseModeWorker.h"

class DlgX3D_ColorInterp;
class PnColorInterp;
class PnColorInterpV;

// What both workers add to the select-and-drag worker. Picking finds no node
// in the preview's layout layer, so a press that picks nothing is matched
// here to the markers (which then drag) and, failing them, to the tick
// within 3 pixels (which is then taken as picked), in the strip's own
// coordinates; the drag then follows the pointer in the same coordinates.
class ColorInterpWorkerBase : public SelectBaseModeWorker {
  public:
    static constexpr int kTickReachPixels = 3;

    explicit ColorInterpWorkerBase(DlgX3D_ColorInterp* dialog) : dialog_(dialog) {}

    bool isActive() override { return SelectBaseModeWorker::isActive() || stripDrag_; }
    void cancel() override;
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;
    bool onChar(unsigned character, unsigned keyFlags) override;

    // The tick nearest the point of the scale's plane within the tolerance
    // is taken as if it had been picked; true when one was.
    virtual bool selectTickNear(const qwk::Point3D& point, double tolerance) = 0;
    // The marker Shape under the point of the scale's plane, empty for none.
    virtual vrml::ZNode markerAt(const qwk::Point3D& point) = 0;

    void setDragRange(double low, double high)
    {
        low_ = low;
        high_ = high;
    }
    double dragLow() const { return low_; }
    double dragHigh() const { return high_; }

  protected:
    // Ends a drag begun by a press on a marker in the strip.
    bool finishStripDrag();

    DlgX3D_ColorInterp* dialog_;
    double low_ = -15;
    double high_ = 15;
    // Where the drag began, mapped as the drag's points are; a drag begun by
    // a pick takes its first point instead.
    qwk::Point3D pressPoint_;
    bool pressPointKnown_ = false;

  private:
    vrml::ZNode stripHeld_;
    bool stripDrag_ = false;
};

class ColorInterpModeWorker : public ColorInterpWorkerBase {
  public:
    ColorInterpModeWorker(DlgX3D_ColorInterp* dialog, PnColorInterp* panel)
        : ColorInterpWorkerBase(dialog), panel_(panel)
    {
    }

    void setMarkers(const vrml::ZNode& lower, const vrml::ZNode& upper, double low, double high);

    // A marker is dragged; a tick selects its key and is not dragged.
    bool acceptPickedNode(const vrml::ZNode& node) override;
    // Keeps the markers' translations and the press point.
    void beginDrag(const vrml::ZNode& node) override;
    // Both markers follow the pointer along x within the drag range, and the
    // key takes the lower marker's value.
    void dragTo(const qwk::Point3D& point) override;
    bool endDrag(const vrml::ZNode& node) override;
    bool selectTickNear(const qwk::Point3D& point, double tolerance) override;
    vrml::ZNode markerAt(const qwk::Point3D& point) override;

    bool isDragging() const { return dragging_; }

  private:
    void selectKey(int index);

    PnColorInterp* panel_;
    vrml::ZNode lower_;
    vrml::ZNode upper_;
    qwk::Point3D lowerStart_;
    qwk::Point3D upperStart_;
    bool dragging_ = false;
};

class ColorInterpVModeWorker : public ColorInterpWorkerBase {
  public:
    ColorInterpVModeWorker(DlgX3D_ColorInterp* dialog, PnColorInterpV* panel)
        : ColorInterpWorkerBase(dialog), panel_(panel)
    {
    }

    void setMarkers(const vrml::ZNode& lower, const vrml::ZNode& upper, const vrml::ZNode& lower2,
                    const vrml::ZNode& upper2, double low, double high);

    // A tick moves the nearer end of the interval to its key; nothing is
    // ever accepted, so nothing is dragged on this panel.
    bool acceptPickedNode(const vrml::ZNode& node) override;
    void beginDrag(const vrml::ZNode& node) override;
    void dragTo(const qwk::Point3D&) override {}
    bool endDrag(const vrml::ZNode&) override { return false; }
    bool selectTickNear(const qwk::Point3D& point, double tolerance) override;
    // Markers are never dragged on this panel.
    vrml::ZNode markerAt(const qwk::Point3D&) override { return vrml::ZNode(); }

    // 0 none, 1 the interval's first key, 2 its last.
    int pairMode() const { return pairMode_; }

  private:
    void selectTick(int index);

    PnColorInterpV* panel_;
    vrml::ZNode markers_[4];
    qwk::Point3D starts_[2];
    int pairMode_ = 0;
};
