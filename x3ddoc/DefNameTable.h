// The names of a scene document's DEF-name table, each with the list of the
// elements that carry it, kept in the order the names entered.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vrml {

class NnNodeList;

// FNV-1a over the name's units. The system's general name hash multiplies two
// sums of units, which puts names that differ only in their digits
// ("Shape_00001", "Shape_00002" ...), as exporters write them, together.
uint32_t defNameHashOf(const std::wstring& name);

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
    // name is given as exchange would give it. The second form keeps the
    // text of a new name rather than copying it.
    NnNodeList* obtain(const std::wstring& name);
    NnNodeList* obtain(std::wstring&& name);
    // Takes the name out and returns its list (the caller owns it); null,
    // changing nothing, when the name is not in the table.
    NnNodeList* take(const std::wstring& name);
    // Deletes the list of every name and empties the table; the growth point
    // reached stays, as it did.
    void clearAndDelete();
    // Calls visit(name, list) for each name in the table, in order.
    template <class Visit> void forEach(const Visit& visit) const;
    int size() const { return static_cast<int>(order_.size()) - erasedCount_; }

  private:
    struct Place {
        NnNodeList* list = nullptr;
        bool erased = false;
    };
    struct Hash {
        size_t operator()(const std::wstring& name) const { return defNameHashOf(name); }
    };
    using Places = std::unordered_map<std::wstring, Place, Hash>;

    // The name's place, live: a new name placed last, an erased one back in
    // its place with no list (an erased place holds none).
    template <class Name> Place& placeOf(Name&& name);
    // Drops the erased names and moves the growth point on, as the hash map
    // does when it rebuilds for a new name.
    void grow();

    Places places_;
    // The names in the order they entered; entries of places_, whose
    // addresses stay as the map grows.
    std::vector<Places::value_type*> order_;
    int erasedCount_ = 0;
    // The bucket count of the hash map the growth points follow, and the
    // count of places at which it grows next.
    size_t buckets_;
    int capacity_;
};

template <class Visit> void DefNameTable::forEach(const Visit& visit) const
{
    for (const Places::value_type* entry : order_)
        if (!entry->second.erased)
            visit(entry->first, entry->second.list);
}

} // namespace vrml
