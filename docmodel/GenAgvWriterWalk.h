// The attribute walk of GenAgvWriter as templates, so that a writer hands each attribute to
// its own code without a call through a function object per attribute.
#pragma once

#include "docmodel/AgvAttr.h"
#include "docmodel/AgvAttrList.h"
#include "docmodel/AttrDefaultRule.h"
#include "docmodel/GenAgvWriter.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"

#include <algorithm>

namespace qwk {

namespace writerwalk {

// The attribute's value when the attribute is written at all, else null: it is significant
// (GenAttr::isSignificant: it has no definition or its definition is significant, asked of the
// definition here so that the walk makes no call for it) and its value has a type. The value
// is looked up once and handed on.
inline const GenValue* valueWorthWriting(const GenAttr* attr)
{
    if (!attr)
        return nullptr;
    if (const GenAttrDef* def = attr->def(); def && !def->isSignificant())
        return nullptr;
    const GenValue& value = attr->value();
    return value.type() != kTypeNull ? &value : nullptr;
}

} // namespace writerwalk

// The walk of collectAttrsInDefOrder: take (attribute, its value, place) for each attribute it
// lists, the place being the index of the attribute's name in the definition (-1 without
// one). A slot that shows its place's default untouched is passed by where passBy (indexed by
// place, when given) holds that place's definition and the default is there to show.
template <class Take>
void walkAttrsInDefOrder(const GenElem* element, const std::vector<const GenAttrDef*>* passBy, Take&& take)
{
    if (const GenElemDef* def = element->def()) {
        // An element made from its definition holds the definition's
        // attributes in its order: while the slots keep to it, the slot of
        // the same place is the one a search by name would find first (the
        // definition's names are distinct), so the search is left out.
        const AttrSlots& slots = element->attrSlots();
        const int count = def->attrDefCount();
        // A run of untouched defaults to pass by is skipped in a loop of its own, which makes
        // nothing and calls nothing.
        const GenAttrDef* const* pass = passBy ? passBy->data() : nullptr;
        const size_t passEnd =
            pass ? std::min({passBy->size(), slots.size(), static_cast<size_t>(count)}) : 0;
        bool inDefOrder = true;
        for (int i = 0; i < count; ++i) {
            if (inDefOrder) {
                auto at = static_cast<size_t>(i);
                // A place passBy holds has a default to show (its definition's).
                while (at < passEnd && pass[at] && slots[at].untouchedDef() == pass[at])
                    ++at;
                i = static_cast<int>(at);
                if (i == count)
                    break;
            }
            const GenAttrDef* attrDef = def->attrDefAt(i);
            const auto at = static_cast<size_t>(i);
            const GenAttr* attr = inDefOrder && at < slots.size() ? &slots[at].view() : nullptr;
            const std::wstring& name = attrDef->name();
            // An attribute carrying its definition's name shares that text,
            // so the same address settles most slots without comparing.
            if (!attr || (&attr->getName() != &name && attr->getName() != name)) {
                inDefOrder = false;
                attr = element->viewAttr(name);
            }
            if (const GenValue* value = writerwalk::valueWorthWriting(attr))
                take(attr, *value, i);
        }
        return;
    }
    for (int i = 0; i < element->attributeCount(); ++i) {
        const GenAttr* attr = element->viewAttrAt(i);
        if (const GenValue* value = writerwalk::valueWorthWriting(attr))
            take(attr, *value, -1);
    }
}

template <class Take> void GenAgvWriter::forEachWrittenAttrWith(GenElem* element, Take&& take)
{
    const GenElemDef* def = element->def();
    const SpecialPlaces* places = def ? specialPlaces(def, element->typeId()) : nullptr;
    // What writeSpecialAttribute writes, gathered for the element; the definition's names
    // are distinct, so each call appends the attributes it writes.
    AgvAttrList special;
    // Each attribute is decided as the walk meets it: the walk only reads the element, and
    // neither writeSpecialAttribute nor take changes it.
    const auto decide = [&](const GenAttr* attr, const GenValue& value, int place) {
        const std::wstring& name = attr->getName();
        if (def) {
            // A place beyond the answers (a definition grown since they were made) is offered.
            const auto at = static_cast<size_t>(place);
            const bool offered = place < 0 || at >= places->offered.size() || places->offered[at] != 0;
            const int before = special.count();
            if (offered && writeSpecialAttribute(name, value, element, special)) {
                for (int i = before; i < special.count(); ++i)
                    take(special.items()[static_cast<size_t>(i)]->name,
                         special.items()[static_cast<size_t>(i)]->value(), false);
                return;
            }
            const GenAttrDef* attrDef = attr->def() ? attr->def() : def->findAttrDef(name);
            if (isAtDefault(value, attrDef ? attrDef->defaultValuePtr() : nullptr))
                return;
        }
        take(name, value, true);
    };
    walkAttrsInDefOrder(element, places ? &places->passBy : nullptr, decide);
}

} // namespace qwk
