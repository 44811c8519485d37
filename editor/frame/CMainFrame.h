// The editor's main window. For now the 3D view fills it; the editor's panes,
// menus and toolbars are added to it as they are built.
#pragma once

#include "view3d/window/WnMainFrame3DDock.h"

#include <memory>
#include <vector>

namespace qwk {
class GenAttrEvent;
class GenAttrListener;
class GenElem;
class GenSubBase;
} // namespace qwk

class MainFrameListener;
class ModeToolBar3D;
class PosDirToolBar;
class QLabel;
class QToolBar;

class CMainFrame : public WnMainFrame3DDock {
    Q_OBJECT
  public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Forgets the panes and stops the frame timer.
    void detachPanes() override;
    // The size and place kept at the last close; the default size without one.
    void restoreFrameGeometry();
    void saveFrameGeometry() const;

    // Attaches the mode and position toolbars to the active view the first
    // time it has a 3D view; true once they are attached.
    bool attachToolBars();

    QToolBar* movementToolBar() const { return movementBar_; }
    QToolBar* optionsToolBar() const { return optionsBar_; }
    PosDirToolBar* positionToolBar() const { return positionBar_.get(); }
    ModeToolBar3D* modeToolBar() const { return modeBar_.get(); }

    // ---- What the document's handlers call; defined in CMainFramePreviewLook.cpp
    // The frame's edit look: the world out of preview mode, the panes shown.
    void leavePreviewLook();
    // The frame's preview look: the world in preview mode, the panes hidden.
    void enterPreviewLook();
    // The panes show the active document's edit scope with the node selected
    // in the field (none when null); false without an editor document.
    bool refreshPanes(qwk::GenSubBase* field, qwk::GenElem* node);
    // refreshPanes with the tree's current selection.
    bool refreshPanesKeepSelection();

    // ---- Node edits of the tree's context menu and the Edit menu; CMainFrameNodeEdits.cpp
    // Add Root; the tree's menu releases the mouse capture first, the Edit menu does not.
    void onAddRoot(bool releaseCapture);
    void onTreeCopy();
    void onTreeCut();
    // Onto the selected node, or among the root nodes.
    void onTreePaste(bool toRoot);
    void onTreeRemoveRoot();
    // Adds or edits the node of the selected node's index-th child field.
    void onTreeChildField(int index);
    void onTreeRemoveNode();
    void onTreeName();
    void onTreeViewFields();
    void onTreeGoToDef();

  protected:
    // What the panes hold; CMainFrameTreePanes.cpp and CMainFrameInfoPane.cpp.
    GuiTreeCtrl* createTreePane() override;
    GuiCtrlFields* createFieldsPane() override;
    GuiInfoPages* createInfoPane() override;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void createToolBars();

    QToolBar* movementBar_ = nullptr;
    QToolBar* optionsBar_ = nullptr;
    std::unique_ptr<PosDirToolBar> positionBar_;
    std::unique_ptr<ModeToolBar3D> modeBar_;
    bool attachPending_ = true;

    // ---- Status bar, panes and their refresh; CMainFrameStatus.cpp, CMainFramePreviewLook.cpp
  public:
    // Status pane 0: the active layer's navigation description, else the
    // current viewpoint's; nothing changes without a view.
    void updateStatusText();
    QLabel* statusTextLabel() const { return statusText_; }
    // The tree selects the item of the path's last element; with no item for
    // it the selection is cleared.
    void selectPathInTree(const std::vector<qwk::GenElem*>& path);
    // Whether the active view is out of preview mode.
    bool isEditMode() const;

    // ---- First activation, the attribute listener and the menus it keeps in
    // step; CMainFrameActivation.cpp, CMainFrameListener.cpp
    // Once: shows the Environment, Nodes and Fields panes, then attaches the
    // toolbars and subscribes the listener as soon as the view has a 3D view.
    void onFirstActivation();
    bool isFirstActivationPending() const { return firstActivationPending_; }
    // Attribute events of the view, the world and the document root.
    void onGenEvent(const qwk::GenAttrEvent& event);
    // The listener part ("MainFrame") and what it observes.
    qwk::GenAttrListener& listener() const;
    // The Movement items follow the active layer's navigation modes.
    void rebuildMovementMenu();
    // The Viewpoints submenu lists the active layer's viewpoints.
    void rebuildViewpointsMenu();
    bool isSceneRefreshPending() const { return sceneRefreshPending_; }

    // ---- The main and preview toolbars; CMainFrameToolBars.cpp
    QToolBar* mainToolBar() const { return mainBar_; }
    QToolBar* previewToolBar() const { return previewBar_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void createStatusBar();
    void createEditorToolBars();
    // Subscribes the listener to the view's, the world's and the root's attributes.
    void subscribeListener();

    QLabel* statusText_ = nullptr;
    QToolBar* mainBar_ = nullptr;
    QToolBar* previewBar_ = nullptr;
    std::unique_ptr<MainFrameListener> listener_;
    bool firstActivationPending_ = true;
    bool firstShowPending_ = true;
    bool sceneRefreshPending_ = true;
    bool infoRefreshPending_ = true;
};

// Application identity used by QSettings and the window titles.
void setupApplicationIdentity();
