// The editor in a real window: the right-button select menu over a corpus
// scene, preview mode seen in the picture through the Preview toolbar, and
// the grid drawn by View > Grid > Display. Scenes are read in place.
#include "appframe/CommandRegistry.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Prompter.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/scene_dialogs/FileDlgProfile.h"
#include "editor/view/OvlView.h"
#include "runtime/EventMan.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace editorcmd;

// The corpus root is a macro fixed at build time, so callers pass only the part below it.
// Existence is not checked here; load does that itself before it reads the file.
std::string corpusFile(const char* relative)
{
    return (std::filesystem::path(ORVEL_CORPUS_DIR) / relative).string();
}

// Each test starts the whole program in SetUp and ends it in TearDown, so no scene, undo step or
// preview state passes from one test to the next. The helpers reach the program through its
// document, its frame's command registry and its view. Most checks follow one pattern: do
// something, call settle so the result is drawn, then look at a pixel, a picture or a command's
// state.
class EditorWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // This has to come before startProgram: Qt applies the path only to QSettings objects made
        // afterwards. With it, the program keeps its native-format user settings in the scratch
        // folder rather than those of whoever runs the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        program = startProgram();
        ASSERT_TRUE(program->frame);
        program->frame->resize(640, 520);
        // The order of the conditions matters. The view's OpenGL context is made when the window
        // is shown, so it is asked for only after the window is exposed, and its validity only
        // once it is known to exist.
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        // At least one frame must have been presented before a test reads pixels or counts further
        // frames from here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program->view->surface()->swapCount() > 0; }, 3000));
    }
    void TearDown() override
    {
        // Google Test calls TearDown even when SetUp ended early, and then the program may not
        // have been started.
        if (program)
            exitProgram(*program);
    }

    // The cast is unchecked, so it relies on the program's document being an OvDoc.
    OvDoc* doc() const { return static_cast<OvDoc*>(program->document->appDoc()); }
    CommandRegistry& commands() const { return program->frame->commands(); }
    bool enabled(int id) const
    {
        // The command is updated first, so the answer reflects the editor's state now and not what
        // the action was last set to.
        commands().update(id);
        return commands().action(id)->isEnabled();
    }
    // Reads the file into the document and builds it as opening does.
    void load(const std::string& path)
    {
        // The ASSERT macros leave only this helper, not the test that called it. They also oblige
        // it to return void.
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        // Each byte becomes one wide character, which is right for plain ASCII paths.
        const std::wstring wide(path.begin(), path.end());
        ASSERT_TRUE(doc()->document()->loadFile(wide));
        // The steps build on each other: the world is made from the loaded document, and the view
        // is fitted to the scene once it is built. The undo history is cleared after both, so
        // nothing done while loading counts as an edit.
        // PreviewModeRunsTheSceneAndTheToolbarControlsIt relies on this when it expects Undo to be
        // disabled.
        vrml::buildWorldFromDocument(doc()->document(), doc()->editorView()->locale(), true);
        doc()->fitViewToScene();
        doc()->document()->clearUndoHistory();
        settle();
    }
    // A few drawn frames, or a short wait when the picture does not change.
    void settle(int frames = 4)
    {
        // The target is relative to the frames already shown: at a count of 12 the wait ends at
        // 16, or after half a second. The result is dropped on purpose, because a still scene may
        // draw no further frames and that is not a failure.
        const int target = program->view->surface()->swapCount() + frames;
        static_cast<void>(
            QTest::qWaitFor([&] { return program->view->surface()->swapCount() >= target; }, 500));
    }
    QImage picture() const { return program->view->grabFramebuffer(); }
    // The time of the shown world's last event step.
    double stepTime()
    {
        vrml::PWorld* world = doc()->editorView()->locale()->currentWorld();
        // Without a world or an event manager the time is 0.0, so callers can compare times
        // without a null check of their own.
        return world && world->eventMan() ? world->eventMan()->stepTime : 0.0;
    }
    QColor centre() const
    {
        // The middle is taken from the image's own size, not the widget's, so it stays the middle
        // on a display where one widget unit covers several pixels.
        const QImage image = picture();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // The limits leave room for lighting: a shaded green such as (0, 150, 0) passes, while a grey
    // of (120, 120, 120) fails on red and blue.
    bool isGreen(const QColor& c) const { return c.green() > 100 && c.red() < 80 && c.blue() < 80; }
    void clickButton(QToolBar* bar, int id)
    {
        // A real mouse click on the button tests the toolbar as well as the command. The widget is
        // null when the action is not on this bar.
        QWidget* button = bar->widgetForAction(commands().action(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Declared before program and so destroyed after it: the settings folder is still there while
    // the program object goes away.
    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
};

// What the popup showed, read while it is open, then closed.
struct MenuSeen {
    // Stays false when no popup appeared, which is how the tests recognize a click that offers no
    // menu.
    bool shown = false;
    QString title;
    std::vector<bool> enabled;
};

// A popup menu can run its own event loop and hold up the click until it closes. The reader is
// therefore a timer started before the click: it fires inside such a loop, copies what the menu
// shows and closes it, which lets the click return.
MenuSeen rightClick(QWidget* view, QPoint at)
{
    auto seen = std::make_shared<MenuSeen>();
    auto timer = std::make_shared<QTimer>();
    // With an interval of zero the timer fires on each pass of the event loop, and passes without
    // a popup are simply ignored.
    timer->setInterval(0);
    QObject::connect(timer.get(), &QTimer::timeout, [seen, timer] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen->shown = true;
        seen->title = menu->title();
        for (QAction* action : menu->actions())
            seen->enabled.push_back(action->isEnabled());
        menu->close();
        timer->stop();
    });
    timer->start();
    QTest::mousePress(view, Qt::RightButton, {}, at);
    QTest::mouseRelease(view, Qt::RightButton, {}, at);
    // Gives the timer a turn when the menu was opened without holding up the click.
    QApplication::processEvents();
    // If no menu came up the timer is still running, and it must not read a popup opened by a
    // later step.
    timer->stop();
    return *seen;
}

TEST_F(EditorWindow, ARightClickOnTheBoxOffersTheFourSelectCommands)
{
    load(corpusFile("xj3d-parsetest/parsetest/external/moving_box.wrl"));
    QWidget* view = program->view;
    // load fits the view to the scene, so the box lies under the middle of the view.
    const QPoint middle(view->width() / 2, view->height() / 2);
    const MenuSeen onBox = rightClick(view, middle);
    ASSERT_TRUE(onBox.shown);
    EXPECT_EQ(onBox.title, QStringLiteral("RMouse"));
    EXPECT_EQ(onBox.enabled, (std::vector<bool>{true, true, true, true}));

    EXPECT_FALSE(rightClick(view, QPoint(3, 3)).shown) << "the background";
    // The same point that offered the menu in edit mode is clicked again, so only the mode
    // differs.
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
    // The centre stops being green once the sphere has moved away from it, which shows in the
    // picture itself that the scene runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isGreen(centre()); }, 2000)) << "the sphere bounces";

    clickButton(preview, kPause);
    settle();
    // The reference picture and time are taken after settle, so a frame still under way when Pause
    // was clicked does not count as movement.
    const QImage first = picture();
    const double pausedAt = stepTime();
    QTest::qWait(200);
    settle();
    EXPECT_EQ(picture(), first) << "a paused scene stands still";
    // Exact equality of the doubles is intended: with no step taken, the value is the very same
    // one.
    EXPECT_EQ(stepTime(), pausedAt) << "a paused scene takes no steps";

    // The framed sphere is in sight for a short part of each two-second
    // bounce, which the sparse frames of a loaded machine can miss: the
    // world's steps show that the scene runs.
    clickButton(preview, kStartScene);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stepTime() > pausedAt; }, 5000)) << "the scene runs again";

    clickButton(preview, kReset);
    settle();
    EXPECT_TRUE(isGreen(centre())) << centre().name().toStdString();
    // Time has to pass before the second look, since a scene that went on running would also be
    // green right after the reset.
    QTest::qWait(300);
    settle();
    EXPECT_TRUE(isGreen(centre())) << "a reset scene stays stopped";
    EXPECT_TRUE(enabled(kPlay));
    EXPECT_FALSE(enabled(kPause));

    clickButton(preview, kExitPreview);
    settle();
    EXPECT_TRUE(isGreen(centre()));
    EXPECT_FALSE(enabled(kUndo));
    EXPECT_TRUE(enabled(kEnterPreview));
}

