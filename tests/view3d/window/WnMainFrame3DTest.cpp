// The 3D main frame's commands over a live alternative view: what each does to
// the view, which after-steps it runs, the update rules, the mode pairs, the
// background colour dialog and the "Viewpoints" submenu.
#include "tests/view3d/window/MainFrame3DFixture.h"

#include "appframe/CommandRegistry.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "base/ProfileSettings.h"
#include "editui/FieldEditScript.h"
#include "runtime/Locale.h"
#include "view3d/window/FrameCommandIds.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <cmath>
#include <functional>
#include <vector>

namespace appframe::test {
namespace {

using namespace frame3d;

// Executes the frame's commands by id against an open view and compares the view's state, its
// redraw flag and the status counter with what is expected. Tables of rows share one open view, so
// state carries over from row to row, and a row that depends on a starting state sets it first.
// Item states are read only after the command's update rule has run. Navigation modes need a timer
// tick between the command and the check. The colour test swaps in its own settings store and
// dialog script, both process-wide, and puts the former ones back at the end.
bool near(const qwk::Point3D& a, const qwk::Point3D& b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.z - b.z) < 1e-6;
}

// Keeps the last write as "section/entry=value".
struct MemorySettings : qwk::ProfileSettings {
    std::wstring readProfileString(const std::wstring&, const std::wstring&,
                                   const std::wstring& fallback) override
    {
        // Each entry reads as missing, so the caller gets its own fallback and a value written
        // earlier never comes back.
        return fallback;
    }
    void writeProfileString(const std::wstring& section, const std::wstring& entry,
                            const std::wstring& text) override
    {
        // Only the last text is kept, so the count is what tells one write from two.
        ++writes;
        value = section + L"/" + entry + L"=" + text;
    }
    int writes = 0;
    std::wstring value;
};

// Runs the update rule first, because the action otherwise still carries the state of the last
// update. The action is left in the state the rule gave it, which a following execute meets.
bool enabled(WnMainFrame3D& frame, int id)
{
    frame.commands().update(id);
    return frame.commands().action(id)->isEnabled();
}

// Like enabled(), refreshes the item before reading it, so the answer reflects the view as it is
// now.
bool checked(WnMainFrame3D& frame, int id)
{
    frame.commands().update(id);
    return frame.commands().action(id)->isChecked();
}

TEST_F(MainFrame3DTest, EachCommandActsOnTheViewAndRunsTheAfterStepsOfItsRow)
{
    open(kThreeViewpoints);
    vrml::View3D* v = view3d();
    ASSERT_EQ(v->getViewpointCount(), 3);

    struct Row {
        const char* name;
        int id;
        // Puts the view into a state in which the effect can be seen, for instance the headlight
        // on before the command that turns it off. It may be empty.
        std::function<void()> before;
        std::function<void()> expectEffect;
        // The expected redraw flag after the command. False is checked as strictly as true, so an
        // unwanted redraw fails the row.
        bool viewsUpdated;
        // Whether the command raises the status counter, by exactly one.
        bool status;
    };
    // Lives outside the table because two lambdas of the "top" row share it by reference: one
    // stores the position, the other compares with it.
    qwk::Point3D positionBefore;
    // With three viewpoints the indices run from 0 to 2. "next" starts from the first and must
    // reach 1; "previous" starts from entry 2 and must reach 1 as well. The entry at offset 5 has
    // no viewpoint: the index stays at the 1 set beforehand, yet the redraw and the status step
    // still happen. Rows without an effect function check the after-steps alone.
    const std::vector<Row> rows = {
        {"next", kNextViewpoint, [&] { frame.commands().execute(kFirstViewpoint); },
         [&] { EXPECT_EQ(v->getCurrentViewpointIndex(), 1); }, true, true},
        {"previous", kPreviousViewpoint, [&] { frame.commands().execute(kViewpointEntryFirst + 2); },
         [&] { EXPECT_EQ(v->getCurrentViewpointIndex(), 1); }, true, true},
        {"entry 2",
         kViewpointEntryFirst + 2,
         {},
         [&] { EXPECT_EQ(v->getCurrentViewpointIndex(), 2); },
         true,
         true},
        {"entry beyond the count", kViewpointEntryFirst + 5,
         [&] { frame.commands().execute(kViewpointEntryFirst + 1); },
         [&] { EXPECT_EQ(v->getCurrentViewpointIndex(), 1); }, true, true},
        {"first", kFirstViewpoint, [&] { frame.commands().execute(kNextViewpoint); },
         [&] { EXPECT_EQ(v->getCurrentViewpointIndex(), 0); }, true, true},
        {"slow", frame3d::kSpeedIds[3], {}, [&] { EXPECT_EQ(v->getSpeedIndex(), 3); }, false, false},
        {"headlight", kHeadlight, [&] { v->setHeadlight(true); }, [&] { EXPECT_FALSE(v->isHeadlightOn()); },
         true, false},
        {"collision only switches on", kCollisionOn, [&] { v->setCollision(true); },
         [&] { EXPECT_TRUE(v->isCollision()); }, false, false},
        {"terrain following switches on", kTerrainFollowingOn, [&] { v->setTerrainFollowing(false); },
         [&] { EXPECT_TRUE(v->isTerrainFollowing()); }, false, false},
        {"no effect", kNoEffect, {}, {}, false, false},
        {"views only", kUpdateViewsA, {}, {}, true, false},
        {"views only too", kUpdateViewsB, {}, {}, true, false},
        {"lighting", kLighting, [&] { view->setLighting(true); }, [&] { EXPECT_FALSE(view->isLighting()); },
         true, false},
        {"texture", kTexture, [&] { view->setTexture(true); }, [&] { EXPECT_FALSE(view->isTexture()); }, true,
         false},
        {"wireframe", kWireframe, [&] { view->setWireframe(false); },
         [&] { EXPECT_TRUE(view->isWireframe()); }, true, false},
        {"frame rate", kReportFps, [&] { view->setReportFPS(false); },
         [&] { EXPECT_TRUE(view->isReportFPS()); }, true, false},
        {"default background", kDefaultBackground,
         [&] { v->setBackgroundColor(qwk::Color3F(0.5f, 0.5f, 0.5f)); },
         [&] {
             const qwk::Color3F c = v->getBackgroundColor();
             EXPECT_EQ(c.r + c.g + c.b, 0.0f);
         },
         true, false},
        {"top", kStandardViewFirst + 3, [&] { positionBefore = v->getUserNavPosition(); },
         [&] { EXPECT_FALSE(near(v->getUserNavPosition(), positionBefore)); }, false, false},
        {"straighten up", kStraightenUp, {}, {}, true, true},
        {"initial position", kInitialPosition, {}, {}, true, true},
        // The alternative view has no handler to step: only the after-steps show.
        {"move forward", kMoveForward, {}, {}, true, true},
        {"turn left", kTurnLeft, {}, {}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Calling an empty std::function throws, hence the test here and before the effect check.
        if (row.before)
            row.before();
        // Must come after before(), which may execute commands that themselves request a redraw or
        // raise the counter.
        view->setRedrawWanted(false);
        statusCount = 0;
        EXPECT_TRUE(frame.commands().execute(row.id));
        if (row.expectEffect)
            row.expectEffect();
        EXPECT_EQ(view->redrawWanted(), row.viewsUpdated);
        EXPECT_EQ(statusCount, row.status ? 1 : 0);
    }
}

TEST_F(MainFrame3DTest, TheStandardViewsPassTheirDirectionCodes)
{
    open(kThreeViewpoints);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        frame.commands().execute(kStandardViewFirst + i);
        // Taken before the direct call below moves the view again. Both ways must end at the same
        // position, which ties command offset i to entry i of the code table.
        const qwk::Point3D byFrame = view3d()->getUserNavPosition();
        view->viewFromDirection(kStandardViewCodes[i]);
        EXPECT_TRUE(near(view3d()->getUserNavPosition(), byFrame));
    }
}

TEST_F(MainFrame3DTest, WithoutAnActiveViewNoCommandActsAndNoItemChanges)
{
    open(kThreeViewpoints);
    // Only the frame loses its document. The view object stays usable through the fixture, so its
    // state can still be compared afterwards.
    frame.setActiveDocument(nullptr);
    const bool headlight = view3d()->isHeadlightOn();
    const qwk::Point3D position = view3d()->getUserNavPosition();
    view->setRedrawWanted(false);
    std::vector<int> ids = {kFirstViewpoint, kNextViewpoint,     kHeadlight,         kLighting,
                            kModeNone,       kDefaultBackground, kStandardViewFirst, kMoveForward,
                            kUpdateViewsA,   kNoEffect,          kStraightenUp};
    for (const int id : ids) {
        SCOPED_TRACE(id);
        QAction* action = frame.commands().action(id);
        // Disabled first, so that a rule which enables the item without a view is noticed.
        // kNoEffect is exempt from that check.
        action->setEnabled(false);
        frame.commands().update(id);
        EXPECT_FALSE(action->isEnabled() && id != kNoEffect) << "the rule left the item alone";
        // Enabled again by hand, because a disabled command ignores execute and the test would
        // then prove nothing about the missing view.
        action->setEnabled(true);
        frame.commands().execute(id);
    }
    EXPECT_EQ(view3d()->isHeadlightOn(), headlight);
    EXPECT_TRUE(near(view3d()->getUserNavPosition(), position));
    EXPECT_FALSE(view->redrawWanted());
    EXPECT_EQ(statusCount, 0);
    EXPECT_EQ(frame.getActiveApp3DView(), nullptr);
    EXPECT_FALSE(frame.isPreviewMode());
}

TEST_F(MainFrame3DTest, ModeCommandsStoreTheEditOrPreviewPairAndTheHandlerFollowsAtTheNextTick)
{
    open(kThreeViewpoints);
    struct Row {
        int id;
        bool preview;
        const wchar_t* internal;
        const wchar_t* screen;
    };
    // In the edit rows the internal name has no prefix and the screen name differs at most by a
    // space, as in LookAt and "Look At". In the preview rows the internal name gains "Prev" and
    // the screen name is in capitals: kModeFly gives PrevFly and FLY.
    const Row rows[] = {
        {kModeWalk, false, L"Walk", L"Walk"},
        {kModeLookAt, false, L"LookAt", L"Look At"},
        {kModeNone, false, L"None", L"None"},
        {kModeFly, true, L"PrevFly", L"FLY"},
        {kModeExamine, true, L"PrevExamine", L"EXAMINE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << (row.preview ? " preview" : " edit"));
        view->locale()->setPreviewMode(row.preview);
        // This tick lets the view take in the switched world before the command runs; the one
        // after the command lets the handler take up the stored mode. Without the second, the
        // names read below could still be those of the previous row.
        view->onTimer();
        ASSERT_EQ(frame.isPreviewMode(), row.preview);
        frame.commands().execute(row.id);
        view->onTimer();
        EXPECT_EQ(view3d()->getCurrentInternalNavMode(), row.internal);
        EXPECT_EQ(view3d()->getCurrentScreenNavMode(), row.screen);
        EXPECT_TRUE(checked(frame, row.id));
    }
}

TEST_F(MainFrame3DTest, UpdateRulesFollowTheModeTheViewpointsAndTheWorldsMode)
{
    open(kThreeViewpoints);
    // The empty preview world offers its default types, EXAMINE and ANY (flying).
    view->locale()->setPreviewMode(true);
    view->onTimer();
    EXPECT_FALSE(enabled(frame, kModeWalk));
    EXPECT_FALSE(enabled(frame, kModeLookAt));
    EXPECT_TRUE(enabled(frame, kModeFly));
    EXPECT_TRUE(checked(frame, kModeExamine));
    view->locale()->setPreviewMode(false);
    view->onTimer();
    EXPECT_TRUE(enabled(frame, kModeLookAt));

    // Mode None is the case in which the turning, tour and most moving commands are disabled,
    // while forward and back stay available.
    frame.commands().execute(kModeNone);
    view->onTimer();
    ASSERT_EQ(view3d()->getCurrentInternalNavMode(), L"None");
    EXPECT_TRUE(enabled(frame, kModeNone));
    for (const int id : {kStraightenUp, kInitialPosition, kCircularTour, kForwardStepSize, kMoveLeft, kMoveUp,
                         kMoveDown, kMoveRight, kTurnLeft, kTurnUp, kTurnDown, kTurnRight}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(frame, id));
        const qwk::Point3D position = view3d()->getUserNavPosition();
        // enabled() has just run the rule, so the action is disabled at this point. execute must
        // return false and leave the observer where it was.
        EXPECT_FALSE(frame.commands().execute(id)) << "a disabled command ignores its button";
        EXPECT_TRUE(near(view3d()->getUserNavPosition(), position));
    }
    EXPECT_TRUE(enabled(frame, kMoveForward));
    EXPECT_TRUE(enabled(frame, kMoveBack));

    // Entry 2 is the last of the three viewpoints, so there is a previous one but no next one.
    frame.commands().execute(kViewpointEntryFirst + 2);
    EXPECT_FALSE(enabled(frame, kNextViewpoint)) << "at the last viewpoint";
    EXPECT_TRUE(enabled(frame, kPreviousViewpoint));
    // Set on the view directly, not by a command: the check mark must follow the view's speed
    // index, and only the matching item may carry it.
    view3d()->setSpeedIndex(1);
    EXPECT_TRUE(checked(frame, frame3d::kSpeedIds[1]));
    EXPECT_FALSE(checked(frame, frame3d::kSpeedIds[2]));

    view->setLighting(false);
    EXPECT_FALSE(checked(frame, kLighting));
    EXPECT_TRUE(enabled(frame, kLighting));
    EXPECT_TRUE(enabled(frame, kWireframe));
    // The view's own lighting flag is still false from above, so the check mark must come from the
    // preview mode. No timer tick is needed for these rules to see the change.
    view->locale()->setPreviewMode(true);
    EXPECT_TRUE(checked(frame, kLighting)) << "a preview is always lit";
    EXPECT_FALSE(enabled(frame, kLighting));
    EXPECT_FALSE(enabled(frame, kWireframe));
}

TEST_F(MainFrame3DTest, BackgroundColourIsStoredOnOkAndLeftAloneOnCancel)
{
    // Installed before the document opens, so that settings used during opening go here as well.
    // The single write expected at the end therefore also means that opening writes none.
    MemorySettings settings;
    qwk::ProfileSettings* previousStore = qwk::setProfileSettings(&settings);
    open(kThreeViewpoints);
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    // Answers are used up in order: the first command gets the colour, the second the cancel.
    script.addAnswer(qwk::Color3F(0.25f, 0.5f, 0.75f));
    script.addCancel();

    view->setRedrawWanted(false);
    frame.commands().execute(kBackgroundColor);
    qwk::Color3F c = view3d()->getBackgroundColor();
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_TRUE(view->redrawWanted());
    EXPECT_EQ(script.titles(), std::vector<std::wstring>{L""});

    // The first round left the flag set, so it has to be cleared before the cancelled round can
    // show that it requests no redraw.
    view->setRedrawWanted(false);
    frame.commands().execute(kBackgroundColor);
    c = view3d()->getBackgroundColor();
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FALSE(view->redrawWanted()) << "Cancel changes nothing";
    EXPECT_EQ(settings.writes, 1);
    // A find result of 0 means the text starts this way; anything after the three numbers is not
    // compared.
    EXPECT_EQ(settings.value.find(L"Settings/BackgroundColor=0.25 0.5 0.75"), 0u)
        << std::string(settings.value.begin(), settings.value.end());
    // Both replacements are locals of this test. The former pointers must be back in place before
    // the locals are destroyed, or later tests would reach dead objects.
    setFieldEditScript(previous);
    qwk::setProfileSettings(previousStore);
}

TEST_F(MainFrame3DTest, TheViewpointsSubmenuListsTheDescriptionsWhenItOpens)
{
    open(kThreeViewpoints);
    QMenu* menu = frame.viewpointsMenu();
    ASSERT_NE(menu, nullptr);
    // The submenu is filled in answer to this signal, so emitting it by hand stands for opening
    // the menu without putting a popup on screen.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), "Two");
    // The id offset equals the viewpoint's index, which lets one command range serve the whole
    // list.
    EXPECT_EQ(frame.commands().idOf(menu->actions()[2]), kViewpointEntryFirst + 2);
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 3) << "refilled, not appended";
    frame.setActiveDocument(nullptr);
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions().isEmpty());
}

