// The editor's view registers the twelve navigation handlers in order and
// starts in "Examine".
#include "tests/appframe/core/RecordingApp.h"

#include "appframe/core/AppDoc.h"
#include "appframe/core/AppModeMan.h"
#include "editor/frame/AppFactories.h"
#include "editor/view/OvlView.h"

#include <gtest/gtest.h>

namespace appframe::test {
namespace {

// Creates the view through the factory with a recording system view instead of a real window.
TEST(OvlViewModeHandlers, TheTwelveInOrderAndTheViewStartsInExamine)
{
    Log log;
    RecordingSysView sysView{log};
    AppDoc* doc = createAppDoc(0, nullptr);
    AppView* view = createAppView(3, &sysView, &sysView, nullptr, doc->root(), doc->getErrorHandler());
    ASSERT_NE(view, nullptr);
    // The order counts as well as the names, since the two lists are compared as a whole.
    const std::vector<std::wstring> expected = {L"None",    L"Fly",          L"Walk",         L"Examine",
                                                L"LookAt",  L"MoveSideways", L"TurnObserver", L"PrevNone",
                                                L"PrevFly", L"PrevWalk",     L"PrevExamine",  L"PrevLookAt"};
    EXPECT_EQ(view->modeMan()->names(), expected);
    ASSERT_NE(view->currentHandler(), nullptr);
    EXPECT_EQ(view->currentHandler()->getName(), L"Examine");
    // No handler is called PrevJump; an unknown name gives the "None" handler and not a null
    // pointer.
    EXPECT_EQ(view->modeMan()->findHandler(L"PrevJump")->getName(), L"None");
    // The view leaves its world and is released before the document it was created on is disposed.
    view->detachWorld();
    view->release();
    doc->dispose();
}

} // namespace
} // namespace appframe::test
