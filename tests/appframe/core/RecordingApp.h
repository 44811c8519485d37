// Recording doubles of the application interfaces: a SysView, a mode handler
// and an AppView, each writing what reached it into one shared log.
#pragma once

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppModeMan.h"
#include "appframe/core/AppModifiers.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace appframe::test {

using Log = std::vector<std::string>;

// Turns each wide character into one char with no encoding step, so only plain ASCII names are
// sure to come out readable in the log.
inline std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class RecordingSysView : public SysView {
  public:
    // The log is kept by reference and shared with the other doubles, so it must outlive this
    // object; the order of its entries is the order of the calls across all of them.
    explicit RecordingSysView(Log& log) : log_(log) {}
    void setCursor(const std::wstring& name) override { log_.push_back("setCursor " + narrow(name)); }
    void captureMouse() override { log_.push_back("captureMouse"); }
    void releaseMouse() override { log_.push_back("releaseMouse"); }
    void invalidate(bool) override { log_.push_back("invalidate"); }
    // The object's own address serves as a handle that is not null and differs between live
    // instances.
    void* getWindowHandle() override { return this; }
    vrml::DrawingSurface* getDrawingSurface() override { return nullptr; }

  private:
    Log& log_;
};

// Each operation logs "<handler name>.<operation> <arguments>" and answers
// `answer`; `failIn` names an operation that throws instead.
class RecordingHandler : public AppModeHandler {
  public:
    RecordingHandler(const std::wstring& name, Log& log) : AppModeHandler(name), log_(log) {}

    // Returned by the mouse, key and step operations alike. The void operations ignore it, so only
    // `failIn` changes how they end.
    bool answer = true;
    // Compared with the start of the logged text, so a shortened name matches several operations:
    // "onLButtonD" would stop both onLButtonDown and onLButtonDblClk. Left empty, nothing throws.
    std::string failIn;

    void release() override
    {
        // Logging comes first because it reads the name and the log reference of this object,
        // which are gone after the delete. The handler must therefore live on the heap, and nobody
        // may use it after release() returns. When `failIn` is "release", the throw comes before
        // the delete and the object stays alive.
        record("release");
        delete this;
    }
    void activate() override { record("activate"); }
    void attach() override { record("attach"); }
    void detach() override { record("detach"); }
    bool onLButtonDown(const AppModifiers& m, int x, int y) override
    {
        return mouse("onLButtonDown", m, x, y);
    }
    bool onLButtonUp(const AppModifiers& m, int x, int y) override { return mouse("onLButtonUp", m, x, y); }
    bool onMouseMove(const AppModifiers& m, int x, int y, bool down) override
    {
        // The button state goes behind the position, so a drag of handler "walk" to 3,4 without
        // modifier keys reads "walk.onMouseMove --- 3,4 down".
        return mouse("onMouseMove", m, x, y, down ? " down" : " up");
    }
    bool onMouseWheel(const AppModifiers& m, short delta, int x, int y) override
    {
        return mouse("onMouseWheel", m, x, y, " delta " + std::to_string(delta));
    }
    bool onRButtonDown(const AppModifiers& m, int x, int y) override
    {
        return mouse("onRButtonDown", m, x, y);
    }
    bool onRButtonUp(const AppModifiers& m, int x, int y) override { return mouse("onRButtonUp", m, x, y); }
    bool onLButtonDblClk(const AppModifiers& m, int x, int y) override
    {
        return mouse("onLButtonDblClk", m, x, y);
    }
    bool onRButtonDblClk(const AppModifiers& m, int x, int y) override
    {
        return mouse("onRButtonDblClk", m, x, y);
    }
    bool onChar(unsigned c, unsigned flags) override { return key("onChar", c, flags); }
    bool onKeyDown(unsigned k, unsigned flags) override { return key("onKeyDown", k, flags); }
    bool onKeyUp(unsigned k, unsigned flags) override { return key("onKeyUp", k, flags); }
    void beginInput() override { record("beginInput"); }
    bool step() override
    {
        record("step");
        return answer;
    }

