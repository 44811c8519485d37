/*
 * Carries the selection from the element tree to the Fields pane. The tree's selection model
 * signals a new current item, onSelChanged stores it in the tree as the selection record, and
 * showInFields passes that record on through the frame. The frame is the one route to the Fields
 * pane, so nothing is passed on before create succeeds or after forgetFrame.
 */
#include "view3d/window/DockBarTree.h"

#include "appframe/GuiTreeCtrl.h"
#include "appframe/GuiTreeItem.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/WnMainFrame3DDock.h"

#include <QItemSelectionModel>

DockBarTree::DockBarTree(GuiTreeCtrl* tree) : tree_(tree)
{
    if (tree_) {
        tree_->setParent(this);
        tree_->setObjectName(QStringLiteral("Pane-%1").arg(kTreeId));
        tree_->setFrameShape(QFrame::StyledPanel);
        setWidget(tree_);
        // The connection belongs to the selection model the tree has now; setting another model on
        // the view would replace it and end these calls.
        connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { onSelChanged(current); });
    }
}

DockBarTree::~DockBarTree()
{
    // The Fields pane shows nothing of a tree that goes.
    showInFields(nullptr, nullptr, nullptr);
    if (tree_) {
        // The tree's own disposal may delete it at once or later; a tree
        // still there afterwards goes with the pane, now.
        disconnect(tree_->selectionModel(), nullptr, this, nullptr);
        // The guarded pointer turns null if destroy() deletes the tree at once, and deleting null
        // does nothing.
        QPointer<GuiTreeCtrl> tree = tree_;
        tree->destroy();
        delete tree.data();
    }
}

GuiTreeCtrl* DockBarTree::tree() const
{
    return tree_;
}

bool DockBarTree::create(WnMainFrame3DDock* frame)
{
    if (!frame || !tree_ || !createBar(QStringLiteral("Nodes"), frame, kBarId, 0))
        return false;
    frame_ = frame;
    setupDocking();
    tree_->loadImageList(nullptr);
    return true;
}

void DockBarTree::showRoot(qwk::GenElem* root)
{
    if (tree_)
        tree_->rebuild(root);
    // Told directly, so the pane drops the previous node even when there is no tree.
    showInFields(root, nullptr, nullptr);
}

// Unlike showRoot, this doesn't address the Fields pane itself; the pane follows when the
// selection change reaches onSelChanged.
void DockBarTree::showRootAndSelect(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (!tree_)
        return;
    tree_->rebuild(root);
    if (node)
        tree_->selectElement(field, node);
}

void DockBarTree::selectNode(qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (tree_)
        tree_->selectElement(field, node);
}

void DockBarTree::selectLastOfPath(const std::vector<qwk::GenElem*>& elements)
{
    if (tree_)
        tree_->ensureElementVisible(elements);
}

void DockBarTree::onSelChanged(const QModelIndex& current)
{
    if (!tree_)
        return;
    qwk::GenElem* root = tree_->root();
    if (!root) {
        showInFields(nullptr, nullptr, nullptr);
        return;
    }
    const GuiTreeItem* item = GuiTreeCtrl::itemOf(current);
    // There is no item when the current index is invalid; the record is then emptied and the
    // Fields pane shows the root alone.
    if (item)
        tree_->setSelection(item->element, item->parentField, item->parentElement);
    else
        tree_->setSelection(nullptr, nullptr, nullptr);
    showInFields(root, tree_->selectedField(), tree_->selectedElement());
}

void DockBarTree::showInFields(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node)
{
    if (!frame_)
        return;
    if (DockBarFields* fields = frame_->fieldsPane())
        fields->setElement(root, field, node);
}
