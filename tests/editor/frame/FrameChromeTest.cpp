// The editor frame's chrome: its toolbars with their buttons, rows, pictures
// and tips, the toggles of every bar, the status bar's text pane, and the
// saved layout of an earlier version.
#include "tests/editor/EditorFrameFixture.h"

#include "editor/commands/EditorCommandIds.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

namespace editor::test {
namespace {

using namespace editorcmd;
using FrameChrome = EditorFrameFixture<>;

// Separators are given as 0, so the expected lists can show the grouping of the buttons as well as
// their order.
std::vector<int> buttonIds(const QToolBar* bar)
{
    std::vector<int> ids;
    for (const QAction* action : bar->actions())
        ids.push_back(action->isSeparator() ? 0 : CommandRegistry::idOf(action));
    return ids;
}

TEST_F(FrameChrome, ToolbarsHoldTheirCommandsInOrderInThreeRows)
{
    // The ids are written as numbers, not as the named constants, so a changed constant fails here
    // even when the toolbar still uses it consistently.
    struct Case {
        QToolBar* bar;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {frame->mainToolBar(),
         {57600, 57601, 57603, 0, 32923, 32924, 32925, 0, 33050, 33051, 32911, 0, 57664}},
        {frame->previewToolBar(), {33042, 33046, 0, 33044, 33045, 33066}},
        {frame->movementToolBar(), {5687, 5689, 5688, 5690, 0, 5698, 5696, 5697, 5695, 0,
                                    5691, 5692, 5693, 5694, 0, 5685, 5686, 0,    5612, 5613}},
        {frame->optionsToolBar(),
         {33133, 5673, 5675, 5622, 0, 5562, 5560, 5563, 5561, 0, 5606, 5602, 5621, 5605, 5624}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.bar, nullptr);
        EXPECT_EQ(buttonIds(c.bar), c.ids) << c.bar->windowTitle().toStdString();
        // Separators have no picture and are let through; each real button needs one.
        for (const QAction* action : c.bar->actions())
            EXPECT_TRUE(action->isSeparator() || !action->icon().isNull())
                << "a picture for " << CommandRegistry::idOf(action);
    }

    // Positions mean something only once the window has been shown and its layout has run.
    frame->show();
    QApplication::processEvents();
    QToolBar* main = frame->mainToolBar();
    QToolBar* preview = frame->previewToolBar();
    QToolBar* movement = frame->movementToolBar();
    QToolBar* position = frame->positionToolBar()->toolBar();
    QToolBar* options = frame->optionsToolBar();
    QToolBar* mode = frame->modeToolBar()->toolBar();
    // Two bars share a row when their y is equal, and the larger x is the one further right. The
    // checks make three rows from top to bottom: main and preview, movement and position, options
    // and mode. They compare bars only with each other, so no pixel sizes are fixed.
    EXPECT_EQ(preview->y(), main->y());
    EXPECT_GT(preview->x(), main->x());
    EXPECT_GT(movement->y(), main->y());
    EXPECT_EQ(position->y(), movement->y());
    EXPECT_GT(position->x(), movement->x());
    EXPECT_GT(options->y(), movement->y());
    EXPECT_EQ(mode->y(), options->y());
    EXPECT_GT(mode->x(), options->x());
}

TEST_F(FrameChrome, ButtonsShowThePromptInTheStatusBarAndItsTipAsToolTip)
{
    // Each command has two texts: a longer one for the status bar and a short one for the tool
    // tip. They can be worded differently, as with kExitPreview, whose prompt is "Enter edit mode"
    // and whose tip is "Edit Mode".
    struct Case {
        int id;
        const char* status;
        const char* tip;
    };
    const Case cases[] = {
        {kNewScene, "Create a new document", "New"},
        {kStartScene, "Start the scene", "Start Scene"},
        {kGridDisplay, "Toggles the display of the grid", "Display Grid"},
        {kExitPreview, "Enter edit mode", "Edit Mode"},
    };
    for (const Case& c : cases) {
        const QAction* action = commands().action(c.id);
        EXPECT_EQ(action->statusTip().toStdString(), c.status) << c.id;
        EXPECT_EQ(action->toolTip().toStdString(), c.tip) << c.id;
    }
}

TEST_F(FrameChrome, EveryToggleHidesAShownBarAndShowsAHiddenOneWithItsCheck)
{
    // isVisible is false for anything inside a window that is not shown, so without this the first
    // check of each bar would fail.
    frame->show();
    QApplication::processEvents();
    struct Case {
        int id;
        QWidget* bar;
    };
    const Case cases[] = {
        {kToggleMainToolBar, frame->mainToolBar()},
        {kToggleStatusBar, frame->statusBar()},
        {kTogglePreviewToolBar, frame->previewToolBar()},
        {kToggleMovementToolBar, frame->movementToolBar()},
        {kTogglePositionToolBar, frame->positionToolBar()->toolBar()},
        {kToggleOptionsToolBar, frame->optionsToolBar()},
    };
    // Each command runs twice, so both directions are tested and the bar is left as it was found.
    // The check mark is compared after each step, because it must follow the bar and not merely
    // flip.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(checked(c.id)) << c.id;
        ASSERT_TRUE(commands().execute(c.id)) << c.id;
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        EXPECT_FALSE(checked(c.id)) << c.id;
        ASSERT_TRUE(commands().execute(c.id)) << c.id;
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(checked(c.id)) << c.id;
    }
}

TEST_F(FrameChrome, APromptCoversTheStatusTextWhileItIsShown)
{
    open("DEF Front Viewpoint { description \"Front\" }\n");
    frame->show();
    QApplication::processEvents();
    // Sets the text without waiting for a drawn frame to do it.
    frame->updateStatusText();
    QLabel* text = frame->statusTextLabel();
    EXPECT_EQ(text->text(), QStringLiteral("Front"));
    EXPECT_TRUE(text->isVisible());
    // Qt hides the normal widgets of a status bar while a temporary message is shown. The label is
    // covered but keeps its text, so it shows "Front" again once the message is cleared.
    frame->statusBar()->showMessage(QStringLiteral("Create a new document"));
    EXPECT_FALSE(text->isVisible());
    frame->statusBar()->clearMessage();
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Front"));
}

TEST_F(FrameChrome, ALayoutSavedByAnEarlierVersionIsIgnored)
{
    {
        // The layout of the version before the main and preview toolbars.
        CMainFrame old;
        // Moved to the left first, so the saved layout differs from the default. If it were
        // applied, the movement bar would turn up there.
        old.addToolBar(Qt::LeftToolBarArea, old.movementToolBar());
        // The layout is saved with version number 1. Qt refuses a saved state whose number differs
        // from the one given on restoring, and then changes nothing.
        QSettings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"))
            .setValue(QStringLiteral("MainFrame/State"), old.saveState(1));
    }
    // Reads the stored layout while the movement bar is in its default place. That it is still at
    // the top afterwards shows that the old state was not applied.
    frame->restoreFrameGeometry();
    EXPECT_EQ(frame->toolBarArea(frame->movementToolBar()), Qt::TopToolBarArea);
    // The second half is the counterpart: a layout saved by the present frame must be accepted. A
    // different bar is moved this time, and a new frame restores it, so the left position can only
    // have come from the settings.
    frame->addToolBar(Qt::LeftToolBarArea, frame->previewToolBar());
    frame->saveFrameGeometry();
    CMainFrame next;
    next.restoreFrameGeometry();
    EXPECT_EQ(next.toolBarArea(next.previewToolBar()), Qt::LeftToolBarArea);
}

} // namespace
} // namespace editor::test
