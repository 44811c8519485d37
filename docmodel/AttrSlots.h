// An element's attribute places, one word wide. A node read from a file
// shows its definition's defaults in all but a few places: it borrows the
// definition's block of slots and keeps only the places it changed, each
// with its index (an overlay), instead of a whole block of its own. An
// element whose places stop following the block's (one added, removed or
// moved, or more changed than an overlay holds) keeps a full list.
#pragma once

#include "docmodel/CompactVector.h"
#include "docmodel/GenAttrSlot.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace qwk {

class AttrSlots {
  public:
    using Block = CompactVector<GenAttrSlot>;

    AttrSlots() = default;
    // A read-only view of a block that outlives the element (a definition's).
    static AttrSlots borrowing(const Block& block);
    AttrSlots(AttrSlots&& other) noexcept;
    AttrSlots& operator=(AttrSlots&& other) noexcept;
    AttrSlots(const AttrSlots&) = delete;
    AttrSlots& operator=(const AttrSlots&) = delete;
    // Inline: a borrowed block, most elements' own, has nothing to free.
    ~AttrSlots()
    {
        if (bits_ & kOwnsMemory)
            release();
    }

    // Inline, as every lookup by name and every writer's walk reads the
    // places one by one.
    size_t size() const
    {
        switch (tag()) {
        case kBorrowed:
            return asBlock()->size();
        case kOverlay:
            return asOverlay()->base->size();
        case kFull:
            return asFull()->size();
        default:
            return 0;
        }
    }
    bool empty() const { return size() == 0; }
    const GenAttrSlot& operator[](size_t index) const
    {
        switch (tag()) {
        case kOverlay: {
            const Overlay* overlay = asOverlay();
            const uint16_t* places = overlay->entryPlaces();
            for (uint32_t i = 0; i < overlay->count && places[i] <= index; ++i)
                if (places[i] == index)
                    return overlay->entrySlots()[i];
            return (*overlay->base)[index];
        }
        case kFull:
            return (*asFull())[index];
        default:
            return (*asBlock())[index];
        }
    }

    // The borrowed block while the element has no place of its own, else null.
    const Block* borrowedBlock() const { return tag() == kBorrowed ? asBlock() : nullptr; }

    // The place at index, to change in place (make its attribute, share a
    // value): a borrowed block gains an overlay entry for it first.
    GenAttrSlot& writable(size_t index);
    // Every place as a list of the element's own, for insertion or removal.
    Block& full();
    // Destroys the places; the element is left with none.
    void clear() { release(); }

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GenAttrSlot;
        using difference_type = std::ptrdiff_t;
        using pointer = const GenAttrSlot*;
        using reference = const GenAttrSlot&;

        Iterator(const AttrSlots* owner, size_t index) : slots_(owner), index_(index) {}
        reference operator*() const { return (*slots_)[index_]; }
        pointer operator->() const { return &(*slots_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        const AttrSlots* slots_;
        size_t index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

  private:
    // The changed places of an element over the block it borrows: their
    // indices in ascending order, then their slots, in one allocation of
    // exactly count entries (a node read from a file changes a few places
    // once each).
    struct Overlay {
        const Block* base;
        uint32_t count;
        uint32_t padding;

        static size_t indexBytes(size_t count) { return (count * sizeof(uint16_t) + 7) / 8 * 8; }
        static size_t bytesFor(size_t count)
        {
            return sizeof(Overlay) + indexBytes(count) + count * sizeof(GenAttrSlot);
        }
        uint16_t* entryPlaces() const { return reinterpret_cast<uint16_t*>(const_cast<Overlay*>(this) + 1); }
        GenAttrSlot* entrySlots() const
        {
            return reinterpret_cast<GenAttrSlot*>(reinterpret_cast<char*>(entryPlaces()) + indexBytes(count));
        }
        static Overlay* make(const Block* base, size_t count);
        // Destroys the slots and frees the block.
        static void destroy(Overlay* overlay);
    };
    // The word: null; a borrowed block; an overlay over one; a full list.
    static constexpr uintptr_t kBorrowed = 1;
    static constexpr uintptr_t kOverlay = 2;
    static constexpr uintptr_t kFull = 3;
    static constexpr uintptr_t kTags = 3;
    static constexpr uintptr_t kOwnsMemory = 2; // set in kOverlay and kFull

    uintptr_t tag() const { return bits_ & kTags; }
    const Block* asBlock() const { return reinterpret_cast<const Block*>(bits_ & ~kTags); }
    Block* asFull() const { return reinterpret_cast<Block*>(bits_ & ~kTags); }
    Overlay* asOverlay() const { return reinterpret_cast<Overlay*>(bits_ & ~kTags); }
    // Makes the overlay room for one more entry, or the full list when an
    // overlay would no longer save memory: false in that case.
    bool growOverlay();
    void makeFull();
    void release();

    uintptr_t bits_ = 0;
};

} // namespace qwk
