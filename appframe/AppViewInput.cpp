/*
 * Translates Qt input events into the view's entry points, turning buttons and modifiers into key
 * state flags and mouse positions into device pixels. ViewKeys also remembers which keys the view
 * has seen go down, so that each can be paired with a key-up even when Alt or a focus change
 * intervenes. The bool results of the mouse and wheel calls are the view's own answers passed
 * through.
 */
#include "appframe/AppViewInput.h"

#include "appframe/KeyTranslation.h"
#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

bool sendMouseButton(AppView& view, const QMouseEvent& event, qreal ratio, MouseAction action)
{
    const unsigned flags = keyStateOf(event.buttons(), event.modifiers());
    const int x = toDevicePixels(event.position().x(), ratio);
    const int y = toDevicePixels(event.position().y(), ratio);
    const bool left = event.button() == Qt::LeftButton;
    if (!left && event.button() != Qt::RightButton)
        return false;
    switch (action) {
    case MouseAction::Press:
        return left ? view.onLButtonDown(flags, x, y) : view.onRButtonDown(flags, x, y);
    case MouseAction::Release:
        return left ? view.onLButtonUp(flags, x, y) : view.onRButtonUp(flags, x, y);
    case MouseAction::DoubleClick:
        return left ? view.onLButtonDblClk(flags, x, y) : view.onRButtonDblClk(flags, x, y);
    }
    return false;
}

bool sendMouseMove(AppView& view, const QMouseEvent& event, qreal ratio)
{
    return view.onMouseMove(keyStateOf(event.buttons(), event.modifiers()),
                            toDevicePixels(event.position().x(), ratio),
                            toDevicePixels(event.position().y(), ratio));
}

bool sendWheel(AppView& view, const QWheelEvent& event)
{
    // Unlike the button and move positions, the global position is only rounded to whole numbers,
    // not scaled by a ratio.
    const QPoint global = event.globalPosition().toPoint();
    return view.onMouseWheel(keyStateOf(event.buttons(), event.modifiers()), event.angleDelta().y(),
                             global.x(), global.y());
}

bool requestHostCursor(AppView& view, SysView& host)
{
    AppModeHandler* handler = view.currentHandler();
    if (!handler)
        return false;
    if (!handler->isCursor(L"Inherit"))
        host.setCursor(L"Inherit");
    return true;
}

bool ViewKeys::isViewKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Alt || (event.modifiers() & Qt::AltModifier))
        return false;
    // A key without a virtual key code is not the view's either, so press sends neither its
    // key-down nor its character.
    return virtualKeyOf(event.key()) != 0;
}

bool ViewKeys::press(AppView& view, const QKeyEvent& event)
{
    if (!isViewKey(event))
        return false;
    const int key = virtualKeyOf(event.key());
    const unsigned flags = keyFlagsOf(event.nativeScanCode());
    // Recorded before the handler runs, so that a releaseAll triggered from inside it already
    // covers this key. Being a set, it holds a repeating key once.
    down_.insert(key);
    bool repaint = view.onKeyDown(static_cast<unsigned>(key), flags);
    // The character message that follows a key-down on the desktop the
    // handlers were made for: Escape types 27, an arrow types nothing.
    if (const unsigned character = charCodeOf(event.text()))
        repaint = view.onChar(character, flags) || repaint;
    return repaint;
}

ViewKeys::Release ViewKeys::release(AppView& view, const QKeyEvent& event)
{
    // X11 repeats a held key as release-press pairs; only the presses count.
    if (event.isAutoRepeat())
        return Release::Dropped;
    const int key = virtualKeyOf(event.key());
    // A key pressed before Alt went down still gets its key-up.
    if (!isViewKey(event) && !down_.count(key))
        return Release::NotTheViews;
    down_.erase(key);
    return view.onKeyUp(static_cast<unsigned>(key), keyFlagsOf(event.nativeScanCode())) ? Release::Handled
                                                                                        : Release::Unhandled;
}

void ViewKeys::releaseAll(AppView& view)
{
    // The handlers run over a local set, so one that calls back into this object cannot disturb
    // the loop. The clear is needed because a moved-from set has no guaranteed content.
    const std::set<int> keys = std::move(down_);
    down_.clear();
    for (int key : keys)
        view.onKeyUp(static_cast<unsigned>(key), 0);
}
