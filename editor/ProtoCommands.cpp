// The prototype commands: Edit Scene, Edit Proto Declaration, Add Proto
// Declaration, Proto Fields, IS Connections, the Protos and Extern Protos
// lists, the imports of declarations, the tree menu's Script Fields and IS
// connection items and the Protos and Extern Protos pages' items.
#include "editor/CMainFrame.h"
#include "editor/COrvelX3DDoc.h"
#include "editor/EditorCommandGroups.h"
#include "editor/EditorCommandIds.h"
#include "editor/OvDoc.h"
#include "editor/ProtoUseRefusals.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WListCtrl.h"
#include "appframe/WnCDocument.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"

#include <QTabBar>

#include <functional>

using vrml::G3dBase;

namespace {

// The information pages' tabs in page order: Named Nodes, Protos, Extern Protos, ...
constexpr int kProtosPage = 1;
// Both page numbers are compared with the tab bar's currentIndex, so they have to change together
// with the order of the tabs.
constexpr int kExternProtosPage = 2;

// Null without an active document or with one of another class. The handlers and rules below ask
// anew on each run instead of keeping a pointer, so they follow a change of the active document.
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

// Does nothing without an information pane, so callers need not test for one.
void showInInfo(CMainFrame& frame, qwk::GenElem* scope)
{
    if (DockBarInfo* info = frame.infoPane())
        info->setElement(scope);
}

// The declaration of the row selected on the page, or null when another page
// is shown or no row is selected.
qwk::GenElem* selectedDeclaration(const CMainFrame& frame, int page)
{
    const OvDoc* doc = activeDoc(frame);
    DockBarInfo* info = frame.infoPane();
    // The pointers are tested from left to right before they are used. A page that is not in front
    // counts as having no selection, because the row belongs to the page shown.
    if (!doc || !info || !info->list() || !info->tabBar() || info->tabBar()->currentIndex() != page)
        return nullptr;
    // The row is passed on unchecked, so the answer for no selected row rests with the G3dBase
    // lookups. It is an index into the edit scope, which is why the handlers hand that same scope
    // to showInInfo.
    const int row = info->list()->getSelectedRow();
    qwk::GenElem* scope = doc->getEditScope();
    return page == kProtosPage ? G3dBase::getProtoDeclare(scope, row) : G3dBase::getExternProto(scope, row);
}

// The document's steps of a command that switches what is edited, then the
// frame follows: views, the title (it names the prototype being edited) and panes.
void switchEditing(CMainFrame& frame, OvDoc& doc, const std::function<void(OvDoc&)>& step,
                   bool retitle = true)
{
    // The preview look is left before step changes what is edited; views, title and panes come
    // after it, so that they show the new state.
    frame.leavePreviewLook();
    step(doc);
    if (WnCDocument* document = frame.getActiveDocument())
        document->updateViews();
    if (auto* document = dynamic_cast<COrvelX3DDoc*>(frame.getActiveDocument()); document && retitle)
        document->updateTitle();
    // Nulls drop the selected node and field, which may belong to the scope just left;
    // refreshPanesKeepSelection would hand them on.
    frame.refreshPanes(nullptr, nullptr);
}

} // namespace

