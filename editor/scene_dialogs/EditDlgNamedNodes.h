// "Named Nodes": the scope's named nodes in a list, renamed ("Edit") or
// unnamed ("Delete") one at a time, each change its own undo step; "Exit",
// Escape and the close box only close.
#pragma once

#include "editui/FieldDialog.h"

class WListCtrl;

namespace qwk {
class GenElem;
}

class EditDlgNamedNodes : public FieldDialog {
  public:
    explicit EditDlgNamedNodes(qwk::GenElem* scope);

  private:
    void refill();
    // The named node the selected row stands for, or null.
    qwk::GenElem* selectedNode() const;
    void onEdit();
    void onDelete();

    qwk::GenElem* m_scope;
    WListCtrl* m_list;
};

void runNamedNodes(qwk::GenElem* scope);
