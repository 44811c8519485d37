// A world clock the benchmark moves on by hand, so that every tick sees the
// time step it asks for whatever the machine does. While a BenchClock lives
// the world's time reads it; it starts at one second.
#pragma once

#include "base/PWorldTime.h"

#include <cstdint>

class BenchClock {
  public:
    BenchClock()
    {
        milliseconds() = 1000;
        qwk::PWorldTime::setSource(&read);
    }
    ~BenchClock() { qwk::PWorldTime::setSource(nullptr); }
    BenchClock(const BenchClock&) = delete;
    BenchClock& operator=(const BenchClock&) = delete;

    // Past the view's frame spacing: the next tick steps and draws.
    static void nextFrame() { milliseconds() += 40; }

  private:
    static int64_t& milliseconds()
    {
        static int64_t value = 0;
        return value;
    }
    static qwk::ClockReading read()
    {
        const int64_t ms = milliseconds();
        return {ms / 1000, (ms % 1000) * 1000000};
    }
};
