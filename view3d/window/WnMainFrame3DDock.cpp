/*
 * Registers the three pane commands and creates, docks and refreshes the Nodes, Fields and
 * Environment panes on demand. A pane is made when its command runs and none is held, around
 * content from a factory that a derived frame overrides, and is kept in a QPointer that turns null
 * when the pane is deleted. The tree pane is the source of the root and the selection handed to
 * the other panes, so without it they get null. The destructor deletes the panes still held,
 * unless forgetPanes has let them go before.
 */
#include "view3d/window/WnMainFrame3DDock.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeCtrl.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/GuiInfoPages.h"

#include <QAction>
#include <QDebug>

#include <functional>

namespace {

// A pane that could not be created is not shown, and says why.
template <typename Pane> void dropPane(QPointer<Pane>& slot, const char* title)
{
    qWarning("The %s pane could not be created.", title);
    // Deleting the pane clears the slot, so the command's next run starts afresh.
    delete slot.data();
}

} // namespace

WnMainFrame3DDock::WnMainFrame3DDock(QWidget* parent) : WnMainFrame3D(parent)
{
    addPaneCommands();
}

WnMainFrame3DDock::~WnMainFrame3DDock()
{
    // The tree pane empties the Fields pane as it goes, so it goes first.
    delete treePane_.data();
    // Null for a pane that is gone, and deleting null does nothing. This has to happen here, as Qt
    // deletes remaining child widgets only after this class's part of the frame is gone.
    delete fieldsPane_.data();
    delete infoPane_.data();
}

void WnMainFrame3DDock::addPaneCommands()
{
    struct Row {
        int id;
        const char* text;
        const char* tip;
        void (WnMainFrame3DDock::*handler)();
        // A getter instead of the pane itself, because the panes do not exist yet when the rows
        // are built.
        std::function<QWidget*()> pane;
    };
    const Row rows[] = {
        {kToggleNodes, "Nodes", "View the tree of nodes in this scene", &WnMainFrame3DDock::onToggleNodes,
         [this] { return treePane_.data(); }},
        {kToggleFields, "Fields", "View the fields for the node currently selected in the tree",
         &WnMainFrame3DDock::onToggleFields, [this] { return fieldsPane_.data(); }},
        {kToggleEnvironment, "Environment", "View various data lists in the current scene",
         &WnMainFrame3DDock::onToggleEnvironment, [this] { return infoPane_.data(); }},
    };
    for (const Row& row : rows) {
        // Checked while the pane is shown; the commands never hide a pane, so
        // a checked item still runs and refreshes it.
        QAction* action = commands().add(
            row.id, QString::fromLatin1(row.text), [this, handler = row.handler] { (this->*handler)(); },
            [this, pane = row.pane](CommandUpdate& update) {
                const QWidget* shown = pane();
                update.setChecked(shown && shown->isVisible());
                update.setEnabled(!isPreviewMode());
            });
        action->setToolTip(QString::fromLatin1(row.tip));
        action->setStatusTip(QString::fromLatin1(row.tip));
    }
}

DockBarTree* WnMainFrame3DDock::treePane() const
{
    return treePane_;
}

DockBarFields* WnMainFrame3DDock::fieldsPane() const
{
    return fieldsPane_;
}

DockBarInfo* WnMainFrame3DDock::infoPane() const
{
    return infoPane_;
}

qwk::GenElem* WnMainFrame3DDock::getSelectedNode() const
{
    // Both the pane and its tree can be missing; either gives null here and in the three getters
    // below.
    return treePane_ && treePane_->tree() ? treePane_->tree()->selectedElement() : nullptr;
}

qwk::GenSubBase* WnMainFrame3DDock::getSelectedNodeField() const
{
    return treePane_ && treePane_->tree() ? treePane_->tree()->selectedField() : nullptr;
}

qwk::GenElem* WnMainFrame3DDock::getSelectedNodeParent() const
{
    return treePane_ && treePane_->tree() ? treePane_->tree()->selectedParent() : nullptr;
}

qwk::GenElem* WnMainFrame3DDock::getTreeRoot() const
{
    return treePane_ && treePane_->tree() ? treePane_->tree()->root() : nullptr;
}

void WnMainFrame3DDock::showFields(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (fieldsPane_)
        fieldsPane_->setElement(root, field, node);
}

void WnMainFrame3DDock::forgetPanes()
{
    // The grid goes first, while the panes still reach the frame; forgetFrame then cuts that link
    // for each pane.
    if (fieldsPane_)
        fieldsPane_->destroyGrid();
    if (treePane_)
        treePane_->forgetFrame();
    if (fieldsPane_)
        fieldsPane_->forgetFrame();
    if (infoPane_)
        infoPane_->forgetFrame();
    // With the pointers cleared the destructor no longer deletes the panes, and a pane command
    // would make a new one.
    treePane_ = nullptr;
    fieldsPane_ = nullptr;
    infoPane_ = nullptr;
}

void WnMainFrame3DDock::detachPanes()
{
    forgetPanes();
    WnMainFrame3D::detachPanes();
}

void WnMainFrame3DDock::onToggleNodes()
{
    if (!treePane_) {
        GuiTreeCtrl* tree = createTreePane();
        if (!tree) {
            qWarning("The Nodes pane has nothing to show.");
            return;
        }
        treePane_ = new DockBarTree(tree);
        if (!treePane_->create(this))
            return dropPane(treePane_, "Nodes");
    }
    addDockWidget(Qt::LeftDockWidgetArea, treePane_);
    // Hands the pane the root its own tree holds, on the first run and on each repeat.
    treePane_->showRoot(getTreeRoot());
    treePane_->showBar();
}

void WnMainFrame3DDock::onToggleFields()
{
    if (fieldsPane_) {
        // An existing pane is given the root alone; only a new one takes over the tree's
        // selection.
        fieldsPane_->setElement(getTreeRoot(), nullptr, nullptr);
    } else {
        GuiCtrlFields* grid = createFieldsPane();
        if (!grid) {
            qWarning("The Fields pane has nothing to show.");
            return;
        }
        fieldsPane_ = new DockBarFields(grid);
        if (!fieldsPane_->create(this, getTreeRoot()))
            return dropPane(fieldsPane_, "Fields");
        if (treePane_)
            fieldsPane_->setElement(getTreeRoot(), getSelectedNodeField(), getSelectedNode());
    }
    // The docking rows of Qt's frame place the pane: beside the tree pane
    // means in the right area, as it does without one.
    addDockWidget(Qt::RightDockWidgetArea, fieldsPane_);
    fieldsPane_->showBar();
    if (treePane_)
        treePane_->showBar();
}

void WnMainFrame3DDock::onToggleEnvironment()
{
    if (!infoPane_) {
        GuiInfoPages* pages = createInfoPane();
        if (!pages) {
            qWarning("The Environment pane has nothing to show.");
            return;
        }
        infoPane_ = new DockBarInfo(pages);
        if (!infoPane_->create(this, getTreeRoot()))
            return dropPane(infoPane_, "Environment");
    }
    // Runs for a new pane as well as an old one, so each command shows the current root.
    infoPane_->showElement(getTreeRoot());
    addDockWidget(Qt::BottomDockWidgetArea, infoPane_);
    infoPane_->showBar();
}

// With these defaults the pane commands end with a warning; a derived frame overrides them to
// supply content.
GuiTreeCtrl* WnMainFrame3DDock::createTreePane()
{
    return nullptr;
}

GuiCtrlFields* WnMainFrame3DDock::createFieldsPane()
{
    return nullptr;
}

GuiInfoPages* WnMainFrame3DDock::createInfoPane()
{
    return nullptr;
}
