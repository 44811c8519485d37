/*
 * Routes the window's input to the current mode handler. Button events pass through
 * dispatchButton, which turns the flags into modifiers; these, like moves, wheel and keys, then
 * run inside runGuarded, where exceptions stop. Until a current handler is set, input is answered
 * with false. The mode manager owns the handlers and currentHandler_ only points at one, so every
 * path that drops the manager clears that pointer first.
 */
#include "appframe/core/AppView.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppModeMan.h"
#include "appframe/core/AppModifiers.h"
#include "appframe/core/SysView.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

// Runs one input operation of a handler, optionally after beginInput. A
// failure must not reach the window system: it is reported and gives false.
template <class Operation>
bool runGuarded(const char* entry, AppModeHandler& handler, bool beginFirst, Operation operation)
{
    try {
        // beginInput runs inside the try block too: if it throws, the operation is skipped and the
        // result is false.
        if (beginFirst)
            handler.beginInput();
        return operation(handler);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "AppView::%s failed: %s\n", entry, failure.what());
    } catch (...) {
        std::fprintf(stderr, "AppView::%s failed with an unknown exception\n", entry);
    }
    return false;
}

using ButtonOperation = bool (AppModeHandler::*)(const AppModifiers&, int, int);

// Serves the six button entry points, which differ only in the handler method passed as a member
// pointer; the call through it is still virtual, so the concrete handler's override runs.
bool dispatchButton(const char* entry, AppModeHandler* handler, ButtonOperation operation, unsigned flags,
                    int x, int y)
{
    if (!handler)
        return false;
    const AppModifiers modifiers = AppModifiers::fromKeyState(flags);
    return runGuarded(entry, *handler, true,
                      [&](AppModeHandler& h) { return (h.*operation)(modifiers, x, y); });
}

} // namespace

// A null sysView is accepted and leaves the view without a drawing surface.
AppView::AppView(void* windowHandle, SysView* sysView, SysApp* sysApp)
    : windowHandle_(windowHandle), surface_(sysView ? sysView->getDrawingSurface() : nullptr),
      sysApp_(sysApp), sysView_(sysView)
{
}

AppView::~AppView()
{
    detachAll();
    // The manager releases the handlers, the current one among them.
    currentHandler_ = nullptr;
    // The concrete view's part is already destroyed here, so a handler's release must not call the
    // view's pure virtual operations.
    modeMan_.reset();
    surface_ = nullptr;
}

void AppView::setModeMan(std::unique_ptr<AppModeMan> manager)
{
    // The current handler may belong to the old manager, which the assignment below destroys
    // together with its handlers. A new current handler has to be set afterwards, or input stays
    // without effect.
    currentHandler_ = nullptr;
    modeMan_ = std::move(manager);
}

AppModeHandler* AppView::mouseTarget()
{
    if (!currentHandler_ || !hasWorld())
        return nullptr;
    return currentHandler_;
}

bool AppView::onLButtonDown(unsigned flags, int x, int y)
{
    return dispatchButton("onLButtonDown", mouseTarget(), &AppModeHandler::onLButtonDown, flags, x, y);
}

bool AppView::onLButtonUp(unsigned flags, int x, int y)
{
    return dispatchButton("onLButtonUp", mouseTarget(), &AppModeHandler::onLButtonUp, flags, x, y);
}

bool AppView::onRButtonDown(unsigned flags, int x, int y)
{
    return dispatchButton("onRButtonDown", mouseTarget(), &AppModeHandler::onRButtonDown, flags, x, y);
}

bool AppView::onRButtonUp(unsigned flags, int x, int y)
{
    return dispatchButton("onRButtonUp", mouseTarget(), &AppModeHandler::onRButtonUp, flags, x, y);
}

bool AppView::onLButtonDblClk(unsigned flags, int x, int y)
{
    return dispatchButton("onLButtonDblClk", mouseTarget(), &AppModeHandler::onLButtonDblClk, flags, x, y);
}

bool AppView::onRButtonDblClk(unsigned flags, int x, int y)
{
    return dispatchButton("onRButtonDblClk", mouseTarget(), &AppModeHandler::onRButtonDblClk, flags, x, y);
}

bool AppView::onMouseMove(unsigned flags, int x, int y)
{
    AppModeHandler* handler = mouseTarget();
    if (!handler)
        return false;
    const AppModifiers modifiers = AppModifiers::fromKeyState(flags);
    // Any of the three buttons counts as a drag: flags 0x05 (left and Shift) give true, 0x04
    // (Shift alone) gives false.
    const bool buttonDown = (flags & (kKeyStateLeft | kKeyStateRight | kKeyStateMiddle)) != 0;
    const bool changed = runGuarded("onMouseMove", *handler, true, [&](AppModeHandler& h) {
        return h.onMouseMove(modifiers, x, y, buttonDown);
    });
    if (changed)
        redraw();
    return changed;
}

// Narrowing the delta to 16 bits restores its sign: 65416 reaches the handler as -120, while 120
// stays 120.
bool AppView::onMouseWheel(unsigned flags, int delta, int x, int y)
{
    AppModeHandler* handler = mouseTarget();
    if (!handler)
        return false;
    const AppModifiers modifiers = AppModifiers::fromKeyState(flags);
    // The window system carries the delta as a signed 16-bit value; handlers get it as such.
    const auto wheelDelta = static_cast<std::int16_t>(delta);
    runGuarded("onMouseWheel", *handler, true,
               [&](AppModeHandler& h) { return h.onMouseWheel(modifiers, wheelDelta, x, y); });
    // The handler's answer is dropped, so the result is true even when it threw.
    return true;
}

bool AppView::onChar(unsigned character, unsigned keyFlags)
{
    if (!currentHandler_)
        return false;
    return runGuarded("onChar", *currentHandler_, true,
                      [&](AppModeHandler& h) { return h.onChar(character, keyFlags); });
}

bool AppView::onKeyDown(unsigned key, unsigned keyFlags)
{
    // A key held down repeats its key-down; per-event state is not cleared for it.
    if (!currentHandler_)
        return false;
    return runGuarded("onKeyDown", *currentHandler_, false,
                      [&](AppModeHandler& h) { return h.onKeyDown(key, keyFlags); });
}

bool AppView::onKeyUp(unsigned key, unsigned keyFlags)
{
    if (!currentHandler_)
        return false;
    // Unlike a key press, a key release clears the per-event state first.
    return runGuarded("onKeyUp", *currentHandler_, true,
                      [&](AppModeHandler& h) { return h.onKeyUp(key, keyFlags); });
}

void AppView::clearModes()
{
    // This check also spares the manager: handlers registered while none is current are kept.
    if (!currentHandler_)
        return;
    currentHandler_ = nullptr;
    modeMan_.reset();
}

void AppView::activateCurrentMode()
{
    if (!currentHandler_)
        return;
    // Activation comes before attaching, and neither call is guarded, so an exception from the
    // handler reaches the caller.
    currentHandler_->activate();
    currentHandler_->attach();
}

void AppView::detachCurrentMode()
{
    // The handler stays current after detaching: input still reaches it, and activateCurrentMode
    // can attach it again.
    if (currentHandler_)
        currentHandler_->detach();
}
