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

int slotsFor(size_t buckets)
{
    return static_cast<int>(static_cast<double>(buckets) * static_cast<double>(kMaxLoad));
}

} // namespace

uint32_t defNameHashOf(const std::wstring& name)
{
    uint32_t h = 2166136261u;
    for (wchar_t unit : name) {
        h ^= static_cast<uint16_t>(unit);
        h *= 16777619u;
    }
    return h;
}

DefNameTable::DefNameTable() : buckets_(kStartBuckets), capacity_(slotsFor(kStartBuckets)) {}

NnNodeList* DefNameTable::find(const std::wstring& name) const
{
    const auto found = places_.find(name);
    return found == places_.end() || found->second.erased ? nullptr : found->second.list;
}

template <class Name> DefNameTable::Place& DefNameTable::placeOf(Name&& name)
{
    // One hash whether the name is new or not; a new one is placed after the
    // growth its arrival brings, as the hash map places it.
    const auto [at, added] = places_.try_emplace(std::forward<Name>(name));
    Place& place = at->second;
    if (added) {
        if (static_cast<int>(order_.size()) + 1 >= capacity_)
            grow();
        order_.push_back(&*at);
    } else if (place.erased) {
        place.erased = false;
        --erasedCount_;
    }
    return place;
}

NnNodeList* DefNameTable::exchange(const std::wstring& name, NnNodeList* list)
{
    Place& place = placeOf(name);
    NnNodeList* old = place.list;
    place.list = list;
    return old;
}

NnNodeList* DefNameTable::obtain(const std::wstring& name)
{
    Place& place = placeOf(name);
    if (!place.list)
        place.list = new NnNodeList;
    return place.list;
}

NnNodeList* DefNameTable::obtain(std::wstring&& name)
{
    Place& place = placeOf(std::move(name));
    if (!place.list)
        place.list = new NnNodeList;
    return place.list;
}

NnNodeList* DefNameTable::take(const std::wstring& name)
{
    const auto found = places_.find(name);
    if (found == places_.end() || found->second.erased)
        return nullptr;
    Place& place = found->second;
    NnNodeList* list = place.list;
    place.list = nullptr;
    place.erased = true;
    ++erasedCount_;
    return list;
}

void DefNameTable::clearAndDelete()
{
    for (Places::value_type* entry : order_)
        if (!entry->second.erased)
            delete entry->second.list;
    order_.clear();
    places_.clear();
    erasedCount_ = 0;
}

void DefNameTable::grow()
{
    buckets_ = std::max<size_t>(
        1, static_cast<size_t>(static_cast<double>(buckets_) * static_cast<double>(kGrowth)));
    capacity_ = slotsFor(buckets_);
    if (erasedCount_ == 0)
        return;
    std::vector<Places::value_type*> kept;
    kept.reserve(order_.size() - static_cast<size_t>(erasedCount_));
    for (Places::value_type* entry : order_) {
        if (entry->second.erased)
            places_.erase(places_.find(entry->first));
        else
            kept.push_back(entry);
    }
    order_ = std::move(kept);
    erasedCount_ = 0;
}

} // namespace vrml
