/*
 * Supplies the default behaviour of an input worker, so that a concrete worker overrides just the
 * events it needs. Most defaults do nothing and answer false. The step and turn helpers go through
 * the owning handler, while the capture and cursor helpers go to the system view and do nothing
 * without one.
 */
#include "view3d/ModeWorker.h"

#include "appframe/core/SysView.h"
#include "view3d/App3DModeHandler.h"
#include "view3d/View3D.h"

bool ModeWorker::onMouseWheel(const AppModifiers&, int, int, int)
{
    return false;
}

bool ModeWorker::onRButtonDown(const AppModifiers&, int, int)
{
    cancel();
    return false;
}

void ModeWorker::onRButtonUp(const AppModifiers&, int, int) {}

bool ModeWorker::onLButtonDblClk(const AppModifiers&, int, int)
{
    return false;
}

bool ModeWorker::onChar(unsigned, unsigned)
{
    return false;
}

bool ModeWorker::onKeyDown(unsigned, unsigned)
{
    return false;
}

bool ModeWorker::onKeyUp(unsigned, unsigned)
{
    return false;
}

bool ModeWorker::step()
{
    return false;
}

bool ModeWorker::acceptPickedNode(const vrml::ZNode&)
{
    return false;
}

void ModeWorker::beginDrag(const vrml::ZNode&) {}

void ModeWorker::dragTo(const qwk::Point3D&) {}

bool ModeWorker::endDrag(const vrml::ZNode&)
{
    return false;
}

// The cast gives null both for a missing owner and for a handler of another kind; the step and
// turn commands then answer false.
App3DModeHandler* ModeWorker::handler3D() const
{
    return dynamic_cast<App3DModeHandler*>(owner_);
}

bool ModeWorker::stepForward()
{
    // Without a view the amount is 0, but the command still reaches the handler, whose answer is
    // returned.
    return forwardBy(view_ ? view_->getForwardStepSize() : 0.0);
}

bool ModeWorker::stepBack()
{
    return forwardBy(view_ ? -view_->getForwardStepSize() : 0.0);
}

bool ModeWorker::forwardBy(double amount)
{
    App3DModeHandler* handler = handler3D();
    return handler && handler->stepCommand(amount);
}

bool ModeWorker::turnLeft()
{
    App3DModeHandler* handler = handler3D();
    return handler && handler->turnLeft();
}

bool ModeWorker::turnRight()
{
    App3DModeHandler* handler = handler3D();
    return handler && handler->turnRight();
}

void ModeWorker::holdKey(unsigned key, unsigned keyFlags)
{
    heldKey_ = key;
    // Flags of 0x14D, for example, are kept as 0x4D.
    keyFlags_ = keyFlags & 0xFFu;
}

void ModeWorker::takeCapture()
{
    if (sysView_)
        sysView_->captureMouse();
}

void ModeWorker::releaseCapture()
{
    if (sysView_)
        sysView_->releaseMouse();
}

void ModeWorker::showCursor(const wchar_t* name)
{
    if (sysView_)
        sysView_->setCursor(name);
}
