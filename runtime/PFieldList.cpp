#include "runtime/PFieldList.h"

#include "docmodel/EventNames.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"

#include <cstdint>

namespace vrml {

namespace {

// Whether a field's own name is one of the three spellings of a base name.
inline bool spellsBaseName(std::wstring_view own, std::wstring_view base)
{
    constexpr std::wstring_view kSet = L"set_";
    constexpr std::wstring_view kChanged = L"_changed";
    if (own == base)
        return true;
    if (own.size() == base.size() + kSet.size())
        return own.substr(0, kSet.size()) == kSet && own.substr(kSet.size()) == base;
    if (own.size() == base.size() + kChanged.size())
        return own.substr(0, base.size()) == base && own.substr(base.size()) == kChanged;
    return false;
}

// Every key is a shared name, one object per text, so the address alone
// identifies a name: no hashing or comparing of its characters.
unsigned hashSharedName(const std::wstring* const& name, unsigned)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(name);
    return static_cast<unsigned>((bits >> 4) * 0x9E3779B1u);
}

bool equalSharedNames(const std::wstring* const& a, const std::wstring* const& b)
{
    return a == b;
}

} // namespace

PFieldList::PFieldList() : map_(nullptr, 10, &hashSharedName, &equalSharedNames) {}

PFieldList::~PFieldList()
{
    clear();
}

PField* PFieldList::addField(int access, int type, const std::wstring& name, PNode* owner)
{
    auto* field = new PField(type, access, name, owner);
    delete map_.exchange(&field->nameRef(), field);
    return field;
}

PField* PFieldList::addField(const PFieldDef& def, PNode* owner)
{
    auto* field = new PField(def, owner);
    delete map_.exchange(&field->nameRef(), field);
    return field;
}

PField* PFieldList::getField(std::wstring_view name) const
{
    const std::wstring_view base = qwk::eventFieldName(name);
    // The keys are the fields' shared names: reading them leaves the fields
    // themselves untouched.
    for (auto it = map_.begin(); !it.atEnd(); it.next())
        if (spellsBaseName(*it.key(), base))
            return it.value();
    return nullptr;
}

int PFieldList::indexOf(std::wstring_view name) const
{
    const std::wstring_view base = qwk::eventFieldName(name);
    int index = 0;
    for (auto it = map_.begin(); !it.atEnd(); it.next(), ++index)
        if (spellsBaseName(*it.key(), base))
            return index;
    return -1;
}

void PFieldList::clear()
{
    // Fields are deleted one by one from a stable copy: a field's
    // destructor may send events that look fields up in this table.
    std::vector<PField*> fields;
    fields.reserve(static_cast<size_t>(map_.size()));
    for (auto it = map_.begin(); !it.atEnd(); it.next())
        fields.push_back(it.value());
    map_.clear();
    for (PField* field : fields)
        delete field;
}

} // namespace vrml
