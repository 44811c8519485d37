// Recording doubles for the Qt host windows: an application view, document
// and application object that write what reached them into one log, and
// factories that make them as the framework document and view ask.
#pragma once

#include "appframe/WnApp.h"
#include "appframe/WnMainFrame.h"
#include "appframe/core/AppDoc.h"
#include "appframe/core/SysApp.h"
#include "editor/frame/AppFactories.h"
#include "tests/appframe/core/RecordingApp.h"

#include <string>

namespace appframe::test {

// A view with one recording handler "Examine", current from the start.
class HostAppView : public AppView {
  public:
    // The log is held by reference, so it must outlive every view made with it.
    HostAppView(void* window, SysView* host, SysApp* app, Log& log) : AppView(window, host, app), log_(log)
    {
        // The handler pointer is looked up before the manager is moved into the view, because the
        // local pointer is null after the move. The handler can only be made current once the view
        // has its manager.
        auto manager = std::make_unique<AppModeMan>(this);
        manager->addHandler(L"Examine", new RecordingHandler(L"Examine", log_));
        AppModeHandler* handler = manager->findHandler(L"Examine");
        setModeMan(std::move(manager));
        setCurrentHandler(handler);
    }

    // Answer of hasWorld(); it starts true and detachWorld() clears it.
    bool world = true;
    // What onTimer() returns; a test sets it to choose the answer.
    bool timerAnswer = false;
    // The cast is unchecked, so it holds only while the current handler is a RecordingHandler, as
    // the one set in the constructor is.
    RecordingHandler* handler() const { return static_cast<RecordingHandler*>(currentHandler()); }

    void handleAttrEvent(const qwk::GenAttrEvent&) override {}
    std::wstring listenerName() const override { return L"HostAppView"; }
    void detachWorld() override
    {
        log_.push_back("detachWorld");
        world = false;
    }
    void release() override
    {
        log_.push_back("release");
        // The view must have been made with new, and no pointer to it may be used after this call.
        delete this;
    }
    void resize(int width, int height) override
    {
        log_.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void redraw() override
    {
        // The flag is read into the log before it is cleared, so a wanted redraw is logged as
        // "redraw wanted" and the next one as plain "redraw" unless another was requested in
        // between.
        log_.push_back(std::string("redraw") + (redrawWanted() ? " wanted" : ""));
        setRedrawWanted(false);
    }
    bool idleStep() override { return false; }
    void getDefaultSize(int& width, int& height) override { width = height = 500; }
    bool renderToBitmap(qwk::Image&, int, int) override { return false; }
    bool hasWorld() override { return world; }
    void setCurrentNavModes(const std::wstring&, const std::wstring&) override {}
    std::wstring getCurrentModeName() override { return L"Examine"; }
    void onFirstDraw() override
    {
        WnMainFrame* frame = getMainFrame();
        // The suffix tells whether the frame timer was already running at the first draw; a view
        // without a main frame logs the bare name.
        log_.push_back(std::string("onFirstDraw") +
                       (frame && frame->isFrameTimerRunning() ? " timer running" : ""));
    }
    bool onTimer() override
    {
        log_.push_back("onTimer");
        return timerAnswer;
    }
    void registerModeHandlers(AppModeMan*) override {}
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}

  private:
    Log& log_;
};

class HostAppDoc : public AppDoc {
  public:
    HostAppDoc(WnCDocument* owner, Log& log) : AppDoc(owner), log_(log) {}

    void handleAttrEvent(const qwk::GenAttrEvent&) override {}
    std::wstring listenerName() const override { return L"HostAppDoc"; }
    void dispose() override
    {
        log_.push_back("dispose");
        delete this;
    }
    void close() override
    {
        // With a view attached the log reads "close", "detachWorld", "dispose". The view has to be
        // reached before dispose(), which deletes this document and ends access to its members.
        log_.push_back("close");
        if (view())
            view()->detachWorld();
        dispose();
    }
    AppErrorHandler* getErrorHandler() override { return nullptr; }
    void attachWorld(AppView*) override { log_.push_back("attachWorld"); }

  private:
    Log& log_;
};

inline AppDocFactory hostDocFactory(Log& log)
{
    // The lambda keeps a reference to the log, so the log must outlive the factory as well as the
    // documents it makes.
    return [&log](int flag, WnCDocument* owner) -> AppDoc* {
        log.push_back("createAppDoc " + std::to_string(flag));
        return new HostAppDoc(owner, log);
    };
}

// Keeps the last view made in `made`.
inline AppViewFactory hostViewFactory(Log& log, HostAppView** made = nullptr)
{
    // The pointer `made` is copied into the lambda, so the variable it points to must still exist
    // when the factory runs. That variable is not reset when the view is released.
    return [&log, made](int kind, void* window, SysView* host, SysApp* app, qwk::GenElem*,
                        AppErrorHandler*) -> AppView* {
        log.push_back("createAppView " + std::to_string(kind));
        auto* view = new HostAppView(window, host, app, log);
        if (made)
            *made = view;
        return view;
    };
}

} // namespace appframe::test
