// The general allocator's page size for the program's heap.
#pragma once

namespace qwk {

// Asks the allocator to take its memory from the system in 2 MiB pages where
// the system allows them. A large document is hundreds of thousands of small
// blocks on fresh memory: with 4 KiB pages most of its read goes in page
// faults, and freeing it hands the pages back one by one. Only the first call
// acts; without an allocator that offers it, nothing happens.
void useLargeHeapPages();

} // namespace qwk
