// "Routes": the ROUTE statements of a scope in a list, added through the
// route editor or deleted one at a time, each change its own undo step.
#pragma once

#include "editor/scene_dialogs/ScopeItemsDialog.h"

class EditDlgRoutes : public ScopeItemsDialog {
  public:
    explicit EditDlgRoutes(qwk::GenElem* scope);
};

void runRoutes(qwk::GenElem* scope);
// Removes the ROUTE at the index, with every ROUTE equal to it, as one undo
// step; false without a scope or for an index out of range.
bool removeRouteAt(int index, qwk::GenElem* scope);
