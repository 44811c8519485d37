// "Edit Dialog" (6937) of the node tree's context menu: the selected node's
// dialog; after OK that changed the node, the view back at its bound
// viewpoint and the views, information pages and tree refreshed with the node
// still selected. OK without a change leaves everything as it was.
#include "editor/commands/EditorCommandGroups.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editui/NodeDialogRun.h"

#include "appframe/CommandRegistry.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysView.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

namespace {

OvDoc* activeOvDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

void editNodeDialog(CMainFrame& frame)
{
    OvDoc* doc = activeOvDoc(frame);
    if (!doc || !frame.treePane())
        return;
    // A modal dialog opened while the view holds the mouse would leave the grab behind it.
    AppView* view = frame.getActiveAppView();
    if (view && view->sysView())
        view->sysView()->releaseMouse();
    qwk::GenSubBase* field = frame.getSelectedNodeField();
    qwk::GenElem* node = frame.getSelectedNode();
    const NodeDialogChangeWatch watch;
    if (!doc->openNodeDialog(node, frame.getTreeRoot()) || !watch.changed())
        return;
    if (auto* view3d = dynamic_cast<App3DView*>(view); view3d && view3d->view3d())
        view3d->view3d()->resetToBoundViewpoint();
    // The node took the dialog's content in place: it stays selected.
    frame.refreshPanes(field, node);
    frame.updateActiveViews();
}

} // namespace

void registerNodeDialogCommand(CMainFrame& frame)
{
    frame.commands().setHandler(
        editorcmd::kTreeEditDialog, [&frame] { editNodeDialog(frame); },
        [&frame](CommandUpdate& update) {
            const OvDoc* doc = activeOvDoc(frame);
            update.setEnabled(doc && doc->hasNodeDialog(frame.getSelectedNode(), frame.getTreeRoot()));
        });
}
