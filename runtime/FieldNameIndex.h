// Where each base name is first spelled in an ordered list of field names,
// built once per node type so that a node's field lookups hash the asked
// name instead of comparing it with every field's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrml {

class FieldNameIndex {
  public:
    // The names are shared ones (internName): they outlive the index.
    explicit FieldNameIndex(std::vector<const std::wstring*> names);

    // The position of the first name that is the base name, "set_" + it or
    // it + "_changed"; -1 when none is.
    int find(std::wstring_view base) const;
    int size() const { return static_cast<int>(names_.size()); }
    const std::wstring* nameAt(int position) const { return names_[static_cast<size_t>(position)]; }

  private:
    struct Slot {
        std::wstring_view base;
        int position = -1;
    };
    void insertFirst(std::wstring_view base, int position);
    size_t slotOf(std::wstring_view base) const;

    std::vector<const std::wstring*> names_;
    // Open addressing over a power-of-two table, at most half full.
    std::vector<Slot> slots_;
};

} // namespace vrml
