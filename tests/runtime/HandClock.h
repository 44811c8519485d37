// A world clock that a test moves by hand in whole milliseconds, so every
// reading is exact in binary; installed as the clock's source while alive.
#pragma once

#include "base/PWorldTime.h"

#include <cmath>
#include <cstdint>

namespace vrml::test {

class HandClock {
  public:
    // The world clock reads the hand's time: its origin is taken from a first
    // reading at 0.
    HandClock()
    {
        milliseconds() = 0;
        qwk::PWorldTime::setSource(&read);
        qwk::PWorldTime::systemSeconds();
    }
    ~HandClock() { qwk::PWorldTime::setSource(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    void advance(double seconds) { milliseconds() += static_cast<int64_t>(std::llround(seconds * 1000.0)); }
    void setTo(double seconds) { milliseconds() = static_cast<int64_t>(std::llround(seconds * 1000.0)); }

  private:
    static int64_t& milliseconds()
    {
        static int64_t value = 0;
        return value;
    }
    static qwk::ClockReading read() { return {milliseconds() / 1000, (milliseconds() % 1000) * 1000000}; }
};

} // namespace vrml::test
