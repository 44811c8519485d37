// One string held as 16-bit units and a 0 unit: the storage of SFString,
// SFUrl and plain-text values of the document model.
#pragma once

#include "base/CharArray.h"

#include <string>

namespace qwk {

// One unit per character of the text model (its UTF-8 bytes), so the string
// comes back exactly; the binary value record carries UTF-16 instead.
class GString : public CharArray {
  public:
    // Just the 0 unit: the empty string (2 bytes).
    GString();

    // Size 2 * length + 2; the buffer is reallocated, to exactly that size,
    // only when too small.
    void set(const std::wstring& s) { assignWideString(s); }
    // The units up to the first 0 unit.
    std::wstring get() const;
    // True when get() gives s; nothing is copied.
    bool holds(const std::wstring& s) const;
};

} // namespace qwk
