/*
 * Moves the marker pair of a vertical colour scale with the pointer and turns the height reached
 * into the current colour's angle, or selects a colour when a tick is hit. setMarkers has to
 * supply the two marker nodes before a drag; beginDrag then records their positions, dragTo
 * offsets from those records and endDrag closes the gesture. The ground worker runs the same code
 * and replaces just the scale and the height-to-angle mapping.
 */
#include "editui/BkgndSkyModeWorker.h"

#include "docmodel/GenValue.h"
#include "editui/DlgX3D_Background.h"
#include "editui/PnBackgroundGnd.h"
#include "runtime/ZField.h"
#include "view3d/ColorScales.h"

#include <algorithm>

namespace {

qwk::Point3D translationOf(const vrml::ZNode& transform)
{
    const qwk::GenValue* value = transform.field(L"translation").value();
    return value ? value->getPoint3D() : qwk::Point3D();
}

} // namespace

BkgndSkyModeWorker::BkgndSkyModeWorker(DlgX3D_Background* dialog, PnBackgroundGnd* panel)
    : StripPressWorker(dialog), dialog_(dialog), panel_(panel)
{
}

BkgndSkyModeWorker::~BkgndSkyModeWorker()
{
    dialog_ = nullptr;
    panel_ = nullptr;
}

x3d::model2d::ColorScaleVert& BkgndSkyModeWorker::scale() const
{
    return dialog_->skyScale();
}

double BkgndSkyModeWorker::angleOfHeight(double y) const
{
    return DlgX3D_Background::skyAngleOfHeight(y);
}

x3d::model2d::ColorScaleVert& BkgndGndModeWorker::scale() const
{
    return dialog_->groundScale();
}

double BkgndGndModeWorker::angleOfHeight(double y) const
{
    return DlgX3D_Background::groundAngleOfHeight(y);
}

void BkgndSkyModeWorker::setMarkers(const vrml::ZNode& left, const vrml::ZNode& right, double low,
                                    double high)
{
    left_ = left;
    right_ = right;
    // DlgX3D_Background::showMarker later replaces this range with the one of the colour it marks;
    // the two nodes stay.
    setDragRange(low, high);
}

void BkgndSkyModeWorker::selectTick(int index)
{
    // The sky's tick at pi stands for no colour: selectColor ignores an
    // index past the last colour.
    if (index >= 0)
        panel_->selectColor(index);
}

bool BkgndSkyModeWorker::acceptPickedNode(const vrml::ZNode& node)
{
    // Markers are tested before ticks, so a press on a marker starts a drag and leaves the
    // selection alone.
    if (scale().isPointerShape(node))
        return true;
    selectTick(scale().tickIndexOf(node));
    return false;
}

void BkgndSkyModeWorker::beginDrag(const vrml::ZNode&)
{
    leftStart_ = translationOf(left_);
    rightStart_ = translationOf(right_);
    pressPointKnown_ = false;
    dragging_ = true;
}

void BkgndSkyModeWorker::dragTo(const qwk::Point3D& point)
{
    // Without a beginDrag the recorded start positions would be stale, so such a move is dropped.
    if (!dragging_)
        return;
    // The displacement is taken between points mapped the same way, so the
    // markers move exactly as far as the pointer.
    const double dy = dragOffset(point).y;
    qwk::Point3D left = leftStart_;
    qwk::Point3D right = rightStart_;
    // The whole displacement is added to the start position on each move, so clamping loses
    // nothing when the pointer overshoots and returns. std::clamp needs low not above high;
    // std::max collapses an inverted range to low_.
    left.y = std::clamp(leftStart_.y + dy, low_, std::max(low_, high_));
    right.y = std::clamp(rightStart_.y + dy, low_, std::max(low_, high_));
    left_.field(L"translation").setVec3(left);
    right_.field(L"translation").setVec3(right);
    // The left marker alone decides the angle. On the sky scale, a start at 1.5 moved by -1.5
    // lands at height 0, which gives pi/2.
    const double angle = angleOfHeight(left.y);
    // The angle control shows it in its unit.
    panel_->angleRow().setValue(angle);
    panel_->setCurrentAngle(angle);
    // The copy calls read the dialog's node copy, so they come after the panel has taken the new
    // angle.
    if (panel_->isSky()) {
        dialog_->copySkyAngleToPreview();
        dialog_->copySkyColorToPreview();
    } else {
        dialog_->copyGroundAngleToPreview();
        dialog_->copyGroundColorToPreview();
    }
    dialog_->repaintPreview();
}

bool BkgndSkyModeWorker::endDrag(const vrml::ZNode&)
{
    // Read before the flag is cleared: the result tells whether a drag was under way, and a
    // repeated call gives false.
    const bool wasDragging = dragging_;
    dragging_ = false;
    pressPointKnown_ = false;
    return wasDragging;
}

vrml::ZNode BkgndSkyModeWorker::markerAt(const qwk::Point3D& point)
{
    return scale().pointerShapeAt(point);
}

bool BkgndSkyModeWorker::selectTickNear(const qwk::Point3D& point, double tolerance)
{
    const int tick = scale().tickIndexNear(point, tolerance);
    if (tick < 0)
        return false;
    selectTick(tick);
    return true;
}
