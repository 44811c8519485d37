// Lets the 3D view's frame spacing (35 ms) pass, so that the next timer tick
// steps and draws. The view's clock counts whole seconds from its first
// reading plus the current fraction of a second, so a process whose first
// reading falls early in a second can see less than 35 ms for a while:
// reading the clock first and then sleeping makes the wait certain.
#pragma once

#include "base/PWorldTime.h"

#include <chrono>
#include <thread>

namespace appframe::test {

inline void waitForNextFrame()
{
    qwk::PWorldTime::systemSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

} // namespace appframe::test
