/*
 * Keeps names in a deque in order of entry, with an index from each name's hash to its position
 * there. Lookups turn the name into a key, hash it and ask the index; additions go through
 * placeOf, which revives an erased place or appends a new one. Removal only marks a place, so
 * positions stay valid until grow drops the marked places and rebuilds the index. The deque, the
 * index and the erased count must therefore change together.
 */
#include "x3ddoc/DefNameTable.h"

#include "x3ddoc/NnNodeList.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vrml {

namespace {

// The hash map's start, load and growth, in its own types: its counts of
// places are these, computed as it computes them.
constexpr size_t kStartBuckets = 50;
constexpr float kMaxLoad = 0.7f;
constexpr float kGrowth = 1.6f;

// The float load factor lies slightly below 0.7 and the result is cut off, so 50 buckets give 34
// places, not 35, and 80 give 55. Rounding, or a double constant, would move the growth points and
// with them the moment erased names lose their places.
int slotsFor(size_t buckets)
{
    return static_cast<int>(static_cast<double>(buckets) * static_cast<double>(kMaxLoad));
}

} // namespace

DefNameTable::DefNameTable() : buckets_(kStartBuckets), capacity_(slotsFor(kStartBuckets)) {}

// Index entries are positions in places_, and the key comparison tells apart names whose hashes
// are equal. The const_cast lets placeOf and take change the place they find through this const
// lookup.
DefNameTable::Place* DefNameTable::findPlace(const std::string& key, uint32_t hash) const
{
    const uint32_t at = index_.find(hash, [&](uint32_t entry) { return places_[entry].key == key; });
    return at == FlatNameIndex::kNone ? nullptr : const_cast<Place*>(&places_[at]);
}

DefNameTable::Place* DefNameTable::findName(const std::wstring& name) const
{
    const std::string key = defNameKey(name);
    return findPlace(key, nameBytesHash(key));
}

NnNodeList* DefNameTable::find(const std::wstring& name) const
{
    const Place* place = findName(name);
    // An erased place is still found through the index, so the mark has to be tested here for the
    // name to count as absent.
    return !place || place->erased ? nullptr : place->list;
}

// The reference returned holds until a later call grows the table with erased names in it, or
// clears it, so callers use it at once.
DefNameTable::Place& DefNameTable::placeOf(const std::wstring& name)
{
    // One hash whether the name is new or not; a new one is placed after the
    // growth its arrival brings, as the hash map places it.
    std::string key = defNameKey(name);
    const uint32_t hash = nameBytesHash(key);
    if (Place* place = findPlace(key, hash)) {
        // The place comes back with the null list that erase left, so exchange returns null for it
        // and obtain makes a new list.
        if (place->erased) {
            place->erased = false;
            --erasedCount_;
        }
        return *place;
    }
    // The count includes erased places, unlike size(). At the start, with a capacity of 34, the
    // 34th place brings the growth. Growing comes first so that the new name lands behind the
    // names that were kept and its position is taken from the compacted deque.
    if (static_cast<int>(places_.size()) + 1 >= capacity_)
        grow();
    // The size before the append is the position the new place will get, so this line must come
    // before emplace_back.
    index_.add(hash, static_cast<uint32_t>(places_.size()));
    Place& place = places_.emplace_back();
    place.key = std::move(key);
    place.hash = hash;
    return place;
}

NnNodeList* DefNameTable::exchange(const std::wstring& name, NnNodeList* list)
{
    Place& place = placeOf(name);
    NnNodeList* old = place.list;
    place.list = list;
    // The replaced list is handed back, not deleted, so the caller must deal with it.
    return old;
}

NnNodeList* DefNameTable::obtain(const std::wstring& name)
{
    Place& place = placeOf(name);
    // A null list covers a new name, a revived one, and one that exchange gave a null list.
    if (!place.list)
        place.list = new NnNodeList;
    return place.list;
}

NnNodeList* DefNameTable::take(const std::wstring& name)
{
    Place* place = findName(name);
    if (!place || place->erased)
        return nullptr;
    // The pointer is saved first because erase sets the place's list to null.
    NnNodeList* list = place->list;
    erase(*place);
    return list;
}

// The place must be live: erasing it twice would count it twice and make size() too small. Key and
// hash stay, so the name can be found and revived.
void DefNameTable::erase(Place& place)
{
    place.list = nullptr;
    place.erased = true;
    ++erasedCount_;
}

void DefNameTable::eraseAndDelete(Place& place)
{
    // The list must be deleted before erase, which clears the only pointer to it here.
    delete place.list;
    erase(place);
}

// Leaves buckets_ and capacity_ as they are, so a refilled table grows next at the count already
// reached, not at 34 again.
void DefNameTable::clearAndDelete()
{
    for (const Place& place : places_)
        if (!place.erased)
            delete place.list;
    places_.clear();
    places_.shrink_to_fit();
    index_.clear();
    erasedCount_ = 0;
}

void DefNameTable::grow()
{
    // The bucket count is cut to a whole number: 50 becomes 80, then 128, with capacities of 55
    // and 89.
    buckets_ = std::max<size_t>(
        1, static_cast<size_t>(static_cast<double>(buckets_) * static_cast<double>(kGrowth)));
    capacity_ = slotsFor(buckets_);
    // With nothing erased no position changes, so the index remains right and the deque is left
    // untouched.
    if (erasedCount_ == 0)
        return;
    std::deque<Place> kept;
    // Live places move over in their old order, but each one behind an erased place gets a lower
    // position, which makes every such index entry stale.
    for (Place& place : places_)
        if (!place.erased)
            kept.push_back(std::move(place));
    places_ = std::move(kept);
    // The index is refilled with the new positions from the stored hashes, so no key is hashed
    // again.
    index_.clear();
    for (size_t i = 0; i < places_.size(); ++i)
        index_.add(places_[i].hash, static_cast<uint32_t>(i));
    erasedCount_ = 0;
}

} // namespace vrml
