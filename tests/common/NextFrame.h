// Pictures of a GL window taken from a frame drawn after everything the test
// did: the window's own timer steps and draws, and on a loaded machine it can
// run late, so a picture taken after a fixed wait may show an older frame.
#pragma once

#include "appframe/OvGlWidget.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

// Waits until the window has presented `frames` more frames than now; false
// (with a failure) when it does not within the time-out.
template <class Host> bool waitForFrames(Host& host, int frames, int timeoutMs = 5000)
{
    const int target = host.surface()->swapCount() + frames;
    const bool drawn = QTest::qWaitFor([&] { return host.surface()->swapCount() >= target; }, timeoutMs);
    EXPECT_TRUE(drawn) << "the window drew no new frame within " << timeoutMs << " ms";
    return drawn;
}

// Asks the window (a WnCView or WnCButton) for a redraw and returns the first
// frame it presents after that: a frame stepped and drawn after every input
// and edit made before the call.
template <class Host> QImage nextFrame(Host& host, int timeoutMs = 5000)
{
    host.invalidate(false);
    waitForFrames(host, 1, timeoutMs);
    return host.grabFramebuffer();
}

// The picture once the window settles after what the test did: at least one
// new frame, then frames until none comes for quietMs. The first frame
// presented after a command can still show the picture drawn before it, and
// how many follow depends on what the command changed.
template <class Host> QImage settledFrame(Host& host, int quietMs = 300, int timeoutMs = 5000)
{
    if (waitForFrames(host, 1, timeoutMs)) {
        int seen = host.surface()->swapCount();
        while (QTest::qWaitFor([&] { return host.surface()->swapCount() > seen; }, quietMs))
            seen = host.surface()->swapCount();
    }
    return host.grabFramebuffer();
}

} // namespace testsupport
