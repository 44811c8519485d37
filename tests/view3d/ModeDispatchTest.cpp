// How a worker handler passes input to its workers: cancelling drags on a new
// press, Escape and a right press, the context menu, and who hears what.
#include "ModeFixture.h"

#include "base/KeyCodes.h"
#include "view3d/ModeWorker.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"

#include <functional>

namespace vrml::test {
namespace {

// A worker that logs "<tag>.<operation>" and answers `answer`; active as told.
class RecordingWorker : public ModeWorker {
  public:
    RecordingWorker(std::string tag, Log& log) : tag_(std::move(tag)), log_(log) {}

    // Returned by every input method that answers bool, through record(); the release methods and
    // cancel() drop it. Tests set it before an event to make this worker take or refuse that
    // event.
    bool answer = false;
    // Set only by tests and cleared only by cancel(), so a press sent to this worker does not
    // start a drag by itself.
    bool active = false;

    bool isActive() override { return active; }
    // Logs even when the worker is inactive, so a needless cancel from the handler would show up
    // in the compared log.
    void cancel() override
    {
        record("cancel");
        active = false;
    }
    void attach(View3D* view, SysView* sysView) override
    {
        view_ = view;
        sysView_ = sysView;
    }
    void detach() override {}
    bool onLButtonDown(const AppModifiers&, int, int) override { return record("onLButtonDown"); }
    void onLButtonUp(const AppModifiers&, int, int) override { record("onLButtonUp"); }
    bool onMouseMove(const AppModifiers&, int, int, bool) override { return record("onMouseMove"); }
    bool onMouseWheel(const AppModifiers&, int, int, int) override { return record("onMouseWheel"); }
    bool onRButtonDown(const AppModifiers&, int, int) override { return record("onRButtonDown"); }
    void onRButtonUp(const AppModifiers&, int, int) override { record("onRButtonUp"); }
    bool onChar(unsigned, unsigned) override { return record("onChar"); }
    // Holds the key before answering, so heldKey() shows it whether or not the worker takes the
    // key.
    bool onKeyDown(unsigned key, unsigned flags) override
    {
        holdKey(key, flags);
        return record("onKeyDown");
    }
    bool step() override { return record("step"); }

  private:
    bool record(const char* what)
    {
        log_.push_back(tag_ + "." + what);
        return answer;
    }
    std::string tag_;
    // Shared with the other worker and with the recording SysView and AppView, so one vector shows
    // the order of calls across all of them. It must outlive the worker.
    Log& log_;
};

class ModeDispatch : public ModeTest {
  protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        show("Shape { geometry Box { } }\n");
        handler = use(new MwModeHandler(L"Two", true, true, true, false, false));
        first = new RecordingWorker("A", log);
        second = new RecordingWorker("B", log);
        handler->addWorker(first);
        handler->addWorker(second);
        // The attach inside use() ran while the handler still had no workers, so it is repeated
        // here to hand both of them the view. The clear after it keeps set-up calls out of the
        // first comparison.
        handler->attach();
        log.clear();
    }

