/*
 * Switches an element's tag between a bare definition pointer and an owned block, depending on
 * whether the name matches the definition's.
 */
#include "docmodel/ElemTag.h"

#include "docmodel/EmptyText.h"
#include "docmodel/GenElemDef.h"

namespace qwk {

const std::wstring& ElemTag::name() const
{
    if (bits_ & kOwn)
        return own()->name;
    const GenElemDef* def = reinterpret_cast<const GenElemDef*>(bits_);
    return def ? def->name() : kEmptyText;
}

void ElemTag::set(const std::wstring& name, GenElemDef* def)
{
    // The address test spares the comparison; name is not read after dropOwn, which may have
    // destroyed it.
    if (def && (&name == &def->name() || name == def->name())) {
        if (bits_ & kOwn)
            dropOwn();
        bits_ = reinterpret_cast<uintptr_t>(def);
    } else if (bits_ & kOwn) {
        own()->name = name;
        own()->def = def;
    } else {
        bits_ = reinterpret_cast<uintptr_t>(new Own{name, def}) | kOwn;
    }
}

void ElemTag::dropOwn()
{
    delete own();
    bits_ = 0;
}

} // namespace qwk
