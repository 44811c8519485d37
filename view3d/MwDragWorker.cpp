/*
 * Turns a press, pointer moves and held keys into motion made in step(), not in the input events.
 * startDrag stores the press point, onMouseMove only records the latest position, and each step()
 * hands the difference to the derived dragStep. A held key replaces the drag step. The protected
 * helpers assume a view, so callers test view_ first.
 */
#include "view3d/MwDragWorker.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/SysView.h"
#include "base/KeyCodes.h"
#include "view3d/View3D.h"

namespace {

constexpr float kDeadZone = 0.05f;
// One wheel notch of 120 is one forward step.
constexpr float kWheelStepsPerUnit = 0.008333333333333333f;

float pastDeadZone(float value)
{
    if (value > 0.0f)
        return value < kDeadZone ? 0.0f : value - kDeadZone;
    if (value < 0.0f)
        return value > -kDeadZone ? 0.0f : value + kDeadZone;
    return 0.0f;
}

} // namespace

void MwDragWorker::attach(vrml::View3D* view, SysView* sysView)
{
    view_ = view;
    sysView_ = sysView;
    active_ = false;
}

bool MwDragWorker::onMouseMove(const AppModifiers&, int x, int y, bool)
{
    if (!view_ || !active_)
        return false;
    currentX_ = x;
    currentY_ = y;
    return true;
}

bool MwDragWorker::onMouseWheel(const AppModifiers&, int delta, int, int)
{
    // Without a view the step is 0.0, so forwardBy is asked for no distance. With one, a delta of
    // -60 asks for half a step back.
    const double step = view_ ? view_->getForwardStepSize() : 0.0;
    return forwardBy(step * delta * static_cast<double>(kWheelStepsPerUnit));
}

bool MwDragWorker::step()
{
    // Goes through the virtual onKeyDown, so the derived worker's own key bindings are what
    // repeats.
    if (heldKey_ != 0)
        return onKeyDown(heldKey_, keyFlags_);
    if (!active_ || !view_)
        return false;
    return dragStep();
}

void MwDragWorker::stopDrag()
{
    // Button-up, cancel and takeKey call this with or without a drag; without the test, a plain
    // key press would reset the cursor and release the capture.
    if (!active_)
        return;
    active_ = false;
    releaseCapture();
    showCursor(L"Inherit");
}

void MwDragWorker::startDrag(int x, int y)
{
    active_ = true;
    // Both points start equal, so steps before the first pointer move see a zero offset.
    pressX_ = currentX_ = x;
    pressY_ = currentY_ = y;
    takeCapture();
}

void MwDragWorker::takeKey(unsigned key, unsigned keyFlags)
{
    holdKey(key, keyFlags);
    stopDrag();
}

// Needs view_. Each viewpoint key clears heldKey_, since step() would otherwise race through the
// viewpoints while the key is down.
bool MwDragWorker::viewpointKey(unsigned key)
{
    switch (key) {
    case qwk::key::kPageUp:
        heldKey_ = 0;
        view_->previousViewpoint();
        return true;
    case qwk::key::kPageDown:
        heldKey_ = 0;
        view_->nextViewpoint();
        return true;
    case qwk::key::kEnd: {
        heldKey_ = 0;
        const int count = view_->getViewpointCount();
        if (count >= 1)
            view_->goToViewpoint(count - 1);
        return true;
    }
    case qwk::key::kHome:
        heldKey_ = 0;
        if (view_->getViewpointCount() >= 1)
            view_->goToViewpoint(0);
        return true;
    default:
        return false;
    }
}

void MwDragWorker::dragOffsets(float& dx, float& dy) const
{
    const int width = view_->getWindowWidth();
    const int height = view_->getWindowHeight();
    // In a window 800 wide, a pointer 200 right of the press gives 0.25, then 0.2 past the dead
    // zone. A width of 0 gives 0.0 instead of a division by zero.
    dx = width > 0 ? pastDeadZone(static_cast<float>(currentX_ - pressX_) / static_cast<float>(width)) : 0.0f;
    dy = height > 0 ? pastDeadZone(static_cast<float>(currentY_ - pressY_) / static_cast<float>(height))
                    : 0.0f;
}

void MwDragWorker::resetStopCursor()
{
    if (owner_ && owner_->isCursor(L"Stop"))
        showCursor(L"Inherit");
}

bool MwDragWorker::turnAndForwardStep()
{
    float dx = 0.0f;
    float dy = 0.0f;
    dragOffsets(dx, dy);
    bool result = false;
    // The two axes are independent: a turn always counts as a change, a forward move only if
    // forwardBy accepts it.
    if (dx != 0.0f) {
        resetStopCursor();
        // A pointer right of the press point turns the viewer right.
        view_->turnHorizontal(static_cast<double>(dx * 0.5f));
        result = true;
    }
    // A pointer above the press point moves forward.
    if (dy != 0.0f && forwardBy(view_->getForwardStepSize() * static_cast<double>(dy * -1.0f)))
        result = true;
    return result;
}
