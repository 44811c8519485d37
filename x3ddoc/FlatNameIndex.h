// An index from names to the places of their entries in a table the caller
// keeps, for the DEF-name tables of readers and documents. The index is one
// array of (hash, entry) pairs probed in line, so that looking up a name that
// is absent, as most names of a scene are when their DEF is read, touches one
// place of memory; a chained hash map visits a bucket and then list nodes
// spread over the whole heap, and at hundreds of thousands of names each of
// those visits misses the cache. Entries are never removed one by one: the
// caller rebuilds the index when it drops some.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrml {

// FNV-1a over a name's units, each taken as a Unit.
template <class Unit, class Units> uint32_t fnv1aHash(const Units& units)
{
    uint32_t h = 2166136261u;
    for (const auto unit : units) {
        h ^= static_cast<Unit>(unit);
        h *= 16777619u;
    }
    return h;
}

// FNV-1a over the bytes.
inline uint32_t nameBytesHash(std::string_view bytes)
{
    return fnv1aHash<unsigned char>(bytes);
}

// A name as a table's key: its units packed into bytes, so that a name of up
// to 15 ASCII units fits the key's own buffer and needs no block of its own.
// Units below 0x80 take one byte; any other unit is 0xFF and its four bytes,
// so no two names share a key.
std::string defNameKey(const std::wstring& name);
// The name a key was made of.
std::wstring defNameOfKey(std::string_view key);

class FlatNameIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The entry whose stored hash is hash and for which same(entry) holds, or kNone.
    template <class Same> uint32_t find(uint32_t hash, const Same& same) const
    {
        if (slots_.empty())
            return kNone;
        for (size_t at = placeOf(hash);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.entry == kNone)
                return kNone;
            if (slot.hash == hash && same(slot.entry))
                return slot.entry;
        }
    }
    // Enters an entry the index does not hold yet.
    void add(uint32_t hash, uint32_t entry);
    void clear();
    size_t size() const { return count_; }

  private:
    struct Slot {
        uint32_t hash;
        uint32_t entry;
    };
    // Fibonacci hashing spreads hashes that differ in their low bits only.
    size_t placeOf(uint32_t hash) const
    {
        return (static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_;
    }
    void rebuild(size_t slotCount);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t count_ = 0;
};

} // namespace vrml
