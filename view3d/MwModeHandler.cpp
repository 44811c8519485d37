/*
 * Distributes each input event over an ordered list of workers. Left and right presses, left
 * double clicks, characters and keys stop at the first worker that answers true, so list order is
 * priority. Releases, moves, wheel turns and timer steps reach every worker, because several may
 * be tracking the same drag. A new press, or Escape, first cancels whatever is active.
 */
#include "view3d/MwModeHandler.h"

#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"
#include "view3d/ModeWorker.h"

#include <utility>

namespace {

constexpr unsigned kEscape = 27;

} // namespace

MwModeHandler::MwModeHandler(std::wstring name, bool canMove, bool canTurn, bool canExamine, bool collision,
                             bool terrainFollowing)
    : App3DModeHandler(std::move(name), canMove, canTurn, canExamine, collision, terrainFollowing)
{
}

MwModeHandler::~MwModeHandler()
{
    // The workers are held as raw pointers and given up through release(), not delete.
    for (ModeWorker* worker : workers_)
        worker->release();
}

void MwModeHandler::addWorker(ModeWorker* worker)
{
    if (!worker)
        return;
    // The order of these calls fixes which worker sees an event first. A null worker is ignored,
    // so the loops need no test.
    workers_.push_back(worker);
    worker->setOwner(this);
}

void MwModeHandler::attach()
{
    for (ModeWorker* worker : workers_)
        worker->attach(view(), sysView());
}

void MwModeHandler::detach()
{
    for (ModeWorker* worker : workers_)
        worker->detach();
}

void MwModeHandler::releaseCapture()
{
    if (sysView())
        sysView()->releaseMouse();
}

bool MwModeHandler::cancelActiveWorkers()
{
    // Every active worker, not only the first: in the preview modes the
    // sensor worker is active during every navigation drag, and cancelling
    // it alone would leave the drag running.
    bool any = false;
    for (ModeWorker* worker : workers_) {
        if (worker->isActive()) {
            worker->cancel();
            any = true;
        }
    }
    // With nothing active the capture is left alone.
    if (any)
        releaseCapture();
    return any;
}

bool MwModeHandler::onLButtonDown(const AppModifiers& modifiers, int x, int y)
{
    if (!view())
        return false;
    // The result is ignored: the press that ends an old drag still goes on to the workers and may
    // start a new one.
    cancelActiveWorkers();
    for (ModeWorker* worker : workers_) {
        if (worker->onLButtonDown(modifiers, x, y))
            return true;
    }
    return false;
}

bool MwModeHandler::onLButtonUp(const AppModifiers& modifiers, int x, int y)
{
    if (!view())
        return false;
    // No early exit: a worker that did not take the press may still have state to clear on
    // release.
    for (ModeWorker* worker : workers_)
        worker->onLButtonUp(modifiers, x, y);
    return true;
}

bool MwModeHandler::onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown)
{
    if (!view())
        return false;
    bool any = false;
    for (ModeWorker* worker : workers_)
        any = worker->onMouseMove(modifiers, x, y, buttonDown) || any;
    return any;
}

bool MwModeHandler::onMouseWheel(const AppModifiers& modifiers, short delta, int x, int y)
{
    for (ModeWorker* worker : workers_)
        worker->onMouseWheel(modifiers, delta, x, y);
    return true;
}

bool MwModeHandler::onRButtonDown(const AppModifiers& modifiers, int x, int y)
{
    if (!view())
        return false;
    // A right press during a drag only cancels it; the workers and the context menu get the press
    // when nothing was active.
    if (cancelActiveWorkers())
        return true;
    for (ModeWorker* worker : workers_) {
        if (worker->onRButtonDown(modifiers, x, y))
            return true;
    }
    // The menu is the last resort, once no worker has taken the press. The capture is released
    // afterwards whatever the answer.
    const bool result = appView() && appView()->onContextMenu(getName(), x, y);
    releaseCapture();
    return result;
}

bool MwModeHandler::onRButtonUp(const AppModifiers& modifiers, int x, int y)
{
    if (!view())
        return false;
    bool anyActive = false;
    for (ModeWorker* worker : workers_) {
        // Read before the worker gets the event, which may end its activity.
        anyActive = worker->isActive() || anyActive;
        worker->onRButtonUp(modifiers, x, y);
    }
    releaseCapture();
    return anyActive;
}

bool MwModeHandler::onLButtonDblClk(const AppModifiers& modifiers, int x, int y)
{
    for (ModeWorker* worker : workers_) {
        if (worker->onLButtonDblClk(modifiers, x, y))
            return true;
    }
    return false;
}

bool MwModeHandler::onRButtonDblClk(const AppModifiers&, int, int)
{
    return false;
}

bool MwModeHandler::onChar(unsigned character, unsigned keyFlags)
{
    if (!view())
        return false;
    // Escape is consumed only if it cancelled something; otherwise the workers get it like any
    // other character.
    if (character == kEscape && cancelActiveWorkers())
        return true;
    for (ModeWorker* worker : workers_) {
        if (worker->onChar(character, keyFlags))
            return true;
    }
    return false;
}

bool MwModeHandler::onKeyDown(unsigned key, unsigned keyFlags)
{
    // There is no view() test here; the navigation and sensor workers test their own view_ and
    // answer false without one.
    for (ModeWorker* worker : workers_) {
        if (worker->onKeyDown(key, keyFlags))
            return true;
    }
    return false;
}

bool MwModeHandler::onKeyUp(unsigned key, unsigned keyFlags)
{
    for (ModeWorker* worker : workers_) {
        if (worker->onKeyUp(key, keyFlags))
            return true;
    }
    return false;
}

void MwModeHandler::beginInput()
{
    for (ModeWorker* worker : workers_)
        worker->clearHeldKey();
}

bool MwModeHandler::step()
{
    bool any = false;
    for (ModeWorker* worker : workers_)
        any = worker->step() || any;
    return any;
}
