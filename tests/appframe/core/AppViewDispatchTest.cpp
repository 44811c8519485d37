/*
 * Checks how AppView passes input on to the current mode handler, with no window involved. An
 * entry point turns raw key-state flags into a modifier record, calls beginInput and then the
 * operation, key-down being the one without beginInput. The answer is that of the handler, or
 * false without a handler, without a world for mouse input, or after an exception, which is
 * reported on stderr. The wheel differs: once it reaches a handler it answers true.
 */
#include "RecordingApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace appframe::test {
namespace {

class AppViewDispatch : public testing::Test {
  protected:
    Log log;
    RecordingSysView sysView{log};
    // Given back with release() in TearDown(), while the log and the system view it uses still
    // exist.
    RecordingAppView* view = new RecordingAppView(&sysView, log);

    void TearDown() override { view->release(); }
};

struct EntryCase {
    const char* name;
    std::function<bool(AppView&)> call;
    // True where the entry point needs a world as well as a handler. The test without a world
    // takes its expected results from this.
    bool mouse;
    // What the handler "H" hears, beginInput included.
    Log heard;
};

// Only the Shift and Control flags show in the modifier letters; a button flag such as
// kKeyStateRight leaves them at "---". The key code 0x41 is logged in decimal, as 65.
const EntryCase kEntries[] = {
    {"LButtonDown",
     [](AppView& v) { return v.onLButtonDown(kKeyStateLeft | kKeyStateShift, 3, 4); },
     true,
     {"H.beginInput", "H.onLButtonDown S-- 3,4"}},
    {"LButtonUp",
     [](AppView& v) { return v.onLButtonUp(kKeyStateControl, 5, 6); },
     true,
     {"H.beginInput", "H.onLButtonUp --C 5,6"}},
    {"RButtonDown",
     [](AppView& v) { return v.onRButtonDown(kKeyStateRight, 1, 2); },
     true,
     {"H.beginInput", "H.onRButtonDown --- 1,2"}},
    {"RButtonUp",
     [](AppView& v) { return v.onRButtonUp(kKeyStateShift | kKeyStateControl, 1, 2); },
     true,
     {"H.beginInput", "H.onRButtonUp S-C 1,2"}},
    {"LButtonDblClk",
     [](AppView& v) { return v.onLButtonDblClk(0, 7, 8); },
     true,
     {"H.beginInput", "H.onLButtonDblClk --- 7,8"}},
    {"RButtonDblClk",
     [](AppView& v) { return v.onRButtonDblClk(0, 9, 10); },
     true,
     {"H.beginInput", "H.onRButtonDblClk --- 9,10"}},
    {"MouseMove",
     [](AppView& v) { return v.onMouseMove(0, 11, 12); },
     true,
     {"H.beginInput", "H.onMouseMove --- 11,12 up"}},
    {"MouseWheel",
     [](AppView& v) { return v.onMouseWheel(kKeyStateShift, 120, 1000, 2000); },
     true,
     {"H.beginInput", "H.onMouseWheel S-- 1000,2000 delta 120"}},
    {"Char", [](AppView& v) { return v.onChar(27, 1); }, false, {"H.beginInput", "H.onChar 27 1"}},
    {"KeyDown", [](AppView& v) { return v.onKeyDown(0x41, 30); }, false, {"H.onKeyDown 65 30"}},
    {"KeyUp", [](AppView& v) { return v.onKeyUp(0x41, 30); }, false, {"H.beginInput", "H.onKeyUp 65 30"}},
};

// Handler operations logged, without the view's own redraw line.
Log handlerLines(const Log& log)
{
    Log lines;
    for (const std::string& line : log) {
        if (line.rfind("H.", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

TEST_F(AppViewDispatch, EachEntryPointReachesItsOperationWithTheModifiersAndBeginInputRule)
{
    view->useHandlers({L"H"}, L"H");
    for (const EntryCase& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        log.clear();
        EXPECT_TRUE(entry.call(*view));
        EXPECT_EQ(handlerLines(log), entry.heard);
    }
}

TEST_F(AppViewDispatch, MouseInputNeedsAWorldAndAHandlerWhileKeysNeedOnlyAHandler)
{
    for (const EntryCase& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        view->useHandlers({}, L"");
        // The world is there, so only the missing handler can explain the false answer.
        view->world = true;
        log.clear();
        EXPECT_FALSE(entry.call(*view)) << "no handler";
        EXPECT_TRUE(log.empty());

        view->useHandlers({L"H"}, L"H");
        view->world = false;
        log.clear();
        // Without a world a mouse row answers false and its handler hears nothing, while a key row
        // answers true and is heard, so the one flag gives both expected values.
        EXPECT_EQ(entry.call(*view), !entry.mouse) << "no world";
        EXPECT_EQ(handlerLines(log).empty(), entry.mouse);
    }
}

TEST_F(AppViewDispatch, AFailureInBeginInputOrTheOperationGivesFalseAndNamesTheEntryPoint)
{
    view->useHandlers({L"H"}, L"H");
    // failIn is the handler operation that throws and entry the AppView function the message has
    // to name. They differ where beginInput fails, which shows that the report names the caller's
    // entry point and not just the operation.
    struct Case {
        const char* failIn;
        std::function<bool(AppView&)> call;
        const char* entry;
    };
    const Case cases[] = {
        {"beginInput", [](AppView& v) { return v.onLButtonDown(0, 1, 1); }, "onLButtonDown"},
        {"onRButtonUp", [](AppView& v) { return v.onRButtonUp(0, 1, 1); }, "onRButtonUp"},
        {"onMouseMove", [](AppView& v) { return v.onMouseMove(kKeyStateLeft, 1, 1); }, "onMouseMove"},
        {"beginInput", [](AppView& v) { return v.onChar(65, 0); }, "onChar"},
        {"onKeyDown", [](AppView& v) { return v.onKeyDown(65, 0); }, "onKeyDown"},
        {"onKeyUp", [](AppView& v) { return v.onKeyUp(65, 0); }, "onKeyUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        view->handler()->failIn = c.failIn;
        log.clear();
        testing::internal::CaptureStderr();
        // Starts as true, so that only the call itself can turn it to false.
        bool result = true;
        EXPECT_NO_THROW(result = c.call(*view));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(result);
        EXPECT_NE(err.find(std::string("AppView::") + c.entry), std::string::npos) << err;
        EXPECT_NE(err.find(std::string(c.failIn) + " broke"), std::string::npos) << err;
        // One failure gives one line, holding both the entry point and the reason.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "redraw"), 0);
    }
}

TEST_F(AppViewDispatch, AMoveCountsAnyButtonAsDownAndRedrawsOnceOnATrueResult)
{
    view->useHandlers({L"H"}, L"H");
    struct Case {
        unsigned flags;
        bool answer;
        Log expected;
    };
    // The middle button alone is enough for "down", while Shift and Control without a button give
    // "up". The redraw comes from the view, after the operation and only on a true answer.
    const Case cases[] = {
        {kKeyStateMiddle, true, {"H.beginInput", "H.onMouseMove --- 2,3 down", "redraw"}},
        {kKeyStateRight | kKeyStateShift, false, {"H.beginInput", "H.onMouseMove S-- 2,3 down"}},
        {kKeyStateLeft, true, {"H.beginInput", "H.onMouseMove --- 2,3 down", "redraw"}},
        {kKeyStateShift | kKeyStateControl, false, {"H.beginInput", "H.onMouseMove S-C 2,3 up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        view->handler()->answer = c.answer;
        log.clear();
        EXPECT_EQ(view->onMouseMove(c.flags, 2, 3), c.answer);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(AppViewDispatch, TheWheelAnswersTrueWhateverTheHandlerDoesAndPassesASigned16BitDelta)
{
    view->useHandlers({L"H"}, L"H");
    view->handler()->answer = false;
    EXPECT_TRUE(view->onMouseWheel(0, -120, -5, 7));
    EXPECT_EQ(log.back(), "H.onMouseWheel --- -5,7 delta -120");
    // The window system's 16-bit word: 0xFF88 is one notch towards the user.
    EXPECT_TRUE(view->onMouseWheel(0, 0xFF88, 0, 0));
    // Read as a signed 16-bit value, 0xFF88 is 65416 - 65536 = -120. Without that step it would
    // arrive as a huge turn the other way.
    EXPECT_EQ(log.back(), "H.onMouseWheel --- 0,0 delta -120");

    // An exception does not change the wheel's answer, but it is still reported under the name of
    // the entry point.
    view->handler()->failIn = "onMouseWheel";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(view->onMouseWheel(0, 240, 0, 0));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("AppView::onMouseWheel"), std::string::npos);
}

TEST_F(AppViewDispatch, AltNeverReachesTheModifierRecord)
{
    // Alt has no key-state flag: whatever else the flags hold, the alt byte stays false.
    for (unsigned flags = 0; flags < 0x20; ++flags) {
        // The loop covers the 32 combinations of the low five bits. All bits above the lowest byte
        // are set as well, to show that they do not disturb the result.
        const AppModifiers m = AppModifiers::fromKeyState(flags | 0xFFFFFF00u);
        EXPECT_FALSE(m.alt);
        EXPECT_EQ(m.shift, (flags & kKeyStateShift) != 0);
        EXPECT_EQ(m.control, (flags & kKeyStateControl) != 0);
    }
}

TEST_F(AppViewDispatch, ModeHelpersActOnTheCurrentHandlerOnly)
{
    // With no handlers set, all three calls do nothing and do not fail.
    view->activateCurrentMode();
    view->detachCurrentMode();
    view->clearModes();
    EXPECT_TRUE(log.empty());

    // The list gives the handlers to add and the second argument the name of the current mode, so
    // A must stay silent until the modes are cleared.
    view->useHandlers({L"A", L"B"}, L"B");
    log.clear();
    view->activateCurrentMode();
    view->detachCurrentMode();
    // Activating the mode makes two calls on its handler, activate and then attach.
    EXPECT_EQ(log, (Log{"B.activate", "B.attach", "B.detach"}));

    log.clear();
    // Unlike the two helpers above, this reaches each handler and not just the current one. It
    // also drops the manager, so a later key finds no handler and answers false.
    view->clearModes();
    EXPECT_EQ(log, (Log{"A.release", "B.release"}));
    EXPECT_EQ(view->currentHandler(), nullptr);
    EXPECT_EQ(view->modeMan(), nullptr);
    EXPECT_FALSE(view->onKeyDown(65, 0));
}

} // namespace
} // namespace appframe::test
