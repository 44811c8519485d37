/*
 * Pans a view by dragging: a press records the scene point under the pointer, each move shifts the
 * viewer by the step from the last scene point to the new one, and release or cancel ends the pan.
 * The points are all taken at one fixed depth.
 */
#include "view3d/Move2DModeWorker.h"

#include "base/Points.h"
#include "view3d/View3D.h"

namespace {

// The depth of the plane whose points the pointer drags.
constexpr double kPanDepth = -100.0;

} // namespace

void Move2DModeWorker::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
    active_ = false;
}

void Move2DModeWorker::cancel()
{
    if (!active_)
        return;
    active_ = false;
    releaseCapture();
    showCursor(L"Inherit");
}

bool Move2DModeWorker::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    captured_ = true;
    active_ = true;
    showCursor(L"Translate");
    const qwk::Point3D point = view_->screenToWorldAtDepthValue(x, y, kPanDepth);
    lastWorldX_ = point.x;
    lastWorldY_ = point.y;
    lastX_ = x;
    lastY_ = y;
    takeCapture();
    return true;
}

void Move2DModeWorker::onLButtonUp(const AppModifiers&, int, int)
{
    if (!view_)
        return;
    if (captured_) {
        releaseCapture();
        captured_ = false;
    }
    if (active_) {
        active_ = false;
        releaseCapture();
        showCursor(L"Inherit");
    }
}

bool Move2DModeWorker::onMouseMove(const AppModifiers&, int x, int y, bool buttonDown)
{
    if (!view_)
        return false;
    captured_ = buttonDown;
    const qwk::Point3D point = view_->screenToWorldAtDepthValue(x, y, kPanDepth);
    if (!active_)
        return false;
    // A scene point going from x = 2.0 to 2.5 asks for 0.5 sideways. Both moves are tried before
    // the test, so a block on one axis does not hold up the other.
    const bool sideways = view_->moveSideways(point.x - lastWorldX_);
    const bool vertical = view_->moveVertical(point.y - lastWorldY_);
    if (!sideways || !vertical)
        showCursor(L"Stop");
    // The reference advances after a blocked move too, so the next step does not include the
    // blocked distance.
    lastWorldX_ = point.x;
    lastWorldY_ = point.y;
    lastX_ = x;
    lastY_ = y;
    return true;
}
