/*
 * Lets an element take its own attribute slots one by one, as they are changed. The tag in the low
 * bits of a single word picks the state: writable turns a borrowed block into an overlay, which
 * gains one entry for each newly changed place, until makeFull moves everything into a list of its
 * own. Neither writable nor full leads back from a full list, and release frees whichever state
 * owns memory.
 */
#include "docmodel/AttrSlots.h"

#include <cassert>
#include <new>
#include <utility>

namespace qwk {

namespace {

constexpr size_t kMaxPlace = 0xFFFF;

// The bytes of a full list of n places, made to measure.
size_t fullBytes(size_t n)
{
    return 8 + n * sizeof(GenAttrSlot);
}

} // namespace

AttrSlots AttrSlots::borrowing(const Block& block)
{
    AttrSlots borrower;
    if (!block.empty())
        borrower.bits_ = reinterpret_cast<uintptr_t>(&block) | kBorrowed;
    return borrower;
}

AttrSlots::AttrSlots(AttrSlots&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}

AttrSlots& AttrSlots::operator=(AttrSlots&& other) noexcept
{
    if (this != &other) {
        release();
        bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
}

// Only the header is filled in: the caller must write all count places and construct all count
// slots before destroy may run on the result.
AttrSlots::Overlay* AttrSlots::Overlay::make(const Block* base, size_t count)
{
    auto* overlay = static_cast<Overlay*>(::operator new(bytesFor(count)));
    overlay->base = base;
    overlay->count = static_cast<uint32_t>(count);
    overlay->padding = 0;
    return overlay;
}

void AttrSlots::Overlay::destroy(Overlay* overlay)
{
    GenAttrSlot* doomed = overlay->entrySlots();
    for (uint32_t i = 0; i < overlay->count; ++i)
        doomed[i].~GenAttrSlot();
    ::operator delete(overlay);
}

GenAttrSlot& AttrSlots::writable(size_t index)
{
    assert(index < size());
    if (tag() == kFull)
        return (*asFull())[index];
    Overlay* old = tag() == kOverlay ? asOverlay() : nullptr;
    const Block* base = old ? old->base : asBlock();
    uint32_t at = 0;
    if (old) {
        const uint16_t* places = old->entryPlaces();
        // Places are kept ascending, so the scan stops at the match or where the new entry
        // belongs: with places 2, 5, 9 and index 7, at ends as 2.
        while (at < old->count && places[at] < index)
            ++at;
        if (at < old->count && places[at] == index)
            return old->entrySlots()[at];
    }
    // One entry more, unless a full list would be no larger.
    const size_t count = (old ? old->count : 0) + 1;
    // Three entries over a block of three slots need the header, 8 bytes of places and three
    // slots, more than a full list of three. Places are stored in 16 bits, so a higher index also
    // forces the full list.
    if (index > kMaxPlace || Overlay::bytesFor(count) >= fullBytes(base->size())) {
        makeFull();
        return (*asFull())[index];
    }
    Overlay* grown = Overlay::make(base, count);
    uint16_t* places = grown->entryPlaces();
    GenAttrSlot* entries = grown->entrySlots();
    for (uint32_t i = 0, from = 0; i < count; ++i) {
        if (i == at) {
            places[i] = static_cast<uint16_t>(index);
            new (entries + i) GenAttrSlot((*base)[index].unmadeCopy());
            continue;
        }
        // Once the new entry is in, from trails i by one, which leaves a gap exactly at at.
        places[i] = old->entryPlaces()[from];
        new (entries + i) GenAttrSlot(std::move(old->entrySlots()[from]));
        ++from;
    }
    // The moved-from slots still need their destructors, which destroy runs before freeing the
    // memory.
    if (old)
        Overlay::destroy(old);
    bits_ = reinterpret_cast<uintptr_t>(grown) | kOverlay;
    return entries[at];
}

AttrSlots::Block& AttrSlots::full()
{
    if (tag() != kFull)
        makeFull();
    return *asFull();
}

// Callers check the tag first: on a list already full, this would replace it with an empty one and
// leak it.
void AttrSlots::makeFull()
{
    auto* full = new Block;
    if (tag() == kBorrowed) {
        const Block& base = *asBlock();
        full->reserve(base.size());
        for (const GenAttrSlot& slot : base)
            full->emplace_back(slot.unmadeCopy());
    } else if (tag() == kOverlay) {
        Overlay* overlay = asOverlay();
        const Block& base = *overlay->base;
        full->reserve(base.size());
        uint32_t next = 0;
        for (size_t i = 0; i < base.size(); ++i) {
            if (next < overlay->count && overlay->entryPlaces()[next] == i)
                full->emplace_back(std::move(overlay->entrySlots()[next++]));
            else
                full->emplace_back(base[i].unmadeCopy());
        }
        Overlay::destroy(overlay);
    }
    bits_ = reinterpret_cast<uintptr_t>(full) | kFull;
}

void AttrSlots::release()
{
    // The places leave the element before they are destroyed: an attribute
    // going tells its listeners, who may look at the element.
    const uintptr_t doomed = std::exchange(bits_, 0);
    if ((doomed & kTags) == kFull)
        delete reinterpret_cast<Block*>(doomed & ~kTags);
    else if ((doomed & kTags) == kOverlay)
        Overlay::destroy(reinterpret_cast<Overlay*>(doomed & ~kTags));
}

} // namespace qwk
