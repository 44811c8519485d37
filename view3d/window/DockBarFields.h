// The Fields pane: a captioned dock bar around the editor's field grid, which
// shows the node selected in the Nodes pane and reports its edits back here.
#pragma once

#include "appframe/DockBarCF.h"

#include <QPointer>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk

class GuiCtrlFields;
class WnMainFrame3DDock;

class DockBarFields : public DockBarCF {
  public:
    static constexpr int kBarId = 9323;
    static constexpr int kGridId = 9324;

    // Takes the grid, which the pane owns from now on.
    explicit DockBarFields(GuiCtrlFields* grid);
    ~DockBarFields() override;

    // Creates the bar in the frame, docking on every side, with no editing
    // cell; the grid shows root and no node. False without a frame.
    bool create(WnMainFrame3DDock* frame, qwk::GenElem* root);
    // Leaves the frame alone from now on (the frame forgets its panes).
    void forgetFrame() { frame_ = nullptr; }
    // Disposes of the grid now; the pane stays, empty.
    void destroyGrid();

    // The grid shows the node, listed under field of its parent, in the scene root.
    void setElement(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node);
    // The grid edited a field: the views show the new value.
    void onValuesChanged();
    // The grid replaced a node: the tree is rebuilt and reselects it, the
    // Environment pane refills and the views are updated.
    void onNodeChanged(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node);

    GuiCtrlFields* grid() const;

  private:
    QPointer<GuiCtrlFields> grid_;
    QPointer<WnMainFrame3DDock> frame_;
};