TEST_F(EditorWindow, OpenedScenesNameTheirViewpointInTheStatusBarAndTheMenuBindsAnother)
{
    const std::string bounce = corpusFile("openvrml-tests/models/bounce.wrl");
    // Goes through the document's own openFile rather than load, because what opening does to the
    // status bar is under test.
    ASSERT_TRUE(doc()->openFile(std::wstring(bounce.begin(), bounce.end())));
    settle();
    EXPECT_TRUE(isGreen(centre()));

    const std::string boxes = corpusFile("xj3d-parsetest/parsetest/geometry/box-solid.x3d");
    ASSERT_TRUE(doc()->openFile(std::wstring(boxes.begin(), boxes.end())));
    QLabel* status = program->frame->statusTextLabel();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status->text() == QStringLiteral("2 Different Sized Boxes (1/1)"); }, 3000))
        << status->text().toStdString();
    settle();
    const QImage before = picture();

    QMenu* viewpoints = program->frame->viewpointsMenu();
    // The menu is not really opened, so the signal is sent by hand to let the list be filled
    // before its actions are read.
    emit viewpoints->aboutToShow();
    QAction* inside = nullptr;
    for (QAction* action : viewpoints->actions())
        if (action->text() == QStringLiteral("Inside solid box"))
            inside = action;
    ASSERT_NE(inside, nullptr);
    inside->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == QStringLiteral("Inside solid box"); }, 5000))
        << status->text().toStdString();
    settle();
    EXPECT_NE(picture(), before);
}

