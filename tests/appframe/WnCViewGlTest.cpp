/*
 * Runs a WnCView inside a real main frame with an OpenGL context and checks when it draws, at what
 * size, and where clicks land. WindowTest needs the xcb platform and shows the frame; RedBoxWindow
 * adds a document with a red box, the editor's own view and a hand clock. There the frame timer is
 * stopped once the window is up, so the test decides with ticks() when timer messages arrive.
 * Results are read from the surface's swap count and from pixels fetched with grabFramebuffer().
 */
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/AppErrorHandler.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "render/RenderMan.h"
#include "tests/appframe/HostDoubles.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/SceneWindow.h"
#include "tests/common/ScratchFolder.h"
#include "tests/editor/FrameChrome.h"
#include "tests/runtime/HandClock.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DDoc.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using appframe::test::HostAppView;
using appframe::test::Log;

bool onXcb()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Settings of the window (its geometry) go to a scratch folder.
class WindowTest : public testing::Test {
  protected:
    void SetUp() override
    {
        if (!onXcb())
            ORVEL_ENV_MISSING() << "needs the xcb platform, not "
                                << QGuiApplication::platformName().toStdString();
        ASSERT_TRUE(folder.ok());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
    }
    // Shows the frame and waits until it is on screen; false without a GL context.
    static bool showAndWait(CMainFrame& frame, WnCView& view)
    {
        hideFrameChrome(frame);
        frame.resize(160, 120);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            return false;
        // Exposure alone need not have run the first paint, so pending events are handled before
        // the context is asked for.
        QApplication::processEvents();
        return view.context() && view.context()->isValid();
    }

    ScratchFolder folder;
};

TEST_F(WindowTest, TheFirstPaintSizesStartsTheTimerAndDrawsAndLaterPaintsOnlyRedrawWhenAsked)
{
    Log log;
    WnApp app(false);
    WnCDocument document(appframe::test::hostDocFactory(log));
    CMainFrame frame;
    frame.setActiveDocument(&document);
    app.setMainFrame(&frame);
    // The frame is the parent and deletes the view. Log, app and document are declared before the
    // frame, so they still exist when both go.
    auto* view = new WnCView(&document, appframe::test::hostViewFactory(log), 3, &frame);
    frame.setCentralWidget(view);
    if (!showAndWait(frame, *view))
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";

    const qreal ratio = view->devicePixelRatioF();
    // Logical sizes are scaled and rounded: a view 160 wide at a ratio of 1.5 is expected as 240.
    const std::string size = std::to_string(int(std::lround(view->width() * ratio))) + "x" +
                             std::to_string(int(std::lround(view->height() * ratio)));
    const auto firstDraw = std::find(log.begin(), log.end(), "onFirstDraw timer running");
    ASSERT_NE(firstDraw, log.end()) << "the frame timer runs before onFirstDraw";
    // The entry in front of this one is read next, so it must not be the first.
    ASSERT_NE(firstDraw, log.begin());
    EXPECT_EQ(*(firstDraw - 1), "resize " + size) << "the client size in device pixels";
    ASSERT_NE(firstDraw + 1, log.end());
    EXPECT_EQ(*(firstDraw + 1), "redraw wanted");
    EXPECT_EQ(std::count(log.begin(), log.end(), "onFirstDraw timer running"), 1);

    log.clear();
    // update() only schedules a repaint; grabFramebuffer() makes the widget paint now, so an
    // unwanted draw would be in the log at once.
    view->update();
    view->grabFramebuffer();
    EXPECT_TRUE(log.empty()) << "a paint without an invalidation draws nothing";
    view->invalidate(false);
    view->grabFramebuffer();
    EXPECT_EQ(log, Log{"redraw"});
}

