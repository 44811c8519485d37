// The Nodes pane: a captioned dock bar around the editor's element tree. It
// keeps the tree's selection record and hands every selection to the Fields pane.
#pragma once

#include "appframe/DockBarCF.h"

#include <QPointer>

#include <vector>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk

class GuiTreeCtrl;
class WnMainFrame3DDock;
class QModelIndex;

class DockBarTree : public DockBarCF {
  public:
    static constexpr int kBarId = 9321;
    static constexpr int kTreeId = 9322;

    // Takes the tree, which the pane owns from now on.
    explicit DockBarTree(GuiTreeCtrl* tree);
    ~DockBarTree() override;

    // Creates the bar in the frame, docking on every side, and loads the
    // tree's images. False without a frame.
    bool create(WnMainFrame3DDock* frame);
    // Leaves the frame alone from now on (the frame forgets its panes).
    void forgetFrame() { frame_ = nullptr; }

    // Rebuilds the tree; the Fields pane shows the root and no node.
    void showRoot(qwk::GenElem* root);
    // Rebuilds the tree and selects the node, when one is given.
    void showRootAndSelect(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node);
    // Selects the first item of the node, under the field when one is given.
    void selectNode(qwk::GenSubBase* field, qwk::GenElem* node);
    // Selects and shows the item of the list's last element.
    void selectLastOfPath(const std::vector<qwk::GenElem*>& elements);

    GuiTreeCtrl* tree() const;

  private:
    // The view's current item changed: its record becomes the selection.
    void onSelChanged(const QModelIndex& current);
    // Shows (root, field, node) in the Fields pane when there is one.
    void showInFields(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node);

    QPointer<GuiTreeCtrl> tree_;
    QPointer<WnMainFrame3DDock> frame_;
};
