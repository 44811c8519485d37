// One attribute place of an element: the attribute itself once made, or only
// the definition whose default it still shows, so an untouched field costs a pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {

class GenAttr;
class GenAttrDef;
class GenElem;

class GenAttrSlot {
  public:
    // An untouched default: nothing is made until the attribute is asked for.
    explicit GenAttrSlot(GenAttrDef* untouched);
    explicit GenAttrSlot(std::unique_ptr<GenAttr> attr);
    GenAttrSlot(GenAttrSlot&& other) noexcept;
    GenAttrSlot& operator=(GenAttrSlot&& other) noexcept;
    GenAttrSlot(const GenAttrSlot&) = delete;
    GenAttrSlot& operator=(const GenAttrSlot&) = delete;
    ~GenAttrSlot();

    bool isMade() const { return (bits_ & kUntouched) == 0; }
    // Null while the slot holds an untouched default.
    GenAttr* made() const { return isMade() ? reinterpret_cast<GenAttr*>(bits_) : nullptr; }
    // Null once the attribute is made.
    GenAttrDef* untouchedDef() const
    {
        return isMade() ? nullptr : reinterpret_cast<GenAttrDef*>(bits_ & ~kUntouched);
    }
    const std::wstring& name() const;
    // The attribute, or for an untouched default its definition's shared
    // read-only attribute; nothing is made.
    const GenAttr& view() const;
    // Makes the attribute of an untouched default, owned by owner, silently.
    GenAttr* make(GenElem* owner);

  private:
    static constexpr uintptr_t kUntouched = 1;
    void destroy();

    uintptr_t bits_;
};

} // namespace qwk
