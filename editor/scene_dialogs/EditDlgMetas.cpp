/*
 * Edits the metadata pairs on the dialog's own copies of the two lists and hands them to the scene
 * in one call after OK. Each button changes the copies and then has the rows refreshed from them,
 * so the selected row serves as the index into both lists. runMetaData reads the pairs out of the
 * scene, runs the dialog and writes them back; after Cancel the copies are simply dropped.
 */
#include "editor/scene_dialogs/EditDlgMetas.h"

#include "appframe/WListCtrl.h"
#include "editor/scene_dialogs/EditDlgMeta.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using vrml::G3dBase;

EditDlgMetas::EditDlgMetas(const qwk::StringList& names, const qwk::StringList& contents)
    : m_names(names), m_contents(contents), m_rows(*this, scene_list_id::kMetas, [this](WListCtrl& list) {
          // Reads the members at each refresh, not the constructor's arguments, so that edits made
          // since then show up.
          fillMetaList(list, m_names, m_contents, true);
      })
{
    setWindowTitle(QStringLiteral("Meta Data"));
    setMinimumDialogUnits(430, 230);
    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    list->setObjectName(QString::number(scene_list_id::kMetas));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(6301, L"Add");
    QPushButton* edit = makeButton(6302, L"Edit");
    QPushButton* remove = makeButton(6303, L"Delete");
    QPushButton* up = makeButton(6304, L"Up");
    QPushButton* down = makeButton(6305, L"Down");
    for (QPushButton* button : {add, edit, remove, up, down})
        row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    addOkCancel(layout);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(edit, &QPushButton::clicked, this, [this] { onEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(up, &QPushButton::clicked, this, [this] { onMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { onMove(1); });
    // m_rows was constructed before the list control existed, so the first fill has to wait until
    // here.
    m_rows.refresh();
}

void EditDlgMetas::onAdd()
{
    if (addMetaEntry(m_names, m_contents))
        m_rows.refresh();
}

void EditDlgMetas::onEdit()
{
    const int row = m_rows.selectedItem(m_names.count(), L"Please select an meta to edit.");
    if (row >= 0 && editMetaEntry(row, m_names, m_contents))
        m_rows.refresh();
}

void EditDlgMetas::onDelete()
{
    const int row = m_rows.selectedItem(m_names.count(), L"Select an meta to be deleted");
    if (row < 0)
        return;
    // Both lists must lose the same index. With entries A, B and C and row 0, removing the name
    // alone would leave B paired with A's content.
    m_names.removeAt(row);
    m_contents.removeAt(row);
    m_rows.refresh();
}

void EditDlgMetas::onMove(int delta)
{
    m_rows.moveSelected(delta, m_names.count(), L"Select an meta to move",
                        [this](int i, int j) { swapEntries(i, j); });
}

// Exchanges the entries in both lists, so that each content moves with its name.
void EditDlgMetas::swapEntries(int i, int j)
{
    m_names.swap(i, j);
    m_contents.swap(i, j);
}

bool runMetaData(qwk::GenElem* scene)
{
    if (!scene)
        return false;
    qwk::StringList names;
    qwk::StringList contents;
    const int count = G3dBase::metaCount(scene);
    for (int i = 0; i < count; ++i) {
        names.add(G3dBase::getMetaName(scene, i));
        contents.add(G3dBase::getMetaContent(scene, i));
    }
    EditDlgMetas dialog(names, contents);
    if (!runFieldDialog(dialog))
        return false;
    // OK writes the whole lists back even when no entry was changed; they are not compared with
    // the scene's entries here.
    G3dBase::setMetasUndoable(scene, dialog.names(), dialog.contents());
    return true;
}
