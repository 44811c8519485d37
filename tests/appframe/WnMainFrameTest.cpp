/*
 * Checks the frame timer of WnMainFrame and the frame rate that comes of it. tick() delivers the
 * timer message by hand, so the tests do not wait for real time. The message goes from the frame
 * by way of its active document and the application document to the view set there, and has no
 * effect where one of them is missing. The last test runs the editor's own view on a hand clock
 * and measures the gaps between frames.
 */
#include "appframe/WnMainFrame.h"
#include "appframe/WnCDocument.h"
#include "appframe/core/AppDoc.h"
#include "base/PWorldTime.h"
#include "docmodel/GenEvent.h"
#include "editor/frame/AppFactories.h"
#include "tests/appframe/HostDoubles.h"
#include "tests/runtime/HandClock.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using appframe::test::HostAppView;
using appframe::test::Log;

// Sends the frame the message its timer would.
void tick(WnMainFrame& frame)
{
    // The event carries the id of the frame's timer, so the timer must be running to have one.
    if (!frame.isFrameTimerRunning())
        frame.startFrameTimer();
    QTimerEvent event(frame.frameTimerId());
    QCoreApplication::sendEvent(&frame, &event);
}

int timersOf(QObject& object)
{
    // Asks Qt's dispatcher and not the frame, so a timer the frame had lost track of would be
    // counted too.
    return static_cast<int>(QAbstractEventDispatcher::instance()->registeredTimers(&object).size());
}

TEST(FrameTimer, StartingTwiceLeavesOneTimerOfTenMillisecondsAndStopEndsIt)
{
    WnMainFrame frame;
    frame.startFrameTimer();
    const int first = frame.frameTimerId();
    frame.startFrameTimer();
    EXPECT_NE(frame.frameTimerId(), 0);
    ASSERT_EQ(timersOf(frame), 1) << "the first timer was replaced, not doubled (first id " << first << ")";
    EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(&frame).front().interval, 10);
    frame.stopFrameTimer();
    EXPECT_EQ(timersOf(frame), 0);
    EXPECT_FALSE(frame.isFrameTimerRunning());
    // Detaching the panes after a stop must not bring a timer back.
    frame.detachPanes();
    EXPECT_EQ(timersOf(frame), 0);
}

TEST(FrameTimer, TicksReachOnlyTheActiveDocumentsView)
{
    Log log;
    WnMainFrame frame;
    WnCDocument document(appframe::test::hostDocFactory(log));
    auto* view = new HostAppView(nullptr, nullptr, nullptr, log);

    // Without a document, without an application document, without a view: nothing.
    tick(frame);
    WnCDocument empty{AppDocFactory()};
    frame.setActiveDocument(&empty);
    tick(frame);
    frame.setActiveDocument(&document);
    tick(frame);
    EXPECT_TRUE(log == Log{"createAppDoc 0"}) << log.size();

    document.appDoc()->setView(view);
    EXPECT_EQ(frame.getActiveAppView(), view);
    tick(frame);
    tick(frame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "onTimer"), 2);

    frame.updateActiveViews();
    EXPECT_TRUE(view->redrawWanted()) << "updating the views wants a redraw of the application view";
    // Unlinked before it is released, so that the document, which is destroyed later, holds no
    // pointer to a view that is gone.
    document.appDoc()->setView(nullptr);
    view->release();
}

// The editor's view over a world without a drawing surface: what a frame is
// (the view element's "drawing" raised) needs no OpenGL.
class FrameCounter : public qwk::GenAttrListener {
  public:
    void handleAttrEvent(const qwk::GenAttrEvent&) override
    {
        times.push_back(qwk::PWorldTime::systemSeconds());
    }
    std::wstring listenerName() const override { return L"FrameCounter"; }
    std::vector<double> times;
};

TEST(FrameTimer, TicksEveryTenMillisecondsDrawAFrameEvery35To45Milliseconds)
{
    vrml::test::HandClock clock;
    WnCDocument document{createAppDoc};
    ASSERT_NE(document.appDoc(), nullptr);
    auto* view = dynamic_cast<App3DView*>(createAppView(
        3, nullptr, nullptr, nullptr, document.appDoc()->root(), document.appDoc()->getErrorHandler()));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->view3d(), nullptr);
    document.appDoc()->setView(view);
    document.appDoc()->attachWorld(view);
    view->view3d()->setTickSleep(std::chrono::microseconds(0));
    FrameCounter frames;
    view->view3d()->addViewListener(&frames, L"drawing");

    WnMainFrame frame;
    frame.setActiveDocument(&document);
    clock.setTo(1.0);
    for (int i = 0; i < 100; ++i) {
        clock.advance(WnMainFrame::kFrameTimerPeriodMs / 1000.0);
        tick(frame);
    }
    // The 100 ticks make one second. A 35 ms spacing is first passed on the fourth 10 ms tick,
    // which gives about 25 frames; even gaps of 45 ms would give 22.
    ASSERT_GE(frames.times.size(), 20U);
    for (size_t i = 1; i < frames.times.size(); ++i) {
        const double gap = frames.times[i] - frames.times[i - 1];
        // The small tolerance absorbs the rounding of a time summed up in steps of 0.01 s.
        EXPECT_GE(gap, 0.035 - 1e-9) << "frame " << i;
        EXPECT_LE(gap, 0.045 + 1e-9) << "frame " << i;
    }
    // The counter stops listening first, then the document is closed and unlinked. The view comes
    // last, since the document holds it until then.
    frames.detachAll();
    document.appDoc()->close();
    document.clearAppDoc();
    view->release();
}

} // namespace
