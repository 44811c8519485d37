// The editor in a real window: the right-button select menu over a corpus
// scene, preview mode seen in the picture through the Preview toolbar, and
// the grid drawn by View > Grid > Display. Scenes are read in place.
#include "appframe/CommandRegistry.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "editor/CMainFrame.h"
#include "editor/EditorCommandIds.h"
#include "editor/OvDoc.h"
#include "editor/OvlView.h"
#include "editor/ProgramStartup.h"
#include "runtime/Locale.h"
#include "runtime/WorldBuild.h"
#include "tests/common/ScratchFolder.h"
#include "x3ddoc/G3dDoc.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace editorcmd;

std::string corpusFile(const char* relative)
{
    return (std::filesystem::path(ORVEL_CORPUS_DIR) / relative).string();
}

// Starts the whole program for each test and tears it down again. Tests load a scene, act through
// commands, toolbar buttons or mouse events, call settle(), and then judge the result from the
// grabbed picture or the state of a command.
class EditorWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // The path applies only to QSettings objects created afterwards, so it has to be set
        // before startProgram().
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        program = startProgram();
        ASSERT_TRUE(program->frame);
        program->frame->resize(640, 520);
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        // One completed buffer swap shows that the view really draws; without it the first grabbed
        // picture could precede any frame.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program->view->surface()->swapCount() > 0; }, 3000));
    }
    void TearDown() override
    {
        // TearDown also runs after a skip or a failed assert in SetUp, when program may still be
        // null.
        if (program)
            exitProgram(*program);
    }

    OvDoc* doc() const { return static_cast<OvDoc*>(program->document->appDoc()); }
    CommandRegistry& commands() const { return program->frame->commands(); }
    bool enabled(int id) const
    {
        // The action is refreshed before it is read, so that the answer fits the present state and
        // not that of an earlier update.
        commands().update(id);
        return commands().action(id)->isEnabled();
    }
    // Reads the file into the document and builds it as opening does.
    void load(const std::string& path)
    {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const std::wstring wide(path.begin(), path.end());
        ASSERT_TRUE(doc()->document()->loadFile(wide));
        // The world is built into the locale of the editor's existing view, and only then can the
        // view be fitted to it. The fit brings the scene to the middle of the picture, where the
        // tests sample and click.
        vrml::buildWorldFromDocument(doc()->document(), doc()->editorView()->locale(), true);
        doc()->fitViewToScene();
        // Clearing the history makes each test start with nothing to undo.
        doc()->document()->clearUndoHistory();
        settle();
    }
    // A few drawn frames, or a short wait when the picture does not change.
    void settle(int frames = 4)
    {
        // The target counts from the present: after 10 swaps, the default of 4 waits for the 14th.
        // The result is dropped on purpose, because a still scene may never swap again and then
        // the 500 ms limit ends the wait.
        const int target = program->view->surface()->swapCount() + frames;
        static_cast<void>(
            QTest::qWaitFor([&] { return program->view->surface()->swapCount() >= target; }, 500));
    }
    QImage picture() const { return program->view->grabFramebuffer(); }
    QColor centre() const
    {
        const QImage image = picture();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // The limits leave room for shading: (0, 180, 0) passes, while white and mid grey (128, 128,
    // 128) fail on red and blue.
    bool isGreen(const QColor& c) const { return c.green() > 100 && c.red() < 80 && c.blue() < 80; }
    void clickButton(QToolBar* bar, int id)
    {
        // widgetForAction() gives null when the action is not on this toolbar, so the assert also
        // checks that the bar offers the command.
        QWidget* button = bar->widgetForAction(commands().action(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
};

// What the popup showed, read while it is open, then closed.
struct MenuSeen {
    // Stays false when no popup appeared during the click, and the other fields then stay empty.
    bool shown = false;
    QString title;
    std::vector<bool> enabled;
};

// A popup menu can run its own event loop inside the click, and nothing after the click would run
// until it closed. A timer started beforehand therefore polls for the popup from within that loop,
// copies what it shows and closes it.
MenuSeen rightClick(QWidget* view, QPoint at)
{
    auto seen = std::make_shared<MenuSeen>();
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(0);
    QObject::connect(timer.get(), &QTimer::timeout, [seen, timer] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen->shown = true;
        seen->title = menu->title();
        for (QAction* action : menu->actions())
            seen->enabled.push_back(action->isEnabled());
        // Closing the menu lets a click that is blocked in the menu's loop return to the test.
        menu->close();
        timer->stop();
    });
    timer->start();
    QTest::mousePress(view, Qt::RightButton, {}, at);
    QTest::mouseRelease(view, Qt::RightButton, {}, at);
    // Gives the timer a turn when the menu opened without blocking the click.
    QApplication::processEvents();
    // With no popup the timer never stopped itself; left running, it would read and close the next
    // menu to open.
    timer->stop();
    return *seen;
}

TEST_F(EditorWindow, ARightClickOnTheBoxOffersTheFourSelectCommands)
{
    load(corpusFile("xj3d-parsetest/parsetest/external/moving_box.wrl"));
    QWidget* view = program->view;
    const QPoint middle(view->width() / 2, view->height() / 2);
    const MenuSeen onBox = rightClick(view, middle);
    ASSERT_TRUE(onBox.shown);
    EXPECT_EQ(onBox.title, QStringLiteral("RMouse"));
    EXPECT_EQ(onBox.enabled, (std::vector<bool>{true, true, true, true}));

    EXPECT_FALSE(rightClick(view, QPoint(3, 3)).shown) << "the background";
    ASSERT_TRUE(commands().execute(kEnterPreview));
    settle();
    EXPECT_FALSE(rightClick(view, middle).shown) << "preview mode";
}

TEST_F(EditorWindow, PreviewModeRunsTheSceneAndTheToolbarControlsIt)
{
    load(corpusFile("openvrml-tests/models/bounce.wrl"));
    ASSERT_TRUE(isGreen(centre())) << centre().name().toStdString();
    QToolBar* preview = program->frame->previewToolBar();

    clickButton(preview, kEnterPreview);
    EXPECT_FALSE(enabled(kUndo));
    // The sphere starts in the centre, so the centre pixel loses its green once the sphere has
    // moved away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isGreen(centre()); }, 2000)) << "the sphere bounces";

    clickButton(preview, kPause);
    settle();
    // This picture serves twice: the paused scene must still equal it after the wait, and the
    // restarted scene must come to differ from it.
    const QImage first = picture();
    QTest::qWait(200);
    settle();
    EXPECT_EQ(picture(), first) << "a paused scene stands still";

    clickButton(preview, kStartScene);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture() != first; }, 2000));

    clickButton(preview, kReset);
    settle();
    EXPECT_TRUE(isGreen(centre())) << centre().name().toStdString();
    // One green centre could be a moving sphere passing through; a second look after 300 ms shows
    // that it rests there.
    QTest::qWait(300);
    settle();
    EXPECT_TRUE(isGreen(centre())) << "a reset scene stays stopped";
    EXPECT_TRUE(enabled(kPlay));
    EXPECT_FALSE(enabled(kPause));

    clickButton(preview, kExitPreview);
    settle();
    EXPECT_TRUE(isGreen(centre()));
    // No edit was made since load() cleared the history, so Undo has nothing to offer even outside
    // the preview.
    EXPECT_FALSE(enabled(kUndo));
    EXPECT_TRUE(enabled(kEnterPreview));
}

