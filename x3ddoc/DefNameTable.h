// The names of a scene document's DEF-name table, each with the list of the
// elements that carry it, kept in the order the names entered.
#pragma once

#include "x3ddoc/FlatNameIndex.h"

#include <cstdint>
#include <deque>
#include <string>

namespace vrml {

class NnNodeList;

// A name taken out keeps its place, marked erased, and takes it again when it
// comes back, until the table next grows: then the erased names are dropped,
// and one that comes back later goes to the end. The table grows at the
// counts of places the system's chained hash map started at 50 buckets grows
// at (qwk::hash_map), which held the names before, so that the order the
// names are listed in stays the same; finding a name does not depend on them,
// and no name is hashed again as the table grows.
class DefNameTable {
  public:
    DefNameTable();
    DefNameTable(const DefNameTable&) = delete;
    DefNameTable& operator=(const DefNameTable&) = delete;

    // The name's list, null when the name is not in the table.
    NnNodeList* find(const std::wstring& name) const;
    // Gives the name the list, returning the one it replaced (null when the
    // name was absent or erased). A name erased since the last growth takes
    // its old place; another new name is placed last, after growing when due.
    NnNodeList* exchange(const std::wstring& name, NnNodeList* list);
    // The name's list; when the name has none, a new empty one that the
    // name is given as exchange would give it.
    NnNodeList* obtain(const std::wstring& name);
    // Takes the name out and returns its list (the caller owns it); null,
    // changing nothing, when the name is not in the table.
    NnNodeList* take(const std::wstring& name);
    // Deletes the list of every name and empties the table; the growth point
    // reached stays, as it did.
    void clearAndDelete();
    // Calls visit(name, list) for each name in the table, in order.
    template <class Visit> void forEach(const Visit& visit) const;
    // Calls visit(list) for each name in the table, in order.
    template <class Visit> void forEachList(const Visit& visit) const;
    // Takes out, as take does, each name whose list drop(list) holds for,
    // and deletes that list.
    template <class Drop> void deleteListsWhere(const Drop& drop);
    int size() const { return static_cast<int>(places_.size()) - erasedCount_; }

  private:
    // The name is kept as its key (defNameKey): a name of up to 15 ASCII
    // units, as most are, then takes no block of its own.
    struct Place {
        std::string key;
        NnNodeList* list = nullptr;
        uint32_t hash = 0;
        bool erased = false;
    };

    // The place of the name of that key (hashed by nameBytesHash, as the
    // readers' table of duplicate names hashes its keys) or null; an erased
    // place is found too.
    Place* findPlace(const std::string& key, uint32_t hash) const;
    Place* findName(const std::wstring& name) const;
    // The name's place, live: a new name placed last, an erased one back in
    // its place with no list (an erased place holds none).
    Place& placeOf(const std::wstring& name);
    // Marks a live place erased; the caller has its list.
    void erase(Place& place);
    // Marks a live place erased and deletes its list.
    void eraseAndDelete(Place& place);
    // Drops the erased names and moves the growth point on, as the hash map
    // does when it rebuilds for a new name.
    void grow();

    // The names in the order they entered; a deque keeps their places as it grows.
    std::deque<Place> places_;
    FlatNameIndex index_;
    int erasedCount_ = 0;
    // The bucket count of the hash map the growth points follow, and the
    // count of places at which it grows next.
    size_t buckets_;
    int capacity_;
};

template <class Visit> void DefNameTable::forEach(const Visit& visit) const
{
    for (const Place& place : places_)
        if (!place.erased)
            visit(defNameOfKey(place.key), place.list);
}

template <class Visit> void DefNameTable::forEachList(const Visit& visit) const
{
    for (const Place& place : places_)
        if (!place.erased)
            visit(place.list);
}

template <class Drop> void DefNameTable::deleteListsWhere(const Drop& drop)
{
    for (Place& place : places_) {
        if (!place.erased && drop(place.list))
            eraseAndDelete(place);
    }
}

} // namespace vrml
