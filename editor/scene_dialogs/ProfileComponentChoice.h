// The working selection of the profile dialog: which component levels the
// profile offers, which of them are chosen, and which scene nodes stay outside.
#pragma once

#include <string>
#include <vector>

namespace qwk {
class LongList;
class StringList;
} // namespace qwk

namespace vrml {
class X3DNodeChecklist;
}

// One offered component level; the label reads "Name (Level N)".
struct ComponentLevel {
    std::wstring name;
    int level = 0;
    std::wstring label;
};

class ProfileComponentChoice {
  public:
    // The chosen levels before the first rebuild; their labels come from the
    // profile's offers.
    void setSelection(const qwk::StringList& names, const qwk::LongList& levels);

    // Splits the profile's offers into the chosen and the available ones, in
    // offer order. A chosen level that the profile does not offer is dropped.
    void rebuild(const std::wstring& profile);
    // Adds the available entries at the given rows; a component already chosen
    // at another level gives way, so that it is chosen at one level only.
    // Rebuilds for the profile; false, nothing changed, without valid rows.
    bool add(const std::vector<int>& availableRows, const std::wstring& profile);
    // Removes the chosen entries at the given rows and rebuilds.
    bool remove(const std::vector<int>& selectedRows, const std::wstring& profile);

    const std::vector<ComponentLevel>& available() const { return available_; }
    const std::vector<ComponentLevel>& selected() const { return selected_; }
    void selectedNamesAndLevels(qwk::StringList& names, qwk::LongList& levels) const;

    // "Node: <type> - Component: <label>" for each node type of the scene
    // that the profile and the chosen components leave out, sorted without
    // regard to case. The checklist takes the profile and the components.
    std::vector<std::wstring> missingNodeLines(vrml::X3DNodeChecklist& checklist, const std::wstring& profile,
                                               int version) const;

  private:
    std::vector<ComponentLevel> available_;
    std::vector<ComponentLevel> selected_;
};
