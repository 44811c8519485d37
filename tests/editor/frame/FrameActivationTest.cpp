// The editor frame's first activation, its attribute listener with the
// Movement and Viewpoints menus it rebuilds, and its end.
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editor/RecordingPanes.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenEvent.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/panes/OvCtrlFields.h"
#include "editor/panes/OvTreeCtrl.h"
#include "runtime/Locale.h"
#include "view3d/View3D.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <set>
#include <string>

namespace editor::test {
namespace {

using namespace editorcmd;

// The tests learn what the frame did from the log that RecordingFrame keeps. They mostly feed it
// attribute events by hand through send instead of changing a world, so each reaction can be seen
// on its own and at a known moment.
class FrameActivation : public EditorFrameFixture<RecordingFrame> {
  protected:
    // The pane factories called so far, in order.
    std::vector<std::string> created() const
    {
        std::vector<std::string> out;
        // rfind with position 0 tests for a prefix only. An entry "create 5483" passes, and
        // dropping its first 7 characters leaves "5483".
        for (const std::string& entry : frame->log)
            if (entry.rfind("create ", 0) == 0)
                out.push_back(entry.substr(7));
        return out;
    }
    // The log grows by one such entry for each refill, so tests compare the count before and after
    // an event instead of expecting a fixed total.
    long infoRefills() const { return std::count(frame->log.begin(), frame->log.end(), "info titles"); }
    // Calls the frame's handler directly, bypassing the attributes it listens to. That is why it
    // also works in tests that never activate the frame. The tests pass kind 3 to announce the end
    // of an element.
    void send(const wchar_t* name, qwk::GenElem* element = nullptr, int kind = 1)
    {
        frame->onGenEvent(qwk::GenAttrEvent(kind, element, nullptr, name));
    }
    std::set<std::wstring> observed() const
    {
        // Being a set, the result ignores the order of the sources and would show an attribute
        // observed twice only once; the activation test checks the number of sources separately.
        std::set<std::wstring> names;
        for (const qwk::GenAttr* attr : frame->listener().sources())
            names.insert(attr->getName());
        return names;
    }
};

TEST_F(FrameActivation, ShowsThePanesOnceAttachesTheToolbarsAndListens)
{
    open("Shape { geometry Box { } }\n");
    frame->onFirstActivation();
    // The vector compares order as well as content, so creating the same panes in another sequence
    // fails here.
    EXPECT_EQ(created(), (std::vector<std::string>{"5483", "5481", "5482"}));
    ASSERT_NE(frame->treePane(), nullptr);
    ASSERT_NE(frame->fieldsPane(), nullptr);
    ASSERT_NE(frame->infoPane(), nullptr);
    EXPECT_EQ(frame->dockWidgetArea(frame->treePane()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->fieldsPane()), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->infoPane()), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(frame->positionToolBar()->sources().empty()) << "attached to the 3D view";
    EXPECT_GT(frame->modeToolBar()->combo()->count(), 0) << "attached to the document";
    // The sets must match exactly: a newly observed attribute has to be added here, just as a
    // dropped one has to be removed.
    EXPECT_EQ(observed(),
              (std::set<std::wstring>{L"activeLayerScreenNavModeList", L"activeLayerCurScreenNavMode",
                                      L"activeLayerVpDescription", L"activeLayerVpList",
                                      L"activeLayerUserNavPos", L"drawing", L"worldHalted", L"worldChanged",
                                      L"worldEnabled", L"afterResetWorld", L"filename"}));
    // Compared after the second activation. Listening twice would leave the set of names unchanged
    // but raise this number.
    const size_t sources = frame->listener().sources().size();
    frame->onFirstActivation();
    EXPECT_EQ(created().size(), 3u) << "a second activation does nothing";
    EXPECT_EQ(frame->listener().sources().size(), sources);
}

TEST_F(FrameActivation, TheFirstShowActivatesWithoutAWindowManager)
{
    open("Shape { geometry Box { } }\n");
    // Nothing calls onFirstActivation here and no window manager needs to activate the window:
    // showing it and handling the waiting events must be enough.
    frame->show();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isFirstActivationPending());
    EXPECT_EQ(created().size(), 3u);
}

// A plain TEST without the fixture, so that the frame uses its own pane factories instead of the
// recording ones. There is no document either, hence the empty list of sources at the end.
TEST(FrameActivationProgram, WithTheProgramsFactoriesThePanesHoldTheTreeAndTheFieldGrid)
{
    CMainFrame frame;
    frame.onFirstActivation();
    ASSERT_NE(frame.treePane(), nullptr);
    // The cast gives null for any other kind of tree, so this checks the class that the factory
    // made and not just that a tree exists.
    EXPECT_NE(dynamic_cast<OvTreeCtrl*>(frame.treePane()->tree()), nullptr);
    ASSERT_NE(frame.fieldsPane(), nullptr);
    EXPECT_NE(dynamic_cast<OvCtrlFields*>(frame.fieldsPane()->grid()), nullptr);
    EXPECT_TRUE(frame.listener().sources().empty()) << "no view to listen to";
}

TEST_F(FrameActivation, ThePanesShowTheOpenDocumentBeforeAnyFrameIsDrawn)
{
    open("DEF B Transform { children Shape { geometry Box { } } }\n");
    frame->onFirstActivation();
    ASSERT_NE(frame->treePane(), nullptr);
    EXPECT_EQ(frame->getTreeRoot(), doc()->getEditScope());
    EXPECT_FALSE(frame->treePane()->tree()->items().empty());
    EXPECT_GT(infoRefills(), 0) << "the Environment pane shows the scene";
    // Activation has already filled the panes, so no drawing event is sent before these checks.
    EXPECT_FALSE(frame->isSceneRefreshPending()) << "nothing is left for the first drawn frame";
}

TEST_F(FrameActivation, WorldEventsRefreshThePanesAtTheNextDrawnFrameOnce)
{
    open("DEF V Viewpoint { description \"Front\" }\n");
    frame->onFirstActivation();
    // Uses up a refresh that may be left from the activation, so the first case starts with none
    // pending.
    send(L"drawing");
    EXPECT_FALSE(frame->isSceneRefreshPending());
    struct Case {
        const wchar_t* attribute;
        bool preview;
        bool pending;
    };
    const Case cases[] = {
        {L"worldChanged", false, true},    {L"worldEnabled", false, true},
        {L"afterResetWorld", false, true}, {L"worldHalted", false, false},
        {L"worldHalted", true, true},      {L"activeLayerCurScreenNavMode", false, false},
        {L"filename", false, false},       {L"activeLayerUserNavPos", false, false},
    };
    // Each case sends its event, checks whether a refresh is now pending, then sends a drawing
    // event and checks that the refresh was carried out and is gone. For worldHalted outside
    // preview the refill count stays the same; in preview it goes up by one.
    for (const Case& c : cases) {
        view->locale()->setPreviewMode(c.preview);
        frame->statusTextLabel()->setText(QStringLiteral("old"));
        send(c.attribute);
        // On failure the message shows the first five characters of the attribute, narrowed from
        // wide ones. Each name in the table is longer than that.
        EXPECT_EQ(frame->isSceneRefreshPending(), c.pending) << std::string(c.attribute, c.attribute + 5);
        // Read after the attribute's event, so that only a refill made by the drawing event is
        // counted.
        const long before = infoRefills();
        send(L"drawing");
        EXPECT_EQ(infoRefills(), before + (c.pending ? 1 : 0));
        EXPECT_FALSE(frame->isSceneRefreshPending());
    }
    view->locale()->setPreviewMode(false);
    // Three events followed by two drawn frames must give a single refill: the events share one
    // pending refresh, the first frame carries it out and the second finds nothing to do.
    const long before = infoRefills();
    send(L"worldChanged");
    send(L"worldEnabled");
    send(L"afterResetWorld");
    send(L"drawing");
    send(L"drawing");
    EXPECT_EQ(infoRefills(), before + 1);

    // The placeholder makes the change visible. No drawing event follows, so the description has
    // to reach the status bar at once.
    frame->statusTextLabel()->setText(QStringLiteral("old"));
    send(L"activeLayerVpDescription");
    EXPECT_EQ(frame->statusTextLabel()->text(), QStringLiteral("Front"));
}

TEST_F(FrameActivation, TheDrawnFrameBringsThePreviewButtonsUpToDate)
{
    open("Shape { geometry Box { } }\n");
    QAction* enter = commands().action(kEnterPreview);
    // Disabled by hand, so that only the handling of the drawn frame can enable it again. The
    // frame is not activated here, so this does not depend on the panes.
    enter->setEnabled(false);
    send(L"drawing");
    EXPECT_TRUE(enter->isEnabled());
}

TEST_F(FrameActivation, AFailureIsReportedWithTheAttributeAndTheFrameGoesOn)
{
    open("Shape { geometry Box { } }\n");
    frame->onFirstActivation();
    // Leaves a refresh pending, so that the drawing event below has pane work to do, which is then
    // made to fail.
    send(L"worldChanged");
    frame->failPages = true;
    testing::internal::CaptureStderr();
    send(L"drawing");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"drawing\""), std::string::npos) << err;
    // A single line break means that the failure is reported once, in one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // With the failure switched off, the next world event must be accepted as usual.
    frame->failPages = false;
    frame->statusTextLabel()->setText(QStringLiteral("old"));
    send(L"worldChanged");
    EXPECT_TRUE(frame->isSceneRefreshPending());
}