// Uses a bare frame without the fixture: menus and toolbars have to exist before a document is
// opened.
TEST(MainFrame3DMenus, TheMenusAndToolbarsCarryTheirCommands)
{
    WnMainFrame3D frame;
    ASSERT_NE(frame.navigationMenu(), nullptr);
    EXPECT_EQ(frame.viewMenu()->title(), "View");
    EXPECT_EQ(frame.helpMenu()->title(), "Help");
    EXPECT_NE(frame.navigationMenu()->findChild<QMenu*>("Viewpoint"), nullptr);
    auto* movement = frame.navigationMenu()->findChild<QMenu*>("Movement");
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->actions()[0]->text(), "Walk");
    // These commands are registered and can be executed, but must not appear in a menu.
    // findChildren searches recursively, so submenus are covered too.
    for (const int id :
         {kCollisionOn, kTerrainFollowingOn, kNoEffect, kUpdateViewsA, kUpdateViewsB, kReportFps})
        for (QMenu* menu : frame.findChildren<QMenu*>())
            EXPECT_FALSE(menu->actions().contains(frame.commands().action(id))) << id;

    QToolBar* moves = frame.createButtonToolBar(kMovementToolBar);
    QToolBar* options = frame.createButtonToolBar(kOptionsToolBar);
    ASSERT_NE(moves, nullptr);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(frame.createButtonToolBar(999), nullptr);
    EXPECT_EQ(moves->objectName(), "ToolBar-131");
    const QList<QAction*> buttons = moves->actions();
    // Separators count as actions, so the 20 includes those at positions 4 and 17. Adding or
    // moving a button shifts the positions checked below.
    ASSERT_EQ(buttons.size(), 20);
    EXPECT_EQ(CommandRegistry::idOf(buttons[0]), kExamineLeft);
    EXPECT_TRUE(buttons[4]->isSeparator());
    EXPECT_TRUE(buttons[17]->isSeparator());
    EXPECT_EQ(CommandRegistry::idOf(buttons[19]), kInitialPosition);
    for (QAction* button : buttons + options->actions())
        if (!button->isSeparator()) {
            EXPECT_FALSE(button->toolTip().isEmpty()) << CommandRegistry::idOf(button);
            EXPECT_FALSE(button->icon().isNull()) << CommandRegistry::idOf(button);
        }
}

} // namespace
} // namespace appframe::test
