// Logical widget coordinates and sizes in the device pixels the core works
// in: times the device-pixel ratio, rounded.
#pragma once

#include <QtGlobal>
#include <cmath>

inline int toDevicePixels(qreal logical, qreal ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}
