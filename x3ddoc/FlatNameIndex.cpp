/*
 * Packs names into byte keys and back, and maintains the open-addressed slot array behind
 * FlatNameIndex. An entry goes into the first free slot at or after placeOf(hash), wrapping at the
 * end, which is the path find follows. The index stores no names, so telling equal hashes apart is
 * left to find's caller.
 */
#include "x3ddoc/FlatNameIndex.h"

#include <bit>

namespace vrml {

std::string defNameKey(const std::wstring& name)
{
    std::string key;
    key.reserve(name.size());
    for (const wchar_t unit : name) {
        const auto value = static_cast<uint32_t>(unit);
        if (value < 0x80) {
            key.push_back(static_cast<char>(value));
        } else {
            // 0xE9 becomes the bytes FF 00 00 00 E9, high byte first.
            key.push_back(static_cast<char>(0xFF));
            for (int shift = 24; shift >= 0; shift -= 8)
                key.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    return key;
}

std::wstring defNameOfKey(std::string_view key)
{
    std::wstring name;
    name.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        // An escape without four bytes after it is taken as a plain unit, so nothing is read past
        // the end.
        if (byte < 0x80 || i + 4 >= key.size()) {
            name.push_back(static_cast<wchar_t>(byte));
            continue;
        }
        uint32_t value = 0;
        for (int k = 1; k <= 4; ++k)
            value = (value << 8) | static_cast<unsigned char>(key[i + k]);
        name.push_back(static_cast<wchar_t>(value));
        i += 4;
    }
    return name;
}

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
    // A shift by 64 would be undefined, but find returns early on an empty index and add rebuilds
    // before calling placeOf.
    shift_ = 64;
    count_ = 0;
}

void FlatNameIndex::rebuild(size_t slotCount)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slotCount, Slot{0, kNone});
    mask_ = slotCount - 1;
    // The slot count must be a power of two: 64 slots give mask 63 and shift 58, leaving the top
    // six bits as the place.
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