TEST_F(FrameActivation, TheRootsEndDetachesTheListenerFromEverything)
{
    open("Shape { geometry Box { } }\n");
    frame->onFirstActivation();
    ASSERT_FALSE(frame->listener().sources().empty());
    // The same kind of event for an element other than the root must leave the sources alone. Only
    // the event sent for the root below empties them.
    send(L"other", scene()->getScene(), 3);
    EXPECT_FALSE(frame->listener().sources().empty()) << "another element's end changes nothing";
    send(L"filename", doc()->root(), 3);
    EXPECT_TRUE(frame->listener().sources().empty());
}

TEST_F(FrameActivation, TheMovementMenuFollowsTheLayersNavigationModes)
{
    open("NavigationInfo { type \"EXAMINE\" }\nShape { geometry Box { } }\n");
    ASSERT_TRUE(commands().execute(kEnterPreview));
    // One timer step after entering preview, before the modes are read from the layer.
    view->onTimer();
    struct Case {
        int id;
        bool enabled;
    };
    // None keeps the 3D frame's rule: always enabled.
    const Case cases[] = {{frame3d::kModeWalk, false},
                          {frame3d::kModeFly, false},
                          {frame3d::kModeLookAt, false},
                          {frame3d::kModeExamine, true},
                          {frame3d::kModeNone, true}};
    // Each action starts in the opposite of its expected state, so the rebuild has to set every
    // one of them. Examine, expected enabled, is disabled first; Walk, expected disabled, is
    // enabled.
    for (const Case& c : cases)
        commands().action(c.id)->setEnabled(!c.enabled);
    frame->rebuildMovementMenu();
    for (const Case& c : cases)
        EXPECT_EQ(commands().action(c.id)->isEnabled(), c.enabled) << c.id;
}