TEST_F(WindowTest, AClickArrivesInDevicePixelsHiDpi)
{
    Log log;
    WnApp app(false);
    WnCDocument document(appframe::test::hostDocFactory(log));
    CMainFrame frame;
    frame.setActiveDocument(&document);
    app.setMainFrame(&frame);
    HostAppView* appView = nullptr;
    auto* view = new WnCView(&document, appframe::test::hostViewFactory(log, &appView), 3, &frame);
    frame.setCentralWidget(view);
    if (!showAndWait(frame, *view))
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    appView->handler()->answer = false;
    log.clear();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    const qreal ratio = view->devicePixelRatioF();
    // At a ratio of 1.5 the logical point 30,20 is expected as 45,30. Only a ratio other than 1
    // tells the two units apart.
    const std::string at =
        std::to_string(int(std::lround(30 * ratio))) + "," + std::to_string(int(std::lround(20 * ratio)));
    EXPECT_NE(std::find(log.begin(), log.end(), "Examine.onLButtonDown --- " + at), log.end()) << at;
}

using testsupport::sceneDocuments;

// Takes a range of reds: 210,40,40 passes, while 190,0,0 and 255,60,0 do not.
bool isRed(const QColor& colour)
{
    return colour.red() > 200 && colour.green() < 50 && colour.blue() < 50;
}

// The editor's view of the red box in a main frame, ticked by hand on a hand clock.
class RedBoxWindow : public WindowTest {
  protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so this one
        // has to stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string scene = folder.write("box.wrl", std::string(testsupport::kRedBoxScene));
        document = std::make_unique<WnCDocument>(sceneDocuments(scene));
        frame = std::make_unique<CMainFrame>();
        frame->setActiveDocument(document.get());
        app.setMainFrame(frame.get());
        // Made without a parent; setCentralWidget() takes the view over, and its deletion with it.
        view = new WnCView(document.get(), createAppView);
        frame->setCentralWidget(view);
        appView = dynamic_cast<App3DView*>(view->appView());
        ASSERT_NE(appView, nullptr);
        ASSERT_NE(appView->view3d(), nullptr);
        // Time is moved by hand here, so a tick has no need to really sleep.
        appView->view3d()->setTickSleep(std::chrono::microseconds(0));
        if (!showAndWait(*frame, *view))
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        // The real timer would add ticks of its own and upset the frame counts.
        frame->stopFrameTimer();
        // Ten ticks of 10 ms cover more than two of the view's 35 ms spacings, so drawing left
        // over from opening the window is done before a test counts frames.
        ticks(10);
    }
    void TearDown() override
    {
        // Deleting the frame deletes the view and closes the document, so the document must live
        // until then. After a SetUp() that ended early both pointers are empty and reset() does
        // nothing.
        frame.reset();
        document.reset();
    }
    void ticks(int count) { testsupport::frameTimerTicks(clock, *frame, count); }
    // The tests take one swap as one drawn frame; a repaint from the framebuffer leaves the count
    // alone.
    int frames() { return view->surface()->swapCount(); }

    // Members are destroyed in reverse order, so the clock outlives the app, the document and the
    // frame.
    vrml::test::HandClock clock;
    WnApp app{false};
    std::unique_ptr<WnCDocument> document;
    std::unique_ptr<CMainFrame> frame;
    WnCView* view = nullptr;
    App3DView* appView = nullptr;
};

TEST_F(RedBoxWindow, DrawsOnlyWhenSomethingAskedForIt)
{
    const QImage picture = view->grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(isRed(picture.pixelColor(picture.width() / 2, picture.height() / 2)));
    EXPECT_FALSE(isRed(picture.pixelColor(2, 2))) << "the background in a corner";

    // Taken after the grab above, so that a frame drawn by the grab is not counted.
    const int idle = frames();
    ticks(100);
    EXPECT_EQ(frames(), idle) << "one second of ticks over an unchanged scene draws nothing";

    struct Row {
        const char* what;
        std::function<void()> ask;
    };
    // Three ways to ask, from the view, the document and the frame; each must cost exactly one
    // frame.
    const Row rows[] = {
        {"SysView::invalidate", [&] { view->invalidate(false); }},
        {"WnCDocument::updateViews", [&] { document->updateViews(); }},
        {"WnMainFrame::updateActiveViews", [&] { frame->updateActiveViews(); }},
    };
    for (const Row& row : rows) {
        const int before = frames();
        row.ask();
        // The repaint comes when the window system asks for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isRedrawPending(); })) << row.what;
        // The view's 0.035 s spacing lets one of every four 10 ms ticks draw.
        ticks(4);
        EXPECT_EQ(frames(), before + 1) << row.what << " draws within the next frame's spacing";
        // Another 200 ms has room for five more frames at 40 ms each, so a request that was not
        // cleared after drawing would show here.
        ticks(20);
        EXPECT_EQ(frames(), before + 1) << row.what << " draws once";
    }

    // An expose repaints the widget from its framebuffer.
    const int before = frames();
    view->update();
    QApplication::processEvents();
    // 50 ms is longer than one spacing, so a frame the expose had asked for would be drawn by now.
    ticks(5);
    EXPECT_EQ(frames(), before);
    const QImage uncovered = view->grabFramebuffer();
    EXPECT_TRUE(isRed(uncovered.pixelColor(uncovered.width() / 2, uncovered.height() / 2)));
}

