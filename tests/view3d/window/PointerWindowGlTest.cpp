// The main window's view answers the mouse and the keyboard: in "Examine" a
// drag turns the scene with the closed hand shown while it runs, and "a"
// brings the scene closer.
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "appframe/core/AppModeHandler.h"
#include "base/AppErrorHandler.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/SceneWindow.h"
#include "tests/common/ScratchFolder.h"
#include "tests/editor/FrameChrome.h"
#include "tests/runtime/HandClock.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DDoc.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include "base/Points.h"
#include "runtime/Locale.h"
#include "runtime/WorldBuild.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <QTimerEvent>
#include <QToolBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// A red Box right of the centre, emissive so that the light does not change its colour.
const char* const kRedBoxRight = R"(#VRML V2.0 utf8
Transform { translation 1.5 0 0 children Shape {
  appearance Appearance { material Material { diffuseColor 0 0 0 emissiveColor 1 0 0 } }
  geometry Box { } } }
)";

// The red pixels of a picture: how many, and their mean column.
struct RedArea {
    int count = 0;
    double meanX = 0.0;
};

RedArea redArea(const QImage& image)
{
    RedArea area;
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 50 && c.blue() < 50) {
                ++area.count;
                sum += x;
            }
        }
    area.meanX = area.count ? sum / area.count : 0.0;
    return area;
}

// The editor's view of the scene in a main frame, ticked by hand on a hand clock.
class PointerWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        const std::string path = folder.write("box.wrl", kRedBoxRight);
        document = std::make_unique<WnCDocument>(testsupport::sceneDocuments(path));
        frame = std::make_unique<CMainFrame>();
        frame->setActiveDocument(document.get());
        app.setMainFrame(frame.get());
        view = new WnCView(document.get(), createAppView);
        frame->setCentralWidget(view);
        // Another widget of the window, to take the focus and clicks.
        other = new QLineEdit;
        frame->addToolBar(QStringLiteral("other"))->addWidget(other);
        appView = dynamic_cast<App3DView*>(view->appView());
        ASSERT_NE(appView, nullptr);
        appView->view3d()->setTickSleep(std::chrono::microseconds(0));
        hideFrameChrome(*frame);
        frame->resize(240, 200);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get()) || !view->context() || !view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        frame->activateWindow();
        // The focus tests need an active window; the others do not mind.
        static_cast<void>(QTest::qWaitForWindowActive(frame.get()));
        frame->stopFrameTimer();
        ticks(10);
    }
    void TearDown() override
    {
        frame.reset();
        document.reset();
    }
    void ticks(int count) { testsupport::frameTimerTicks(clock, *frame, count); }
    RedArea shown() { return redArea(view->grabFramebuffer()); }
    // Pixels whose redness differs between the pictures.
    static int changedPixels(const QImage& a, const QImage& b)
    {
        int changed = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                changed += std::abs(a.pixelColor(x, y).red() - b.pixelColor(x, y).red()) > 100 ? 1 : 0;
        return changed;
    }
    QPoint centre() const { return QPoint(view->width() / 2, view->height() / 2); }
    Qt::CursorShape cursorShape() const
    {
        const QCursor* overridden = QApplication::overrideCursor();
        return overridden ? overridden->shape() : view->cursor().shape();
    }

    vrml::test::HandClock clock;
    WnApp app{false};
    ScratchFolder folder;
    std::unique_ptr<WnCDocument> document;
    std::unique_ptr<CMainFrame> frame;
    WnCView* view = nullptr;
    QLineEdit* other = nullptr;
    App3DView* appView = nullptr;
};

TEST_F(PointerWindow, ADragInExamineTurnsTheBoxWithTheClosedHandShown)
{
    ASSERT_EQ(appView->currentHandler()->getName(), L"Examine");
    const QImage before = view->grabFramebuffer();
    ASSERT_GT(redArea(before).count, 50) << "the box is drawn";
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre());
    QTest::mouseMove(view, centre() + QPoint(view->width() / 4, 0));
    ticks(8);
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre() + QPoint(view->width() / 4, 0));
    ticks(5);
    // The box turns about the scene's centre: its outline changes.
    EXPECT_GT(changedPixels(before, view->grabFramebuffer()), 30) << "the box's pixels moved";
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
}

TEST_F(PointerWindow, TheAKeyBringsTheBoxCloser)
{
    const RedArea before = shown();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_A, Qt::NoModifier);
    ticks(5);
    EXPECT_GT(shown().count, before.count);
}

