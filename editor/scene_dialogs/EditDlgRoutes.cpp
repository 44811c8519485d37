/*
 * Sets up the shared list dialog for the ROUTE statements of a scope and supplies the removal
 * behind its delete entry. The base class receives the texts, ids and functions as one table, and
 * no button handling is written here. Adding goes to the route editor, while deleting goes to
 * removeRouteAt, which does its own checks.
 */
#include "editor/scene_dialogs/EditDlgRoutes.h"

#include "editor/scene_dialogs/EditDlgRoute.h"
#include "editor/scene_dialogs/SceneListIds.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"

using vrml::G3dBase;

// The zero changeId goes with the empty change function and message: a ROUTE is added or deleted
// here, not changed.
EditDlgRoutes::EditDlgRoutes(qwk::GenElem* scope)
    : ScopeItemsDialog(scope, {.title = L"Routes",
                               .width = 490,
                               .height = 232,
                               .listId = scene_list_id::kRoutes,
                               .addId = 6371,
                               .changeId = 0,
                               .deleteId = 6372,
                               .fill = [](WListCtrl& list, qwk::GenElem* s) { fillRouteList(list, s, true); },
                               .count = [](qwk::GenElem* s) { return G3dBase::routeCount(s); },
                               .add = runAddRoute,
                               .change = {},
                               .remove = removeRouteAt,
                               .changeMessage = {},
                               .deleteMessage = L"Please select a route to be deleted."})
{
}

void runRoutes(qwk::GenElem* scope)
{
    EditDlgRoutes dialog(scope);
    runFieldDialog(dialog);
}

bool removeRouteAt(int index, qwk::GenElem* scope)
{
    if (!scope || index < 0 || index >= G3dBase::routeCount(scope))
        return false;
    const qwk::GenElem* route = G3dBase::getRoute(scope, index);
    // Removal goes by the four values and not by position, so the index serves only to look them
    // up.
    G3dBase::removeRouteUndoable(scope, G3dBase::getFromNode(route), G3dBase::getFromField(route),
                                 G3dBase::getToNode(route), G3dBase::getToField(route));
    return true;
}
