// The progress window's Cancel: offered only while a read may stop, modal
// while offered, and polled with the event loop at most ten times a second.
#include "appframe/QtProgressWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ProgressCancel, CancelIsOfferedModallyAndAnsweredByThePoll)
{
    double now = 0.0;
    QtProgressWindow window(nullptr, [&now] { return now; });
    window.show();
    EXPECT_FALSE(window.pollCancel()) << "no Cancel offered";

    window.setCancelEnabled(true);
    auto* cancel = window.window()->findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(window.window()->isModal());

    // A click waiting in the event queue is seen by the first poll.
    bool clicked = false;
    QTimer::singleShot(0, cancel, [&] {
        cancel->click();
        clicked = true;
    });
    EXPECT_TRUE(window.pollCancel());
    EXPECT_TRUE(clicked);

    window.setCancelEnabled(false);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(window.window()->isModal());
    EXPECT_FALSE(window.pollCancel());
    window.hide();
}

TEST(ProgressCancel, PollsRunTheEventLoopAtMostTenTimesASecond)
{
    double now = 0.0;
    QtProgressWindow window(nullptr, [&now] { return now; });
    window.show();
    window.setCancelEnabled(true);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    window.pollCancel();
    const int afterFirst = ticks;
    EXPECT_GE(afterFirst, 1) << "the first poll runs the loop";
    now = 0.05;
    window.pollCancel();
    EXPECT_EQ(ticks, afterFirst) << "too soon after the last";
    now = 0.2;
    window.pollCancel();
    EXPECT_GT(ticks, afterFirst);
    window.hide();
}

} // namespace
