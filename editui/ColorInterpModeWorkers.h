// The preview workers of the ColorInterpolator dialog: the keys worker drags
// the key scale's markers and selects keys by their ticks, the intervals
// worker moves an interval's ends to the ticks clicked.
#pragma once

#include "base/Points.h"
#include "runtime/ZNode.h"
#include "view3d/ModeWorker.h"

class DlgX3D_ColorInterp;
class PnColorInterp;
class PnColorInterpV;

// The select-and-drag operations both workers answer. The pointer input that
// calls them (pick on a left press, drag on moves, end on release, Escape
// or cancel) comes from the node dialogs' select-and-drag worker base; until
// it is merged, these workers take no pointer input of their own.
class ColorInterpWorkerBase : public ModeWorker {
  public:
    bool isActive() override { return false; }
    void cancel() override {}
    void attach(vrml::View3D* view, SysView* sysView) override
    {
        view_ = view;
        sysView_ = sysView;
    }
    void detach() override {}
    bool onLButtonDown(const AppModifiers&, int, int) override { return false; }
    void onLButtonUp(const AppModifiers&, int, int) override {}
    bool onMouseMove(const AppModifiers&, int, int, bool) override { return false; }

    // True for a node the worker drags; may act on others (select a key).
    virtual bool acceptPickedNode(const vrml::ZNode& node) = 0;
    virtual void beginDrag(const vrml::ZNode& node) = 0;
    // The pointer's point in the plane at the hit's depth.
    virtual void dragTo(const qwk::Point3D& point) = 0;
    virtual bool endDrag(const vrml::ZNode& node) = 0;
    // A press that grabbed no marker: the tick nearest the point of the
    // scale's plane within the tolerance is taken as if it had been picked.
    // Ticks are lines, which picking never hits. True when one was.
    virtual bool selectTickNear(const qwk::Point3D& point, double tolerance) = 0;

    void setDragRange(double low, double high)
    {
        low_ = low;
        high_ = high;
    }
    double dragLow() const { return low_; }
    double dragHigh() const { return high_; }

  protected:
    double low_ = -15;
    double high_ = 15;
};

class ColorInterpModeWorker : public ColorInterpWorkerBase {
  public:
    ColorInterpModeWorker(DlgX3D_ColorInterp* dialog, PnColorInterp* panel) : dialog_(dialog), panel_(panel)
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

    bool isDragging() const { return dragging_; }

  private:
    void selectKey(int index);

    DlgX3D_ColorInterp* dialog_;
    PnColorInterp* panel_;
    vrml::ZNode lower_;
    vrml::ZNode upper_;
    qwk::Point3D lowerStart_;
    qwk::Point3D upperStart_;
    qwk::Point3D pressPoint_;
    bool pressPointKnown_ = false;
    bool dragging_ = false;
};

class ColorInterpVModeWorker : public ColorInterpWorkerBase {
  public:
    ColorInterpVModeWorker(DlgX3D_ColorInterp* dialog, PnColorInterpV* panel) : dialog_(dialog), panel_(panel)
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

    // 0 none, 1 the interval's first key, 2 its last.
    int pairMode() const { return pairMode_; }

  private:
    void selectTick(int index);

    DlgX3D_ColorInterp* dialog_;
    PnColorInterpV* panel_;
    vrml::ZNode markers_[4];
    qwk::Point3D starts_[2];
    int pairMode_ = 0;
};
