#include "x3ddoc/FlatNameIndex.h"

#include <bit>

namespace vrml {

void FlatNameIndex::add(uint32_t hash, uint32_t entry)
{
    // At most half full, so that a probe for an absent name stops soon.
    if ((count_ + 1) * 2 > slots_.size())
        rebuild(slots_.empty() ? 64 : slots_.size() * 2);
    size_t at = placeOf(hash);
    while (slots_[at].entry != kNone)
        at = (at + 1) & mask_;
    slots_[at] = Slot{hash, entry};
    ++count_;
}

void FlatNameIndex::clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    shift_ = 64;
    count_ = 0;
}

void FlatNameIndex::rebuild(size_t slotCount)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slotCount, Slot{0, kNone});
    mask_ = slotCount - 1;
    shift_ = 64 - std::countr_zero(slotCount);
    for (const Slot& slot : old) {
        if (slot.entry == kNone)
            continue;
        size_t at = placeOf(slot.hash);
        while (slots_[at].entry != kNone)
            at = (at + 1) & mask_;
        slots_[at] = slot;
    }
}

} // namespace vrml
