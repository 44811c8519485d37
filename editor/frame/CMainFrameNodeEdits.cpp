// The frame's node-edit commands: the tree's context menu (Copy, Cut, Paste,
// Add Root, Remove Root, the child fields, Remove Node, Name, View Fields,
// Go To DEF) and the Edit menu's Add Root, with their enabling rules.
#include "editor/commands/EditorCommandGroups.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/NodeTreeText.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeCtrl.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"
#include "editui/FieldDialog.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;
using vrml::G3dField;

namespace {

const wchar_t kRemoveQuestion[] = L"Do you want to remove this node and all its children";

// Null when there is no active document or it is of another class; the callers then do nothing.
OvDoc* activeOvDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

// A dialog opened while the view holds the mouse would leave the grab behind it.
void releaseCapture(const CMainFrame& frame)
{
    // Both the view and its system view are checked, so the call does nothing while either is
    // absent.
    if (AppView* view = frame.getActiveAppView(); view && view->sysView())
        view->sysView()->releaseMouse();
}

// The information pages and the tree show the tree's root again; the tree
// keeps its open subtrees.
void infoAndTreeAgain(CMainFrame& frame)
{
    // The root is read once, so both panes get the same one; either pane may be missing.
    qwk::GenElem* root = frame.getTreeRoot();
    if (DockBarInfo* info = frame.infoPane())
        info->setElement(root);
    if (DockBarTree* tree = frame.treePane())
        tree->showRoot(root);
}

} // namespace

void CMainFrame::onAddRoot(bool releaseFirst)
{
    OvDoc* doc = activeOvDoc(*this);
    if (!doc)
        return;
    if (releaseFirst)
        releaseCapture(*this);
    // The new node is kept so that the refreshed tree can select it; a null result leaves nothing
    // selected.
    qwk::GenElem* added = doc->addRoot();
    updateActiveViews();
    // A root node is held by no field of a node.
    refreshPanes(nullptr, added);
}

void CMainFrame::onTreeCopy()
{
    OvDoc* doc = activeOvDoc(*this);
    if (!treePane() || !doc)
        return;
    releaseCapture(*this);
    // Panes and views are brought up to date only when the document reports success.
    if (doc->copyNode(getSelectedNode(), getTreeRoot())) {
        infoAndTreeAgain(*this);
        updateActiveViews();
    }
}

void CMainFrame::onTreeCut()
{
    OvDoc* doc = activeOvDoc(*this);
    if (!treePane() || !doc)
        return;
    releaseCapture(*this);
    // A cut also passes the field that holds the node, which a copy does not need.
    if (doc->cutNode(G3dField::fromPart(getSelectedNodeField()), getSelectedNode(), getTreeRoot())) {
        infoAndTreeAgain(*this);
        updateActiveViews();
    }
}

void CMainFrame::onTreePaste(bool toRoot)
{
    OvDoc* doc = activeOvDoc(*this);
    if (!treePane() || !doc)
        return;
    releaseCapture(*this);
    // A null target stands for the root nodes; otherwise the selected node receives the paste.
    if (doc->pasteNode(toRoot ? nullptr : getSelectedNode(), getTreeRoot())) {
        infoAndTreeAgain(*this);
        updateActiveViews();
    }
}

void CMainFrame::onTreeRemoveRoot()
{
    OvDoc* doc = activeOvDoc(*this);
    qwk::GenElem* node = getSelectedNode();
    // The question comes last in the condition, so the user is not asked when there is no document
    // or no selected node.
    if (!doc || !node || !FieldDialog::confirm(kRemoveQuestion))
        return;
    releaseCapture(*this);
    doc->removeRoot(node);
    updateActiveViews();
    // The removed node was the selected one, so the panes are refreshed with no selection, and the
    // old pointer is not used again.
    refreshPanes(nullptr, nullptr);
}

void CMainFrame::onTreeChildField(int index)
{
    OvDoc* doc = activeOvDoc(*this);
    qwk::GenElem* node = getSelectedNode();
    if (!doc || !node || !treePane() || !treePane()->tree())
        return;
    // The index counts the child fields as the tree does for this node; one without a field gives
    // null and ends the command.
    qwk::GenSubBase* field = treePane()->tree()->getChildField(node, index);
    if (!field)
        return;
    // Read before the edit, because the fallback below must reselect the node in the field it was
    // selected in.
    qwk::GenSubBase* oldField = getSelectedNodeField();
    releaseCapture(*this);
    // Stays null unless addChild makes a node, which tells the two refreshes below apart.
    qwk::GenElem* made = nullptr;
    if (doc->addChild(node, G3dField::fromPart(field), made) && doc->root()) {
        // The node made in the field, or, for a list edited, the node as it was.
        if (made)
            refreshPanes(field, made);
        else
            refreshPanes(oldField, node);
        updateActiveViews();
    }
}

void CMainFrame::onTreeRemoveNode()
{
    OvDoc* doc = activeOvDoc(*this);
    qwk::GenElem* node = getSelectedNode();
    if (!doc || !node || !FieldDialog::confirm(kRemoveQuestion))
        return;
    releaseCapture(*this);
    // As with a root's removal, the node is gone afterwards, so the refresh selects nothing. When
    // the document reports failure, panes and views stay as they are.
    if (doc->removeNodeFromField(G3dField::fromPart(getSelectedNodeField()), node) && doc->root()) {
        refreshPanes(nullptr, nullptr);
        updateActiveViews();
    }
}

