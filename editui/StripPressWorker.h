// A select-and-drag worker for markers and ticks drawn in a preview's layout
// layer, where picking finds no node: presses are matched to them in the
// strip's own plane instead.
#pragma once

#include "base/Points.h"
#include "runtime/ZNode.h"
#include "view3d/SelectBaseModeWorker.h"

// The plane of a preview strip as the pointer sees it.
class PreviewStrip {
  public:
    virtual ~PreviewStrip() = default;
    // The point of the strip's plane under the preview's window pixel (y from the top).
    virtual qwk::Point3D stripPointOfPixel(int x, int y) = 0;
    // The strip units one pixel spans.
    virtual double stripUnitsPerPixel() = 0;
};

// A press that picks nothing is matched to a marker (which then drags) and,
// failing one, to the tick within 3 pixels (which is then taken as picked);
// the drag then follows the pointer in the strip's coordinates.
class StripPressWorker : public SelectBaseModeWorker {
  public:
    static constexpr int kTickReachPixels = 3;

    explicit StripPressWorker(PreviewStrip* strip) : strip_(strip) {}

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
    // The displacement from the press to the point, both in the strip's
    // plane; a drag begun by a pick takes its first point as the press.
    qwk::Point3D dragOffset(const qwk::Point3D& point);

    double low_ = 0;
    double high_ = 0;
    qwk::Point3D pressPoint_;
    bool pressPointKnown_ = false;

  private:
    PreviewStrip* strip_;
    vrml::ZNode stripHeld_;
    bool stripDrag_ = false;
};
