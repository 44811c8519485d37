/*
 * Fills in the generic ScopeItemsDialog for the IMPORT statements of a scope. Adding and changing
 * go through the single-import editor, deleting through removeImportAt, and the list opens just
 * when the scope has a named Inline with exports.
 */
#include "editor/scene_dialogs/EditDlgImports.h"

#include "editor/scene_dialogs/EditDlgImport.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

using vrml::G3dBase;

// The count callback and the index checks in runEditImport and removeImportAt use the same
// importCount, so a row index must be the import's position in the scope.
EditDlgImports::EditDlgImports(qwk::GenElem* scope)
    : ScopeItemsDialog(scope,
                       {.title = L"Imports",
                        .width = 400,
                        .height = 230,
                        .listId = scene_list_id::kImports,
                        .addId = 6260,
                        .changeId = 6261,
                        .deleteId = 6262,
                        .fill = [](WListCtrl& list, qwk::GenElem* s) { fillImportList(list, s, true); },
                        .count = [](qwk::GenElem* s) { return G3dBase::importCount(s); },
                        .add = runAddImport,
                        .change = runEditImport,
                        .remove = removeImportAt,
                        .changeMessage = L"Please select an import to edit.",
                        .deleteMessage = L"Please select an import to be deleted."})
{
}

void runImports(qwk::GenElem* scope)
{
    // No message is needed here, because the scan has already told the user why there is nothing
    // to import.
    if (!hasImportableInlines(scope))
        return;
    EditDlgImports dialog(scope);
    runFieldDialog(dialog);
}

bool removeImportAt(int index, qwk::GenElem* scope)
{
    // Refuses a null scope before counting, and a stale or missing selection before the undoable
    // removal is reached.
    if (!scope || index < 0 || index >= G3dBase::importCount(scope))
        return false;
    G3dBase::removeImportUndoable(scope, index);
    return true;
}