TEST_F(RedBoxWindow, AViewMovedToAnotherWindowReleasesItsRenderDataAndDrawsInTheNewContext)
{
    QOpenGLContext* first = view->context();
    // There must be render data to begin with, or the zero below would prove nothing.
    ASSERT_GT(appView->view3d()->getRenderMan()->layerCount(), 0);
    // takeCentralWidget() gives the view up without deleting it; the test holds it until it is
    // handed back at the end.
    frame->takeCentralWidget();
    view->setParent(nullptr);
    // Its old context went with the old window, taking the render data with it.
    EXPECT_EQ(appView->view3d()->getRenderMan()->layerCount(), 0);
    view->resize(160, 120);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // Makes the view paint, so that its new context exists before it is compared with the old one.
    view->grabFramebuffer();
    ASSERT_NE(view->context(), nullptr);
    EXPECT_NE(view->context(), first);
    view->invalidate(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isRedrawPending(); }));
    ticks(4);
    EXPECT_GT(appView->view3d()->getRenderMan()->layerCount(), 0) << "rebuilt for the new context";
    const QImage picture = view->grabFramebuffer();
    EXPECT_TRUE(isRed(picture.pixelColor(picture.width() / 2, picture.height() / 2)));
    // Back in the frame, the view is deleted with it in TearDown().
    frame->setCentralWidget(view);
}

TEST_F(RedBoxWindow, DrawsAtTheFramebuffersDevicePixelsHiDpi)
{
    const QImage picture = view->grabFramebuffer();
    const qreal ratio = view->devicePixelRatioF();
    const int width = int(std::lround(view->width() * ratio));
    const int height = int(std::lround(view->height() * ratio));
    EXPECT_EQ(picture.width(), width);
    EXPECT_EQ(picture.height(), height);
    const qwk::Point2D winDim = appView->view3d()->getViewElem()->getWinDim();
    EXPECT_EQ(winDim.x, width);
    EXPECT_EQ(winDim.y, height);
    EXPECT_EQ(appView->view3d()->getRenderMan()->windowWidth, width);
    EXPECT_EQ(appView->view3d()->getRenderMan()->windowHeight, height);

    // The box covers the same share of the picture whatever the ratio.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += isRed(picture.pixelColor(x, y)) ? 1 : 0;
    // Drawing at the logical size into a framebuffer twice as wide and high would cut the box's
    // share to a quarter, and a quarter of anything below 0.6 falls under the lower limit of 0.15.
    const double share = double(red) / (picture.width() * picture.height());
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.6);

    // A click at 30 % of the view lands on the box in device pixels; taken
    // as logical pixels at a ratio of 2 it would miss it.
    const QPoint logical(view->width() * 3 / 10, view->height() * 3 / 10);
    // The picture first proves that the point lies on the box, so that a miss below can only come
    // from the picking. With a view 160 wide and a ratio of 2, the point is at 48 logical or 96
    // device pixels; 48 of 320 would be only 15 % of the way across.
    ASSERT_TRUE(isRed(
        picture.pixelColor(int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio)))));
    ASSERT_TRUE(appView->selectNodeAt(AppModifiers(), int(std::lround(logical.x() * ratio)),
                                      int(std::lround(logical.y() * ratio)), false));
    EXPECT_NE(appView->pickedNode(), nullptr);
    EXPECT_NE(appView->pickedGeometry(), nullptr) << "the Shape with its Box";
}

} // namespace
