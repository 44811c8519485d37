/*
 * Gives a dialog working buttons for a list of fields, so that different dialogs can share the
 * same handling. The owner creates the list and buttons first and then this object, which finds
 * the buttons by id and connects them. Each handler checks the selection, changes the container
 * and refills the list if the change succeeded.
 */
#include "editor/proto/FieldListButtons.h"

#include "appframe/WListCtrl.h"
#include "editor/proto/EditDlgFDef.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "editui/FieldDialog.h"
#include "x3ddoc/G3dBase.h"

#include <QPushButton>
#include <QWidget>
#include <functional>

using vrml::G3dBase;

namespace {

void onClick(QWidget* dialog, int id, QObject* context, std::function<void()> action)
{
    // An id without a button in the dialog is skipped. The context object ends the connection when
    // it is destroyed.
    if (auto* button = dialog->findChild<QPushButton*>(QString::number(id)))
        QObject::connect(button, &QPushButton::clicked, context, std::move(action));
}

} // namespace

// The dialog becomes the QObject parent and deletes this object, so callers need not keep the
// pointer.
FieldListButtons::FieldListButtons(QWidget* dialog, WListCtrl* list, qwk::GenElem* container, Ids ids)
    : QObject(dialog), m_list(list), m_container(container)
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    setFieldColumns(*m_list);
    refresh();
    onClick(dialog, ids.add, this, [this] { onAdd(); });
    onClick(dialog, ids.edit, this, [this] { onEdit(); });
    onClick(dialog, ids.remove, this, [this] { onDelete(); });
    onClick(dialog, ids.up, this, [this] { onMove(-1); });
    onClick(dialog, ids.down, this, [this] { onMove(1); });
}

void FieldListButtons::refresh()
{
    fillFieldList(*m_list, m_container, false);
}

int FieldListButtons::validRow() const
{
    const int row = m_list->getSelectedRow();
    return row >= 0 && row < G3dBase::fieldElemCount(m_container) ? row : -1;
}

void FieldListButtons::selectRow(int row)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
        m_list->setCurrentItem(item);
        item->setSelected(true);
    }
}

void FieldListButtons::onAdd()
{
    if (runAddFieldDefinition(m_container))
        refresh();
}

void FieldListButtons::onEdit()
{
    const int row = validRow();
    if (row < 0) {
        FieldDialog::warn(L"Please select a field to edit.");
        return;
    }
    if (runEditFieldDefinition(row, m_container))
        refresh();
}

void FieldListButtons::onDelete()
{
    const int row = validRow();
    if (row < 0) {
        FieldDialog::warn(L"Please select a field to delete.");
        return;
    }
    if (G3dBase::removeFieldUndoable(m_container, row))
        refresh();
}

void FieldListButtons::onMove(int step)
{
    const int row = validRow();
    if (row < 0) {
        FieldDialog::warn(L"Please select a field to move.");
        return;
    }
    const int target = row + step;
    // The first field cannot go up nor the last one down: with 3 fields, row 0 and step -1 give
    // -1, row 2 and step 1 give 3, and both return without a message.
    if (target < 0 || target >= G3dBase::fieldElemCount(m_container))
        return;
    if (G3dBase::moveFieldUndoable(m_container, row, target)) {
        refresh();
        // Selecting the new row after the refill lets repeated clicks carry the same field
        // further.
        selectRow(target);
    }
}
