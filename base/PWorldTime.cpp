/*
 * Derives a pausable world time from a replaceable clock by subtracting an accumulated offset.
 * pause records the process time, resume adds the elapsed gap to the offset, and now subtracts
 * that offset from the running or frozen time. One shared state holds it all.
 */
#include "base/PWorldTime.h"

#include <time.h>

namespace qwk {

namespace {

ClockReading readMonotonicClock()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ClockReading{static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec)};
}

struct ClockState {
    PWorldTime::Source source = readMonotonicClock;
    bool paused = false;
    double timeAtPause = 0.0;
    double offset = 0.0;
    // A flag rather than a zero sentinel: a clock may well read 0 seconds.
    bool started = false;
    int64_t firstSeconds = 0;
};

ClockState& state()
{
    static ClockState s;
    return s;
}

} // namespace

double PWorldTime::systemSeconds()
{
    ClockState& s = state();
    const ClockReading r = s.source();
    if (!s.started) {
        s.started = true;
        // Whole seconds only: a first reading of 100.25 s gives 0.25, and 103.0 s then gives 3.0.
        s.firstSeconds = r.seconds;
    }
    return static_cast<double>(r.seconds - s.firstSeconds) + static_cast<double>(r.nanoseconds) * 1e-9;
}

double PWorldTime::now()
{
    ClockState& s = state();
    if (s.paused)
        return s.timeAtPause - s.offset;
    return systemSeconds() - s.offset;
}

void PWorldTime::pause()
{
    ClockState& s = state();
    if (s.paused)
        return;
    s.timeAtPause = systemSeconds();
    s.paused = true;
}

void PWorldTime::resume()
{
    ClockState& s = state();
    if (!s.paused)
        return;
    // Paused at 5 and resumed at 8, the offset grows by 3, so world time continues from 5.
    s.offset += systemSeconds() - s.timeAtPause;
    s.paused = false;
}

void PWorldTime::reset()
{
    ClockState& s = state();
    // Drops any pause without counting it; the first reading is kept, so now() equals the process
    // clock again.
    s.paused = false;
    s.offset = 0.0;
}

void PWorldTime::clearOffset()
{
    state().offset = 0.0;
}

void PWorldTime::setSource(Source source)
{
    ClockState& s = state();
    s = ClockState{};
    if (source)
        s.source = source;
}

} // namespace qwk
