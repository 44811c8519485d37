// One attribute place of an element: the attribute itself once made, only
// the definition whose default it still shows, or a read-only attribute the
// definition shares among elements holding the same text; either of the
// last two costs a pointer.
#pragma once

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {

class GenElem;

class GenAttrSlot {
  public:
    // An untouched default: nothing is made until the attribute is asked for.
    explicit GenAttrSlot(GenAttrDef* untouched);
    explicit GenAttrSlot(std::unique_ptr<GenAttr> attr);
    // A value shared with other elements, owned by its definition.
    static GenAttrSlot sharing(const GenAttr& shared);
    GenAttrSlot(GenAttrSlot&& other) noexcept;
    GenAttrSlot& operator=(GenAttrSlot&& other) noexcept;
    GenAttrSlot(const GenAttrSlot&) = delete;
    GenAttrSlot& operator=(const GenAttrSlot&) = delete;
    // Inline: an element's slots are mostly untouched defaults, and closing
    // a document runs this for every one.
    ~GenAttrSlot()
    {
        if (isMade())
            destroy();
    }

    bool isMade() const { return (bits_ & kTags) == 0; }
    // The element's own attribute; null until it is made.
    GenAttr* made() const { return isMade() ? reinterpret_cast<GenAttr*>(bits_) : nullptr; }
    // The definition of an untouched default, else null.
    GenAttrDef* untouchedDef() const
    {
        return (bits_ & kTags) == kUntouched ? reinterpret_cast<GenAttrDef*>(bits_ & ~kTags) : nullptr;
    }
    // The definition's shared read-only attribute the slot shows, else null.
    const GenAttr* shared() const
    {
        return (bits_ & kTags) == kShared ? reinterpret_cast<const GenAttr*>(bits_ & ~kTags) : nullptr;
    }
    // The same untouched or shared slot; only for a slot not made.
    GenAttrSlot unmadeCopy() const;
    // Inline: every attribute lookup by name walks the slots through it. An
    // untouched default shows its definition's name.
    const std::wstring& name() const
    {
        if ((bits_ & kTags) == kUntouched)
            return untouchedDef()->name();
        return view().getName();
    }
    // The attribute, or the read-only one an untouched or shared slot shows;
    // nothing is made.
    const GenAttr& view() const
    {
        if ((bits_ & kTags) == kUntouched)
            return untouchedDef()->untouchedAttr();
        return *reinterpret_cast<const GenAttr*>(bits_ & ~kTags);
    }
    // Makes the element's own attribute from the untouched default or the
    // shared value, owned by owner, silently.
    GenAttr* make(GenElem* owner);

  private:
    static constexpr uintptr_t kUntouched = 1;
    static constexpr uintptr_t kShared = 2;
    static constexpr uintptr_t kTags = 3;
    explicit GenAttrSlot(uintptr_t bits) : bits_(bits) {}
    void destroy();

    uintptr_t bits_;
};

} // namespace qwk
