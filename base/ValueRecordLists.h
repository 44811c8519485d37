// Lists of lengths and of named colours, the storage of the document model's
// length-list and named-colour-list values (byte colours are in ItemLists.h).
#pragma once

#include "base/FixedItemArray.h"
#include "base/ValueRecords.h"

namespace qwk {

// As for the records of ItemLists.h: a list reads and writes the data members
// of its records, never their reserved words or padding.
inline Length itemFromStored(const Length& l)
{
    return Length(l.value, l.unit);
}
inline NColor3I itemFromStored(const NColor3I& c)
{
    return NColor3I(c.index, Color3I(c.color.r, c.color.g, c.color.b));
}

inline void setItemMembers(Length& s, const Length& v)
{
    s.value = v.value;
    s.unit = v.unit;
}
inline void setItemMembers(NColor3I& s, const NColor3I& v)
{
    s.index = v.index;
    s.color.r = v.color.r;
    s.color.g = v.color.g;
    s.color.b = v.color.b;
}

class LengthList : public TFixedItemArrayCA<Length> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};

class NColor3IList : public TFixedItemArrayCA<NColor3I> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};

// Item sizes are part of the binary value records.
static_assert(LengthList::kItemSize == 24 && NColor3IList::kItemSize == 16);

} // namespace qwk
