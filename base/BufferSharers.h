// The count of arrays that read one buffer, for the arrays that copy a
// buffer only when one of them is about to change it.
#pragma once

#include <utility>

namespace qwk {

class BufferSharers {
  public:
    BufferSharers() = default;
    BufferSharers(const BufferSharers&) = delete;
    BufferSharers& operator=(const BufferSharers&) = delete;
    BufferSharers(BufferSharers&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
    BufferSharers& operator=(BufferSharers&& other) noexcept
    {
        count_ = std::exchange(other.count_, nullptr);
        return *this;
    }
    ~BufferSharers() = default;

    // Whether another array reads the buffer too.
    bool shared() const { return count_ && *count_ > 1; }
    // Joins the arrays on other's buffer; the caller has left its own.
    void join(const BufferSharers& other)
    {
        if (!other.count_)
            other.count_ = new int(1);
        ++*other.count_;
        count_ = other.count_;
    }
    // Leaves the buffer: true when no array reads it any more, so the
    // caller frees it.
    bool leave()
    {
        if (!count_)
            return true;
        const bool last = --*count_ == 0;
        if (last)
            delete count_;
        count_ = nullptr;
        return last;
    }

  private:
    // Null for a buffer never shared.
    mutable int* count_ = nullptr;
};

} // namespace qwk
