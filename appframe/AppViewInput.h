// Qt's mouse, wheel and key events handed to an application view's entry
// points, in device pixels; the two host windows (main view and preview) share it.
#pragma once

#include "appframe/DevicePixels.h"

#include <set>

class AppView;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class SysView;

enum class MouseAction { Press, Release, DoubleClick };
// The left or right button entry point of the event; false, reaching
// nothing, for another button.
bool sendMouseButton(AppView& view, const QMouseEvent& event, qreal ratio, MouseAction action);
bool sendMouseMove(AppView& view, const QMouseEvent& event, qreal ratio);
// 120 per notch and the global position as Qt gives it.
bool sendWheel(AppView& view, const QWheelEvent& event);

// The cursor request of a host: without a current handler nothing changes
// (false); a handler whose cursor name is "Inherit" leaves the cursor as it
// is; any other name shows the arrow.
bool requestHostCursor(AppView& view, SysView& host);

// The keys of an application view: Alt and everything typed with Alt held
// stay with Qt (menu mnemonics), auto-repeat releases are dropped, and the
// keys still down when the focus goes get their key-ups.
class ViewKeys {
  public:
    // Whether the event is the view's; the caller passes the rest on.
    static bool isViewKey(const QKeyEvent& event);
    // Key-down, then the character the key typed; true when either wants a repaint.
    bool press(AppView& view, const QKeyEvent& event);
    enum class Release { NotTheViews, Dropped, Unhandled, Handled };
    // An auto-repeat release is dropped; Handled when the handler wants a repaint.
    Release release(AppView& view, const QKeyEvent& event);
    // The key-ups of every key still down.
    void releaseAll(AppView& view);
    void forget() { down_.clear(); }

  private:
    std::set<int> down_;
};
