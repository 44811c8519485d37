// What every list dialog does with its list: refresh it by control id, map
// the selected row back to the item it stands for, and move an item up or down.
#pragma once

#include <functional>
#include <string>

class QWidget;
class WListCtrl;

class ListDialogRows {
  public:
    // Fills the list found by id; the dialog's refresh hands its filler here
    // with columns on.
    using Fill = std::function<void(WListCtrl& list)>;
    // Exchanges the items i and j of the dialog's collection.
    using SwapItems = std::function<void(int i, int j)>;

    // The list is the dialog's child WListCtrl whose object name is the id.
    ListDialogRows(QWidget& dialog, int listId, Fill fill);

    // Null when the dialog has no such list.
    WListCtrl* list() const;
    // Finds the list and fills it; false (nothing filled) when it is missing.
    bool refresh() const;
    // The first selected row when it stands for one of itemCount items;
    // otherwise the message box with the dialog's selection message and -1.
    int selectedItem(int itemCount, const std::wstring& message) const;
    // Up (delta -1) or Down (delta 1): exchanges the selected item with its
    // neighbour, refreshes and selects the moved row; nothing at the ends.
    // Without a valid selection the message as for selectedItem. True when moved.
    bool moveSelected(int delta, int itemCount, const std::wstring& message,
                      const SwapItems& swapItems) const;
    // Selects the row (nothing outside the list).
    void selectRow(int row) const;

  private:
    QWidget& dialog_;
    int listId_;
    Fill fill_;
};
