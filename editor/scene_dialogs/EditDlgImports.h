// "Imports": the IMPORT statements of a scope in a list, added, renamed or
// deleted one at a time, each change its own undo step.
#pragma once

#include "editor/scene_dialogs/ScopeItemsDialog.h"

class EditDlgImports : public ScopeItemsDialog {
  public:
    explicit EditDlgImports(qwk::GenElem* scope);
};

// Opens the list when the scope has Inlines to import from; otherwise the
// scan's message is all.
void runImports(qwk::GenElem* scope);
// Removes the IMPORT at the index as one undo step; false without a scope
// or for an index out of range.
bool removeImportAt(int index, qwk::GenElem* scope);
