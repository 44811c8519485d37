// The one clock of the system: the process clock, counted from its first
// reading, and the world time, which stands still while the world is paused.
#pragma once

#include <cstdint>

namespace qwk {

// One reading of a steady clock: whole seconds and the nanoseconds within them.
struct ClockReading {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
};

// All state is process-wide and used from the user-interface thread only.
class PWorldTime {
  public:
    using Source = ClockReading (*)();

    // Seconds since the first reading's whole second: the first reading gives
    // only its sub-second part, later readings count on from there.
    static double systemSeconds();
    // The process clock less the time spent paused; frozen while paused.
    static double now();

    static void pause();
    static void resume();
    static void reset();
    static void clearOffset();

    // Replaces the clock read by systemSeconds (nullptr restores the monotonic
    // clock). A new source has its own origin, so the clock starts afresh:
    // no first reading yet, running, offset 0.
    static void setSource(Source source);
};

} // namespace qwk
