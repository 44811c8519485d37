/*
 * Keeps a profile's component levels split into an available and a chosen list, and reports the
 * scene's node types that the choice leaves out. The chosen list is the lasting state: add and
 * remove edit it, then rebuild derives both lists again from the profile's offers. Row numbers
 * passed in therefore refer to the lists as they stood before the call, and must be read again
 * after it.
 */
#include "editor/scene_dialogs/ProfileComponentChoice.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <algorithm>
#include <cwctype>

namespace {

bool lessIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
    });
}

// The rows in range, each once, in ascending order.
std::vector<int> validRows(std::vector<int> rows, size_t count)
{
    std::erase_if(rows, [count](int row) { return row < 0 || static_cast<size_t>(row) >= count; });
    // Sorting comes first because std::unique drops only adjacent duplicates. With count 3, the
    // rows {2, 0, 2, 5} become {0, 2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

void ProfileComponentChoice::setSelection(const qwk::StringList& names, const qwk::LongList& levels)
{
    selected_.clear();
    // Names and levels pair up by index; surplus entries of the longer list are ignored, so 3
    // names with 2 levels give 2 entries.
    const int n = std::min(names.count(), levels.count());
    for (int i = 0; i < n; ++i)
        selected_.push_back({names.get(i), levels.get(i), std::wstring()});
}

void ProfileComponentChoice::rebuild(const std::wstring& profile)
{
    qwk::StringList names;
    qwk::LongList levels;
    qwk::StringList labels;
    vrml::listComponentsOfProfile(profile, names, levels, labels);

    std::vector<ComponentLevel> chosen;
    available_.clear();
    for (int i = 0; i < names.count(); ++i) {
        ComponentLevel offer{names.get(i), levels.get(i), labels.get(i)};
        // Both name and level must match: a chosen level 1 does not mark an offer of level 2 as
        // chosen.
        const bool isChosen = std::any_of(selected_.begin(), selected_.end(), [&](const ComponentLevel& s) {
            return s.name == offer.name && s.level == offer.level;
        });
        (isChosen ? chosen : available_).push_back(std::move(offer));
    }
    // Replaced only after the loop, which still searches the old selection. The new entries carry
    // the labels of the offers.
    selected_ = std::move(chosen);
}

bool ProfileComponentChoice::add(const std::vector<int>& availableRows, const std::wstring& profile)
{
    const std::vector<int> rows = validRows(availableRows, available_.size());
    if (rows.empty())
        return false;
    std::vector<ComponentLevel> picked;
    // Copied, because rebuild clears the available list that the rows index.
    for (int row : rows)
        picked.push_back(available_[static_cast<size_t>(row)]);
    std::erase_if(selected_, [&](const ComponentLevel& s) {
        return std::any_of(picked.begin(), picked.end(),
                           [&](const ComponentLevel& p) { return p.name == s.name; });
    });
    // The place of insertion does not matter, as rebuild puts the chosen entries back into offer
    // order.
    selected_.insert(selected_.end(), picked.begin(), picked.end());
    rebuild(profile);
    return true;
}

bool ProfileComponentChoice::remove(const std::vector<int>& selectedRows, const std::wstring& profile)
{
    const std::vector<int> rows = validRows(selectedRows, selected_.size());
    if (rows.empty())
        return false;
    // Erased from the back so that the remaining row numbers stay valid: for rows 1 and 3, erasing
    // 3 first leaves entry 1 in place.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        selected_.erase(selected_.begin() + *row);
    rebuild(profile);
    return true;
}

void ProfileComponentChoice::selectedNamesAndLevels(qwk::StringList& names, qwk::LongList& levels) const
{
    names.clear();
    levels.clear();
    for (const ComponentLevel& s : selected_) {
        names.add(s.name);
        levels.add(s.level);
    }
}

std::vector<std::wstring> ProfileComponentChoice::missingNodeLines(vrml::X3DNodeChecklist& checklist,
                                                                   const std::wstring& profile,
                                                                   int version) const
{
    qwk::StringList names;
    qwk::LongList levels;
    selectedNamesAndLevels(names, levels);
    checklist.setProfileAndComponents(profile, names, levels);
    qwk::StringList outside;
    int requiredVersion = version;
    checklist.check(outside, version, requiredVersion);

    std::vector<std::wstring> lines;
    for (int i = 0; i < outside.count(); ++i) {
        const std::wstring type = outside.get(i);
        std::wstring component;
        int level = 0;
        lines.push_back(L"Node: " + type + L" - Component: " +
                        vrml::componentLabelOfNode(type, component, level));
    }
    // Lines that differ only in case compare as equal, and the stable sort leaves them in the
    // order the checklist gave.
    std::stable_sort(lines.begin(), lines.end(), lessIgnoringCase);
    return lines;
}