// Fills the frame's registry with a handler and an update rule per command. The stored functions
// outlive this call and hold the frame by pointer, so they may run only while the frame exists.
void registerProtoCommands(CMainFrame& frame)
{
    using namespace editorcmd;
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    // Wraps an action on the document into a handler that does nothing when no document is active.
    // The inner function copies f and owns the action, since the locals here are gone by the time
    // it runs.
    const auto onDoc = [f](std::function<void(OvDoc&)> action) -> CommandRegistry::Handler {
        return [f, action = std::move(action)] {
            if (OvDoc* doc = activeDoc(*f))
                action(*doc);
        };
    };
    const auto enabledWhen = [f](std::function<bool(const OvDoc&)> query) -> CommandRegistry::UpdateRule {
        return [f, query = std::move(query)](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            // Without a document the query is not run and the command is disabled.
            update.setEnabled(doc && query(*doc));
        };
    };
    const auto notPreviewing = enabledWhen([](const OvDoc& d) { return d.isNotPreviewing(); });
    const auto sceneCommands = enabledWhen([](const OvDoc& d) { return d.canUseSceneCommands(); });
    const auto protoCommands = enabledWhen([](const OvDoc& d) { return d.canUseProtoCommands(); });
    const auto editingProto = enabledWhen([](const OvDoc& d) { return d.isEditingProto(); });
    // Enables the item even without a document; its handler still goes through onDoc and then does
    // nothing.
    const auto always = [](CommandUpdate& update) { update.setEnabled(true); };

    // ---- The document's commands
    commands.setHandler(kEditScene,
                        onDoc([f](OvDoc& d) { switchEditing(*f, d, [](OvDoc& o) { o.editScene(); }); }),
                        enabledWhen([](const OvDoc& d) { return d.canEditScene(); }));
    commands.setHandler(kEditProtoDeclaration, onDoc([f](OvDoc& d) {
                            switchEditing(*f, d, [](OvDoc& o) { o.editProtoDeclaration(); });
                        }),
                        sceneCommands);
    // The false leaves the window title as it is, unlike the two commands above.
    commands.setHandler(kAddProtoDeclaration, onDoc([f](OvDoc& d) {
                            switchEditing(
                                *f, d, [](OvDoc& o) { o.addProtoDeclaration(); }, false);
                        }),
                        sceneCommands);
    commands.setHandler(kProtoFields, onDoc([f](OvDoc& d) {
                            if (d.editProtoFields())
                                f->updateActiveViews();
                        }),
                        protoCommands);
    // The tree is shown again from the edit scope only if the connections were changed; without a
    // tree pane the edit still takes place.
    commands.setHandler(kIsConnections, onDoc([f](OvDoc& d) {
                            if (d.editProtoIsConnections())
                                if (DockBarTree* tree = f->treePane())
                                    tree->showRoot(d.getEditScope());
                        }),
                        protoCommands);
    // The result is not asked for, so the information pane is set again after each run of the
    // dialog.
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
    // An import leaves the edited scope in place, so the panes are refreshed with the current
    // selection instead of through switchEditing.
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
                            qwk::GenElem* node = f->getSelectedNode();
                            if (!f->treePane() || !node)
                                return;
                            // Has to come before editScriptFields, which opens the dialog.
                            releaseCapture(*f);
                            if (!d.editScriptFields(node))
                                return;
                            // Uses the node taken before the dialog, so the grid shows the one
                            // whose fields were edited.
                            f->showFields(f->getTreeRoot(), f->getSelectedNodeField(), node);
                            f->updateActiveViews();
                        }),
                        [f](CommandUpdate& update) {
                            // The null test guards the type lookup; only a Script node enables the
                            // item.
                            qwk::GenElem* node = f->getSelectedNode();
                            update.setEnabled(node && G3dBase::getNodeTypeName(node) == L"Script");
                        });
    commands.setHandler(kTreeAddIsConnection, onDoc([f](OvDoc& d) {
                            DockBarTree* tree = f->treePane();
                            // The pane is tested first, so without a tree no connection is added
                            // that could not be shown.
                            if (tree && d.addIsConnection(f->getSelectedNode(), f->getTreeRoot()))
                                tree->showRoot(f->getTreeRoot());
                        }),
                        editingProto);
    commands.setHandler(kTreeEditIsConnections, onDoc([f](OvDoc& d) {
                            DockBarTree* tree = f->treePane();
                            if (tree && d.editNodeIsConnections(f->getTreeRoot()))
                                tree->showRoot(f->getTreeRoot());
                        }),
                        editingProto);

    // ---- The Protos and Extern Protos pages
    const auto infoImport = [f, onDoc](bool (OvDoc::*import)()) {
        // The member pointer lets the three import items share one handler; the page is set again
        // whatever the import did.
        return onDoc([f, import](OvDoc& d) {
            if (!f->infoPane())
                return;
            (d.*import)();
            showInInfo(*f, d.getEditScope());
        });
    };
    const auto onRow = [f, onDoc](int page, bool (*action)(qwk::GenElem*, qwk::GenElem*)) {
        // The selection is looked up again when the command runs, not taken over from the update
        // rule. The page is reloaded only if action answers true.
        return onDoc([f, page, action](OvDoc& d) {
            qwk::GenElem* declaration = selectedDeclaration(*f, page);
            if (declaration && action(declaration, d.getEditScope()))
                showInInfo(*f, d.getEditScope());
        });
    };
    // Uses the same lookup as onRow, so an item is enabled just when its handler would find a
    // declaration. With the Extern Protos tab in front, currentIndex is 2; the Protos items ask
    // for page 1, get null and are disabled.
    const auto rowSelected = [f](int page) -> CommandRegistry::UpdateRule {
        return
            [f, page](CommandUpdate& update) { update.setEnabled(selectedDeclaration(*f, page) != nullptr); };
    };
    commands.setHandler(kInfoImportProto, infoImport(&OvDoc::importProto), always);
    commands.setHandler(kInfoChangeProtoName, onRow(kProtosPage, canChangeProto), rowSelected(kProtosPage));
    commands.setHandler(kInfoDeleteProto, onRow(kProtosPage, canRemoveProto), rowSelected(kProtosPage));
    commands.setHandler(kInfoImportProtoAsExtern, infoImport(&OvDoc::importProtoAsExternProto), always);
    commands.setHandler(kInfoImportExternProto, infoImport(&OvDoc::importExternProto), always);
    commands.setHandler(kInfoDeleteExternProto, onRow(kExternProtosPage, canRemoveExternProto),
                        rowSelected(kExternProtosPage));
}
