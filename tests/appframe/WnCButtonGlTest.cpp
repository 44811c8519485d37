/*
 * Runs the preview button on a real OpenGL context, first with a recording view and then with a
 * real 3D scene. The button hosts a view that its owner creates, sizes and releases; the button
 * itself supplies the context, a timer and the input. Most tests clear the log, cause one tick or
 * some input and compare the recorded lines. They need the xcb platform and a working context, and
 * report a missing environment otherwise.
 */
#include "appframe/WnCButton.h"
#include "appframe/WnCDocument.h"
#include "base/AppErrorHandler.h"
#include "editor/frame/AppFactories.h"
#include "render/OgRenderer.h"
#include "render/RenderMan.h"
#include "tests/appframe/HostDoubles.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/SceneWindow.h"
#include "tests/common/ScratchFolder.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DDoc.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTest>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using appframe::test::HostAppView;
using appframe::test::Log;

// A dialog around the preview: it records the keys that come on to it.
class Dialog : public QWidget {
  public:
    int keys = 0;

  protected:
    // Neither handler calls the base class. Qt passes a key event that a child ignores on to its
    // parent, so a count above 0 means the button let a key through.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void keyReleaseEvent(QKeyEvent*) override { ++keys; }
};

// The preview in a dialog, hosting a recording view its owner made first.
class PreviewHost : public testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        view = new HostAppView(nullptr, &button, nullptr, log);
        // Set before the button is created and shown, so that the first paint already finds its
        // view.
        button.setHostedView(view);
        dialog.resize(100, 100);
        button.create(QRect(10, 10, 64, 64), &dialog, 1200);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            ORVEL_ENV_MISSING() << "the dialog is not shown";
        // Delivers the events still queued from showing the window before the context is checked.
        QApplication::processEvents();
        if (!button.context() || !button.context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        // Forces a paint, so each test starts with the first draw already in the log.
        button.grabFramebuffer();
    }
    void TearDown() override
    {
        // The button lets go of the view before it is released, so it never holds a pointer to a
        // view that is gone. The view is still null if SetUp ended before making it.
        button.setHostedView(nullptr);
        if (view)
            view->release();
    }
    // Delivers a timer event with the button's own timer id directly. The tick is handled before
    // the call returns, so there is no waiting for the real interval.
    void tick()
    {
        QTimerEvent event(button.timerId());
        QApplication::sendEvent(&button, &event);
    }

    Log log;
    Dialog dialog;
    // Declared after the dialog, so it is destroyed first and takes itself off its parent. In the
    // other order the dialog would delete a member as if it were a heap child.
    WnCButton button{&dialog};
    HostAppView* view = nullptr;
};

TEST_F(PreviewHost, TheFirstPaintStartsItsOwnTimerAndDrawsWithoutResizing)
{
    const auto first = std::find(log.begin(), log.end(), "onFirstDraw");
    ASSERT_NE(first, log.end());
    // Makes sure there is a following line before it is read.
    ASSERT_NE(first + 1, log.end());
    EXPECT_EQ(*(first + 1), "redraw wanted");
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("resize", 0), std::string::npos) << "the owner sizes the view";
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&button);
    // One timer only, at 10 milliseconds: painting again must not start another.
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.front().interval, 10);
}

TEST_F(PreviewHost, TheTickRedrawsWhenTheTickChangedSomethingOrARedrawIsWanted)
{
    struct Row {
        bool result, wanted;
        bool repaint;
        Log calls;
    };
    // A wanted redraw takes precedence: with both flags set the log shows only redraw wanted, and
    // the plain redraw appears when the tick's answer alone calls for it. With neither flag,
    // nothing is repainted.
    const Row rows[] = {
        {false, false, false, {"onTimer"}},
        {true, false, true, {"onTimer", "redraw"}},
        {false, true, true, {"onTimer", "redraw wanted"}},
        {true, true, true, {"onTimer", "redraw wanted"}},
    };
    for (const Row& row : rows) {
        // Works off earlier repaints first, so that a pending redraw after the tick can come only
        // from this row.
        QApplication::processEvents();
        button.grabFramebuffer();
        view->timerAnswer = row.result;
        view->setRedrawWanted(row.wanted);
        log.clear();
        tick();
        EXPECT_EQ(log, row.calls) << row.result << " " << row.wanted;
        EXPECT_EQ(button.isRedrawPending(), row.repaint) << row.result << " " << row.wanted;
    }
}

