#include "docmodel/GenElemFactory.h"

#include "docmodel/GenElem.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace qwk {

namespace {

// Bumped whenever any factory's tables change or a factory goes: a memo
// made before answers nothing after.
std::atomic<uint64_t> tablesRevision{1};

// findDef's latest answers on this thread. Readers look up the same few
// type names for every node they make, and twice for most: a memo confirmed
// by one comparison of the name replaces hashing it. Per thread, as the
// factories are the whole program's and need no lock for this.
struct DefMemo {
    const GenElemFactory* factory = nullptr;
    uint64_t revision = 0;
    GenElemDef* def = nullptr;
};

thread_local std::array<DefMemo, 32> defMemos;

DefMemo& memoFor(const std::wstring& name)
{
    const size_t n = name.size();
    const size_t key =
        n == 0 ? 0 : n * 31 + static_cast<size_t>(name[0]) * 7 + static_cast<size_t>(name[n - 1]);
    return defMemos[key % defMemos.size()];
}

} // namespace

GenElemFactory::GenElemFactory(int expectedCount)
{
    const int buckets = static_cast<int>(expectedCount * 1.5);
    defsByName_ =
        std::make_unique<hash_map<std::wstring, GenElemDef*>>(nullptr, buckets, hashWStringKey, equalWString);
    namesById_ =
        std::make_unique<hash_map<int, std::wstring>>(std::wstring(), buckets, hashIntKey, equalIntKey);
}

GenElemFactory::~GenElemFactory()
{
    clearDefs();
}

void GenElemFactory::ensureRegistered()
{
    if (!registered_)
        registerAll();
}

void GenElemFactory::registerDef(GenElemDef* def)
{
    ensureRegistered();
    ++tablesRevision;
    const std::wstring name = def->getName();
    defsByName_->insert(name, def);
    namesById_->insert(def->typeId(), name);
    GenElemDef*& ofName = defOfName_[name];
    // The ids whose name this definition takes over now find it.
    if (ofName)
        for (auto& entry : defOfId_)
            if (entry.second == ofName)
                entry.second = def;
    ofName = def;
    if (name.empty())
        defOfId_.erase(def->typeId());
    else
        defOfId_[def->typeId()] = def;
}

GenElemDef* GenElemFactory::findDef(const std::wstring& name)
{
    ensureRegistered();
    // A definition is entered under its own name, so the memo's answer holds
    // when its name is this one and no table changed since.
    DefMemo& memo = memoFor(name);
    const uint64_t revision = tablesRevision.load(std::memory_order_relaxed);
    if (memo.factory == this && memo.revision == revision && memo.def->name() == name)
        return memo.def;
    const auto found = defOfName_.find(name);
    if (found == defOfName_.end())
        return nullptr;
    if (found->second && found->second->name() == name)
        memo = DefMemo{this, revision, found->second};
    return found->second;
}

GenElemDef* GenElemFactory::findDefById(int typeId)
{
    ensureRegistered();
    const auto found = defOfId_.find(typeId);
    return found == defOfId_.end() ? nullptr : found->second;
}

int GenElemFactory::typeIdOf(const std::wstring& name)
{
    const GenElemDef* def = findDef(name);
    return def ? def->typeId() : 0;
}

std::wstring GenElemFactory::nameOfTypeId(int typeId)
{
    ensureRegistered();
    return namesById_->lookup(typeId, std::wstring());
}

GenElem* GenElemFactory::newElement(const std::wstring& name)
{
    ensureRegistered();
    return new GenElem(typeIdOf(name), name, findDef(name));
}

void GenElemFactory::clearDefs()
{
    ++tablesRevision;
    for (auto it = defsByName_->begin(); !it.atEnd(); it.next()) {
        auto* entry = it.entry();
        if (entry->value) {
            entry->value->destroySelf();
            entry->value = nullptr;
        }
    }
    defsByName_->clear();
    namesById_->clear();
    defOfName_.clear();
    defOfId_.clear();
}

std::vector<GenElemDef*> GenElemFactory::definitions()
{
    ensureRegistered();
    std::vector<GenElemDef*> defs;
    defs.reserve(static_cast<size_t>(defsByName_->size()));
    for (auto it = defsByName_->begin(); !it.atEnd(); it.next())
        if (GenElemDef* def = it.value())
            defs.push_back(def);
    return defs;
}

int GenElemFactory::bucketCount() const
{
    return defsByName_->bucketCount();
}

} // namespace qwk
