// The Nodes pane's tree: the X3D document's nodes of the edit scope, each with
// its label and picture, and the node context menu of the frame's commands.
#pragma once

#include "appframe/GuiTreeCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CommandRegistry;
class QMenu;
class QPoint;

class OvTreeCtrl : public GuiTreeCtrl {
  public:
    // The child-field commands of the "Add / Edit Child Node" submenu: one per
    // node field, for the first this many; further fields are edited in the
    // Fields pane, since the next ids belong to other commands.
    static constexpr int kMaxChildFieldItems = 10;

    // The context menu shows the actions of commands and is owned by
    // menuOwner (the main window), so its choices run through the frame.
    // Without a bitmap source the tree shows the editor's node pictures.
    OvTreeCtrl(CommandRegistry* commands, QWidget* menuOwner, QWidget* parent = nullptr);
    OvTreeCtrl(CommandRegistry* commands, QWidget* menuOwner, const BitmapSource& bitmaps,
               QWidget* parent = nullptr);
    ~OvTreeCtrl() override;

    void destroy() override;
    void getItemLabel(std::wstring& text, qwk::GenElem* element, qwk::GenSubBase* parentField) override;
    int getItemImage(qwk::GenElem* element) override;
    void getChildren(qwk::GenElem* element, std::vector<qwk::GenSubBase*>& fields,
                     std::vector<qwk::GenElem*>& children) override;
    bool hasAnyChildren(qwk::GenElem* element) override;
    // Lists the root's nodes, which getRoot then answers from: a rebuild asks
    // for the count first.
    int getRootCount(qwk::GenElem* root) override;
    qwk::GenElem* getRoot(qwk::GenElem* root, int index) override;
    void onRightButtonDown(unsigned flags, int x, int y) override;
    // The index-th node field among the node's settable fields; null past the end.
    qwk::GenSubBase* getChildField(qwk::GenElem* element, int index) override;

    // Shows the node context menu for the selected node at the point (in
    // viewport coordinates) and returns when it closes.
    void onContextMenu(const QPoint& point);
    // The node context menu for the selected node, as onContextMenu shows it.
    std::unique_ptr<QMenu> buildContextMenu();

    // The names of the node's fields that getChildField answers, in order.
    static void nodeFieldNames(qwk::GenElem* node, std::vector<std::wstring>& names);

  protected:
    // A right press selects the item under it (the Fields pane follows) and
    // opens the menu for that node; a press on empty space keeps the selection.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    CommandRegistry* commands_;
    QWidget* menuOwner_;
    // The nodes of rootsOf_ as getRootCount listed them last.
    qwk::GenElem* rootsOf_ = nullptr;
    std::vector<qwk::GenElem*> roots_;
};
