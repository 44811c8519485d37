// A growable array of trivially copyable items whose first few live in the
// object itself: a short list is read without a second allocation's line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace vrml {

template <class T, std::size_t Inline> class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "items are moved by copying");
    static_assert(Inline > 0, "at least one item lives inline");

  public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* data() { return heap_ ? heap_.get() : inline_; }
    const T* data() const { return heap_ ? heap_.get() : inline_; }

    void push_back(const T& item)
    {
        if (size_ == capacity_)
            grow();
        data()[size_++] = item;
    }
    // Keeps the first count items; the storage stays for later pushes.
    void truncate(std::size_t count) { size_ = static_cast<uint32_t>(std::min<std::size_t>(count, size_)); }

  private:
    void grow()
    {
        const uint32_t capacity = capacity_ * 2;
        auto bigger = std::make_unique_for_overwrite<T[]>(capacity);
        std::copy(begin(), end(), bigger.get());
        heap_ = std::move(bigger);
        capacity_ = capacity;
    }

    // What a read needs comes first: the count, the heap pointer (null
    // while the items fit inline), then the inline items.
    uint32_t size_ = 0;
    uint32_t capacity_ = static_cast<uint32_t>(Inline);
    std::unique_ptr<T[]> heap_;
    T inline_[Inline];
};

} // namespace vrml
