// The base of every input mode of a view: navigation and editing handlers
// receive the view's mouse and key input through it and step with the frame timer.
#pragma once

#include <string>

class AppView;
class SysView;
struct AppModifiers;

class AppModeHandler {
  public:
    explicit AppModeHandler(std::wstring name);
    AppModeHandler(const AppModeHandler&) = delete;
    AppModeHandler& operator=(const AppModeHandler&) = delete;
    virtual ~AppModeHandler() = default;

    std::wstring getName() const { return name_; }
    bool isCursor(const std::wstring& name) const { return cursorName_ == name; }
    // Keeps the name for the host's cursor requests and shows it at once.
    void setCursorName(const std::wstring& name);
    const std::wstring& cursorName() const { return cursorName_; }
    SysView* sysView() const { return sysView_; }
    AppView* appView() const { return appView_; }
    // Set by AppModeMan::addHandler.
    void bindView(SysView* sysView, AppView* appView);

    virtual void release() = 0;
    virtual void activate() = 0;
    virtual void attach() = 0;
    virtual void detach() = 0;
    // Every input operation answers whether the window must be repainted.
    // Coordinates are client pixels, except the wheel's, which are the screen's.
    virtual bool onLButtonDown(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onLButtonUp(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) = 0;
    virtual bool onMouseWheel(const AppModifiers& modifiers, short delta, int x, int y) = 0;
    virtual bool onRButtonDown(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onRButtonUp(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onLButtonDblClk(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onRButtonDblClk(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onChar(unsigned character, unsigned keyFlags) = 0;
    virtual bool onKeyDown(unsigned key, unsigned keyFlags) = 0;
    virtual bool onKeyUp(unsigned key, unsigned keyFlags) = 0;
    // Clears per-event state before an input operation.
    virtual void beginInput() = 0;
    // The timer step: true while the handler is still animating.
    virtual bool step() = 0;

  private:
    std::wstring name_;
    std::wstring cursorName_ = L"Inherit";
    SysView* sysView_ = nullptr;
    AppView* appView_ = nullptr;
};
