#include "formats/DuplicateDefNames.h"

#include "base/QwkErrorHandler.h"
#include "x3ddoc/DefNameKey.h"
#include "x3ddoc/UniqueNames.h"

namespace vrml {

DuplicateDefNames::DuplicateDefNames(qwk::QwkErrorHandler* errors) : errors_(errors) {}

std::wstring DuplicateDefNames::define(const std::wstring& name, qwk::GenElem* node)
{
    if (node)
        holdsNodes_ = true;
    if (stored_.try_emplace(defNameKey(name), node).second)
        return name;
    // Stored names are never given up, so the numbers below the last one
    // given for this name stay taken: the search goes on from there, and a
    // name DEF'd thousands of times costs no more than one DEF'd twice.
    int& next = nextNumber_[name];
    int number = next > 0 ? next : 1;
    const std::wstring unique = numberedFreeName(
        name, [this](const std::wstring& candidate) { return stored_.count(defNameKey(candidate)) > 0; },
        number);
    next = number + 1;
    stored_.emplace(defNameKey(unique), node);
    latest_[name] = unique;
    if (errors_)
        errors_->addWarning(L"Warning: DEF name " + name +
                            L" is defined more than once; this one is renamed " + unique + L".");
    return unique;
}

void DuplicateDefNames::keep(const std::wstring& name, qwk::GenElem* node)
{
    if (!node)
        return;
    holdsNodes_ = true;
    stored_.insert_or_assign(defNameKey(name), node);
}

std::wstring DuplicateDefNames::resolve(const std::wstring& name) const
{
    const auto found = latest_.find(name);
    return found == latest_.end() ? name : found->second;
}

qwk::GenElem* DuplicateDefNames::latestNode(const std::wstring& storedName) const
{
    const auto found = stored_.find(defNameKey(storedName));
    return found == stored_.end() ? nullptr : found->second;
}

} // namespace vrml
