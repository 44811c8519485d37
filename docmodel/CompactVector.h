// A vector whose whole footprint is one pointer: the count and the capacity
// live in the heap block, ahead of the items. Every element of a document
// holds two lists (its attribute places and its children); most elements of
// a large scene are leaves, and two std::vector headers were a quarter of
// each element. A vector may also borrow another's block, read-only, so that
// many elements holding the same items share one block.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <span>
#include <utility>

namespace qwk {

template <class T> class CompactVector {
    static_assert(alignof(T) <= 8, "items follow an 8-byte header");

  public:
    CompactVector() = default;
    // The items of [first, last), in a block of exactly that many.
    template <class It> CompactVector(It first, It last)
    {
        const auto n = static_cast<uint32_t>(std::distance(first, last));
        if (n == 0)
            return;
        block_ = allocate(n);
        for (T* at = items(); first != last; ++first, ++at)
            new (at) T(*first);
        block_->size = n;
    }
    CompactVector(CompactVector&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    CompactVector& operator=(CompactVector&& other) noexcept
    {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    CompactVector(const CompactVector&) = delete;
    CompactVector& operator=(const CompactVector&) = delete;
    ~CompactVector() { release(); }

    // A read-only view of owner's items: it never changes or frees them, and
    // the owner keeps them alive and unchanged while any borrower lives. Only
    // the const members, clear and assignment apply to a borrower.
    static CompactVector borrowing(const CompactVector& owner)
    {
        CompactVector view;
        if (owner.block_)
            view.block_ = reinterpret_cast<Header*>(reinterpret_cast<uintptr_t>(owner.block()) | kBorrowed);
        return view;
    }
    bool borrowed() const { return (reinterpret_cast<uintptr_t>(block_) & kBorrowed) != 0; }
    // True when both show the same block, borrowed or owned.
    bool sameItemsAs(const CompactVector& other) const { return block() == other.block(); }

    size_t size() const { return block_ ? block()->size : 0; }
    bool empty() const { return size() == 0; }
    T* begin() { return block_ ? writable() : nullptr; }
    T* end() { return begin() + size(); }
    const T* begin() const { return block_ ? items() : nullptr; }
    const T* end() const { return begin() + size(); }
    T& operator[](size_t i) { return writable()[i]; }
    const T& operator[](size_t i) const { return items()[i]; }
    T& front() { return writable()[0]; }
    const T& front() const { return items()[0]; }
    operator std::span<const T>() const { return {begin(), size()}; }

    // Room for n items in all, so that appending up to n allocates no more.
    void reserve(size_t n)
    {
        assert(!borrowed() && "a borrowed block is read-only");
        if (n > (block_ ? block_->capacity : 0))
            regrow(static_cast<uint32_t>(n));
    }
    template <class... Args> T& emplace_back(Args&&... args)
    {
        reserveOneMore();
        T* at = new (items() + block_->size) T(std::forward<Args>(args)...);
        ++block_->size;
        return *at;
    }
    template <class U> void push_back(U&& item) { emplace_back(std::forward<U>(item)); }
    // Puts item before pos; the place of the new item.
    template <class U> T* insert(const T* pos, U&& item)
    {
        const size_t at = static_cast<size_t>(pos - begin());
        emplace_back(std::forward<U>(item));
        T* first = items();
        for (size_t i = block_->size - 1; i > at; --i)
            std::swap(first[i], first[i - 1]);
        return first + at;
    }
    // Removes the item at pos; the place of the item that followed it.
    T* erase(const T* pos)
    {
        const size_t at = static_cast<size_t>(pos - begin());
        T* first = writable();
        for (size_t i = at; i + 1 < block_->size; ++i)
            std::swap(first[i], first[i + 1]);
        first[block_->size - 1].~T();
        --block_->size;
        return first + at;
    }
    // Destroys the items; the block stays for later ones. A borrower only
    // lets go of the block it shows.
    void clear()
    {
        if (borrowed()) {
            block_ = nullptr;
            return;
        }
        if (!block_)
            return;
        for (uint32_t i = 0; i < block_->size; ++i)
            items()[i].~T();
        block_->size = 0;
    }

  private:
    struct Header {
        uint32_t size;
        uint32_t capacity;
    };
    static_assert(sizeof(Header) == 8);
    static constexpr uintptr_t kBorrowed = 1;

    Header* block() const
    {
        return reinterpret_cast<Header*>(reinterpret_cast<uintptr_t>(block_) & ~kBorrowed);
    }
    T* items() const { return reinterpret_cast<T*>(block() + 1); }
    T* writable()
    {
        assert(!borrowed() && "a borrowed block is read-only");
        return items();
    }
    static Header* allocate(uint32_t capacity)
    {
        auto* block = static_cast<Header*>(::operator new(sizeof(Header) + sizeof(T) * capacity));
        block->size = 0;
        block->capacity = capacity;
        return block;
    }
    void reserveOneMore()
    {
        assert(!borrowed() && "a borrowed block is read-only");
        if (block_ && block_->size < block_->capacity)
            return;
        // The first block holds one item: most lists of a document's nodes
        // (the children of a Transform, the elements of a DEF name) hold one.
        regrow(block_ && block_->capacity > 0 ? block_->capacity * 2 : 1);
    }
    void regrow(uint32_t capacity)
    {
        Header* grown = allocate(capacity);
        if (block_) {
            T* from = items();
            T* to = reinterpret_cast<T*>(grown + 1);
            for (uint32_t i = 0; i < block_->size; ++i) {
                new (to + i) T(std::move(from[i]));
                from[i].~T();
            }
            grown->size = block_->size;
            ::operator delete(block_);
        }
        block_ = grown;
    }
    void release()
    {
        clear();
        ::operator delete(block_);
        block_ = nullptr;
    }

    // Tagged kBorrowed when the block is another vector's.
    Header* block_ = nullptr;
};

} // namespace qwk