TEST_F(PointerWindow, TheWheelBringsTheBoxCloser)
{
    const RedArea before = shown();
    const QPointF at(centre());
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    ticks(5);
    EXPECT_GT(shown().count, before.count);
}

TEST_F(PointerWindow, AfterTheModeNamesChangeADragInFlyTurnsTheViewer)
{
    appView->setCurrentNavModes(L"Fly", L"Fly");
    // The next drawn frame publishes the mode; the 10 ms timer draws every fourth tick.
    ticks(4);
    ASSERT_EQ(appView->currentHandler()->getName(), L"Fly");
    const qwk::Point3D before = appView->view3d()->getViewDirection();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre());
    QTest::mouseMove(view, centre() + QPoint(view->width() / 4, 0));
    ticks(5);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre() + QPoint(view->width() / 4, 0));
    EXPECT_GT(appView->view3d()->getViewDirection().x, before.x + 1e-4) << "turned right";
}

TEST_F(PointerWindow, HoldingUpInFlyMovesAtEveryTickUntilTheFocusLeaves)
{
    appView->setCurrentNavModes(L"Fly", L"Fly");
    // The next drawn frame publishes the mode; the 10 ms timer draws every fourth tick.
    ticks(4);
    view->setFocus();
    QTest::keyPress(view, Qt::Key_Up);
    double z = appView->view3d()->getUserNavPosition().z;
    for (int i = 0; i < 3; ++i) {
        ticks(1);
        const double now = appView->view3d()->getUserNavPosition().z;
        EXPECT_LT(now, z) << "tick " << i;
        z = now;
    }
    // The focus moves on: the binding sends the key-up, and the viewer stops.
    other->setFocus();
    QApplication::processEvents();
    const double stopped = appView->view3d()->getUserNavPosition().z;
    ticks(3);
    EXPECT_DOUBLE_EQ(appView->view3d()->getUserNavPosition().z, stopped);
}

TEST_F(PointerWindow, AKeyThatEndsADragLeavesNoGrabBehind)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre());
    QTest::mouseMove(view, centre() + QPoint(view->width() / 4, 0));
    ticks(2);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor) << "the drag's cursor went with the drag";
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre() + QPoint(view->width() / 4, 0));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    other->clear();
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::keyClicks(other, QStringLiteral("ok"));
    EXPECT_EQ(other->text(), QStringLiteral("ok")) << "the click reached the other widget";
}

// A Box under a PlaneSensor built into the preview world, which runs.
TEST_F(PointerWindow, InPreviewModeAPlaneSensorFollowsTheDrag)
{
    const std::string path =
        folder.write("plane.wrl", "#VRML V2.0 utf8\n"
                                  "DEF T Transform { children [ DEF P PlaneSensor { }\n"
                                  "  Shape { appearance Appearance { material Material {\n"
                                  "    diffuseColor 0 0 0 emissiveColor 1 0 0 } }\n"
                                  "    geometry Box { } } ] }\n"
                                  "ROUTE P.translation_changed TO T.set_translation\n");
    const std::wstring wide(path.begin(), path.end());
    vrml::G3dDoc scene(wide, nullptr, false);
    ASSERT_TRUE(scene.loadFile(wide));
    vrml::Locale* locale = appView->locale();
    locale->applyPreviewMode(true);
    vrml::buildWorldFromDocument(&scene, locale, false);
    locale->start();
    appView->resetModeHandler();
    ticks(10);
    appView->view3d()->setUserNavPosition(qwk::Point3D(0, 0, 10));
    appView->view3d()->lookAtPoint(qwk::Point3D(0, 0, 0));
    ticks(5);
    ASSERT_EQ(appView->currentHandler()->getName().rfind(L"Prev", 0), 0u);
    const RedArea before = shown();
    ASSERT_GT(before.count, 50);
    // Hovers over the box until the hand shows: on a display that other
    // windows share, their pointer traffic may come in between.
    int step = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::mouseMove(view, centre() + QPoint(step++ % 2, 0));
            ticks(1);
            return cursorShape() == Qt::PointingHandCursor;
        },
        // Long enough for a machine busy with other test programs; the wait
        // ends as soon as the hand shows.
        15000));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre());
    QTest::mouseMove(view, centre() + QPoint(30, 0));
    QTest::mouseMove(view, centre() + QPoint(60, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre() + QPoint(60, 0));
    ticks(5);
    const RedArea after = shown();
    const double moved = (after.meanX - before.meanX) / view->devicePixelRatioF();
    EXPECT_NEAR(moved, 60.0, 6.0) << "the box moved under the pointer";
    locale->applyPreviewMode(false);
}

} // namespace
