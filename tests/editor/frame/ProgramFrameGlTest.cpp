// The running program's 3D frame as the user meets it: the View, Navigation
// and Help menus, the Viewpoints submenu over an opened scene, a standard view
// seen in the picture and the position edits, a mode chosen in the combo, and
// the toolbar layout brought back by the next start. Settings go to a scratch folder.
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "appframe/core/AppModeHandler.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/ModeToolBar3D.h"
#include "view3d/window/PosDirToolBar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A menu text as the user reads it: no mnemonic marks, no shortcut column.
QString shownText(const QAction* action)
{
    QString text = action->text();
    // For example "&Top\tCtrl+T" becomes "Top": the marks go first, then section keeps what stands
    // before the first tab.
    text.remove(u'&');
    return text.section(u'\t', 0, 0);
}

// Keeps the menu's own order, which inOrder and the exact list comparisons below depend on. A
// submenu counts as one entry, under its title.
QStringList shownTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            texts << shownText(action);
    return texts;
}

// Looks at one level only and passes over a plain command of the same text, since that action
// carries no menu. Null when nothing matches.
QMenu* submenu(const QList<QAction*>& actions, const QString& text)
{
    for (const QAction* action : actions)
        if (action->menu() && shownText(action) == text)
            return action->menu();
    return nullptr;
}

// Whether every text of want appears in have, in the same order.
bool inOrder(const QStringList& have, const QStringList& want)
{
    // With A, B, C in have, the wanted A, C is found at 0 and then at 2, while C, A fails because
    // the search for A starts at 3. Other entries may stand between the wanted ones.
    qsizetype at = 0;
    for (const QString& text : want) {
        at = have.indexOf(text, at);
        if (at < 0)
            return false;
        // Steps past the match, so that a text wanted twice has to be there twice.
        ++at;
    }
    return true;
}

// A tall box, so that the picture from the top differs from the one from the front.
const char* const kScene = "#VRML V2.0 utf8\n"
                           "Viewpoint { position 0 0 10 description \"One\" }\n"
                           "Viewpoint { position 10 0 0 description \"Two\" }\n"
                           "Viewpoint { position 0 10 0 description \"Three\" }\n"
                           "Shape { appearance Appearance { material Material { diffuseColor 0 0 0 "
                           "emissiveColor 1 0 0 } } geometry Box { size 1 4 1 } }\n";

// Each test gets its own running program. The program is declared after the folder and so is
// destroyed before it, while the folder its settings live in still stands.
class ProgramFrame : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // Has to come before start(): QSettings objects that already exist keep the path they were
        // made with.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        start();
    }
    void TearDown() override
    {
        // A fatal failure early in SetUp leaves program null, and googletest runs TearDown all the
        // same.
        if (program)
            exitProgram(*program);
    }

    // Used by SetUp and again by the restart test. An ASSERT in here leaves only this function, so
    // a caller with more to do has to look at the test's state itself.
    void start()
    {
        program = startProgram();
        ASSERT_TRUE(program->frame);
        program->frame->resize(640, 520);
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        // Waits for the first buffer swap, so that a test doesn't begin before the view has drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program->view->surface()->swapCount() > 0; }, 3000));
    }
    void openScene()
    {
        const std::string path = folder.write("tall.wrl", kScene);
        ASSERT_TRUE(doc()->openFile(std::wstring(path.begin(), path.end())));
        settle();
    }
    OvDoc* doc() const { return static_cast<OvDoc*>(program->document->appDoc()); }
    CMainFrame& frame() const { return *program->frame; }
    // Waits for a number of further swaps: with 10 swaps done and 4 frames asked for, until the
    // count is 14. The result is dropped on purpose, so running out of the 500 ms is no failure
    // here; the checks that follow decide.
    void settle(int frames = 4)
    {
        const int target = program->view->surface()->swapCount() + frames;
        static_cast<void>(
            QTest::qWaitFor([&] { return program->view->surface()->swapCount() >= target; }, 500));
    }
    QImage picture() const { return program->view->grabFramebuffer(); }
    QStringList positionTexts() const
    {
        QStringList texts;
        for (int axis = 0; axis < 3; ++axis)
            texts << frame().positionToolBar()->positionEdit(axis)->text();
        return texts;
    }

    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
};

