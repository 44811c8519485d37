// The editor's frame: its four toolbars and where they dock, the position
// toolbar's commands in the frame, and the toolbar layout kept across starts.
#include "tests/common/ScratchFolder.h"

#include "appframe/CommandRegistry.h"
#include "editor/frame/CMainFrame.h"
#include "view3d/window/FrameCommandIds.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QApplication>
#include <QSettings>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CMainFrameToolBars : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // QSettings uses this path only for objects created afterwards, so it has to be set before
        // a test builds its frame. Layouts are then kept in the scratch folder and not among the
        // user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
    }

    ScratchFolder folder;
};

TEST_F(CMainFrameToolBars, FourToolbarsDockInTwoRowsAndTheFrameRunsThePositionCommands)
{
    CMainFrame frame;
    frame.show();
    // The toolbars get their places while events are processed; the x and y comparisons below
    // would mean nothing before that.
    QApplication::processEvents();
    QToolBar* movement = frame.movementToolBar();
    QToolBar* options = frame.optionsToolBar();
    QToolBar* position = frame.positionToolBar()->toolBar();
    QToolBar* mode = frame.modeToolBar()->toolBar();
    ASSERT_TRUE(movement && options && position && mode);
    for (QToolBar* bar : {movement, options, position, mode})
        EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea) << bar->objectName().toStdString();
    EXPECT_EQ(position->y(), movement->y()) << "the position toolbar shares the movement row";
    EXPECT_GT(position->x(), movement->x());
    EXPECT_GT(options->y(), movement->y()) << "options start a row of their own";
    EXPECT_EQ(mode->y(), options->y());
    EXPECT_GT(mode->x(), options->x());
    EXPECT_NE(frame.commands().action(frame3d::kMoveObserver), nullptr);
    EXPECT_NE(frame.commands().action(frame3d::kTurnObserver), nullptr);
    EXPECT_FALSE(frame.attachToolBars()) << "no active view to attach to";
}

TEST_F(CMainFrameToolBars, TheToolbarLayoutComesBackAtTheNextStartAndAStrangeStateIsIgnored)
{
    {
        // Each frame has its own block, so the first is destroyed before the next one starts, and
        // only the stored settings can carry the layout over.
        CMainFrame frame;
        frame.show();
        QApplication::processEvents();
        frame.modeToolBar()->toolBar()->hide();
        // Moves the toolbar away from its default top area, so that finding it on the left later
        // proves a restore.
        frame.addToolBar(Qt::LeftToolBarArea, frame.movementToolBar());
        frame.close();
    }
    {
        CMainFrame frame;
        frame.restoreFrameGeometry();
        frame.show();
        QApplication::processEvents();
        EXPECT_EQ(frame.toolBarArea(frame.movementToolBar()), Qt::LeftToolBarArea);
        EXPECT_TRUE(frame.modeToolBar()->toolBar()->isHidden());
    }
    // Replaces the stored layout once the second frame is gone, so nothing it saves can overwrite
    // these bytes. The third frame must then keep its default, with the movement toolbar at the
    // top.
    QSettings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"))
        .setValue(QStringLiteral("MainFrame/State"), QByteArray("not a layout"));
    CMainFrame frame;
    frame.restoreFrameGeometry();
    EXPECT_EQ(frame.toolBarArea(frame.movementToolBar()), Qt::TopToolBarArea);
}

} // namespace