TEST_F(PreviewHost, InputReachesTheViewAndNoKeyGoesToTheDialog)
{
    view->handler()->answer = false;
    log.clear();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::keyClick(&button, Qt::Key_Escape);
    QTest::keyClick(&button, Qt::Key_F, Qt::AltModifier);
    Log inputs;
    // Keeps just the input handler's lines and cuts the eight characters of "Examine." from them.
    for (const std::string& line : log)
        if (line.rfind("Examine.on", 0) == 0)
            inputs.push_back(line.substr(8));
    // The view gets device pixels, not widget coordinates. At a ratio of 1.5 the point 5,6 arrives
    // as 8,9, since 7.5 rounds up.
    const qreal ratio = button.devicePixelRatioF();
    const std::string at =
        std::to_string(int(std::lround(5 * ratio))) + "," + std::to_string(int(std::lround(6 * ratio)));
    // Escape gives a key down, a character and a key up. Alt+F leaves no line here, and the dialog
    // must not see it either.
    EXPECT_EQ(inputs, (Log{"onLButtonDown --- " + at, "onLButtonUp --- " + at, "onKeyDown 27 0",
                           "onChar 27 0", "onKeyUp 27 0"}));
    EXPECT_EQ(dialog.keys, 0);
    EXPECT_FALSE(button.isRedrawPending()) << "false answers repaint nothing";
}

TEST(PreviewScene, TheOwnersViewBindsInInitializeGlDrawsAndOutlivesTheButton)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder folder;
    const std::string path = folder.write("box.wrl", std::string(testsupport::kRedBoxScene));
    WnCDocument document(testsupport::sceneDocuments(path));

    auto button = std::make_unique<WnCButton>();
    // The owner makes and sizes the view before the button has a context.
    auto* view = dynamic_cast<App3DView*>(createAppView(3, button.get(), button.get(), nullptr,
                                                        document.appDoc()->root(),
                                                        document.appDoc()->getErrorHandler()));
    ASSERT_NE(view, nullptr);
    document.appDoc()->setView(view);
    document.appDoc()->attachWorld(view);
    vrml::View3D* view3d = view->view3d();
    view3d->setTickSleep(std::chrono::microseconds(0));
    button->setHostedView(view);
    button->resize(64, 64);
    const qreal ratio = button->devicePixelRatioF();
    // The button does not size the view, so its owner does, in device pixels to match the
    // framebuffer.
    view->resize(int(std::lround(64 * ratio)), int(std::lround(64 * ratio)));
    button->show();
    if (!QTest::qWaitForWindowExposed(button.get()) || !button->context() || !button->context()->isValid()) {
        // Everything made so far is given up in the same order as at the end of the test: close
        // the document, clear it, then release the view.
        document.appDoc()->close();
        document.clearAppDoc();
        view->release();
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }
    EXPECT_NE(view3d->getRenderMan()->renderer().openGl().surface(), nullptr) << "bound in initializeGL";
    // Waits up to two seconds for a swapped frame without asking for a paint, so the timer has to
    // bring it about.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->surface()->swapCount() > 0; }, 2000))
        << "the button's own timer drew a frame";
    const QImage picture = button->grabFramebuffer();
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // Bounds instead of an exact colour leave room for shading on the red box.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 50);

    // Destroys the button, and its context with it, while the view is still alive. The renderer
    // must have dropped its surface and layers by then, but the world stays attached.
    button.reset();
    // The view is still its owner's; its GL objects went with the button's context.
    EXPECT_EQ(view3d->getRenderMan()->renderer().openGl().surface(), nullptr);
    EXPECT_EQ(view3d->getRenderMan()->layerCount(), 0);
    EXPECT_TRUE(view->hasWorld());
    document.appDoc()->close();
    document.clearAppDoc();
    view->release();
}

} // namespace
