// "Routes": the ROUTE statements of a scope in a list, added through the
// route editor or deleted one at a time, each change its own undo step;
// "Exit", Escape and the close box only close.
#pragma once

#include "editor/ListDialogRows.h"
#include "editui/FieldDialog.h"

namespace qwk {
class GenElem;
}

class EditDlgRoutes : public FieldDialog {
  public:
    explicit EditDlgRoutes(qwk::GenElem* scope);

  private:
    void onAdd();
    void onDelete();

    qwk::GenElem* m_scope;
    ListDialogRows m_rows;
};

void runRoutes(qwk::GenElem* scope);