TEST_F(FrameActivation, TheViewpointsMenuListsTheFirstThirtyViewpoints)
{
    std::string scene;
    // Writes 35 viewpoints, five more than the menu takes. Number 3 has no description, and the
    // others are named after their index: V5 stands at 0 0 15.
    for (int i = 0; i < 35; ++i)
        scene += i == 3 ? "Viewpoint { }\n"
                        : "Viewpoint { position 0 0 " + std::to_string(10 + i) + " description \"V" +
                              std::to_string(i) + "\" }\n";
    open(scene);
    frame->rebuildViewpointsMenu();
    const QList<QAction*> items = frame->viewpointsMenu()->actions();
    ASSERT_EQ(items.size(), 30);
    // The ids follow the menu's order without gaps, so the id of an entry tells its place in the
    // list.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(CommandRegistry::idOf(items[i]), frame3d::kViewpointEntryFirst + i);
    EXPECT_EQ(items[0]->text(), QStringLiteral("V0"));
    // The replacement name counts from one, so index 3 becomes number 4.
    EXPECT_EQ(items[3]->text(), QStringLiteral("Viewpoint #4")) << "no description";
    EXPECT_EQ(items[29]->text(), QStringLiteral("V29"));
    // Written as a bare number, so the check fixes the command's numeric id as well as the
    // viewpoint index it leads to.
    ASSERT_TRUE(commands().execute(5640));
    EXPECT_EQ(view->view3d()->getCurrentViewpointIndex(), 6);

    // Without the "Navigation" menu the rebuild does nothing.
    frame->navigationMenu()->setTitle(QStringLiteral("Elsewhere"));
    // Emptied first, so that entries from the earlier rebuild cannot be taken for new ones.
    frame->viewpointsMenu()->clear();
    frame->rebuildViewpointsMenu();
    EXPECT_TRUE(frame->viewpointsMenu()->actions().isEmpty());
}

TEST_F(FrameActivation, DestroyingTheFrameWithOrWithoutDetachingThePanesLeavesNothingBehind)
{
    for (const bool detach : {true, false}) {
        // The fixture is already set up when the test begins and is used up after each round, so
        // it is taken down and set up again to give both cases a fresh frame, document and view.
        TearDown();
        SetUp();
        open("Shape { geometry Box { } }\n");
        frame->onFirstActivation();
        frame->startFrameTimer();
        if (detach) {
            // Detaching drops the panes and stops the frame's timer. In the other round the
            // destructor meets both still in place.
            frame->detachPanes();
            EXPECT_EQ(frame->treePane(), nullptr);
            EXPECT_FALSE(frame->isFrameTimerRunning());
        }
        frame.reset();
        // The document and the world outlive the frame: nothing may reach it now.
        view->locale()->start();
        // Runs the world after the frame is gone. A listener left registered would be called here.
        view->onTimer();
    }
}

} // namespace
} // namespace editor::test
