/*
 * Keeps the names given in one scope unique and remembers the node behind each. Both define and
 * keep record names in one table, searched by packed key and hash; define renames a repeat, while
 * keep only replaces the node. A reference passes through resolve first, and the stored name it
 * returns is what latestNode expects. Results depend on reading order, since a later repeat
 * changes what resolve answers.
 */
#include "formats/DuplicateDefNames.h"

#include "base/QwkErrorHandler.h"
#include "x3ddoc/UniqueNames.h"

#include <cstdint>

namespace vrml {

DuplicateDefNames::DuplicateDefNames(qwk::QwkErrorHandler* errors) : errors_(errors) {}

DuplicateDefNames::Stored* DuplicateDefNames::findStored(const std::string& key, uint32_t hash)
{
    const uint32_t at = storedIndex_.find(hash, [&](uint32_t entry) { return stored_[entry].key == key; });
    return at == FlatNameIndex::kNone ? nullptr : &stored_[at];
}

const DuplicateDefNames::Stored* DuplicateDefNames::findStored(const std::string& key, uint32_t hash) const
{
    return const_cast<DuplicateDefNames*>(this)->findStored(key, hash);
}

void DuplicateDefNames::addStored(std::string&& key, uint32_t hash, qwk::GenElem* node)
{
    // The index takes the position the entry is about to get, so this must run before the
    // push_back.
    storedIndex_.add(hash, static_cast<uint32_t>(stored_.size()));
    stored_.push_back(Stored{std::move(key), node});
}

std::wstring DuplicateDefNames::define(const std::wstring& name, qwk::GenElem* node)
{
    if (node)
        holdsNodes_ = true;
    {
        std::string key = defNameKey(name);
        const uint32_t hash = nameBytesHash(key);
        if (!findStored(key, hash)) {
            addStored(std::move(key), hash, node);
            return name;
        }
    }
    // Stored names are never given up, so the numbers below the last one
    // given for this name stay taken: the search goes on from there, and a
    // name DEF'd thousands of times costs no more than one DEF'd twice.
    int& next = nextNumber_[name];
    // A name not yet renamed has 0 here, so its search starts at 1: A read three times is stored
    // as A, A_1 and A_2.
    int number = next > 0 ? next : 1;
    const std::wstring unique = numberedFreeName(
        name,
        [this](const std::wstring& candidate) {
            const std::string key = defNameKey(candidate);
            return findStored(key, nameBytesHash(key)) != nullptr;
        },
        number);
    next = number + 1;
    std::string key = defNameKey(unique);
    const uint32_t hash = nameBytesHash(key);
    addStored(std::move(key), hash, node);
    // Keyed by the name as read, so resolve(A) gives A until the first renaming, then A_1, then
    // A_2.
    latest_[name] = unique;
    if (errors_)
        errors_->addWarning(L"Warning: DEF name " + name +
                            L" is defined more than once; this one is renamed " + unique + L".");
    return unique;
}

void DuplicateDefNames::keep(const std::wstring& name, qwk::GenElem* node)
{
    // A null node records nothing, not even the name.
    if (!node)
        return;
    holdsNodes_ = true;
    std::string key = defNameKey(name);
    const uint32_t hash = nameBytesHash(key);
    if (Stored* stored = findStored(key, hash))
        stored->node = node;
    else
        addStored(std::move(key), hash, node);
}

std::wstring DuplicateDefNames::resolve(const std::wstring& name) const
{
    const auto found = latest_.find(name);
    return found == latest_.end() ? name : found->second;
}

// Null both for a name never stored and for one whose node was forgotten or never given.
qwk::GenElem* DuplicateDefNames::latestNode(const std::wstring& storedName) const
{
    const std::string key = defNameKey(storedName);
    const Stored* stored = findStored(key, nameBytesHash(key));
    return stored ? stored->node : nullptr;
}

} // namespace vrml
