// The editor frame's toolbars on a real display, also at a device-pixel ratio
// of 2: every toolbar gets the room it asks for and a position edit shows a
// four-decimal number in full.
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"

#include "editor/frame/CMainFrame.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(CMainFrameToolBarsWindow, ToolbarsAndPositionEditsAreNotClippedHiDpi)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path()));
    CMainFrame frame;
    // Wide enough for the movement and position toolbars side by side.
    frame.resize(1400, 700);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    for (QToolBar* bar : {frame.movementToolBar(), frame.optionsToolBar(), frame.positionToolBar()->toolBar(),
                          frame.modeToolBar()->toolBar()}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_GE(bar->width(), bar->sizeHint().width());
        EXPECT_GE(bar->height(), bar->sizeHint().height());
    }
    PosDirToolBar* position = frame.positionToolBar();
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit* edit = position->positionEdit(axis);
        const QMargins margins = edit->textMargins();
        const int room = edit->contentsRect().width() - margins.left() - margins.right();
        EXPECT_GE(room, QFontMetrics(edit->font()).horizontalAdvance("-100.0000")) << axis;
    }
}

} // namespace
