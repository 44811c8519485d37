/*
 * Checks how AppModeMan finds, owns and releases mode handlers, and how a handler's cursor name
 * reaches the view. The handlers are recording doubles, so releases and cursor changes can be read
 * from the log. The view outlives the manager and is released in TearDown().
 */
#include "RecordingApp.h"

#include <gtest/gtest.h>

namespace appframe::test {
namespace {

class ModeMan : public testing::Test {
  protected:
    Log log;
    RecordingSysView sysView{log};
    RecordingAppView* view = new RecordingAppView(&sysView, log);

    void TearDown() override { view->release(); }
};

TEST_F(ModeMan, FindHandlerByNameByCurrentModeOrFallsBackToTheFirst)
{
    AppModeMan manager(view);
    EXPECT_EQ(manager.findHandler(L"Fly"), nullptr) << "empty manager";
    EXPECT_EQ(manager.findHandler(L""), nullptr);

    auto* examine = new RecordingHandler(L"Examine", log);
    auto* fly = new RecordingHandler(L"Fly", log);
    // Shares its name with the handler before it; a lookup gives the one added first.
    auto* twin = new RecordingHandler(L"Fly", log);
    manager.addHandler(L"Examine", examine);
    manager.addHandler(L"Fly", fly);
    appendModeHandler(&manager, L"Fly", twin);
    EXPECT_EQ(fly->appView(), view);
    EXPECT_EQ(twin->sysView(), &sysView);

    view->currentModeName = L"Fly";
    struct Case {
        const wchar_t* name;
        AppModeHandler* expected;
    };
    // An empty name stands for the view's current mode, here Fly. A name without a handler, such
    // as Walk, falls back to the first one added, Examine.
    const Case cases[] = {
        {L"Fly", fly},      {L"Examine", examine}, {L"", fly},
        {L"Walk", examine}, {L"fly", examine}, // names compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.findHandler(c.name), c.expected) << narrow(c.name);
    view->currentModeName = L"Nobody";
    EXPECT_EQ(manager.findHandler(L""), examine);
}

TEST_F(ModeMan, DeletingTheManagerReleasesEveryHandlerOnceInOrder)
{
    {
        // The manager owns what it is given; leaving this scope releases the three handlers.
        AppModeMan manager(view);
        for (const wchar_t* name : {L"A", L"B", L"C"})
            manager.addHandler(name, new RecordingHandler(name, log));
    }
    EXPECT_EQ(log, (Log{"A.release", "B.release", "C.release"}));

    // Without a manager nobody owns the handler: it is released at once.
    log.clear();
    appendModeHandler(nullptr, L"D", new RecordingHandler(L"D", log));
    EXPECT_EQ(log, (Log{"D.release"}));
}

TEST_F(ModeMan, CursorNamesStartInheritAndAreShownAtOnce)
{
    AppModeMan manager(view);
    auto* handler = new RecordingHandler(L"H", log);
    EXPECT_TRUE(handler->isCursor(L"Inherit"));
    handler->setCursorName(L"Rotate"); // not yet in a view: nothing to show it on
    EXPECT_TRUE(log.empty());
    // Adding connects the handler to its view. The earlier "Rotate" is not shown late, so the log
    // holds only "Stop".
    manager.addHandler(L"H", handler);
    handler->setCursorName(L"Stop");
    EXPECT_EQ(log, (Log{"setCursor Stop"}));
    EXPECT_TRUE(handler->isCursor(L"Stop"));
    EXPECT_FALSE(handler->isCursor(L"Rotate"));
}

} // namespace
} // namespace appframe::test
