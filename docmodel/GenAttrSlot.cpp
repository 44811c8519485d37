#include "docmodel/GenAttrSlot.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/UntouchedSlots.h"

namespace qwk {

GenAttrSlot::GenAttrSlot(GenAttrDef* untouched) : bits_(reinterpret_cast<uintptr_t>(untouched) | kUntouched)
{
}

CompactVector<GenAttrSlot> untouchedSlots(const std::vector<GenAttrDef*>& defaults)
{
    return CompactVector<GenAttrSlot>(defaults.begin(), defaults.end());
}

GenAttrSlot::GenAttrSlot(std::unique_ptr<GenAttr> attr) : bits_(reinterpret_cast<uintptr_t>(attr.release()))
{
}

GenAttrSlot GenAttrSlot::sharing(const GenAttr& shared)
{
    return GenAttrSlot(reinterpret_cast<uintptr_t>(&shared) | kShared);
}

GenAttrSlot GenAttrSlot::unmadeCopy() const
{
    return GenAttrSlot(bits_);
}

GenAttrSlot::GenAttrSlot(GenAttrSlot&& other) noexcept : bits_(other.bits_)
{
    other.bits_ = kUntouched; // a null definition: nothing to destroy
}

GenAttrSlot& GenAttrSlot::operator=(GenAttrSlot&& other) noexcept
{
    if (this != &other) {
        destroy();
        bits_ = other.bits_;
        other.bits_ = kUntouched;
    }
    return *this;
}

void GenAttrSlot::destroy()
{
    delete made();
    bits_ = kUntouched;
}

GenAttr* GenAttrSlot::make(GenElem* owner)
{
    if (isMade())
        return made();
    auto attr = shared() ? std::make_unique<GenAttr>(*shared()) : std::make_unique<GenAttr>(*untouchedDef());
    attr->setOwner(owner);
    bits_ = reinterpret_cast<uintptr_t>(attr.release());
    return made();
}

} // namespace qwk
