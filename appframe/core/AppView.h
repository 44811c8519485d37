// The application's view of one window: the host window sends every mouse and
// key message to its entry points, which hand them to the current mode handler.
#pragma once

#include "docmodel/GenAttrListener.h"

#include <memory>
#include <string>

class AppModeHandler;
class AppModeMan;
class SysApp;
class SysView;

namespace qwk {
class Image;
}
namespace vrml {
class DrawingSurface;
}

class AppView : public qwk::GenAttrListener {
  public:
    // The drawing surface is taken from the SysView here.
    AppView(void* windowHandle, SysView* sysView, SysApp* sysApp);
    // Stops observing, deletes the mode manager and clears the current handler.
    ~AppView() override;

    // Creating the world is the concrete view's attachWorld, whose arguments
    // the view factory fixes; this is the reverse, after which there is no world.
    virtual void detachWorld() = 0;
    virtual void release() = 0;
    // New client size in device pixels.
    virtual void resize(int width, int height) = 0;
    // Draws now and clears the redraw-wanted flag.
    virtual void redraw() = 0;
    // One step of the current handler and the 3D view; true when the window must repaint.
    virtual bool idleStep() = 0;
    virtual void getDefaultSize(int& width, int& height) = 0;
    virtual bool renderToBitmap(qwk::Image& image, int width, int height) = 0;
    virtual bool hasWorld() = 0;
    virtual void setCurrentNavModes(const std::wstring& internalMode, const std::wstring& screenMode) = 0;
    // The internal navigation mode of the active layer: the name of the handler that should be current.
    virtual std::wstring getCurrentModeName() = 0;
    virtual void onFirstDraw() = 0;
    // A frame-timer tick; true when the window must repaint.
    virtual bool onTimer() = 0;
    virtual void registerModeHandlers(AppModeMan* manager) = 0;
    virtual bool onContextMenu(const std::wstring& handlerName, int x, int y) = 0;
    virtual void onViewStateChanged() = 0;

    // Input entry points. Flags are the key-state flags of AppModifiers.h; a
    // true result means the window must repaint. Mouse input needs a world and
    // a current handler, key input only a handler; anything a handler throws
    // stops here, leaves a line on stderr and gives false.
    bool onLButtonDown(unsigned flags, int x, int y);
    bool onLButtonUp(unsigned flags, int x, int y);
    bool onRButtonDown(unsigned flags, int x, int y);
    bool onRButtonUp(unsigned flags, int x, int y);
    bool onLButtonDblClk(unsigned flags, int x, int y);
    bool onRButtonDblClk(unsigned flags, int x, int y);
    // A true result also redraws at once.
    bool onMouseMove(unsigned flags, int x, int y);
    // Screen coordinates as the window system gives them; always true once a
    // handler took it, whatever it answered.
    bool onMouseWheel(unsigned flags, int delta, int x, int y);
    bool onChar(unsigned character, unsigned keyFlags);
    bool onKeyDown(unsigned key, unsigned keyFlags);
    bool onKeyUp(unsigned key, unsigned keyFlags);

    // Each of these does nothing without a current handler.
    void clearModes();
    void activateCurrentMode();
    void detachCurrentMode();

    void* windowHandle() const { return windowHandle_; }
    vrml::DrawingSurface* drawingSurface() const { return surface_; }
    SysApp* sysApp() const { return sysApp_; }
    SysView* sysView() const { return sysView_; }
    AppModeMan* modeMan() const { return modeMan_.get(); }
    AppModeHandler* currentHandler() const { return currentHandler_; }
    bool redrawWanted() const { return redrawWanted_; }
    void setRedrawWanted(bool wanted) { redrawWanted_ = wanted; }

  protected:
    void setModeMan(std::unique_ptr<AppModeMan> manager);
    void setCurrentHandler(AppModeHandler* handler) { currentHandler_ = handler; }

  private:
    // The current handler for mouse input: null without a world.
    AppModeHandler* mouseTarget();

    void* windowHandle_;
    vrml::DrawingSurface* surface_;
    SysApp* sysApp_;
    SysView* sysView_;
    std::unique_ptr<AppModeMan> modeMan_;
    AppModeHandler* currentHandler_ = nullptr;
    bool redrawWanted_ = false;
};