TEST_F(ProgramFrame, TheViewNavigationAndHelpMenusHoldTheFrameCommandsAndViewpointsListsTheScene)
{
    openScene();
    const QList<QAction*> bar = frame().menuBar()->actions();
    QMenu* view = submenu(bar, "View");
    QMenu* navigation = submenu(bar, "Navigation");
    QMenu* help = submenu(bar, "Help");
    ASSERT_TRUE(view && navigation && help);

    // The long menus are checked for order only, so other commands may stand in between. The Speed
    // menu and the filled Viewpoints submenu are compared as complete lists.
    EXPECT_TRUE(inOrder(shownTexts(view), {"Lighting", "Texture", "Wireframe", "Headlight", "Background ...",
                                           "Default Background", "Front", "Right", "Left", "Top", "Bottom",
                                           "Back", "Right Front", "Left Front"}))
        << shownTexts(view).join(" | ").toStdString();
    QMenu* viewpoint = submenu(navigation->actions(), "Viewpoint");
    QMenu* movement = submenu(navigation->actions(), "Movement");
    QMenu* speed = submenu(navigation->actions(), "Speed");
    ASSERT_TRUE(viewpoint && movement && speed);
    EXPECT_TRUE(inOrder(shownTexts(viewpoint), {"First Viewpoint", "Previous Viewpoint", "Next Viewpoint",
                                                "Viewpoints", "Viewpoint Tour", "Circular Tour"}))
        << shownTexts(viewpoint).join(" | ").toStdString();
    EXPECT_TRUE(inOrder(shownTexts(movement), {"Walk", "Examine", "Fly", "Look At", "None", "Straighten Up"}))
        << shownTexts(movement).join(" | ").toStdString();
    EXPECT_EQ(shownTexts(speed), (QStringList{"Very Fast", "Fast", "Medium", "Slow", "Very Slow"}));
    EXPECT_TRUE(shownTexts(navigation).contains("Initial Position"));
    EXPECT_TRUE(shownTexts(navigation).contains("Forward Step Size"));
    EXPECT_TRUE(inOrder(shownTexts(help), {"About Movement", "Show World Info"}))
        << shownTexts(help).join(" | ").toStdString();

    // Opening the submenu fills it from the scene.
    QMenu* viewpoints = submenu(viewpoint->actions(), "Viewpoints");
    ASSERT_NE(viewpoints, nullptr);
    // popup returns at once, where exec would hold the test until the menu closes.
    viewpoints->popup(frame().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewpoints));
    // The entries are the description texts of the three Viewpoint nodes in kScene, in file order.
    EXPECT_EQ(shownTexts(viewpoints), (QStringList{"One", "Two", "Three"}));
    viewpoints->close();
}

TEST_F(ProgramFrame, TopRedrawsTheSceneFromAboveAndShowsTheNewPosition)
{
    openScene();
    // Taken after openScene has settled and before the command, as the state that the picture and
    // the position are compared with.
    const QImage front = picture();
    const QStringList before = positionTexts();
    QAction* top = nullptr;
    for (QAction* action : submenu(frame().menuBar()->actions(), "View")->actions())
        if (shownText(action) == "Top")
            top = action;
    ASSERT_NE(top, nullptr);
    top->trigger();
    settle();
    EXPECT_NE(picture(), front);
    EXPECT_NE(positionTexts(), before);
    // Above the scene, looking down.
    EXPECT_GT(frame().positionToolBar()->positionEdit(1)->text().toDouble(), 1.0)
        << positionTexts().join(" ").toStdString();
    // Compared as text, so this pins the four decimals the edit shows as well as the straight
    // downward direction.
    EXPECT_EQ(frame().positionToolBar()->directionEdit(1)->text(), "-1.0000");
}

TEST_F(ProgramFrame, WalkChosenInTheComboIsTheCurrentModeAfterOneTick)
{
    openScene();
    App3DView* view = frame().getActiveApp3DView();
    ASSERT_NE(view, nullptr);
    ModeCombo3D* combo = frame().modeToolBar()->combo();
    ASSERT_NE(combo->currentText(), "Walk") << "the test starts in another mode";
    const int walk = combo->findText("Walk");
    ASSERT_GE(walk, 0);

    // The frame's ticks are given by hand (each is the active view's onTimer),
    // so that the test counts them.
    frame().stopFrameTimer();
    // Gives an empty name while the view has no handler, so the check before the tick also holds
    // in that case.
    auto mode = [&] { return view->currentHandler() ? view->currentHandler()->getName() : std::wstring(); };
    combo->setCurrentIndex(walk);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit combo->activated(walk);
    // The mode lives in two places: the 3D view's stored name changes with the choice, the handler
    // that acts on it changes in onTimer.
    EXPECT_EQ(view->view3d()->getCurrentInternalNavMode(), L"Walk") << "stored at once";
    EXPECT_NE(mode(), L"Walk") << "the switch waits for the tick";
    // Past the view's spacing between frames, so that the tick steps a frame.
    QTest::qSleep(80);
    view->onTimer();
    EXPECT_EQ(mode(), L"Walk");
    EXPECT_EQ(combo->currentText(), "Walk");
    // Hands the ticks back to the frame's own timer before TearDown exits the program.
    frame().startFrameTimer();
}

TEST_F(ProgramFrame, TheNextStartRestoresTheToolbarLayout)
{
    QToolBar* options = frame().optionsToolBar();
    QToolBar* position = frame().positionToolBar()->toolBar();
    // If the bar already stood on the left, the check after the restart would prove nothing.
    ASSERT_NE(frame().toolBarArea(options), Qt::LeftToolBarArea);
    frame().addToolBar(Qt::LeftToolBarArea, options);
    position->hide();
    exitProgram(*program);
    // Destroys the old program before the new one is made; the assignment in start() alone would
    // make the new one first.
    program.reset();

    start();
    // A skip or fatal failure inside start() doesn't end this test body, and the frame may then be
    // unusable.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The bars are asked for again, since options and position belonged to the program that has
    // exited.
    EXPECT_EQ(frame().toolBarArea(frame().optionsToolBar()), Qt::LeftToolBarArea);
    EXPECT_FALSE(frame().positionToolBar()->toolBar()->isVisible());
    // The counter-check: a bar that wasn't hidden comes back visible.
    EXPECT_TRUE(frame().movementToolBar()->isVisible());
}

} // namespace
