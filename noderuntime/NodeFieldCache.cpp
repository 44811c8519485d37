#include "noderuntime/NodeFieldCache.h"

#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PNode.h"

namespace vrml {

PField* cacheField(PNode* owner, const wchar_t* name)
{
    if (!owner)
        return nullptr;
    // The node's own fields by a view of the name, without making a string;
    // the full lookup (a Script's own fields too) only when that finds none.
    if (PField* own = owner->fields().getField(name))
        return own;
    return owner->getField(name);
}

const qwk::GenValue* cacheValue(PNode* owner, const wchar_t* name)
{
    PField* field = cacheField(owner, name);
    return field ? &field->value() : nullptr;
}

PNode* sfNodeOf(const PField* field)
{
    return field ? field->value().sfNode() : nullptr;
}

} // namespace vrml
