#include "runtime/PFieldList.h"

#include "docmodel/EventNames.h"
#include "runtime/FieldNameIndex.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"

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

} // namespace

const std::wstring* PFieldList::iterator::key() const
{
    return &(*entries_)[at_]->nameRef();
}

PFieldList::PFieldList() = default;

PFieldList::~PFieldList()
{
    clear();
}

PField* PFieldList::place(PField* field)
{
    const std::wstring* name = &field->nameRef();
    for (PField*& entry : entries_) {
        if (&entry->nameRef() == name) {
            PField* old = entry;
            entry = field;
            delete old;
            return field;
        }
    }
    entries_.push_back(field);
    return field;
}

PField* PFieldList::addField(int access, int type, const std::wstring& name, PNode* owner)
{
    return place(new PField(type, access, name, owner));
}

PField* PFieldList::addField(const PFieldDef& def, PNode* owner)
{
    return place(new PField(def, owner));
}

PField* PFieldList::appendNewField(const PFieldDef& def, PNode* owner)
{
    auto* field = new PField(def, owner);
    entries_.push_back(field);
    return field;
}

void PFieldList::useNameIndex(std::shared_ptr<const FieldNameIndex> index)
{
    index_.reset();
    if (!index || static_cast<size_t>(index->size()) > entries_.size())
        return;
    for (int i = 0; i < index->size(); ++i)
        if (&entries_[static_cast<size_t>(i)]->nameRef() != index->nameAt(i))
            return;
    index_ = std::move(index);
}

int PFieldList::indexOf(std::wstring_view name) const
{
    const std::wstring_view base = qwk::eventFieldName(name);
    size_t from = 0;
    if (index_) {
        if (const int found = index_->find(base); found >= 0)
            return found;
        from = static_cast<size_t>(index_->size());
    }
    // Past the index: fields added beside the definitions', a few at most.
    for (size_t i = from; i < entries_.size(); ++i)
        if (spellsBaseName(entries_[i]->nameRef(), base))
            return static_cast<int>(i);
    return -1;
}

PField* PFieldList::getField(std::wstring_view name) const
{
    const int at = indexOf(name);
    return at >= 0 ? entries_[static_cast<size_t>(at)] : nullptr;
}

void PFieldList::clear()
{
    // Fields are deleted one by one from a stable copy: a field's
    // destructor may send events that look fields up in this table.
    std::vector<PField*> entries;
    entries.swap(entries_);
    index_.reset();
    for (PField* entry : entries)
        delete entry;
}

} // namespace vrml
