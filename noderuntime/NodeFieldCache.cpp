#include "noderuntime/NodeFieldCache.h"

#include "runtime/PField.h"
#include "runtime/PNode.h"

namespace vrml {

PField* cacheField(PNode* owner, const wchar_t* name)
{
    return owner ? owner->getField(name) : nullptr;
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
