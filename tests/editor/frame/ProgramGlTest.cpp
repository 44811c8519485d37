/*
 * Runs the program from start to exit and starts it once more, checking the order of the shutdown
 * and what the settings carry over. The view factory given to startProgram makes a CheckedView,
 * which logs its detachWorld and release calls with the state of the document, the host view and
 * the OpenGL context at that moment. It finds that state through a reference to the test's running
 * pointer, so a view made before the pointer is set still sees it later. The pointer has to be
 * null whenever no program stands behind it.
 */
#include "appframe/QtPrompter.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/AppErrorHandler.h"
#include "base/ProfileSettings.h"
#include "base/Prompter.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/view/OvlView.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The editor's view, telling what state the window was in when it went.
class CheckedView : public OvlView {
  public:
    CheckedView(void* window, SysView* host, SysApp* app, vrml::G3dDoc* doc, Log& log, OrvelProgram*& program)
        : OvlView(window, host, app, doc), log_(log), program_(program)
    {
    }
    void detachWorld() override
    {
        // Logged before the base class acts, so the entry tells the state in which the call
        // arrived.
        log_.push_back("detachWorld" + state());
        OvlView::detachWorld();
    }
    void release() override
    {
        log_.push_back("release" + state());
        OvlView::release();
    }

  private:
    // Each word that applies is added with a leading space, as in " closed current"; the text is
    // empty while no program is set. Closed means that the document object is still there but no
    // longer has an appDoc.
    std::string state() const
    {
        WnCView* view = program_ ? program_->view.data() : nullptr;
        const bool closed = program_ && program_->document && !program_->document->appDoc();
        const bool current = view && QOpenGLContext::currentContext() == view->context();
        return std::string(closed ? " closed" : "") + (view && view->isDestroyed() ? " destroyed" : "") +
               (current ? " current" : "");
    }

    Log& log_;
    OrvelProgram*& program_;
};

TEST(Program, ClosingTheWindowClosesTheDocumentReleasesTheViewInsideItsContextAndSavesTheSettings)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path()));

    // The temporary QSettings writes its value out when it is destroyed at the end of the
    // statement, before the program starts and reads it.
    QSettings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"))
        .setValue(QStringLiteral("Settings/BackgroundColor"), QStringLiteral("0 0 1"));
    Log log;
    OrvelProgram* running = nullptr;
    auto views = [&](int kind, void* window, SysView* host, SysApp* app, qwk::GenElem* root,
                     AppErrorHandler* errors) -> AppView* {
        auto* view = new CheckedView(window, host, app, dynamic_cast<vrml::G3dDoc*>(root), log, running);
        view->attachWorld(1, errors, true, true);
        log.push_back("made kind " + std::to_string(kind));
        return view;
    };
    std::unique_ptr<OrvelProgram> program = startProgram(createAppDoc, views);
    running = program.get();
    ASSERT_TRUE(program->frame);
    EXPECT_FALSE(program->frame->isMaximized());
    EXPECT_NE(dynamic_cast<QtPrompter*>(&qwk::prompter()), nullptr) << "messages show over the window";
    program->frame->resize(420, 300);
    if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
        !program->view->context()->isValid()) {
        // A plain TEST has no TearDown, so the program is ended here before the test gives up.
        exitProgram(*program);
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }
    QApplication::processEvents();
    EXPECT_TRUE(program->frame->isFrameTimerRunning()) << "the first paint started it";
    // The frame timer draws the empty scene in the background colour of the settings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->view->surface()->swapCount() > 0; }, 3000));
    const QImage picture = program->view->grabFramebuffer();
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The stored "0 0 1" gives each channel as a fraction, so blue 1 is drawn as 255.
    EXPECT_EQ(centre.red(), 0);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_EQ(centre.blue(), 255);
    program->app->addRecentFile(L"/scenes/box.x3d");

    program->frame->close();
    // No event loop runs here to carry out a deleteLater, so the pending deletions are delivered
    // by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(program->frame) << "the window deleted itself";
    // The world is detached twice, first when the document closes and again once the host view is
    // marked destroyed, and release comes last. The context is current each time, which freeing
    // OpenGL objects needs.
    EXPECT_EQ(log, (Log{"made kind 3", "detachWorld closed current", "detachWorld closed destroyed current",
                        "release closed destroyed current"}));
    exitProgram(*program);
    EXPECT_EQ(qwk::profileSettings(), nullptr) << "the settings store is removed at exit";
    EXPECT_EQ(dynamic_cast<QtPrompter*>(&qwk::prompter()), nullptr) << "and the prompter";
    // Cleared before the program is freed, so that no view can look through a dangling pointer.
    running = nullptr;
    program.reset();

    // A new object, so the values come from the store and not from the program's memory.
    const QSettings settings(QStringLiteral("Quenwick"), QStringLiteral("OrvelX3D"));
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/scenes/box.x3d"));
    EXPECT_TRUE(settings.contains(QStringLiteral("MainFrame/Geometry")));

    // The next start comes back at the last size, shown normally.
    program = startProgram(createAppDoc, views);
    running = program.get();
    // The size set by resize before the window was closed.
    EXPECT_EQ(program->frame->size(), QSize(420, 300));
    EXPECT_EQ(program->app->getRecentFileName(WnApp::kFirstRecentFileId), L"/scenes/box.x3d");
    exitProgram(*program);
    running = nullptr;
}

} // namespace
