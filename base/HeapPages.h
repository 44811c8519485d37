// How the general allocator takes memory from the system and gives it back.
// Without an allocator that offers these settings (the sanitized builds),
// they do nothing.
#pragma once

namespace qwk {

// Asks the allocator to take its memory from the system in 2 MiB pages where
// the system allows them. A large document is hundreds of thousands of small
// blocks on fresh memory: with 4 KiB pages most of its read goes in page
// faults, and freeing it hands the pages back one by one. Every program that
// links this file asks it before its first allocation (HeapPages.cpp).
void useLargeHeapPages();
// Whether the allocator is set to take large pages; false without one that
// offers the setting.
bool heapTakesLargePages();

// Keeps memory that is freed while it lives ready for reuse instead of
// handing it back to the system at once. A world rebuild frees the old
// world and then allocates the new one of about the same size; the
// allocator's short default delay gave those pages back in between, and
// faulting them in again cost more than the build itself.
class FreedMemoryHold {
  public:
    FreedMemoryHold();
    ~FreedMemoryHold();
    FreedMemoryHold(const FreedMemoryHold&) = delete;
    FreedMemoryHold& operator=(const FreedMemoryHold&) = delete;

  private:
    // Unused where the programs keep the C library's allocator (sanitized builds).
    [[maybe_unused]] long previousDelay_ = -1;
};

} // namespace qwk
