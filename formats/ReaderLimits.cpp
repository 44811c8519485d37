/*
 * Tests a value's strings against the readers' length limit, stopping at the first list item that
 * is too long.
 */
#include "formats/ReaderLimits.h"

#include "base/GStringList.h"
#include "docmodel/GenValue.h"

namespace vrml {

bool stringsWithinLimit(const qwk::GenValue& value)
{
    switch (value.type()) {
    case qwk::kTypeSFString:
        return stringWithinLimit(value.getString());
    case qwk::kTypeMFString:
    case qwk::kTypeMFUrl: {
        const qwk::GStringList* list = value.getStringList();
        // A null list is treated like an empty one and passes.
        for (int i = 0; list && i < list->count(); ++i)
            if (!stringWithinLimit(list->get(i)))
                return false;
        return true;
    }
    default:
        return true;
    }
}

} // namespace vrml
