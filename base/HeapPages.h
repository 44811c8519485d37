// How the general allocator takes memory from the system and gives it back.
// Without an allocator that offers these settings (the sanitized builds),
// they do nothing.
#pragma once

#include <cstddef>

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

// Buffers of many megabytes (a large mesh's tables) are mapped from the
// system one by one, in large pages where the system allows them, and
// unmapped when given back. Inside the allocator, such a buffer took a span
// of a shared segment whose memory stayed resident around it: a face set of
// 1,000,000 triangles peaked 30 MB higher. Smaller buffers come from malloc,
// as do all of them in the sanitized builds, whose allocator watches them.
// takeBuffer gives null when the memory cannot be had; giveBuffer takes the
// byte count the buffer was taken with.
void* takeBuffer(std::size_t bytes);
void giveBuffer(void* buffer, std::size_t bytes) noexcept;
// The size from which buffers are mapped on their own.
constexpr std::size_t kMappedBufferBytes = std::size_t(4) << 20;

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
