// A string list packed into one byte buffer, the storage of MFString and
// MFUrl values: n, n offsets, then each string as 16-bit units and a 0 unit.
#pragma once

#include "base/CharArray.h"

#include <string>

namespace qwk {

class StringList;

// Little-endian layout: int32 n at 0; int32 offset of string i (from the start
// of the buffer) at 4 + 4i; the strings in list order from 4 + 4n, one unit
// per character of the text model. The byte size is exactly 4 + 4n + sum(2 length + 2).
class GStringList : public CharArray {
  public:
    GStringList();

    using CharArray::assign;
    void assign(const StringList& list);
    // Appends prefix + string i to out for every string in order.
    void appendTo(StringList& out, const std::wstring& prefix) const;

    // Read in place. The bytes may come from a file, so a count or offset
    // that does not fit the buffer reads as no string.
    int count() const;
    std::wstring get(int index) const;
    // Same strings in the same order, compared in place.
    bool equals(const StringList& list) const;
};

} // namespace qwk