    MwModeHandler* handler = nullptr;
    RecordingWorker* first = nullptr;
    RecordingWorker* second = nullptr;
};

// B refuses everything here, and only A's answer changes per row. So a log that ends at A shows
// that its true ended the search, while one with both names shows a refusal or a call that goes to
// both regardless.
TEST_F(ModeDispatch, EventsReachTheWorkersAsTheTableSays)
{
    struct Row {
        const char* what;
        std::function<bool()> send;
        bool firstAnswers;
        // The handler's own answer, which need not follow the workers': the wheel row expects true
        // although both refuse.
        bool result;
        Log heard;
    };
    const std::vector<Row> rows = {
        // Every worker hears a move, a left release, the wheel and the step.
        {"move",
         [&] { return handler->onMouseMove(none, 1, 2, false); },
         false,
         false,
         {"A.onMouseMove", "B.onMouseMove"}},
        {"move taken",
         [&] { return handler->onMouseMove(none, 1, 2, false); },
         true,
         true,
         {"A.onMouseMove", "B.onMouseMove"}},
        {"left release",
         [&] { return handler->onLButtonUp(none, 1, 2); },
         false,
         true,
         {"A.onLButtonUp", "B.onLButtonUp"}},
        {"wheel",
         [&] { return handler->onMouseWheel(none, 120, 1, 2); },
         false,
         true,
         {"A.onMouseWheel", "B.onMouseWheel"}},
        {"step", [&] { return handler->step(); }, true, true, {"A.step", "B.step"}},
        // The first worker that takes it ends the search.
        {"left press", [&] { return handler->onLButtonDown(none, 1, 2); }, true, true, {"A.onLButtonDown"}},
        {"left press refused",
         [&] { return handler->onLButtonDown(none, 1, 2); },
         false,
         false,
         {"A.onLButtonDown", "B.onLButtonDown"}},
        {"char", [&] { return handler->onChar('q', 0); }, true, true, {"A.onChar"}},
        {"escape, no drag", [&] { return handler->onChar(27, 0); }, false, false, {"A.onChar", "B.onChar"}},
        {"key", [&] { return handler->onKeyDown('Q', 0); }, true, true, {"A.onKeyDown"}},
        {"right release, none active",
         [&] { return handler->onRButtonUp(none, 1, 2); },
         false,
         false,
         {"A.onRButtonUp", "B.onRButtonUp", "releaseMouse"}},
        // No worker takes the right press: the handler's menu, then the capture released.
        {"right press",
         [&] { return handler->onRButtonDown(none, 3, 4); },
         false,
         true,
         {"A.onRButtonDown", "B.onRButtonDown", "onContextMenu Two 3,4", "releaseMouse"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        first->answer = row.firstAnswers;
        log.clear();
        EXPECT_EQ(row.send(), row.result);
        EXPECT_EQ(log, row.heard);
    }
}

// Both workers refuse all events, so each true in the table comes from the handler itself. The
// right release differs from the other rows: it reaches the workers without a cancel, and answers
// true because a drag was active, where the same call with none active answers false.
TEST_F(ModeDispatch, ActiveWorkersAreCancelledAllInOrder)
{
    struct Row {
        const char* what;
        std::function<bool()> send;
        bool result;
        Log heard;
    };
    const std::vector<Row> rows = {
        {"left press",
         [&] { return handler->onLButtonDown(none, 1, 2); },
         false,
         {"A.cancel", "B.cancel", "releaseMouse", "A.onLButtonDown", "B.onLButtonDown"}},
        // Not passed on, and no menu.
        {"escape", [&] { return handler->onChar(27, 0); }, true, {"A.cancel", "B.cancel", "releaseMouse"}},
        {"right press",
         [&] { return handler->onRButtonDown(none, 1, 2); },
         true,
         {"A.cancel", "B.cancel", "releaseMouse"}},
        {"right release",
         [&] { return handler->onRButtonUp(none, 1, 2); },
         true,
         {"A.onRButtonUp", "B.onRButtonUp", "releaseMouse"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A cancel clears the flag, so it is set again for each row; otherwise the rows after the
        // first would run with no drag.
        first->active = second->active = true;
        log.clear();
        EXPECT_EQ(row.send(), row.result);
        EXPECT_EQ(log, row.heard);
    }
}

TEST_F(ModeDispatch, BeginInputClearsEveryHeldKey)
{
    handler->onKeyDown('Q', 0x1FF);
    second->answer = true;
    // A has to refuse 'R': if it took the key, the search would end there and B would still hold
    // 'Q' from the first call.
    first->answer = false;
    handler->onKeyDown('R', 0);
    EXPECT_EQ(first->heldKey(), static_cast<unsigned>('R'));
    EXPECT_EQ(second->heldKey(), static_cast<unsigned>('R'));
    handler->beginInput();
    EXPECT_EQ(first->heldKey(), 0u);
    EXPECT_EQ(second->heldKey(), 0u);
}

TEST_F(ModeDispatch, WithoutAViewTheInputAnswersFalse)
{
    MwModeHandler unbound(L"Unbound", true, true, true, false, false);
    unbound.addWorker(new RecordingWorker("U", log));
    // Binds the SysView and AppView but never calls setView(), so the handler has everything
    // except a view. The empty log at the end shows that no worker was asked and no capture
    // released.
    unbound.bindView(&sysView, &appView);
    first->answer = true;
    log.clear();
    EXPECT_FALSE(unbound.onLButtonDown(none, 1, 2));
    EXPECT_FALSE(unbound.onLButtonUp(none, 1, 2));
    EXPECT_FALSE(unbound.onMouseMove(none, 1, 2, true));
    EXPECT_FALSE(unbound.onRButtonDown(none, 1, 2));
    EXPECT_FALSE(unbound.onRButtonUp(none, 1, 2));
    EXPECT_FALSE(unbound.onChar(27, 0));
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace vrml::test
