// The system's memory page size, and byte counts rounded up to whole pages,
// for the code that maps files or hands pages back.
#pragma once

#include <cstddef>
#include <unistd.h>

namespace qwk {

inline size_t memoryPageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

inline size_t wholePages(size_t bytes)
{
    const size_t page = memoryPageSize();
    return (bytes + page - 1) / page * page;
}

} // namespace qwk
