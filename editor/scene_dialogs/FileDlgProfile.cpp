/*
 * Lets the user pick a scene profile and additional components, and shows which nodes the choice
 * leaves uncovered. m_choice holds the component state, and the list widgets only mirror it. A new
 * profile rebuilds that state, while Add and Remove alter it by the rows selected in the lists;
 * both ways lead to fillLists, which also renews the missing nodes. runProfile gathers the
 * document's checklist beforehand and hands the chosen profile and components to the caller after
 * OK.
 */
#include "editor/scene_dialogs/FileDlgProfile.h"

#include "appframe/QtText.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "x3dcatalog/G3dProfile.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/SceneFormats.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QListWidget* makeList(QWidget* parent, int id, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(mode);
    return list;
}

// Gives the rows in ascending order, whatever order they were selected in. m_choice receives them
// as positions, so the widgets must show its entries in its own order, as showLabels does.
std::vector<int> selectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

void showLabels(QListWidget* list, const std::vector<ComponentLevel>& entries)
{
    list->clear();
    for (const ComponentLevel& e : entries)
        list->addItem(toQString(e.label));
}

} // namespace

FileDlgProfile::FileDlgProfile(const std::wstring& profile, const qwk::StringList& names,
                               const qwk::LongList& levels, vrml::X3DNodeChecklist& checklist, int version)
    : m_profile(profile), m_checklist(checklist), m_version(version)
{
    setWindowTitle(QStringLiteral("Profile and Components"));
    // The given components have to be in m_choice before refresh rebuilds it for the profile
    // further down.
    m_choice.setSelection(names, levels);

    auto* layout = new QVBoxLayout(this);
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(new QLabel(QStringLiteral("Profile"), this));
    m_profiles = new QComboBox(this);
    m_profiles->setObjectName(QString::number(kProfileList));
    profileRow->addWidget(m_profiles, 1);
    layout->addLayout(profileRow);

    auto* components = new QGridLayout;
    components->addWidget(new QLabel(QStringLiteral("Components"), this), 0, 0);
    components->addWidget(new QLabel(QStringLiteral("Selected Additional Components"), this), 0, 2);
    m_available = makeList(this, kAvailableList, QAbstractItemView::ExtendedSelection);
    m_selected = makeList(this, kSelectedList, QAbstractItemView::ExtendedSelection);
    components->addWidget(m_available, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    QPushButton* add = makeButton(kAdd, L"Add >>");
    QPushButton* remove = makeButton(kRemove, L"<< Remove");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    components->addLayout(buttons, 1, 1);
    components->addWidget(m_selected, 1, 2);
    layout->addLayout(components, 1);

    layout->addWidget(new QLabel(QStringLiteral("Nodes missing from current profile and components."), this));
    m_missing = makeList(this, kMissingList, QAbstractItemView::NoSelection);
    layout->addWidget(m_missing, 1);

    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    QPushButton* ok = makeButton(kOk, L"OK");
    QPushButton* cancel = makeButton(kCancel, L"Cancel");
    ok->setDefault(true);
    okRow->addWidget(ok);
    okRow->addWidget(cancel);
    layout->addLayout(okRow);
    setMinimumDialogUnits(320, 278);

    // The catalogue's profiles in its order; the version-2 and catch-all
    // entries are not scene profiles.
    vrml::G3dProfiles* profiles = vrml::listProfiles();
    // Without a catalogue the combo box stays empty, and accept then refuses OK.
    for (int i = 0; profiles && i < profiles->count(); ++i) {
        const std::wstring name = profiles->at(i)->getName();
        if (name != L"Vrml20" && name != L"All")
            m_profiles->addItem(toQString(name));
    }
    // The first item added became the current one, so the choice is set explicitly here. An
    // unknown profile makes findText return -1, which leaves nothing chosen, and OK is refused
    // until the user picks a profile.
    m_profiles->setCurrentIndex(m_profiles->findText(toQString(profile), Qt::MatchExactly));
    refresh();

    // Connected only after the combo box is filled and set, so that those steps do not set off
    // refreshes of their own.
    connect(m_profiles, &QComboBox::currentIndexChanged, this, [this] { onProfileChosen(); });
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { onRemove(); });
    connect(ok, &QPushButton::clicked, this, &FileDlgProfile::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FileDlgProfile::components(qwk::StringList& names, qwk::LongList& levels) const
{
    m_choice.selectedNamesAndLevels(names, levels);
}

void FileDlgProfile::accept()
{
    // Only here does the chosen name reach m_profile; until OK the other methods read the combo
    // box directly.
    m_profile = fromQString(m_profiles->currentText());
    if (m_profile.empty()) {
        warn(L"Select a profile.");
        return;
    }
    QDialog::accept();
}

void FileDlgProfile::onProfileChosen()
{
    refresh();
}

void FileDlgProfile::onAdd()
{
    // A refill clears the lists and with them the user's selection, so it is done only when add
    // reports success.
    if (m_choice.add(selectedRows(m_available), fromQString(m_profiles->currentText())))
        fillLists();
}

void FileDlgProfile::onRemove()
{
    if (m_choice.remove(selectedRows(m_selected), fromQString(m_profiles->currentText())))
        fillLists();
}

// Used when the profile itself changes. onAdd and onRemove go straight to fillLists, since
// m_choice has already taken in their change.
void FileDlgProfile::refresh()
{
    m_choice.rebuild(fromQString(m_profiles->currentText()));
    fillLists();
}

void FileDlgProfile::fillLists()
{
    showLabels(m_available, m_choice.available());
    showLabels(m_selected, m_choice.selected());
    // The missing nodes depend on the components as well as on the profile, so they are listed
    // again with every refill.
    listMissingNodes();
}

void FileDlgProfile::listMissingNodes()
{
    m_missing->clear();
    for (const std::wstring& line :
         m_choice.missingNodeLines(m_checklist, fromQString(m_profiles->currentText()), m_version))
        m_missing->addItem(toQString(line));
}

bool runProfile(vrml::G3dDoc* document, std::wstring& profile, qwk::StringList& names, qwk::LongList& levels)
{
    // The default goes into the caller's own string before the dialog opens, so it is still there
    // after Cancel.
    if (profile.empty())
        profile = L"Full";
    // Filled once and consulted again for each new choice. The dialog takes it by reference, so it
    // is declared first and outlives the dialog.
    vrml::X3DNodeChecklist checklist;
    // Stands when there is no document; the checklist then also stays as constructed.
    int version = vrml::kNewestSceneVersion;
    if (document) {
        document->fillChecklist(checklist);
        version = document->versionNumber();
    }
    FileDlgProfile dialog(profile, names, levels, checklist, version);
    if (!runFieldDialog(dialog))
        return false;
    profile = dialog.profile();
    dialog.components(names, levels);
    return true;
}
