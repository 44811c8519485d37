/*
 * Fills in the generic ScopeItemsDialog for the EXPORT statements of a scope. The base class
 * receives a table of texts, control ids and callbacks; adding and changing lead to the
 * single-export editor, deleting leads to removeExportAt.
 */
#include "editor/scene_dialogs/EditDlgExports.h"

#include "editor/scene_dialogs/EditDlgExport.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

using vrml::G3dBase;

// The change and remove callbacks take the index first and the scope second, so functions plugged
// in here must keep that parameter order.
EditDlgExports::EditDlgExports(qwk::GenElem* scope)
    : ScopeItemsDialog(scope,
                       {.title = L"Exports",
                        .width = 300,
                        .height = 230,
                        .listId = scene_list_id::kExports,
                        .addId = 6220,
                        .changeId = 6221,
                        .deleteId = 6222,
                        .fill = [](WListCtrl& list, qwk::GenElem* s) { fillExportList(list, s, true); },
                        .count = [](qwk::GenElem* s) { return G3dBase::exportCount(s); },
                        .add = runAddExport,
                        .change = runEditExport,
                        .remove = removeExportAt,
                        .changeMessage = L"Please select an export to edit.",
                        .deleteMessage = L"Please select an export to be deleted."})
{
}

void runExports(qwk::GenElem* scope)
{
    // Checked before the list opens, with a message of its own; the add and change editors repeat
    // the test for themselves.
    if (!hasExportableNodes(scope)) {
        FieldDialog::warn(L"The current scene does not have any named nodes that can be exported.");
        return;
    }
    EditDlgExports dialog(scope);
    runFieldDialog(dialog);
}

bool removeExportAt(int index, qwk::GenElem* scope)
{
    // The scope is tested first, so exportCount is not asked about a null one.
    if (!scope || index < 0 || index >= G3dBase::exportCount(scope))
        return false;
    G3dBase::removeExportUndoable(scope, index);
    return true;
}
