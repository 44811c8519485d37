// The commands of the information pages' menus (but the prototype ones):
// each acts on the scope the pages show and on the item of the clicked row,
// and the pages then show the scope again.
#include "editor/commands/EditorCommandGroups.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/InfoPagesOfFrame.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"
#include "editor/scene_dialogs/EditDlgExport.h"
#include "editor/scene_dialogs/EditDlgExports.h"
#include "editor/scene_dialogs/EditDlgImport.h"
#include "editor/scene_dialogs/EditDlgImports.h"
#include "editor/scene_dialogs/EditDlgNodeName.h"
#include "editor/scene_dialogs/EditDlgRoute.h"
#include "editor/scene_dialogs/EditDlgRoutes.h"
#include "editor/scene_dialogs/NodeNameRules.h"
#include "view3d/window/DockBarInfo.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QAction>
#include <functional>

using qwk::GenElem;
using vrml::G3dBase;

namespace {

// Without an information pane this does nothing, so a command may call it whatever panes the frame
// has.
void showScopeAgain(const CMainFrame& frame, GenElem* scope)
{
    if (DockBarInfo* pane = frame.infoPane())
        pane->showElement(scope);
}

// What a page command does with the pages' scope and selection; true when
// it changed something.
using PageAction = std::function<bool(OvInfoPages& pages, GenElem* scope)>;

// A row command of a page: enabled while the page is on show and its
// clicked row stands for an item.
using RowTest = std::function<bool(const OvInfoPages& pages)>;

// A row of the command table below. The loop copies what the callbacks need out of it, so no row
// has to outlive the registration.
struct PageCommand {
    int id;
    const wchar_t* text;
    const wchar_t* prompt;
    // Compared with the page on show only for a command with a row test. For the named nodes page
    // it also decides whether the other panes are refreshed after a change.
    int page;
    RowTest row; // empty: not a row command
    PageAction action;
};

// False also when no document is active or the active one is not an OvDoc: the cast then gives
// null, and so does the scene.
bool isEditingProto(const CMainFrame& frame)
{
    const auto* doc = dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
    const vrml::G3dDoc* scene = doc ? doc->document() : nullptr;
    return scene && scene->isEditingProto();
}

} // namespace

