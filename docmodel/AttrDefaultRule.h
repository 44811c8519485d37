// The rule every writer follows for values at their definition's default: such a value says
// nothing and is left out. Kept here so the XML, binary and classic writers decide it alike.
#pragma once

#include "docmodel/GenAttrDef.h"
#include "docmodel/GenAttrSlot.h"
#include "docmodel/GenValue.h"

namespace qwk {

// Whether value is the declared default: an attribute never set shows the default itself, so
// the address settles most cases without comparing.
inline bool isAtDefault(const GenValue& value, const GenValue* defaultValue)
{
    return defaultValue && (&value == defaultValue || value.equals(*defaultValue));
}

// Whether the slot still shows the default of def untouched, so a writer may pass it by
// without making or comparing anything (its value is the default itself).
inline bool showsUntouchedDefault(const GenAttrSlot& slot, const GenAttrDef* def)
{
    return slot.untouchedDef() == def && def && def->defaultValuePtr();
}

// The same for whatever definition the slot shows the default of.
inline bool showsUntouchedDefault(const GenAttrSlot& slot)
{
    return showsUntouchedDefault(slot, slot.untouchedDef());
}

} // namespace qwk
