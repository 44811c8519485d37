/*
 * Turns presses on the key scale and the interval scale of the colour interpolator dialog into
 * changes of the panels' current key or interval. The key worker follows the cycle of beginDrag,
 * dragTo and endDrag on markers given by setMarkers, and passes the lower marker's position to its
 * panel as a key value. The interval worker reacts to ticks alone: each one picked becomes the
 * interval's new first or last key, and the dialog's band is updated to match.
 */
#include "editui/ColorInterpModeWorkers.h"

#include "docmodel/GenValue.h"
#include "editui/DlgX3D_ColorInterp.h"
#include "editui/PnColorInterp.h"
#include "editui/PnColorInterpV.h"
#include "runtime/ZField.h"

#include <algorithm>

namespace {

qwk::Point3D translationOf(const vrml::ZNode& transform)
{
    const qwk::GenValue* value = transform.field(L"translation").value();
    return value ? value->getPoint3D() : qwk::Point3D();
}

} // namespace

// ---------------------------------------------------------------- both

ColorInterpWorkerBase::ColorInterpWorkerBase(DlgX3D_ColorInterp* dialog)
    : StripPressWorker(dialog), dialog_(dialog)
{
    // A starting range only; setMarkers of either worker replaces it.
    setDragRange(-15, 15);
}

// ---------------------------------------------------------------- keys

void ColorInterpModeWorker::setMarkers(const vrml::ZNode& lower, const vrml::ZNode& upper, double low,
                                       double high)
{
    lower_ = lower;
    upper_ = upper;
    setDragRange(low, high);
}

void ColorInterpModeWorker::selectKey(int index)
{
    // A picked tick shape and a press near a tick both end here, so the key editor, the panel and
    // the dialog's marker change together.
    panel_->keyEditor().selectKey(index);
    panel_->showCurrentKey();
    dialog_->selectKeyMarker(index);
}

bool ColorInterpModeWorker::acceptPickedNode(const vrml::ZNode& node)
{
    // Markers are tested first: a press on one must start a drag, not select a key.
    if (dialog_->keyScale().isPointerShape(node))
        return true;
    const int tick = dialog_->keyScale().tickIndexOf(node);
    if (tick >= 0)
        selectKey(tick);
    return false;
}

void ColorInterpModeWorker::beginDrag(const vrml::ZNode&)
{
    lowerStart_ = translationOf(lower_);
    upperStart_ = translationOf(upper_);
    pressPointKnown_ = false;
    dragging_ = true;
}

void ColorInterpModeWorker::dragTo(const qwk::Point3D& point)
{
    // The start positions are valid only after beginDrag, so a move outside a drag changes
    // nothing.
    if (!dragging_)
        return;
    // The displacement is taken between points mapped the same way, so the
    // markers move exactly as far as the pointer.
    const double dx = dragOffset(point).x;
    qwk::Point3D lower = lowerStart_;
    qwk::Point3D upper = upperStart_;
    // Each marker is clamped from its own start position plus the whole displacement. With a start
    // at 2 and limits 0 to 5, a pointer 4 to the right gives 5, and coming back to 1 to the right
    // gives 3.
    lower.x = std::clamp(lowerStart_.x + dx, low_, high_);
    upper.x = std::clamp(upperStart_.x + dx, low_, high_);
    lower_.field(L"translation").setVec3(lower);
    upper_.field(L"translation").setVec3(upper);
    // The value comes from the clamped position, so the key cannot leave the drag range even when
    // the pointer does.
    panel_->setCurrentKeyValue(DlgX3D_ColorInterp::valueOfX(lower.x));
    dialog_->repaintPreview();
}

bool ColorInterpModeWorker::endDrag(const vrml::ZNode&)
{
    // Saved before the reset, so the caller can tell a finished drag from a release without one.
    const bool wasDragging = dragging_;
    dragging_ = false;
    pressPointKnown_ = false;
    return wasDragging;
}

vrml::ZNode ColorInterpModeWorker::markerAt(const qwk::Point3D& point)
{
    return dialog_->keyScale().pointerShapeAt(point);
}

bool ColorInterpModeWorker::selectTickNear(const qwk::Point3D& point, double tolerance)
{
    const int tick = dialog_->keyScale().tickIndexNear(point, tolerance);
    if (tick < 0)
        return false;
    selectKey(tick);
    return true;
}

// ---------------------------------------------------------------- intervals

void ColorInterpVModeWorker::setMarkers(const vrml::ZNode& lower, const vrml::ZNode& upper,
                                        const vrml::ZNode& lower2, const vrml::ZNode& upper2, double low,
                                        double high)
{
    // The order matters: entries 0 and 1 are the pair for pair mode 1, entries 2 and 3 the pair
    // for pair mode 2.
    markers_[0] = lower;
    markers_[1] = upper;
    markers_[2] = lower2;
    markers_[3] = upper2;
    setDragRange(low, high);
}

void ColorInterpVModeWorker::selectTick(int a)
{
    const int first = panel_->first();
    const int last = panel_->last();
    // The midpoint is rounded down and belongs to the first end. For an interval 2 to 7 it is 4,
    // so tick 5 becomes the last key and tick 4 the first. A tick outside the interval widens it,
    // and since the end on the tick's own side moves, the two ends do not cross.
    if (a > (first + last) / 2) {
        panel_->selector().setLast(a);
        pairMode_ = 2;
        dialog_->selectIntervalEnd(a);
    } else {
        panel_->selector().setFirst(a);
        pairMode_ = 1;
        dialog_->selectIntervalStart(a);
    }
    // Comes after the selector has the new end, whichever branch set it.
    dialog_->updateIntervalBand();
}

bool ColorInterpVModeWorker::acceptPickedNode(const vrml::ZNode& node)
{
    const int tick = dialog_->intervalScale().tickIndexOf(node);
    if (tick >= 0)
        selectTick(tick);
    return false;
}

void ColorInterpVModeWorker::beginDrag(const vrml::ZNode&)
{
    if (pairMode_ == 1 || pairMode_ == 2) {
        const int pair = (pairMode_ - 1) * 2;
        starts_[0] = translationOf(markers_[pair]);
        starts_[1] = translationOf(markers_[pair + 1]);
    }
}

bool ColorInterpVModeWorker::selectTickNear(const qwk::Point3D& point, double tolerance)
{
    const int tick = dialog_->intervalScale().tickIndexNear(point, tolerance);
    if (tick < 0)
        return false;
    selectTick(tick);
    return true;
}
