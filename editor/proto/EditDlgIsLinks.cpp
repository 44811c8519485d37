/*
 * Shows the IS connections found below a prototype body and lets the user change or delete them
 * before anything reaches the document. The constructor reads them into three parallel lists;
 * editing and deleting alter these lists and then refill the view from them. After OK,
 * runIsConnections passes the lists to G3dBase in a single call, while Cancel simply drops them
 * with the dialog.
 */
#include "editor/proto/EditDlgIsLinks.h"

#include "appframe/WListCtrl.h"
#include "base/Prompter.h"
#include "editor/proto/EditDlgIsLink.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vrml::G3dBase;

EditDlgIsLinks::EditDlgIsLinks(qwk::GenElem* body) : m_body(body)
{
    setWindowTitle(QStringLiteral("IS Connection Fields"));
    setMinimumDialogUnits(360, 201);
    G3dBase::getIsConnections(body, m_externalNames, m_nodes, m_internalNames);
    auto* layout = new QVBoxLayout(this);
    m_list = new WListCtrl(this);
    m_list->setObjectName(QStringLiteral("6281"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(6280, L"Add");
    QPushButton* edit = makeButton(6282, L"Edit");
    QPushButton* remove = makeButton(6283, L"Delete");
    row->addWidget(add);
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch(1);
    layout->addLayout(row);
    addOkCancel(layout);
    connect(add, &QPushButton::clicked, this, [] {
        // New connections start from a node chosen in the tree.
        warn(
            L"To add a new IS link select a node in the nodes tree and\n click with the right mouse button.");
    });
    connect(edit, &QPushButton::clicked, this, [this] { onEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    setIsLinkColumns(*m_list);
    refresh();
}

void EditDlgIsLinks::refresh()
{
    fillIsLinkList(*m_list, m_externalNames, m_nodes, m_internalNames, false);
}

int EditDlgIsLinks::validRow() const
{
    const int row = m_list->getSelectedRow();
    // The row serves as index into all three lists, so it must lie below their common length: with
    // 3 connections rows 0 to 2 pass, while 3 or a negative row gives -1.
    return row >= 0 && row < m_externalNames.count() ? row : -1;
}

void EditDlgIsLinks::onEdit()
{
    const int row = validRow();
    if (row < 0) {
        warn(L"Please select an item to edit.");
        return;
    }
    // The pointers let the edit dialog write its result straight into this dialog's own lists, so
    // only the view has to be brought up to date afterwards.
    const IsLinkLists lists{&m_externalNames, &m_nodes, &m_internalNames};
    if (runEditIsConnection(row, lists, m_body))
        refresh();
}

void EditDlgIsLinks::onDelete()
{
    const int row = validRow();
    if (row < 0) {
        warn(L"Please select an item to delete.");
        return;
    }
    if (qwk::prompter().messageBox(L"Do you want to delete this IS connection.", L"OrvelX3D",
                                   qwk::Prompter::Buttons::YesNo,
                                   qwk::Prompter::Icon::Question) != qwk::Prompter::Button::Yes)
        return;
    // The same index leaves all three lists. Skipping one would pair the names of later
    // connections with the wrong nodes.
    m_externalNames.removeAt(row);
    m_nodes.erase(m_nodes.begin() + row);
    m_internalNames.removeAt(row);
    refresh();
}

bool runIsConnections(qwk::GenElem* body)
{
    EditDlgIsLinks dialog(body);
    if (!runFieldDialog(dialog))
        return false;
    if (!G3dBase::reapplyIsConnectionsUndoable(body, dialog.externalNames(), dialog.nodes(),
                                               dialog.internalNames()))
        FieldDialog::warn(L"An error occured while setting the IS links.");
    return true;
}
