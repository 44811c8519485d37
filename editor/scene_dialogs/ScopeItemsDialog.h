// The frame of the list dialogs over the ROUTE, IMPORT or EXPORT statements
// of a scope: a report list with Add, optionally Change, and Delete, each
// change going to the document at once; "Exit", Escape and the close box
// only close.
#pragma once

#include "editor/scene_dialogs/ListDialogRows.h"
#include "editui/FieldDialog.h"

#include <functional>
#include <string>

namespace qwk {
class GenElem;
}

class ScopeItemsDialog : public FieldDialog {
  public:
    struct Setup {
        std::wstring title;
        // The minimum size in dialog units.
        int width = 0;
        int height = 0;
        int listId = 0;
        int addId = 0;
        // 0: the dialog has no Change button.
        int changeId = 0;
        int deleteId = 0;
        std::function<void(WListCtrl& list, qwk::GenElem* scope)> fill;
        std::function<int(qwk::GenElem* scope)> count;
        // Each true when it changed the scope, which refills the list.
        std::function<bool(qwk::GenElem* scope)> add;
        std::function<bool(int index, qwk::GenElem* scope)> change;
        std::function<bool(int index, qwk::GenElem* scope)> remove;
        std::wstring changeMessage;
        std::wstring deleteMessage;
    };

    ScopeItemsDialog(qwk::GenElem* scope, Setup setup);

  private:
    void onAdd();
    void onChange();
    void onDelete();

    qwk::GenElem* m_scope;
    Setup m_setup;
    ListDialogRows m_rows;
};
