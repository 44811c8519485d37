#include "runtime/PFieldList.h"

#include "docmodel/GenElem.h"
#include "docmodel/HashKeys.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"

namespace vrml {

namespace {

// Whether a field's own name is one of the three spellings of a base name.
bool spellsBaseName(const std::wstring& own, const std::wstring& base)
{
    static const std::wstring kSet = L"set_";
    static const std::wstring kChanged = L"_changed";
    if (own == base)
        return true;
    if (own.size() == base.size() + kSet.size())
        return own.compare(0, kSet.size(), kSet) == 0 && own.compare(kSet.size(), base.size(), base) == 0;
    if (own.size() == base.size() + kChanged.size())
        return own.compare(0, base.size(), base) == 0 &&
               own.compare(base.size(), kChanged.size(), kChanged) == 0;
    return false;
}

} // namespace

PFieldList::PFieldList() : map_(nullptr, 10, &qwk::hashWStringKey, &qwk::equalWString) {}

PFieldList::~PFieldList()
{
    clear();
}

PField* PFieldList::addField(int access, int type, const std::wstring& name, PNode* owner)
{
    auto* field = new PField(type, access, name, owner);
    delete map_.exchange(name, field);
    return field;
}

PField* PFieldList::addField(const PFieldDef& def, PNode* owner)
{
    auto* field = new PField(def, owner);
    delete map_.exchange(def.name, field);
    return field;
}

PField* PFieldList::getField(const std::wstring& name) const
{
    const std::wstring base = qwk::stripEventAffixes(name);
    for (auto it = map_.begin(); !it.atEnd(); it.next())
        if (spellsBaseName(it.value()->nameRef(), base))
            return it.value();
    return nullptr;
}

int PFieldList::indexOf(const std::wstring& name) const
{
    const std::wstring base = qwk::stripEventAffixes(name);
    int index = 0;
    for (auto it = map_.begin(); !it.atEnd(); it.next(), ++index)
        if (spellsBaseName(it.value()->nameRef(), base))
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
