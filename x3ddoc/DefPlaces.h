// Where each definition declares DEF among the attributes an element is made with, so that a
// walk over a whole scene (the DEF table's, a save's) tells which nodes carry a DEF name
// without comparing attribute names.
#pragma once

#include "docmodel/GenAttrDef.h"
#include "docmodel/GenAttrSlot.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vrml {

// Holds the definitions met so far: keep one only while they live (one walk, one save).
class DefPlaces {
  public:
    // Whether the element carries a DEF name, as hasDEF answers. The slot at the declared
    // place holds the attribute while it carries that place's name (an element holds one
    // attribute of a name); otherwise the element is asked.
    bool hasDef(const qwk::GenElem* e)
    {
        const qwk::GenElemDef* def = e->def();
        const int at = def ? placeOf(def, e->typeId()) : -1;
        const std::span<const qwk::GenAttrSlot> slots = e->attrSlots();
        if (at >= 0 && static_cast<size_t>(at) < slots.size()) {
            const qwk::GenAttrSlot& slot = slots[static_cast<size_t>(at)];
            if (&slot.name() == &def->createdByDefault()[static_cast<size_t>(at)]->name())
                return !slot.view().value().hasString(empty_);
        }
        return e->hasDEF();
    }

    void clear()
    {
        known_.clear();
        byType_.clear();
    }

  private:
    // The place of DEF in the definition's createdByDefault(), or -1. Elements of a type id
    // mostly share one definition: the answer is at hand by type id.
    int placeOf(const qwk::GenElemDef* def, int typeId)
    {
        const auto at = static_cast<size_t>(typeId);
        if (at < byType_.size() && byType_[at].first == def)
            return byType_[at].second;
        return findPlace(def, typeId);
    }

    int findPlace(const qwk::GenElemDef* def, int typeId)
    {
        const bool byType = typeId >= 0 && typeId < kByTypeLimit;
        const auto at = static_cast<size_t>(typeId);
        auto known =
            std::find_if(known_.begin(), known_.end(), [def](const auto& p) { return p.first == def; });
        if (known == known_.end()) {
            static const std::wstring defName = L"DEF";
            const std::vector<qwk::GenAttrDef*>& made = def->createdByDefault();
            const auto named = std::find_if(
                made.begin(), made.end(), [](const qwk::GenAttrDef* a) { return a && a->name() == defName; });
            known = known_.emplace(known_.end(), def,
                                   named == made.end() ? -1 : static_cast<int>(named - made.begin()));
        }
        if (byType) {
            if (byType_.size() <= at)
                byType_.resize(at + 1);
            byType_[at] = *known;
        }
        return known->second;
    }

    static constexpr int kByTypeLimit = 4096;
    const std::wstring empty_;
    std::vector<std::pair<const qwk::GenElemDef*, int>> known_;
    std::vector<std::pair<const qwk::GenElemDef*, int>> byType_;
};

} // namespace vrml
