#include "formats/DuplicateDefNames.h"

#include "base/QwkErrorHandler.h"
#include "x3ddoc/UniqueNames.h"

namespace vrml {

DuplicateDefNames::DuplicateDefNames(qwk::QwkErrorHandler* errors) : errors_(errors) {}

std::wstring DuplicateDefNames::define(const std::wstring& name)
{
    if (stored_.insert(name).second) {
        return name;
    }
    // Stored names are never given up, so the numbers below the last one
    // given for this name stay taken: the search goes on from there, and a
    // name DEF'd thousands of times costs no more than one DEF'd twice.
    int& next = nextNumber_[name];
    int number = next > 0 ? next : 1;
    const std::wstring unique = numberedFreeName(
        name, [this](const std::wstring& candidate) { return stored_.count(candidate) > 0; }, number);
    next = number + 1;
    stored_.insert(unique);
    latest_[name] = unique;
    if (errors_)
        errors_->addWarning(L"Warning: DEF name " + name +
                            L" is defined more than once; this one is renamed " + unique + L".");
    return unique;
}

std::wstring DuplicateDefNames::resolve(const std::wstring& name) const
{
    const auto found = latest_.find(name);
    return found == latest_.end() ? name : found->second;
}

} // namespace vrml
