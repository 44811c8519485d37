/*
 * Shows the named nodes of a scope and lets the user rename or unname the selected one. No node
 * pointers are kept between clicks: each action collects the named nodes again and takes the one
 * at the selected row. After a successful change the list is filled anew, which keeps its rows in
 * step with the scope. The edits go straight into the scene, so closing the dialog has nothing to
 * write back.
 */
#include "editor/scene_dialogs/EditDlgNamedNodes.h"

#include "appframe/WListCtrl.h"
#include "editor/scene_dialogs/EditDlgNodeName.h"
#include "editor/scene_dialogs/NodeNameRules.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneListRows.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

EditDlgNamedNodes::EditDlgNamedNodes(qwk::GenElem* scope) : m_scope(scope)
{
    setWindowTitle(QStringLiteral("Named Nodes"));
    setMinimumDialogUnits(400, 230);
    auto* layout = new QVBoxLayout(this);
    m_list = new WListCtrl(this);
    m_list->setObjectName(QString::number(scene_list_id::kNamedNodes));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* edit = makeButton(6310, L"Edit");
    QPushButton* remove = makeButton(6311, L"Delete");
    QPushButton* exit = makeButton(2, L"Exit");
    edit->setDefault(true);
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(edit, &QPushButton::clicked, this, [this] { onEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    refill();
}

void EditDlgNamedNodes::refill()
{
    fillNamedNodeList(*m_list, m_scope, true);
}

qwk::GenElem* EditDlgNamedNodes::selectedNode() const
{
    const int row = m_list->getSelectedRow();
    // Row i stands for the i-th named node of the table as it is now.
    const std::vector<qwk::GenElem*> named = listedNamedNodes(m_scope);
    // A row past the end of the fresh vector gives null instead of a read out of bounds.
    return row >= 0 && row < static_cast<int>(named.size()) ? named[static_cast<size_t>(row)] : nullptr;
}

void EditDlgNamedNodes::onEdit()
{
    // Tested apart from selectedNode, so that the message appears only when no row is selected; a
    // row without a node ends silently.
    if (m_list->getSelectedRow() < 0) {
        warn(L"Select a node to edit");
        return;
    }
    if (qwk::GenElem* node = selectedNode(); node && runRenameNode(node, m_scope))
        refill();
}

void EditDlgNamedNodes::onDelete()
{
    // Without a selection selectedNode gives null, and the click does nothing.
    if (qwk::GenElem* node = selectedNode(); node && removeNodeName(node, m_scope))
        refill();
}

void runNamedNodes(qwk::GenElem* scope)
{
    EditDlgNamedNodes dialog(scope);
    runFieldDialog(dialog);
}