TEST_F(EditorWindow, ProfileEditsUndoWithTheKeysRedoFromTheMenuAndSave)
{
    const std::string boxes = corpusFile("xj3d-parsetest/parsetest/geometry/box-solid.x3d");
    ASSERT_TRUE(doc()->openFile(std::wstring(boxes.begin(), boxes.end())));
    qwk::ScriptedPrompter scripted;
    // setPrompter hands back the prompter it replaces. It is kept so it can be put back before
    // scripted goes out of scope.
    qwk::Prompter* previous = qwk::setPrompter(&scripted);
    const std::string saved = folder.file("vp.x3d");
    // One file name is queued, for the Save As below. Saving into the scratch folder first also
    // means that the later Ctrl+S does not write to the corpus.
    scripted.addFileNameReply(std::wstring(saved.begin(), saved.end()));
    ASSERT_TRUE(commands().execute(kSaveAsX3d32));
    ASSERT_TRUE(std::filesystem::exists(saved));

    qwk::GenElem* scene = doc()->document()->getScene();
    // Has to be set up before the command runs, since a modal dialog keeps execute from returning
    // until it is closed.
    whenModalOpens([](QWidget* dialog) {
        auto* profiles = control<QComboBox>(dialog, FileDlgProfile::kProfileList);
        profiles->setCurrentIndex(profiles->findText(QStringLiteral("Immersive")));
        click(dialog, FileDlgProfile::kOk);
    });
    ASSERT_TRUE(commands().execute(kProfile));
    EXPECT_EQ(vrml::G3dBase::getProfile(scene), L"Immersive");

    program->frame->activateWindow();
    // Shortcuts of a window act only while it is active, so the keys below would be lost without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->frame.data()));
    // Two undos lead from Immersive back to Interchange, so two redos must follow to reach
    // Immersive again.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(program->frame.data(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vrml::G3dBase::getProfile(scene), L"Interchange");
    for (int i = 0; i < 2; ++i)
        commands().action(kRedo)->trigger();
    EXPECT_EQ(vrml::G3dBase::getProfile(scene), L"Immersive");

    // Ctrl+S writes the scene's own format, X3D 3.2, without asking.
    QTest::keyClick(program->frame.data(), Qt::Key_S, Qt::ControlModifier);
    qwk::setPrompter(previous);

    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("profile='Immersive'"), std::string::npos) << text.substr(0, 300);
    // The saved file is read into a separate document, so the comparison sees what was written and
    // not what the editor still holds in memory.
    vrml::G3dDoc reread(std::wstring(saved.begin(), saved.end()), nullptr, false);
    ASSERT_TRUE(reread.loadFile(std::wstring(saved.begin(), saved.end())));
    EXPECT_EQ(reread.getScene()->childCount(), scene->childCount());
    EXPECT_EQ(vrml::G3dBase::getProfile(reread.getScene()), L"Immersive");
}

TEST_F(EditorWindow, ANewScenesGridIsDrawnFromTheViewMenu)
{
    ASSERT_TRUE(commands().execute(kNewScene));
    settle();
    const QImage empty = picture();
    const QRgb background = empty.pixel(5, 5);
    // Counts the pixels that differ from the background within the left and upper two thirds of
    // the picture. For an image of 600 by 300 that is x below 400 and y below 200; anything
    // further right or down is left out.
    const auto others = [background](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height() * 2 / 3; ++y)
            for (int x = 0; x < image.width() * 2 / 3; ++x)
                count += image.pixel(x, y) != background;
        return count;
    };
    QMenu* grid = program->frame->findChild<QMenu*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    // The menu holds the registry's own action, so triggering it does the same as choosing the
    // menu entry.
    QAction* display = commands().action(kGridDisplay);
    ASSERT_TRUE(grid->actions().contains(display));
    display->trigger();
    settle();
    EXPECT_GT(others(picture()), 0);
    // The same action switches the grid off again, and the count has to fall back to exactly zero.
    display->trigger();
    settle();
    EXPECT_EQ(others(picture()), 0);
}

} // namespace
