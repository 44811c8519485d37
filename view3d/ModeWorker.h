// One input behaviour inside a mode handler: it turns the mouse and key events
// its handler passes on into navigation steps or events for the scene.
#pragma once

class AppModeHandler;
class App3DModeHandler;
class ModeWorker;
class SysView;
struct AppModifiers;

namespace qwk {
struct Point3D;
}

namespace vrml {
class View3D;
class ZNode;
} // namespace vrml

// Told by the workers of the node panels what their drags did; the
// navigation workers never call it.
class ModeWorkerListener {
  public:
    // Kind 1: the worker changed the edited value (during a drag, at its end,
    // or when it was cancelled). Kind 2: its current element changed or a drag ended.
    static constexpr int kValueChanged = 1;
    static constexpr int kElementChanged = 2;

    virtual ~ModeWorkerListener() = default;
    virtual void notify(ModeWorker* worker, int kind) = 0;
};

class ModeWorker {
  public:
    ModeWorker() = default;
    ModeWorker(const ModeWorker&) = delete;
    ModeWorker& operator=(const ModeWorker&) = delete;
    virtual ~ModeWorker() = default;

    virtual void release() { delete this; }
    virtual bool isActive() = 0;
    virtual void cancel() = 0;
    virtual void attach(vrml::View3D* view, SysView* sysView) = 0;
    virtual void detach() = 0;
    virtual bool onLButtonDown(const AppModifiers& modifiers, int x, int y) = 0;
    virtual void onLButtonUp(const AppModifiers& modifiers, int x, int y) = 0;
    virtual bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) = 0;
    virtual bool onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y);
    // Cancels the worker and leaves the press to the next one.
    virtual bool onRButtonDown(const AppModifiers& modifiers, int x, int y);
    virtual void onRButtonUp(const AppModifiers& modifiers, int x, int y);
    virtual bool onLButtonDblClk(const AppModifiers& modifiers, int x, int y);
    virtual bool onChar(unsigned character, unsigned keyFlags);
    virtual bool onKeyDown(unsigned key, unsigned keyFlags);
    virtual bool onKeyUp(unsigned key, unsigned keyFlags);
    virtual bool step();

    // The select-and-drag family of the node dialogs' previews.
    // The left button went down over the node: true when the worker drags it.
    virtual bool acceptPickedNode(const vrml::ZNode& node);
    // Right after an accepted pick.
    virtual void beginDrag(const vrml::ZNode& node);
    // On every move while a node is held, with the world point under the cursor.
    virtual void dragTo(const qwk::Point3D& worldPoint);
    // On release, cancel, Escape and before a new pick; the handle is empty
    // when no drag was running. True asks for a repaint.
    virtual bool endDrag(const vrml::ZNode& node);

    // Set by MwModeHandler::addWorker.
    void setOwner(AppModeHandler* owner) { owner_ = owner; }
    AppModeHandler* owner() const { return owner_; }
    void setListener(ModeWorkerListener* listener) { listener_ = listener; }
    void clearListener() { listener_ = nullptr; }
    ModeWorkerListener* listener() const { return listener_; }
    // Forgets the held key; the handler does it before every input but a key-down.
    void clearHeldKey()
    {
        heldKey_ = 0;
        keyFlags_ = 0;
    }
    unsigned heldKey() const { return heldKey_; }
    vrml::View3D* view() const { return view_; }
    SysView* sysView() const { return sysView_; }

  protected:
    // The owning handler's step commands, so that its switches apply; each
    // false when the owner is no 3D handler.
    bool stepForward();
    bool stepBack();
    bool forwardBy(double amount);
    bool turnLeft();
    bool turnRight();
    App3DModeHandler* handler3D() const;
    // Keeps the key and the low byte of its flags as the held key.
    void holdKey(unsigned key, unsigned keyFlags);
    void takeCapture();
    void releaseCapture();
    void showCursor(const wchar_t* name);

    vrml::View3D* view_ = nullptr;
    SysView* sysView_ = nullptr;
    AppModeHandler* owner_ = nullptr;
    unsigned heldKey_ = 0;
    unsigned keyFlags_ = 0;
    ModeWorkerListener* listener_ = nullptr;
};
