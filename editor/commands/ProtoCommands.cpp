// The prototype commands: Edit Scene, Edit Proto Declaration, Add Proto
// Declaration, Proto Fields, IS Connections, the Protos and Extern Protos
// lists, the imports of declarations, the tree menu's Script Fields and IS
// connection items and the Protos and Extern Protos pages' items.
#include "editor/commands/EditorCommandGroups.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/InfoPagesOfFrame.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"
#include "editor/proto/ProtoUseRefusals.h"

#include "appframe/CommandRegistry.h"
#include "appframe/QtText.h"
#include "appframe/WnCDocument.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"

#include <QAction>

#include <functional>

using vrml::G3dBase;

namespace {

OvDoc* activeDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

// A dialog opened while the view holds the mouse would leave the grab behind it.
void releaseCapture(const CMainFrame& frame)
{
    if (AppView* view = frame.getActiveAppView(); view && view->sysView())
        view->sysView()->releaseMouse();
}

// Uses setElement, while the page commands further down call showElement on the same pane.
void showInInfo(CMainFrame& frame, qwk::GenElem* scope)
{
    if (DockBarInfo* info = frame.infoPane())
        info->setElement(scope);
}

// Fills only what is empty, so a text or prompt the action already has wins over the one passed
// in.
void setTextWhereMissing(QAction* action, const wchar_t* text, const wchar_t* prompt)
{
    if (action->text().isEmpty())
        action->setText(toQString(text));
    if (action->statusTip().isEmpty())
        action->setStatusTip(toQString(prompt));
}

// The document's steps of a command that switches what is edited, then the
// frame follows: views, the title (it names the prototype being edited) and panes.
void switchEditing(CMainFrame& frame, OvDoc& doc, const std::function<void(OvDoc&)>& step,
                   bool retitle = true)
{
    // The preview look is left before the step runs, so the document switches with the frame
    // already in its editing look.
    frame.leavePreviewLook();
    step(doc);
    // The views and title belong to the frame's active document, a different lookup from the OvDoc
    // the step worked on, so each is checked for null on its own.
    if (WnCDocument* document = frame.getActiveDocument())
        document->updateViews();
    if (auto* document = dynamic_cast<COrvelX3DDoc*>(frame.getActiveDocument()); document && retitle)
        document->updateTitle();
    // No field or node is passed, because the old selection belonged to what was edited before the
    // step.
    frame.refreshPanes(nullptr, nullptr);
}

} // namespace

