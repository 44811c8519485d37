// Keeps memory that is freed while it lives ready for reuse instead of
// handing it back to the system at once. A world rebuild frees the old
// world and then allocates the new one of about the same size; the
// allocator's short default delay gave those pages back in between, and
// faulting them in again cost more than the build itself.
#pragma once

namespace qwk {

class FreedMemoryHold {
  public:
    FreedMemoryHold();
    ~FreedMemoryHold();
    FreedMemoryHold(const FreedMemoryHold&) = delete;
    FreedMemoryHold& operator=(const FreedMemoryHold&) = delete;

  private:
    long previousDelay_ = -1;
};

} // namespace qwk
