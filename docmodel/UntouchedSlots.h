// The slots a new element gets for its definition's defaults, made where the
// slot's constructor is seen: a node-heavy read makes about a dozen for every
// node, and the construction is then a store per slot rather than a call.
#pragma once

#include "docmodel/CompactVector.h"

#include <vector>

namespace qwk {

class GenAttrDef;
class GenAttrSlot;

// One untouched slot per definition, in their order.
CompactVector<GenAttrSlot> untouchedSlots(const std::vector<GenAttrDef*>& defaults);

} // namespace qwk
