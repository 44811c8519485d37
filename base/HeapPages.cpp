#include "base/HeapPages.h"

#ifdef ORVEL_MIMALLOC
#include <mimalloc.h>
#endif

namespace qwk {

void useLargeHeapPages()
{
#ifdef ORVEL_MIMALLOC
    // Memory the allocator holds already keeps its pages; what it takes from
    // now on comes in large ones.
    static const bool asked = [] {
        mi_option_set(mi_option_large_os_pages, 1);
        return true;
    }();
    (void)asked;
#endif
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
