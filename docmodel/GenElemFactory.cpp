#include "docmodel/GenElemFactory.h"

#include "docmodel/GenElem.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"

namespace qwk {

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
    const auto found = defOfName_.find(name);
    return found == defOfName_.end() ? nullptr : found->second;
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
