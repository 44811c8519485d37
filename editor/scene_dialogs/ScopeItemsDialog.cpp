/*
 * Builds one list dialog from a Setup whose callbacks do the statement-specific work, so the code
 * here knows nothing of routes, imports or exports. Each button handler asks its callback to edit
 * the scope and, if that reports a change, refills the rows through m_rows. Rows are handed to the
 * callbacks as bare indexes, so fill must add them in the order change and remove count them.
 */
#include "editor/scene_dialogs/ScopeItemsDialog.h"

#include "appframe/QtText.h"
#include "appframe/WListCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The setup parameter is moved from in the initialiser list, so everything after it reads m_setup;
// m_rows also relies on m_setup being declared before it.
ScopeItemsDialog::ScopeItemsDialog(qwk::GenElem* scope, Setup setup)
    : m_scope(scope), m_setup(std::move(setup)),
      m_rows(*this, m_setup.listId, [this](WListCtrl& list) { m_setup.fill(list, m_scope); })
{
    setWindowTitle(toQString(m_setup.title));
    setMinimumDialogUnits(m_setup.width, m_setup.height);
    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    list->setObjectName(QString::number(m_setup.listId));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(m_setup.addId, L"Add");
    add->setDefault(true);
    row->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    if (m_setup.changeId != 0) {
        QPushButton* change = makeButton(m_setup.changeId, L"Change");
        row->addWidget(change);
        connect(change, &QPushButton::clicked, this, [this] { onChange(); });
    }
    QPushButton* remove = makeButton(m_setup.deleteId, L"Delete");
    row->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    row->addStretch(1);
    QPushButton* exit = makeButton(2, L"Exit");
    row->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(row);
    // Comes last because the list that m_rows knows by id exists only now.
    m_rows.refresh();
}

void ScopeItemsDialog::onAdd()
{
    if (m_setup.add(m_scope))
        m_rows.refresh();
}

void ScopeItemsDialog::onChange()
{
    // A negative row ends it here, as the && then skips the callback.
    const int row = m_rows.selectedItem(m_setup.count(m_scope), m_setup.changeMessage);
    if (row >= 0 && m_setup.change(row, m_scope))
        m_rows.refresh();
}

void ScopeItemsDialog::onDelete()
{
    // Deleting asks no question: the change is one undo step.
    const int row = m_rows.selectedItem(m_setup.count(m_scope), m_setup.deleteMessage);
    if (row >= 0 && m_setup.remove(row, m_scope))
        m_rows.refresh();
}
