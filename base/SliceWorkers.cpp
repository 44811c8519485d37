#include "base/SliceWorkers.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace qwk {

void runSlices(int64_t total, int64_t minSlice, int64_t align,
               const std::function<void(int64_t from, int64_t to)>& work)
{
    if (total <= 0)
        return;
    if (!cutsIntoSlices(total, minSlice)) {
        work(0, total);
        return;
    }
    minSlice = std::max<int64_t>(minSlice, 1);
    align = std::max<int64_t>(align, 1);
    // Asked once: the count is read from a system file each time.
    static const int64_t processors = std::max<unsigned>(std::thread::hardware_concurrency(), 1u);
    const int64_t slices = std::min(total / minSlice, processors);
    if (slices == 1) {
        work(0, total);
        return;
    }
    const int64_t size = (total / slices + align - 1) / align * align;
    std::vector<std::thread> workers;
    workers.reserve(size_t(slices));
    int64_t from = 0;
    for (; from + size < total; from += size) {
        const int64_t to = from + size;
        try {
            workers.emplace_back([&work, from, to] { work(from, to); });
        } catch (const std::system_error&) {
            // No thread to be had: the slice is done here, as a smaller
            // machine would do it.
            work(from, to);
        }
    }
    work(from, total);
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace qwk