// Turns each table row into a handler and an update rule in the frame's registry. Both look up the
// pages when they run, not here, so they follow whichever document is active at that moment.
void registerInfoPageCommands(CMainFrame& frame)
{
    using P = OvInfoPages;
    // The tests and actions ask the page for its selection on every call instead of keeping a node
    // or index, which a later edit could make stale. The import and export tests take a negative
    // index as no selection, so index 0 is a valid first row.
    const PageCommand rows[] = {
        {editorcmd::kInfoChangeNodeName, L"Change Node Name",
         L"Change the name of the currently selected node", P::kNamedNodesPage,
         [](const P& p) { return p.selectedNamedNode() != nullptr; },
         [](P& p, GenElem* scope) { return runRenameNode(p.selectedNamedNode(), scope); }},
        {editorcmd::kInfoRemoveNodeName, L"Remove Node Name",
         L"Remove the name from the currently selected node", P::kNamedNodesPage,
         [](const P& p) { return p.selectedNamedNode() != nullptr; },
         [](P& p, GenElem* scope) { return removeNodeName(p.selectedNamedNode(), scope); }},
        {editorcmd::kInfoAddRoute,
         L"Add Route",
         L"Add a new route",
         P::kRoutesPage,
         {},
         [](P&, GenElem* scope) { return runAddRoute(scope); }},
        {editorcmd::kInfoDeleteRoute, L"Delete Route", L"Delete the currently selected route", P::kRoutesPage,
         [](const P& p) { return p.selectedRoute() != nullptr; },
         [](P& p, GenElem* scope) { return p.selectedRoute() && removeRouteAt(p.clickedRow, scope); }},
        {editorcmd::kInfoAddImport,
         L"Add Import",
         L"Add a new Import",
         P::kImportsPage,
         {},
         [](P&, GenElem* scope) { return runAddImport(scope); }},
        {editorcmd::kInfoEditImport, L"Edit Import", L"Edit the currently selected Import", P::kImportsPage,
         [](const P& p) { return p.selectedImportIndex() >= 0; },
         [](P& p, GenElem* scope) { return runEditImport(p.selectedImportIndex(), scope); }},
        {editorcmd::kInfoDeleteImport, L"Delete Import", L"Delete the currently selected Import",
         P::kImportsPage, [](const P& p) { return p.selectedImportIndex() >= 0; },
         [](P& p, GenElem* scope) { return removeImportAt(p.selectedImportIndex(), scope); }},
        {editorcmd::kInfoAddExport,
         L"Add Export",
         L"Add a new Export",
         P::kExportsPage,
         {},
         [](P&, GenElem* scope) { return runAddExport(scope); }},
        {editorcmd::kInfoEditExport, L"Edit Export", L"Edit the currently selected Export", P::kExportsPage,
         [](const P& p) { return p.selectedExportIndex() >= 0; },
         [](P& p, GenElem* scope) { return runEditExport(p.selectedExportIndex(), scope); }},
        {editorcmd::kInfoDeleteExport, L"Delete Export", L"Delete the currently selected Export",
         P::kExportsPage, [](const P& p) { return p.selectedExportIndex() >= 0; },
         [](P& p, GenElem* scope) { return removeExportAt(p.selectedExportIndex(), scope); }},
    };
    CommandRegistry& commands = frame.commands();
    // The callbacks keep this pointer after the function returns, so the frame must outlive the
    // commands registered here.
    CMainFrame* f = &frame;
    for (const PageCommand& row : rows) {
        const bool namesNodes = row.page == P::kNamedNodesPage;
        // The action is copied into the closure because the table is local and gone by the time
        // the command runs.
        CommandRegistry::Handler handler = [f, action = row.action, namesNodes] {
            // Null while the pages hold a scope other than the active document's edit scope, in
            // which case the command ends without calling its action.
            OvInfoPages* pages = shownInfoPages(*f);
            GenElem* scope = pages ? pages->element : nullptr;
            // An action that returns false ends the command here, so panes and views are refreshed
            // only after a change.
            if (!scope || !action(*pages, scope))
                return;
            // A node's name shows in the tree too.
            if (namesNodes)
                f->refreshPanesKeepSelection();
            // The scope was read before the action ran and is passed on here, so an action may
            // change what the element contains but must leave the element itself alive.
            showScopeAgain(*f, scope);
            f->updateActiveViews();
        };
        // IMPORT and EXPORT statements are not added to a prototype body.
        const bool sceneOnly = row.id == editorcmd::kInfoAddImport || row.id == editorcmd::kInfoAddExport;
        // Two kinds of rule in one: a command without a row test depends at most on what is being
        // edited, while a row command depends on the page on show and its clicked row.
        CommandRegistry::UpdateRule rule = [f, test = row.row, page = row.page,
                                            sceneOnly](CommandUpdate& update) {
            if (!test) {
                // For Add Import while a prototype is edited, both operands are true and the
                // command is disabled. For Add Route sceneOnly is false, so the command is enabled
                // whatever is being edited, and its handler does the check for shown pages.
                update.setEnabled(!(sceneOnly && isEditingProto(*f)));
                return;
            }
            const OvInfoPages* pages = shownInfoPages(*f);
            // The order matters: the test dereferences the pages, so the null check comes first.
            // The page comparison keeps a row selected on one page from enabling a command of
            // another.
            update.setEnabled(pages && pages->currentPage == page && test(*pages));
        };
        // The handler and rule are moved into the registry and must not be used after this line.
        // The returned action is the one that receives the text and prompt.
        QAction* action = commands.setHandler(row.id, std::move(handler), std::move(rule));
        // Text and prompt where the command table has given none.
        if (action->text().isEmpty())
            action->setText(toQString(row.text));
        if (action->statusTip().isEmpty())
            action->setStatusTip(toQString(row.prompt));
    }
}
