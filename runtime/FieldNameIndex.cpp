#include "runtime/FieldNameIndex.h"

#include <utility>

namespace vrml {

namespace {

constexpr std::wstring_view kSet = L"set_";
constexpr std::wstring_view kChanged = L"_changed";

// Length and three characters: field names of one type seldom share all
// four, and a shared hash only costs a further probe.
size_t hashBase(std::wstring_view text)
{
    const size_t n = text.size();
    if (n == 0)
        return 0;
    const auto at = [&](size_t i) { return static_cast<size_t>(text[i]); };
    return (n * 0x9E3779B1u) ^ (at(0) * 31) ^ (at(n / 2) * 131) ^ (at(n - 1) * 1031);
}

} // namespace

FieldNameIndex::FieldNameIndex(std::vector<const std::wstring*> names) : names_(std::move(names))
{
    size_t capacity = 8;
    // Each name answers to at most three base names.
    while (capacity < names_.size() * 6)
        capacity *= 2;
    slots_.resize(capacity);
    for (size_t i = 0; i < names_.size(); ++i) {
        const std::wstring_view own = *names_[i];
        const int position = static_cast<int>(i);
        insertFirst(own, position);
        if (own.size() >= kSet.size() && own.substr(0, kSet.size()) == kSet)
            insertFirst(own.substr(kSet.size()), position);
        if (own.size() >= kChanged.size() && own.substr(own.size() - kChanged.size()) == kChanged)
            insertFirst(own.substr(0, own.size() - kChanged.size()), position);
    }
}

size_t FieldNameIndex::slotOf(std::wstring_view base) const
{
    const size_t mask = slots_.size() - 1;
    size_t at = hashBase(base) & mask;
    while (slots_[at].position >= 0 && slots_[at].base != base)
        at = (at + 1) & mask;
    return at;
}

void FieldNameIndex::insertFirst(std::wstring_view base, int position)
{
    Slot& slot = slots_[slotOf(base)];
    // An earlier name that spells the same base keeps it.
    if (slot.position >= 0)
        return;
    slot.base = base;
    slot.position = position;
}

int FieldNameIndex::find(std::wstring_view base) const
{
    return slots_[slotOf(base)].position;
}

} // namespace vrml
