/*
 * Lists the routes of one scope and lets the user add or delete them. A row number is the route's
 * index in the scope, which onDelete turns into the route's element and then into its two ends.
 * runRoutes opens the dialog without any condition on the scope's content.
 */
#include "editor/EditDlgRoutes.h"

#include "appframe/WListCtrl.h"
#include "editor/EditDlgRoute.h"
#include "editor/SceneListIds.h"
#include "editor/SceneLists.h"
#include "x3ddoc/G3dBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vrml::G3dBase;

EditDlgRoutes::EditDlgRoutes(qwk::GenElem* scope)
    : m_scope(scope),
      m_rows(*this, scene_list_id::kRoutes, [this](WListCtrl& list) { fillRouteList(list, m_scope, true); })
{
    setWindowTitle(QStringLiteral("Routes"));
    setMinimumDialogUnits(490, 232);
    auto* layout = new QVBoxLayout(this);
    auto* list = new WListCtrl(this);
    // The name is the same id that m_rows was given, in decimal.
    list->setObjectName(QString::number(scene_list_id::kRoutes));
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    QPushButton* add = makeButton(6371, L"Add");
    QPushButton* remove = makeButton(6372, L"Delete");
    QPushButton* exit = makeButton(2, L"Exit");
    add->setDefault(true);
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // First fill, possible only now that the list widget exists under its name.
    m_rows.refresh();
}

void EditDlgRoutes::onAdd()
{
    if (runAddRoute(m_scope))
        m_rows.refresh();
}

void EditDlgRoutes::onDelete()
{
    const int row =
        m_rows.selectedItem(G3dBase::routeCount(m_scope), L"Please select a route to be deleted.");
    if (row < 0)
        return;
    // Removal goes by the route's four parts, source node and field and target node and field, not
    // by its row, so the element is looked up first and all four are read from it before the
    // removal.
    qwk::GenElem* route = G3dBase::getRoute(m_scope, row);
    G3dBase::removeRouteUndoable(m_scope, G3dBase::getFromNode(route), G3dBase::getFromField(route),
                                 G3dBase::getToNode(route), G3dBase::getToField(route));
    m_rows.refresh();
}

void runRoutes(qwk::GenElem* scope)
{
    EditDlgRoutes dialog(scope);
    runFieldDialog(dialog);
}
