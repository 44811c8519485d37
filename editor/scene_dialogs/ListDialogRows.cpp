/*
 * Ties a dialog's list to the collection behind it through row numbers. The control is looked up
 * by its object name whenever it is needed, and the filler given at construction rewrites it. A
 * selected row then serves as an index into the collection, so the filler must add rows in
 * collection order.
 */
#include "editor/scene_dialogs/ListDialogRows.h"

#include "appframe/WListCtrl.h"
#include "editui/FieldDialog.h"

#include <QWidget>

ListDialogRows::ListDialogRows(QWidget& dialog, int listId, Fill fill)
    : dialog_(dialog), listId_(listId), fill_(std::move(fill))
{
}

WListCtrl* ListDialogRows::list() const
{
    return dialog_.findChild<WListCtrl*>(QString::number(listId_));
}

bool ListDialogRows::refresh() const
{
    WListCtrl* ctrl = list();
    if (!ctrl || !fill_)
        return false;
    fill_(*ctrl);
    return true;
}

int ListDialogRows::selectedItem(int itemCount, const std::wstring& message) const
{
    const WListCtrl* ctrl = list();
    const int row = ctrl ? ctrl->getSelectedRow() : -1;
    // The collection may have changed since the list was filled.
    if (row < 0 || row >= itemCount) {
        FieldDialog::warn(message);
        return -1;
    }
    return row;
}

bool ListDialogRows::moveSelected(int delta, int itemCount, const std::wstring& message,
                                  const SwapItems& swapItems) const
{
    const int row = selectedItem(itemCount, message);
    if (row < 0)
        return false;
    // With 3 items, row 2 and delta 1 give target 3, which ends the move without a message.
    const int target = row + delta;
    if (target < 0 || target >= itemCount)
        return false;
    swapItems(row, target);
    // Refill before selecting, since the fill may replace the rows.
    refresh();
    selectRow(target);
    return true;
}

void ListDialogRows::selectRow(int row) const
{
    WListCtrl* ctrl = list();
    if (!ctrl || row < 0 || row >= ctrl->topLevelItemCount())
        return;
    ctrl->clearSelection();
    ctrl->setCurrentItem(ctrl->topLevelItem(row));
}
