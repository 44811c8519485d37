/*
 * Shows the imports of one scope in a list, where they are added, changed or deleted one at a
 * time. The selected row serves as the import's index in the scope, so the list has to match the
 * scope whenever a button is pressed. For that reason each handler refreshes the rows after a
 * change that succeeded. runImports opens the dialog only for a scope that has importable Inlines.
 */
#include "editor/EditDlgImports.h"

#include "appframe/WListCtrl.h"
#include "editor/EditDlgImport.h"
#include "editor/SceneListIds.h"
#include "editor/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vrml::G3dBase;

EditDlgImports::EditDlgImports(qwk::GenElem* scope)
    : m_scope(scope),
      m_rows(*this, scene_list_id::kImports, [this](WListCtrl& list) { fillImportList(list, m_scope, true); })
{
    setWindowTitle(QStringLiteral("Imports"));
    setMinimumDialogUnits(400, 230);
    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    // The name is the same id that m_rows was given, in decimal.
    list->setObjectName(QString::number(scene_list_id::kImports));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(6260, L"Add");
    QPushButton* change = makeButton(6261, L"Change");
    QPushButton* remove = makeButton(6262, L"Delete");
    QPushButton* exit = makeButton(2, L"Exit");
    add->setDefault(true);
    row->addWidget(add);
    row->addWidget(change);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(change, &QPushButton::clicked, this, [this] { onChange(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // First fill, possible only now that the list widget exists under its name.
    m_rows.refresh();
}

void EditDlgImports::onAdd()
{
    if (runAddImport(m_scope))
        m_rows.refresh();
}

void EditDlgImports::onChange()
{
    const int row = m_rows.selectedItem(G3dBase::importCount(m_scope), L"Please select an import to edit.");
    // The row test comes first, so a negative row never reaches runEditImport, and a declined edit
    // leaves the rows as they are.
    if (row >= 0 && runEditImport(row, m_scope))
        m_rows.refresh();
}

void EditDlgImports::onDelete()
{
    const int row =
        m_rows.selectedItem(G3dBase::importCount(m_scope), L"Please select an import to be deleted.");
    if (row >= 0 && removeImportAt(row, m_scope))
        m_rows.refresh();
}

void runImports(qwk::GenElem* scope)
{
    if (!hasImportableInlines(scope))
        return;
    EditDlgImports dialog(scope);
    runFieldDialog(dialog);
}

bool removeImportAt(int index, qwk::GenElem* scope)
{
    // The scope is tested before its imports are counted. With two imports the indexes 0 and 1
    // pass, and 2 is refused.
    if (!scope || index < 0 || index >= G3dBase::importCount(scope))
        return false;
    G3dBase::removeImportUndoable(scope, index);
    return true;
}