void CMainFrame::onTreeName()
{
    OvDoc* doc = activeOvDoc(*this);
    qwk::GenElem* node = getSelectedNode();
    if (!treePane() || !doc || !node)
        return;
    releaseCapture(*this);
    if (doc->renameNode(node, getTreeRoot()))
        infoAndTreeAgain(*this);
}

void CMainFrame::onTreeViewFields()
{
    // The call is a toggle, so it runs only for a hidden pane; on a visible one it would hide the
    // fields just asked for.
    if (fieldsPane() && fieldsPane()->isHidden())
        onToggleFields();
    if (treePane())
        showFields(getTreeRoot(), getSelectedNodeField(), getSelectedNode());
}

void CMainFrame::onTreeGoToDef()
{
    OvDoc* doc = activeOvDoc(*this);
    qwk::GenElem* use = getSelectedNode();
    // Only a USE node has a definition elsewhere to go to, so any other selection ends here.
    if (!treePane() || !doc || !use || !G3dBase::isUse(use))
        return;
    const std::wstring name = G3dBase::getDef(use);
    if (name.empty())
        return;
    releaseCapture(*this);
    // The search covers the document's edit scope, not just the subtree that the tree shows.
    qwk::GenElem* named = G3dBase::findNodeByDef(doc->getEditScope(), name);
    // A name that is gone leaves the selection where it is.
    if (!named)
        return;
    qwk::GenSubBase* field = fieldPartOf(G3dBase::getContainingField(named));
    // The selection must move first, because showFields below reads the selected field and node
    // back from the frame.
    treePane()->selectNode(field, named);
    showFields(getTreeRoot(), getSelectedNodeField(), getSelectedNode());
    updateActiveViews();
}

// Ties each command id to a frame method and, for most, a rule that sets its enabled state. The
// handlers keep the frame pointer by value, since they run long after this function has returned;
// the frame must therefore outlive their use.
void registerNodeEditCommands(CMainFrame& frame)
{
    using namespace editorcmd;
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    const auto nodeSelected = [f](CommandUpdate& u) { u.setEnabled(f->getSelectedNode() != nullptr); };
    // Without a selection, pasting onto a node is refused before the document is asked, while
    // pasting to the root still asks it, with a null node.
    const auto canPasteOnto = [f](bool toRoot) {
        OvDoc* doc = activeOvDoc(*f);
        qwk::GenElem* node = toRoot ? nullptr : f->getSelectedNode();
        return doc && (toRoot || node) && doc->canPaste(node, f->getTreeRoot());
    };

    commands.setHandler(
        kTreeCopy, [f] { f->onTreeCopy(); }, nodeSelected);
    commands.setHandler(
        kTreeCut, [f] { f->onTreeCut(); }, nodeSelected);
    commands.setHandler(
        kTreePaste, [f] { f->onTreePaste(false); },
        [canPasteOnto](CommandUpdate& u) { u.setEnabled(canPasteOnto(false)); });
    commands.setHandler(
        kTreePasteToRoot, [f] { f->onTreePaste(true); },
        [canPasteOnto](CommandUpdate& u) { u.setEnabled(canPasteOnto(true)); });
    // Registered without an enabling rule; onAddRoot itself returns when there is no editor
    // document.
    commands.setHandler(kTreeAddRoot, [f] { f->onAddRoot(true); });
    // A selected node without a parent is a root. Remove Node below tests the opposite, so the two
    // are not enabled together.
    commands.setHandler(
        kTreeRemoveRoot, [f] { f->onTreeRemoveRoot(); },
        [f](CommandUpdate& u) { u.setEnabled(f->getSelectedNode() && !f->getSelectedNodeParent()); });
    // The range includes its last id. The index is computed and copied into each handler, so the
    // id kTreeChildFieldFirst + 2 calls onTreeChildField(2) whatever the loop variable becomes
    // later.
    for (int id = kTreeChildFieldFirst; id <= kTreeChildFieldLast; ++id)
        commands.setHandler(id, [f, index = id - kTreeChildFieldFirst] { f->onTreeChildField(index); });
    commands.setHandler(
        kTreeRemoveNode, [f] { f->onTreeRemoveNode(); },
        [f](CommandUpdate& u) { u.setEnabled(f->getSelectedNode() && f->getSelectedNodeParent()); });
    commands.setHandler(
        kTreeName, [f] { f->onTreeName(); }, nodeSelected);
    commands.setHandler(
        kTreeViewFields, [f] { f->onTreeViewFields(); },
        [f](CommandUpdate& u) { u.setEnabled(!f->fieldsPane() || f->fieldsPane()->isHidden()); });
    // The rule repeats the handler's test for a USE node, but not its search, so an enabled
    // command can still find no named node and leave the selection alone.
    commands.setHandler(
        kTreeGoToDef, [f] { f->onTreeGoToDef(); },
        [f](CommandUpdate& u) {
            qwk::GenElem* node = f->getSelectedNode();
            u.setEnabled(f->treePane() && node && G3dBase::isUse(node));
        });
    // Shares onAddRoot with the tree's command but passes false, so the mouse capture is left
    // alone; it is disabled during preview.
    commands.setHandler(
        kAddRoot, [f] { f->onAddRoot(false); },
        [f](CommandUpdate& u) {
            const OvDoc* doc = activeOvDoc(*f);
            u.setEnabled(doc && doc->isNotPreviewing());
        });
}
