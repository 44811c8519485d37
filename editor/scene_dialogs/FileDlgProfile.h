// The "Profile and Components" dialog: the scene's profile, its additional
// components, and the scene's nodes that they leave out; runProfile runs it.
#pragma once

#include "editor/scene_dialogs/ProfileComponentChoice.h"
#include "editui/FieldDialog.h"

#include <string>

class QComboBox;
class QListWidget;

namespace qwk {
class LongList;
class StringList;
} // namespace qwk

namespace vrml {
class G3dDoc;
class X3DNodeChecklist;
} // namespace vrml

class FileDlgProfile : public FieldDialog {
  public:
    static constexpr int kProfileList = 6520;
    static constexpr int kSelectedList = 6521;
    static constexpr int kAvailableList = 6522;
    static constexpr int kOk = 6525;
    static constexpr int kCancel = 6526;
    static constexpr int kAdd = 6529;
    static constexpr int kRemove = 6530;
    static constexpr int kMissingList = 6531;

    // The checklist holds the scene's used node types; it is not owned and
    // must outlive the dialog.
    FileDlgProfile(const std::wstring& profile, const qwk::StringList& names, const qwk::LongList& levels,
                   vrml::X3DNodeChecklist& checklist, int version);

    // The profile as 6520 shows it and the chosen components in list order.
    const std::wstring& profile() const { return m_profile; }
    void components(qwk::StringList& names, qwk::LongList& levels) const;

    // Refuses an empty profile with "Select a profile.".
    void accept() override;

  private:
    void onProfileChosen();
    void onAdd();
    void onRemove();
    // Rebuilds the component lists for the profile and lists the missing nodes.
    void refresh();
    void fillLists();
    void listMissingNodes();

    std::wstring m_profile;
    ProfileComponentChoice m_choice;
    vrml::X3DNodeChecklist& m_checklist;
    int m_version;
    QComboBox* m_profiles;
    QListWidget* m_available;
    QListWidget* m_selected;
    QListWidget* m_missing;
};

// Runs the dialog over the document's scene (null: no scene nodes). An empty
// profile is first replaced by "Full". After OK the profile and the chosen
// components with their levels replace the caller's; Cancel changes nothing
// more and answers false.
bool runProfile(vrml::G3dDoc* document, std::wstring& profile, qwk::StringList& names, qwk::LongList& levels);
