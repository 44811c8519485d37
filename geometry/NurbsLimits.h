// Caps on the orders, sample counts and grid sizes of the NURBS evaluators and
// the swept surface. Orders and tessellations come from files; past a cap the
// curve or surface gives no geometry instead of asking for unbounded memory.
#pragma once

#include <cstdint>

namespace qwk {

inline constexpr int kNurbsMaxOrder = 64;
// Samples of one curve, or of one direction of a surface.
inline constexpr int64_t kNurbsMaxSamples = 1048576;
// Points of one surface grid (columns times rows).
inline constexpr int64_t kNurbsMaxGridPoints = 4194304;

// Number of samples of an X3D tessellation value over `controlPoints` points:
// t + 1 segments' ends for t > 0, twice the points for 0, |t| times them for t < 0.
inline int64_t nurbsSampleCount(int tessellation, int controlPoints)
{
    const int64_t t = tessellation;
    if (t > 0)
        return t + 1;
    if (t == 0)
        return 2 * static_cast<int64_t>(controlPoints) + 1;
    return 1 - t * controlPoints;
}

// True when a grid of uCount x vCount samples stays within the caps.
inline bool nurbsGridWithinCaps(int64_t uCount, int64_t vCount)
{
    return uCount <= kNurbsMaxSamples && vCount <= kNurbsMaxSamples && uCount * vCount <= kNurbsMaxGridPoints;
}

} // namespace qwk