TEST_F(EditorWindow, GridDisplayDrawsTheGridAndHidesItAgain)
{
    settle();
    const QImage empty = picture();
    const QRgb background = empty.pixel(5, 5);
    // Counts the pixels that differ from the sample at (5, 5) in the top-left two thirds of each
    // side: in a 600 by 450 picture, x runs from 0 to 399 and y from 0 to 299.
    const auto others = [background](const QImage& image) {
        int count = 0;
        // The axes sit in the bottom-right corner; the rest is the scene.
        for (int y = 0; y < image.height() * 2 / 3; ++y)
            for (int x = 0; x < image.width() * 2 / 3; ++x)
                count += image.pixel(x, y) != background;
        return count;
    };
    // The count must start at zero, or the pixels found after the command would not prove that the
    // grid was drawn.
    ASSERT_EQ(others(empty), 0);
    ASSERT_TRUE(commands().execute(kGridDisplay));
    settle();
    EXPECT_GT(others(picture()), 0);
    // The same command toggles, so running it a second time takes the grid away.
    ASSERT_TRUE(commands().execute(kGridDisplay));
    settle();
    EXPECT_EQ(others(picture()), 0);
}

TEST_F(EditorWindow, OpenedScenesNameTheirViewpointInTheStatusBarAndTheMenuBindsAnother)
{
    const std::string bounce = corpusFile("openvrml-tests/models/bounce.wrl");
    // Opens through the document's own openFile() instead of load(), because the viewpoint name in
    // the status bar is part of what is tested.
    ASSERT_TRUE(doc()->openFile(std::wstring(bounce.begin(), bounce.end())));
    settle();
    EXPECT_TRUE(isGreen(centre()));

    const std::string boxes = corpusFile("xj3d-parsetest/parsetest/geometry/box-solid.x3d");
    ASSERT_TRUE(doc()->openFile(std::wstring(boxes.begin(), boxes.end())));
    QLabel* status = program->frame->statusTextLabel();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status->text() == QStringLiteral("2 Different Sized Boxes (1/1)"); }, 3000))
        << status->text().toStdString();
    // The picture must be at rest before it is kept; a frame still to come could make the final
    // comparison pass without a new viewpoint.
    settle();
    const QImage before = picture();

    QMenu* viewpoints = program->frame->viewpointsMenu();
    // Emitting the signal by hand runs whatever prepares the menu for opening, without a popup
    // that would have to be closed.
    emit viewpoints->aboutToShow();
    QAction* inside = nullptr;
    for (QAction* action : viewpoints->actions())
        if (action->text() == QStringLiteral("Inside solid box"))
            inside = action;
    ASSERT_NE(inside, nullptr);
    inside->trigger();
    // The status text shows that the viewpoint was bound, and the changed picture that the view
    // followed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == QStringLiteral("Inside solid box"); }, 5000))
        << status->text().toStdString();
    settle();
    EXPECT_NE(picture(), before);
}

} // namespace
