/*
 * Packs an attribute place into one tagged pointer and keeps blocks of unmade slots for elements
 * to borrow. A slot starts untouched, shared or made, and make turns the first two into an
 * attribute of its own; only a made slot deletes its target. SharedSlotBlocks finds or builds,
 * under its mutex, the block for a list of definitions and its variants showing one shared value.
 */
#include "docmodel/GenAttrSlot.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/UntouchedSlots.h"

namespace qwk {

// The tag takes the two low bits, so the pointer must be aligned to at least 4 bytes.
GenAttrSlot::GenAttrSlot(GenAttrDef* untouched) : bits_(reinterpret_cast<uintptr_t>(untouched) | kUntouched)
{
}

CompactVector<GenAttrSlot> untouchedSlots(const std::vector<GenAttrDef*>& defaults)
{
    return CompactVector<GenAttrSlot>(defaults.begin(), defaults.end());
}

// base: the all-untouched block the slots follow (itself for such a block);
// place and shared: the one place showing a shared value, if any.
struct SharedSlotBlocks::Block {
    const Block* base = nullptr;
    size_t place = 0;
    const GenAttr* shared = nullptr;
    CompactVector<GenAttrSlot> slots;
};

SharedSlotBlocks::SharedSlotBlocks() = default;

SharedSlotBlocks::~SharedSlotBlocks() = default;

const CompactVector<GenAttrSlot>& SharedSlotBlocks::untouched(const std::vector<GenAttrDef*>& defaults)
{
    const std::lock_guard lock(mutex_);
    // A definition's defaults rarely change once elements exist; a block made
    // for earlier ones stays for the elements still borrowing it.
    for (const auto& block : blocks_) {
        if (block->shared || block->slots.size() != defaults.size())
            continue;
        size_t i = 0;
        // Same definitions in the same order, or the block does not fit.
        while (i < defaults.size() && block->slots[i].untouchedDef() == defaults[i])
            ++i;
        if (i == defaults.size())
            return block->slots;
    }
    auto block = std::make_unique<Block>();
    // Pointing at itself lets withShared read base alike for plain and sharing blocks.
    block->base = block.get();
    block->slots = untouchedSlots(defaults);
    blocks_.push_back(std::move(block));
    // Blocks are held by pointer, so this reference survives later growth of blocks_.
    return blocks_.back()->slots;
}

const CompactVector<GenAttrSlot>* SharedSlotBlocks::withShared(const CompactVector<GenAttrSlot>& current,
                                                               size_t place, const GenAttr& shared)
{
    const std::lock_guard lock(mutex_);
    const Block* now = find(current);
    // A block shows one shared value at most: from one sharing at place 2, another value at place
    // 2 is possible, but place 5 gives null.
    if (!now || place >= now->slots.size() || (now->shared && now->place != place))
        return nullptr;
    for (const auto& block : blocks_)
        if (block->base == now->base && block->shared == &shared && block->place == place)
            return &block->slots;
    auto block = std::make_unique<Block>();
    block->base = now->base;
    block->place = place;
    block->shared = &shared;
    // Copied from the all-untouched base, not from current, so an earlier shared value at the
    // place is not carried over.
    const CompactVector<GenAttrSlot>& base = now->base->slots;
    block->slots.reserve(base.size());
    for (size_t i = 0; i < base.size(); ++i)
        block->slots.emplace_back(i == place ? GenAttrSlot::sharing(shared) : base[i].unmadeCopy());
    blocks_.push_back(std::move(block));
    return &blocks_.back()->slots;
}

SharedSlotBlocks::Block* SharedSlotBlocks::find(const CompactVector<GenAttrSlot>& slots) const
{
    for (const auto& block : blocks_)
        if (block->slots.sameItemsAs(slots))
            return block.get();
    return nullptr;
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
    // Copying the bits of a made slot would give the attribute two owners and delete it twice.
    return GenAttrSlot(bits_);
}

GenAttrSlot::GenAttrSlot(GenAttrSlot&& other) noexcept : bits_(other.bits_)
{
    other.bits_ = kUntouched; // a null definition: nothing to destroy
}

GenAttrSlot& GenAttrSlot::operator=(GenAttrSlot&& other) noexcept
{
    // On self-assignment, destroy would delete the attribute and lose the bits about to be copied.
    if (this != &other) {
        destroy();
        bits_ = other.bits_;
        other.bits_ = kUntouched;
    }
    return *this;
}

void GenAttrSlot::destroy()
{
    // For an untouched or shared slot made() is null, so the definition's objects are left alone.
    delete made();
    bits_ = kUntouched;
}

GenAttr* GenAttrSlot::make(GenElem* owner)
{
    if (isMade())
        return made();
    auto attr = shared() ? std::make_unique<GenAttr>(*shared()) : std::make_unique<GenAttr>(*untouchedDef());
    attr->setOwner(owner);
    // Overwritten last, since the old bits lead to the source of the copy; that source belongs to
    // the definition and is not deleted.
    bits_ = reinterpret_cast<uintptr_t>(attr.release());
    return made();
}

} // namespace qwk