  private:
    void record(const std::string& what)
    {
        // The entry is written before the failure test, so an operation that throws still shows up
        // in the log.
        log_.push_back(narrow(getName()) + "." + what);
        // rfind with position 0 can match only at the very start, which makes this a prefix test:
        // "onKeyDown 65 0" matches "onKeyDown" although arguments follow. An empty string would
        // match every text, hence the second condition.
        if (what.rfind(failIn, 0) == 0 && !failIn.empty())
            throw std::runtime_error(failIn + " broke");
    }
    bool mouse(const std::string& op, const AppModifiers& m, int x, int y, const std::string& extra = "")
    {
        // Each modifier has a fixed place, with a dash when it is up. Shift and control held at
        // 10,20 give "onLButtonDown S-C 10,20".
        record(op + " " + (m.shift ? "S" : "-") + (m.alt ? "A" : "-") + (m.control ? "C" : "-") + " " +
               std::to_string(x) + "," + std::to_string(y) + extra);
        return answer;
    }
    bool key(const std::string& op, unsigned code, unsigned flags)
    {
        record(op + " " + std::to_string(code) + " " + std::to_string(flags));
        return answer;
    }

    Log& log_;
};

// An AppView whose world is a flag and whose mode table is whatever the test registers.
class RecordingAppView : public AppView {
  public:
    RecordingAppView(SysView* sysView, Log& log) : AppView(nullptr, sysView, nullptr), log_(log) {}

    bool world = true;
    std::wstring currentModeName;

    // Makes a manager with handlers of these names and makes `current` the current one.
    void useHandlers(const std::vector<std::wstring>& names, const std::wstring& current)
    {
        auto manager = std::make_unique<AppModeMan>(this);
        // The handlers write to the same log as the view, so their entries and "redraw" appear in
        // one sequence.
        for (const std::wstring& name : names)
            manager->addHandler(name, new RecordingHandler(name, log_));
        // Looked up before the move below, because `manager` can no longer be relied on
        // afterwards. Moving the unique_ptr hands over ownership and leaves the manager object at
        // its address, so the pointer found here stays usable.
        AppModeHandler* handler = manager->findHandler(current);
        setModeMan(std::move(manager));
        setCurrentHandler(handler);
    }
    // The cast is unchecked: it holds only while the current handler is a RecordingHandler, as
    // those made by useHandlers are. A null current handler stays null.
    RecordingHandler* handler() const { return static_cast<RecordingHandler*>(currentHandler()); }

    void handleAttrEvent(const qwk::GenAttrEvent&) override {}
    std::wstring listenerName() const override { return L"RecordingAppView"; }
    // Only clears the flag, so hasWorld() answers false until a test sets `world` again.
    void detachWorld() override { world = false; }
    // The view deletes itself and must come from new. Unlike the handler's release, this leaves no
    // log entry.
    void release() override { delete this; }
    void resize(int, int) override {}
    void redraw() override
    {
        log_.push_back("redraw");
        // Drops the pending redraw request once the call has been logged.
        setRedrawWanted(false);
    }
    bool idleStep() override { return false; }
    void getDefaultSize(int& width, int& height) override { width = height = 500; }
    bool renderToBitmap(qwk::Image&, int, int) override { return false; }
    bool hasWorld() override { return world; }
    // Keeps the first name for getCurrentModeName() and ignores the second. The current handler is
    // not switched here; useHandlers does that.
    void setCurrentNavModes(const std::wstring& internalMode, const std::wstring&) override
    {
        currentModeName = internalMode;
    }
    std::wstring getCurrentModeName() override { return currentModeName; }
    void onFirstDraw() override {}
    // Goes through the virtual idleStep, so a subclass that overrides idleStep changes the timer's
    // answer too.
    bool onTimer() override { return idleStep(); }
    void registerModeHandlers(AppModeMan*) override {}
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}

  private:
    Log& log_;
};

} // namespace appframe::test
