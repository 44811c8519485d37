// The 3D main frame with the Nodes, Fields and Environment panes. The editor's
// frame derives from it and supplies what the panes hold through the factories.
#pragma once

#include "view3d/window/WnMainFrame3D.h"

#include <QPointer>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk

class DockBarFields;
class DockBarInfo;
class DockBarTree;
class GuiCtrlFields;
class GuiInfoPages;
class GuiTreeCtrl;

class WnMainFrame3DDock : public WnMainFrame3D {
    Q_OBJECT
  public:
    // The pane commands: each creates, refreshes and shows its pane.
    static constexpr int kToggleNodes = 5481;
    static constexpr int kToggleFields = 5482;
    static constexpr int kToggleEnvironment = 5483;

    explicit WnMainFrame3DDock(QWidget* parent = nullptr);
    // Deletes the panes still held, the tree pane first, while the frame is whole.
    ~WnMainFrame3DDock() override;

    // ---- The tree pane's selection; none without a tree pane
    qwk::GenElem* getSelectedNode() const;
    qwk::GenSubBase* getSelectedNodeField() const;
    // None for a top-level node.
    qwk::GenElem* getSelectedNodeParent() const;
    qwk::GenElem* getTreeRoot() const;
    // The Fields pane, when there is one, shows the node.
    void showFields(qwk::GenElem* root, qwk::GenSubBase* field, qwk::GenElem* node);

    // Destroys the Fields pane's grid, then lets go of all three panes; they
    // stay in the window but no longer reach the frame.
    void forgetPanes();
    // Forgets the panes, then stops the frame timer.
    void detachPanes() override;

    // The panes, null while absent or once gone.
    DockBarTree* treePane() const;
    DockBarFields* fieldsPane() const;
    DockBarInfo* infoPane() const;

    void onToggleNodes();
    void onToggleFields();
    void onToggleEnvironment();

  protected:
    // What the panes hold, made new for each pane; null when the frame has
    // nothing to show there, and the pane command then ends.
    virtual GuiTreeCtrl* createTreePane();
    virtual GuiCtrlFields* createFieldsPane();
    virtual GuiInfoPages* createInfoPane();

  private:
    void addPaneCommands();

    QPointer<DockBarTree> treePane_;
    QPointer<DockBarFields> fieldsPane_;
    QPointer<DockBarInfo> infoPane_;
};
