/*
 * Slides the viewer by drag or arrow keys. Arrow moves and the vertical part of a drag go through
 * the owning handler, which may refuse them, while the horizontal part of a drag goes straight to
 * the view.
 */
#include "view3d/MwMoveSideways.h"

#include "base/KeyCodes.h"
#include "view3d/App3DModeHandler.h"
#include "view3d/View3D.h"

bool MwMoveSideways::onLButtonDown(const AppModifiers&, int x, int y)
{
    if (!view_)
        return false;
    showCursor(L"Translate");
    startDrag(x, y);
    return true;
}

bool MwMoveSideways::moveObjectRight(double amount)
{
    App3DModeHandler* handler = handler3D();
    // Without a 3D handler nothing moves and the answer is false.
    return handler && handler->moveObjectRight(amount);
}

bool MwMoveSideways::moveObjectUp(double amount)
{
    App3DModeHandler* handler = handler3D();
    return handler && handler->moveObjectUp(amount);
}

bool MwMoveSideways::onKeyDown(unsigned key, unsigned keyFlags)
{
    if (!view_)
        return false;
    takeKey(key, keyFlags);
    // The side step size serves the vertical arrows too. The move's own answer is dropped, so an
    // arrow counts as handled even when the handler refuses it.
    const double side = view_->getSideStepSize();
    switch (key) {
    case qwk::key::kLeft:
        moveObjectRight(-side);
        return true;
    case qwk::key::kRight:
        moveObjectRight(side);
        return true;
    case qwk::key::kUp:
        moveObjectUp(side);
        return true;
    case qwk::key::kDown:
        moveObjectUp(-side);
        return true;
    default:
        return false;
    }
}

bool MwMoveSideways::onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y)
{
    // Ended as a cancel ends it, so that no capture outlives the drag.
    stopDrag();
    return MwDragWorker::onMouseWheel(modifiers, delta, x, y);
}

bool MwMoveSideways::dragStep()
{
    float dx = 0.0f;
    float dy = 0.0f;
    dragOffsets(dx, dy);
    bool result = false;
    if (dx != 0.0f) {
        resetStopCursor();
        // Straight on the view: no switch consulted and no "Stop" shown.
        view_->moveSideways(static_cast<double>(dx * 0.5f));
        result = true;
    }
    // Negated because window y grows downwards: dy of -0.2 moves up by 0.2. Unlike dx it is not
    // halved, and it counts only if the handler accepts the move.
    if (dy != 0.0f && moveObjectUp(static_cast<double>(dy * -1.0f)))
        result = true;
    return result;
}
