// Where an attribute name was last found on an element of a definition, for a reader that
// sets the same few names on many elements of one type (GenElem::findAttrIndex). Only a
// hint: a wrong one costs the usual search, so entries may be overwritten by others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qwk {

class GenElemDef;

class AttrIndexHints {
  public:
    // The hint kept for the name at that address on elements of def (-1 when none), to be
    // read and updated in place. The names a reader passes mostly keep their address for
    // the read; another name at a reused address only misses.
    int& hint(const GenElemDef* def, const std::wstring& name)
    {
        const auto key = reinterpret_cast<uintptr_t>(def) ^ (reinterpret_cast<uintptr_t>(&name) * 31u);
        Entry& entry = entries_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
        if (entry.def != def || entry.name != &name) {
            entry.def = def;
            entry.name = &name;
            entry.index = -1;
        }
        return entry.index;
    }

  private:
    static constexpr int kBits = 8;
    struct Entry {
        const GenElemDef* def = nullptr;
        const std::wstring* name = nullptr;
        int index = -1;
    };
    std::array<Entry, size_t{1} << kBits> entries_{};
};

} // namespace qwk
