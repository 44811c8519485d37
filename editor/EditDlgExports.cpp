/*
 * Shows the exports of one scope in a list, where they are added, changed or deleted one at a
 * time. Change and Delete take the selected row as the export's index in the scope. The functions
 * that do the work answer whether anything changed, and the list is refreshed only on a yes.
 * removeExportAt checks its own arguments, so it does not depend on the dialog.
 */
#include "editor/EditDlgExports.h"

#include "appframe/WListCtrl.h"
#include "editor/EditDlgExport.h"
#include "editor/SceneListIds.h"
#include "editor/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vrml::G3dBase;

EditDlgExports::EditDlgExports(qwk::GenElem* scope)
    : m_scope(scope),
      m_rows(*this, scene_list_id::kExports, [this](WListCtrl& list) { fillExportList(list, m_scope, true); })
{
    setWindowTitle(QStringLiteral("Exports"));
    setMinimumDialogUnits(300, 230);
    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    // The name is the same id that m_rows was given, in decimal.
    list->setObjectName(QString::number(scene_list_id::kExports));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(6220, L"Add");
    QPushButton* change = makeButton(6221, L"Change");
    QPushButton* remove = makeButton(6222, L"Delete");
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
    // First fill; m_rows was constructed before the list widget existed, so this has to come after
    // the list is made and named.
    m_rows.refresh();
}

void EditDlgExports::onAdd()
{
    if (runAddExport(m_scope))
        m_rows.refresh();
}

void EditDlgExports::onChange()
{
    const int row = m_rows.selectedItem(G3dBase::exportCount(m_scope), L"Please select an export to edit.");
    // A negative row means there is nothing to edit, and the test on the left keeps it from
    // reaching runEditExport.
    if (row >= 0 && runEditExport(row, m_scope))
        m_rows.refresh();
}

void EditDlgExports::onDelete()
{
    const int row =
        m_rows.selectedItem(G3dBase::exportCount(m_scope), L"Please select an export to be deleted.");
    if (row >= 0 && removeExportAt(row, m_scope))
        m_rows.refresh();
}

void runExports(qwk::GenElem* scope)
{
    if (!hasExportableNodes(scope)) {
        FieldDialog::warn(L"The current scene does not have any named nodes that can be exported.");
        return;
    }
    EditDlgExports dialog(scope);
    runFieldDialog(dialog);
}

bool removeExportAt(int index, qwk::GenElem* scope)
{
    // With three exports the indexes 0 to 2 pass, while -1 and 3 are refused and the scope stays
    // untouched.
    if (!scope || index < 0 || index >= G3dBase::exportCount(scope))
        return false;
    G3dBase::removeExportUndoable(scope, index);
    return true;
}
