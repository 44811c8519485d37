// "Exports": the EXPORT statements of a scope in a list, added, renamed or
// deleted one at a time, each change its own undo step.
#pragma once

#include "editor/scene_dialogs/ScopeItemsDialog.h"

class EditDlgExports : public ScopeItemsDialog {
  public:
    explicit EditDlgExports(qwk::GenElem* scope);
};

// Opens the list when the scope has something to export; otherwise a
// message box says it has not.
void runExports(qwk::GenElem* scope);
// Removes the EXPORT at the index as one undo step; false without a scope
// or for an index out of range.
bool removeExportAt(int index, qwk::GenElem* scope);
