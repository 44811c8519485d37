// The preview workers of the Background dialog's colour tabs: a press on a
// marker of the tab's scale drags the current colour's angle, a press beside
// a tick selects that tick's colour.
#pragma once

#include "base/Points.h"
#include "editui/StripPressWorker.h"
#include "runtime/ZNode.h"

class DlgX3D_Background;
class PnBackgroundGnd;

namespace x3d::model2d {
class ColorScaleVert;
}

class BkgndSkyModeWorker : public StripPressWorker {
  public:
    BkgndSkyModeWorker(DlgX3D_Background* dialog, PnBackgroundGnd* panel);
    ~BkgndSkyModeWorker() override;

    // The scale's two marker Transforms and the drag limits (heights).
    void setMarkers(const vrml::ZNode& left, const vrml::ZNode& right, double low, double high);

    // A marker of the scale is dragged; a tick selects its colour and is not dragged.
    bool acceptPickedNode(const vrml::ZNode& node) override;
    // Keeps both markers' translations.
    void beginDrag(const vrml::ZNode& node) override;
    // Both markers follow the pointer up and down within the limits, and the
    // current colour takes the left marker's angle.
    void dragTo(const qwk::Point3D& point) override;
    bool endDrag(const vrml::ZNode& node) override;
    bool selectTickNear(const qwk::Point3D& point, double tolerance) override;
    vrml::ZNode markerAt(const qwk::Point3D& point) override;

    bool isDragging() const { return dragging_; }

  protected:
    virtual x3d::model2d::ColorScaleVert& scale() const;
    virtual double angleOfHeight(double y) const;

    DlgX3D_Background* dialog_;
    PnBackgroundGnd* panel_;

  private:
    void selectTick(int index);

    vrml::ZNode left_;
    vrml::ZNode right_;
    qwk::Point3D leftStart_;
    qwk::Point3D rightStart_;
    bool dragging_ = false;
};

// The ground twin: the ground scale, angle 0 at the bottom.
class BkgndGndModeWorker : public BkgndSkyModeWorker {
  public:
    using BkgndSkyModeWorker::BkgndSkyModeWorker;

  protected:
    x3d::model2d::ColorScaleVert& scale() const override;
    double angleOfHeight(double y) const override;
};
