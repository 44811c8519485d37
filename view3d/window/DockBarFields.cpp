#include "view3d/window/DockBarFields.h"

#include "appframe/GuiCtrlFields.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/WnMainFrame3DDock.h"

namespace {

// The tree records a node's field as the generic part it is; the grid takes
// the field reference of the same attribute or field element.
vrml::G3dField fieldEntryOf(qwk::GenSubBase* field)
{
    return vrml::G3dField::fromPart(field);
}

} // namespace

DockBarFields::DockBarFields(GuiCtrlFields* grid) : grid_(grid)
{
    if (grid_) {
        grid_->setParent(this);
        grid_->setObjectName(QStringLiteral("Pane-%1").arg(kGridId));
        grid_->setFrameShape(QFrame::StyledPanel);
        setWidget(grid_);
    }
}

DockBarFields::~DockBarFields()
{
    destroyGrid();
}

void DockBarFields::destroyGrid()
{
    if (!grid_)
        return;
    // The grid's own disposal may delete it at once or later; a grid still
    // there afterwards goes now, so nothing reaches it after its pane.
    QPointer<GuiCtrlFields> grid = grid_;
    grid_ = nullptr;
    grid->setOwner(nullptr);
    grid->destroy();
    delete grid.data();
}

GuiCtrlFields* DockBarFields::grid() const
{
    return grid_;
}

bool DockBarFields::create(WnMainFrame3DDock* frame, qwk::GenElem* root)
{
    if (!frame || !grid_ || !createBar(QStringLiteral("Fields"), frame, kBarId, 0))
        return false;
    frame_ = frame;
    setupDocking();
    // No editing cell yet: the grid is empty until it gets an element.
    grid_->clearGrid();
    grid_->setElement(root, vrml::G3dField(), nullptr);
    grid_->setOwner(this);
    return true;
}

void DockBarFields::setElement(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (grid_)
        grid_->setElement(root, fieldEntryOf(field), node);
}

void DockBarFields::onValuesChanged()
{
    if (frame_)
        frame_->updateActiveViews();
}

void DockBarFields::onNodeChanged(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (!frame_)
        return;
    if (DockBarTree* tree = frame_->treePane())
        tree->showRootAndSelect(root, field, node);
    if (DockBarInfo* info = frame_->infoPane())
        info->showElement(root);
    frame_->updateActiveViews();
}
