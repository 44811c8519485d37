// Runs one piece of work over a range cut into slices, the slices side by
// side on short-lived threads, for bulk loops whose items are independent
// (filling a large vertex buffer, say). The work must only read shared data
// and write its own slice, and must not throw.
#pragma once

#include <cstdint>
#include <functional>

namespace qwk {

// Whether runSlices cuts a range of total items into slices of minSlice: it
// needs room for two of them, or the range is one call on the calling thread.
inline bool cutsIntoSlices(int64_t total, int64_t minSlice)
{
    return total >= 2 * (minSlice > 1 ? minSlice : 1);
}

// Calls work(from, to) over [0, total) in slices of at least minSlice items
// (the last may be shorter), each starting at a multiple of align; one slice
// per processor at most, the last on the calling thread. Returns once every
// slice is done. A range too small to cut is one call on the calling thread.
void runSlices(int64_t total, int64_t minSlice, int64_t align,
               const std::function<void(int64_t from, int64_t to)>& work);

} // namespace qwk
