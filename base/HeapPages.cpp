#include "base/HeapPages.h"

#ifdef ORVEL_MIMALLOC
#include <mimalloc.h>
#include <sys/mman.h>
#endif

#include <cstdlib>

namespace qwk {

void useLargeHeapPages()
{
#ifdef ORVEL_MIMALLOC
    // Memory the allocator holds already keeps its pages; what it takes from
    // now on comes in large ones.
    mi_option_set(mi_option_large_os_pages, 1);
#endif
}

bool heapTakesLargePages()
{
#ifdef ORVEL_MIMALLOC
    return mi_option_is_enabled(mi_option_large_os_pages);
#else
    return false;
#endif
}

#ifdef ORVEL_MIMALLOC
namespace {

// The allocator reserves its first span of address space with its first
// block, in the pages asked for at that moment, and the libraries' own
// initialisers allocate before any of this program's run: asked from there,
// the large pages came only once that first span was used up. An entry of
// the pre-initialisation array runs before every initialiser, so a program
// that links this file has its heap in large pages from its first block.
void largePagesFromTheFirstBlock(int, char**, char**)
{
    useLargeHeapPages();
}

[[gnu::used, gnu::section(".preinit_array")]] void (*largePagesAtStart)(int, char**,
                                                                        char**) = largePagesFromTheFirstBlock;

} // namespace
#endif

void* takeBuffer(std::size_t bytes)
{
#ifdef ORVEL_MIMALLOC
    if (bytes >= kMappedBufferBytes) {
        void* buffer = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (buffer == MAP_FAILED)
            return nullptr;
        // Advice only: without large pages the buffer works as well.
        madvise(buffer, bytes, MADV_HUGEPAGE);
        return buffer;
    }
#endif
    return std::malloc(bytes);
}

void giveBuffer(void* buffer, [[maybe_unused]] std::size_t bytes) noexcept
{
    if (!buffer)
        return;
#ifdef ORVEL_MIMALLOC
    if (bytes >= kMappedBufferBytes) {
        munmap(buffer, bytes);
        return;
    }
#endif
    std::free(buffer);
}

namespace {

// Milliseconds the allocator waits before it gives freed pages back: long
// enough to span the rebuild of a large world on a slow machine.
constexpr long kHeldDelayMs = 10000;

} // namespace

FreedMemoryHold::FreedMemoryHold()
{
#ifdef ORVEL_MIMALLOC
    previousDelay_ = mi_option_get(mi_option_decommit_delay);
    if (previousDelay_ < kHeldDelayMs)
        mi_option_set(mi_option_decommit_delay, kHeldDelayMs);
    else
        previousDelay_ = -1;
#endif
}

FreedMemoryHold::~FreedMemoryHold()
{
#ifdef ORVEL_MIMALLOC
    // Pages freed meanwhile keep the longer delay they were given; later
    // frees go back to the program's own.
    if (previousDelay_ >= 0)
        mi_option_set(mi_option_decommit_delay, previousDelay_);
#endif
}

} // namespace qwk
