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

} // namespace qwk
