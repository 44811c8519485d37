// The preview workers of the ColorInterpolator dialog: the keys worker drags
// the key scale's markers and selects keys by their ticks, the intervals
// worker moves an interval's ends to the ticks clicked.
#pragma once

#include "base/Points.h"
#include "editui/StripPressWorker.h"
#include "runtime/ZNode.h"

class DlgX3D_ColorInterp;
class PnColorInterp;
class PnColorInterpV;

// What both workers share: the dialog, whose key strip the presses are
// matched to (StripPressWorker), and the drag range in x (-15 .. 15).
class ColorInterpWorkerBase : public StripPressWorker {
  public:
    explicit ColorInterpWorkerBase(DlgX3D_ColorInterp* dialog);

  protected:
    DlgX3D_ColorInterp* dialog_;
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
