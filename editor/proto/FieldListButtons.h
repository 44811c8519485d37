// The Add, Edit, Delete, Up and Down buttons of the two field-list dialogs,
// working on a field container shown in a list (one row per field element).
#pragma once

#include <QObject>

class QPushButton;
class WListCtrl;

namespace qwk {
class GenElem;
}

class FieldListButtons : public QObject {
  public:
    struct Ids {
        int add, edit, remove, up, down;
    };
    // Connects the dialog's buttons of those ids; the list is filled at once.
    FieldListButtons(QWidget* dialog, WListCtrl* list, qwk::GenElem* container, Ids ids);

    void refresh();

  private:
    // The selected row when it stands for a field of the container, else -1.
    int validRow() const;
    void onAdd();
    void onEdit();
    void onDelete();
    void onMove(int step);
    void selectRow(int row);

    WListCtrl* m_list;
    qwk::GenElem* m_container;
};
