// Services of a window that hosts an AppView: cursor, mouse capture, repaint
// and the window's drawing surface. The main view and the preview button implement it.
#pragma once

#include <string>

namespace vrml {
class DrawingSurface;
}

class SysView {
  public:
    virtual ~SysView() = default;

    // "Inherit" shows the arrow, "Stop" the "no" cursor, "Wait" the wait
    // cursor; other names go to SysApp::setCursorByName.
    virtual void setCursor(const std::wstring& name) = 0;
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    // Repaints the whole client area; the erase flag is a hint the host may ignore.
    virtual void invalidate(bool erase) = 0;
    // The host window as an opaque handle, dereferenced only by the host's own code.
    virtual void* getWindowHandle() = 0;
    // The surface the view draws on; null for a host without OpenGL.
    virtual vrml::DrawingSurface* getDrawingSurface() = 0;
};
