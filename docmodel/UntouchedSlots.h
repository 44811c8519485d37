// The slots a new element gets for its definition's defaults, and the blocks
// of such slots the elements of one definition share: a node-heavy read makes
// about a dozen slots for every node, most of which only ever show their
// defaults, so an element borrows a shared block until it needs one of its own.
#pragma once

#include "docmodel/CompactVector.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace qwk {

class GenAttr;
class GenAttrDef;
class GenAttrSlot;

// One untouched slot per definition, in their order.
CompactVector<GenAttrSlot> untouchedSlots(const std::vector<GenAttrDef*>& defaults);

// Blocks of slots that show nothing but defaults: every slot untouched, or
// one place showing a definition's shared value (the containerField readers
// set on every child). A definition owns them for its whole life, so no
// element outlives the block it borrows. Documents read on several threads
// share the definitions: the lookups are locked.
class SharedSlotBlocks {
  public:
    SharedSlotBlocks();
    ~SharedSlotBlocks();
    SharedSlotBlocks(const SharedSlotBlocks&) = delete;
    SharedSlotBlocks& operator=(const SharedSlotBlocks&) = delete;

    // The block of one untouched slot per default, in their order.
    const CompactVector<GenAttrSlot>& untouched(const std::vector<GenAttrDef*>& defaults);
    // The block showing current's slots with the one at place showing shared
    // instead; null when current is not one of these blocks or already shows
    // a shared value at another place.
    const CompactVector<GenAttrSlot>* withShared(const CompactVector<GenAttrSlot>& current, size_t place,
                                                 const GenAttr& shared);

  private:
    struct Block;
    Block* find(const CompactVector<GenAttrSlot>& slots) const;

    std::mutex mutex_;
    std::vector<std::unique_ptr<Block>> blocks_;
};

} // namespace qwk
