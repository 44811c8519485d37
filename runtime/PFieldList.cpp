#include "runtime/PFieldList.h"

#include "docmodel/EventNames.h"
#include "runtime/FieldNameIndex.h"
#include "runtime/PField.h"
#include "runtime/PNodeDef.h"

namespace vrml {

namespace {

constexpr std::wstring_view kSet = L"set_";
constexpr std::wstring_view kChanged = L"_changed";

// Calls answer with each base name a field's own name spells: itself, and
// itself without a leading "set_" or a trailing "_changed".
template <class Answer> void forEachBaseName(std::wstring_view own, const Answer& answer)
{
    answer(own);
    if (own.starts_with(kSet))
        answer(own.substr(kSet.size()));
    if (own.ends_with(kChanged))
        answer(own.substr(0, own.size() - kChanged.size()));
}

// Whether a field's own name is one of the three spellings of a base name.
bool spellsBaseName(std::wstring_view own, std::wstring_view base)
{
    bool spells = false;
    forEachBaseName(own, [&](std::wstring_view name) { spells = spells || name == base; });
    return spells;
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

size_t PFieldList::indexedCount() const
{
    return index_ ? static_cast<size_t>(index_->size()) : 0;
}

PFieldList::ExtraNames* PFieldList::extraNames(size_t from) const
{
    if (entries_.size() - from <= kScanLimit)
        return nullptr;
    if (!extra_ || extra_->from != from) {
        extra_ = std::make_unique<ExtraNames>();
        extra_->from = extra_->covered = from;
    }
    for (; extra_->covered < entries_.size(); ++extra_->covered) {
        const std::wstring& name = entries_[extra_->covered]->nameRef();
        const int at = static_cast<int>(extra_->covered);
        extra_->byName.emplace(&name, at);
        // The first entry keeps each name, as a scan in entry order finds it.
        forEachBaseName(name, [&](std::wstring_view base) { extra_->byBase.emplace(base, at); });
    }
    return extra_.get();
}

PField* PFieldList::place(PField* field)
{
    const std::wstring* name = &field->nameRef();
    const size_t from = indexedCount();
    auto replace = [&](PField*& entry) {
        PField* old = entry;
        entry = field;
        delete old;
        return field;
    };
    for (size_t i = 0; i < from; ++i)
        if (&entries_[i]->nameRef() == name)
            return replace(entries_[i]);
    if (const ExtraNames* extra = extraNames(from)) {
        if (const auto found = extra->byName.find(name); found != extra->byName.end())
            return replace(entries_[static_cast<size_t>(found->second)]);
    } else {
        for (size_t i = from; i < entries_.size(); ++i)
            if (&entries_[i]->nameRef() == name)
                return replace(entries_[i]);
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
    extra_.reset();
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
    // Past the index: fields added beside the definitions', most often a few.
    if (const ExtraNames* extra = extraNames(from)) {
        const auto found = extra->byBase.find(base);
        return found == extra->byBase.end() ? -1 : found->second;
    }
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
    extra_.reset();
    for (PField* entry : entries)
        delete entry;
}

} // namespace vrml