// Registers the commands in three groups: the document's, the tree menu's and those of the two
// prototype pages. The first two share onDoc and the enabling rules built here; the page commands
// come from a table and also need the pages to show the current edit scope.
void registerProtoCommands(CMainFrame& frame)
{
    using namespace editorcmd;
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    // The active document is looked up at each run, so a command registered once serves whichever
    // document is active then, and does nothing if there is none.
    const auto onDoc = [f](std::function<void(OvDoc&)> action) -> CommandRegistry::Handler {
        return [f, action = std::move(action)] {
            if (OvDoc* doc = activeDoc(*f))
                action(*doc);
        };
    };
    // The query is called only with a document at hand; without one the command is disabled. A
    // rule built here can be copied and shared by several commands, as the four below are.
    const auto enabledWhen = [f](std::function<bool(const OvDoc&)> query) -> CommandRegistry::UpdateRule {
        return [f, query = std::move(query)](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && query(*doc));
        };
    };
    const auto notPreviewing = enabledWhen([](const OvDoc& d) { return d.isNotPreviewing(); });
    const auto sceneCommands = enabledWhen([](const OvDoc& d) { return d.canUseSceneCommands(); });
    const auto protoCommands = enabledWhen([](const OvDoc& d) { return d.canUseProtoCommands(); });
    const auto editingProto = enabledWhen([](const OvDoc& d) { return d.isEditingProto(); });

    // ---- The document's commands
    commands.setHandler(kEditScene,
                        onDoc([f](OvDoc& d) { switchEditing(*f, d, [](OvDoc& o) { o.editScene(); }); }),
                        enabledWhen([](const OvDoc& d) { return d.canEditScene(); }));
    commands.setHandler(kEditProtoDeclaration, onDoc([f](OvDoc& d) {
                            switchEditing(*f, d, [](OvDoc& o) { o.editProtoDeclaration(); });
                        }),
                        sceneCommands);
    // The final false makes switchEditing skip the title; the preview look, views and panes are
    // still handled as for the other switches.
    commands.setHandler(kAddProtoDeclaration, onDoc([f](OvDoc& d) {
                            switchEditing(
                                *f, d, [](OvDoc& o) { o.addProtoDeclaration(); }, false);
                        }),
                        sceneCommands);
    // A true result updates the views only; panes and title are left alone.
    commands.setHandler(kProtoFields, onDoc([f](OvDoc& d) {
                            if (d.editProtoFields())
                                f->updateActiveViews();
                        }),
                        protoCommands);
    // The tree is shown anew from the edit scope, and only if the document reports a change. The
    // tree menu's connection commands below use the tree's own root instead.
    commands.setHandler(kIsConnections, onDoc([f](OvDoc& d) {
                            if (d.editProtoIsConnections())
                                if (DockBarTree* tree = f->treePane())
                                    tree->showRoot(d.getEditScope());
                        }),
                        protoCommands);
    // The edit scope is read after the dialog has closed, so the pane gets the scope as it is
    // then. It is shown again whatever the dialog did.
    commands.setHandler(kProtos, onDoc([f](OvDoc& d) {
                            d.editProtos();
                            showInInfo(*f, d.getEditScope());
                        }),
                        notPreviewing);
    commands.setHandler(kExternProtos, onDoc([f](OvDoc& d) {
                            d.editExternProtos();
                            showInInfo(*f, d.getEditScope());
                        }),
                        notPreviewing);
    // The result of the import is not looked at here: the panes are refreshed, with their
    // selection kept, even if nothing was imported.
    commands.setHandler(kImportProto, onDoc([f](OvDoc& d) {
                            d.importProto();
                            f->refreshPanesKeepSelection();
                        }),
                        notPreviewing);
    commands.setHandler(kImportExternProto, onDoc([f](OvDoc& d) {
                            d.importExternProto();
                            f->refreshPanesKeepSelection();
                        }),
                        notPreviewing);

    // ---- The tree menu
    commands.setHandler(kTreeScriptFields, onDoc([f](OvDoc& d) {
                            // The node is read once and used again after the dialog, so editing
                            // its fields must leave the node itself in place.
                            qwk::GenElem* node = f->getSelectedNode();
                            if (!f->treePane() || !node)
                                return;
                            // Comes after the early return and before the dialog: the mouse is
                            // released only when a dialog is about to be asked for.
                            releaseCapture(*f);
                            if (!d.editScriptFields(node))
                                return;
                            // Reached only after a change; the field list is filled again for the
                            // same node, then the views follow.
                            f->showFields(f->getTreeRoot(), f->getSelectedNodeField(), node);
                            f->updateActiveViews();
                        }),
                        [f](CommandUpdate& update) {
                            // This rule looks at the selected node alone, not at the document; the
                            // handler still goes through onDoc and does nothing without one. The
                            // null check has to precede the type name lookup.
                            qwk::GenElem* node = f->getSelectedNode();
                            update.setEnabled(node && G3dBase::getNodeTypeName(node) == L"Script");
                        });
    commands.setHandler(kTreeAddIsConnection, onDoc([f](OvDoc& d) {
                            DockBarTree* tree = f->treePane();
                            // The pane is tested first, so the document is not asked to add a
                            // connection when there is no tree to show it in.
                            if (tree && d.addIsConnection(f->getSelectedNode(), f->getTreeRoot()))
                                tree->showRoot(f->getTreeRoot());
                        }),
                        editingProto);
    // Takes only the tree's root, unlike the add command above, which also passes the selected
    // node.
    commands.setHandler(kTreeEditIsConnections, onDoc([f](OvDoc& d) {
                            DockBarTree* tree = f->treePane();
                            if (tree && d.editNodeIsConnections(f->getTreeRoot()))
                                tree->showRoot(f->getTreeRoot());
                        }),
                        editingProto);

    // ---- The Protos and Extern Protos pages: their scope and clicked row
    using P = OvInfoPages;
    using PageAction = std::function<bool(OvDoc&, P&, qwk::GenElem*)>;
    using RowTest = std::function<qwk::GenElem*(const P&)>;
    // Here the row test returns the selected element instead of a bool, and null means that no
    // fitting row is selected.
    struct PageCommand {
        int id;
        const wchar_t* text;
        const wchar_t* prompt;
        int page;
        RowTest row; // empty: always enabled
        PageAction action;
    };
    const RowTest proto = [](const P& p) { return p.selectedProto(); };
    const RowTest externProto = [](const P& p) { return p.selectedExternProto(); };
    // The import actions work on the document and ignore the pages and scope they are given; the
    // other actions read the page's selection when they run. The second and third commands share
    // one row test, as both need a selected prototype.
    const PageCommand pageCommands[] = {
        {kInfoImportProto,
         L"Import Proto",
         L"Import a new Proto",
         P::kProtosPage,
         {},
         [](OvDoc& d, P&, qwk::GenElem*) { return d.importProto(); }},
        {kInfoChangeProtoName, L"Change Proto Name", L"", P::kProtosPage, proto,
         [](OvDoc&, P& p, qwk::GenElem* scope) { return canChangeProto(p.selectedProto(), scope); }},
        {kInfoDeleteProto, L"Delete Proto", L"Delete the currently selected Proto", P::kProtosPage, proto,
         [](OvDoc&, P& p, qwk::GenElem* scope) { return canRemoveProto(p.selectedProto(), scope); }},
        {kInfoImportProtoAsExtern,
         L"Import Proto as ExternProto",
         L"Create an ExternProto referencing selected Proto",
         P::kExternProtosPage,
         {},
         [](OvDoc& d, P&, qwk::GenElem*) { return d.importProtoAsExternProto(); }},
        {kInfoImportExternProto,
         L"Import ExternProto",
         L"Import a new ExternProto",
         P::kExternProtosPage,
         {},
         [](OvDoc& d, P&, qwk::GenElem*) { return d.importExternProto(); }},
        {kInfoDeleteExternProto, L"Delete ExternProto ", L"Delete the currently selected ExternProto",
         P::kExternProtosPage, externProto,
         [](OvDoc&, P& p, qwk::GenElem* scope) {
             return canRemoveExternProto(p.selectedExternProto(), scope);
         }},
    };
    for (const PageCommand& command : pageCommands) {
        // An empty std::function converts to false, so a command without a row test counts as an
        // import. Anyone adding a command without a test must expect the pages to be shown again
        // after it even when it returns false.
        CommandRegistry::Handler handler = [f, action = command.action, isImport = !command.row] {
            OvDoc* doc = activeDoc(*f);
            P* pages = shownInfoPages(*f);
            qwk::GenElem* scope = pages ? pages->element : nullptr;
            // The scope is null when the pages are not showing the active document's edit scope,
            // so this one test covers missing and outdated pages alike.
            if (!doc || !scope)
                return;
            // The scope read above is used again after the action, so the action must not destroy
            // that element.
            const bool changed = action(*doc, *pages, scope);
            // An import shows the pages again whatever it did.
            if ((changed || isImport) && f->infoPane())
                f->infoPane()->showElement(scope);
        };
        CommandRegistry::UpdateRule rule = [f, test = command.row,
                                            page = command.page](CommandUpdate& update) {
            // Imports need no row and stay enabled; whether the pages can be used is decided when
            // the handler runs.
            if (!test) {
                update.setEnabled(true);
                return;
            }
            const P* pages = shownInfoPages(*f);
            // For Delete Proto with the Extern Protos page on show, the page comparison fails and
            // the command is disabled, even if a prototype was selected before. The selection is
            // asked for last, once the pages are known to exist.
            update.setEnabled(pages && pages->currentPage == page && test(*pages) != nullptr);
        };
        // setHandler returns the command's action, which then gets the table's text and prompt
        // where it has none.
        setTextWhereMissing(commands.setHandler(command.id, std::move(handler), std::move(rule)),
                            command.text, command.prompt);
    }
}
