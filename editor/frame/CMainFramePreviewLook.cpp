// The frame's two looks and the pane refresh the document's handlers call:
// in the preview look the world runs its preview and the panes are hidden.
#include "editor/frame/CMainFrame.h"

#include "appframe/GuiCtrlFields.h"
#include "editor/document/OvDoc.h"
#include "runtime/Locale.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"

#include <initializer_list>

namespace {

// Holds the grid's immediate rebuilds off for a scope, then puts the previous
// setting back.
class RowsHeldBack {
  public:
    explicit RowsHeldBack(GuiCtrlFields* grid) : grid_(grid), saved_(grid && grid->immediateRebuild())
    {
        if (grid_)
            grid_->setImmediateRebuild(false);
    }
    ~RowsHeldBack()
    {
        if (grid_)
            grid_->setImmediateRebuild(saved_);
    }
    RowsHeldBack(const RowsHeldBack&) = delete;
    RowsHeldBack& operator=(const RowsHeldBack&) = delete;

  private:
    GuiCtrlFields* grid_;
    bool saved_;
};

vrml::Locale* activeWorld(const CMainFrame& frame)
{
    App3DView* view = frame.getActiveApp3DView();
    return view ? view->locale() : nullptr;
}

} // namespace

void CMainFrame::leavePreviewLook()
{
    vrml::Locale* world = activeWorld(*this);
    if (world && world->isPreviewMode())
        world->setPreviewMode(false);
    for (DockBarSZ* pane : std::initializer_list<DockBarSZ*>{treePane(), fieldsPane(), infoPane()})
        if (pane)
            pane->showBar();
}

void CMainFrame::enterPreviewLook()
{
    vrml::Locale* world = activeWorld(*this);
    if (world && !world->isPreviewMode())
        world->setPreviewMode(true);
    for (DockBarSZ* pane : std::initializer_list<DockBarSZ*>{treePane(), fieldsPane(), infoPane()})
        if (pane)
            pane->hideBar();
}

bool CMainFrame::refreshPanes(qwk::GenSubBase* field, qwk::GenElem* node)
{
    auto* doc = dynamic_cast<OvDoc*>(getActiveAppDoc());
    qwk::GenElem* scope = doc ? doc->getEditScope() : nullptr;
    if (!scope)
        return false;
    DockBarFields* fields = fieldsPane();
    if (DockBarTree* tree = treePane()) {
        // The tree's new selection would fill the Fields pane once, and the
        // call below again: the rows are built once, by the call below.
        const RowsHeldBack heldBack(fields ? fields->grid() : nullptr);
        tree->showRootAndSelect(scope, field, node);
    }
    if (fields)
        fields->setElement(scope, nullptr, getSelectedNode());
    if (DockBarInfo* info = infoPane())
        info->setElement(scope);
    updateStatusText();
    return true;
}

bool CMainFrame::refreshPanesKeepSelection()
{
    return refreshPanes(getSelectedNodeField(), getSelectedNode());
}

void CMainFrame::selectPathInTree(const std::vector<qwk::GenElem*>& path)
{
    if (DockBarTree* tree = treePane())
        tree->selectLastOfPath(path);
}

bool CMainFrame::isEditMode() const
{
    return !isPreviewMode();
}
