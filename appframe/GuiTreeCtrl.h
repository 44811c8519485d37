// A tree of generic-document elements below one root, rebuilt whole on
// request; a derived class supplies labels, images and children. The Nodes
// pane hosts the editor's tree, which keeps its open subtrees across rebuilds.
// An element's child items are made when they are first needed (opened,
// searched or listed), so a large scene shows at once.
#pragma once

#include <QTreeView>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk

class BitmapSource;
class GuiTreeModel;
struct GuiTreeItem;

class GuiTreeCtrl : public QTreeView {
  public:
    // Labels longer than this many characters show only their start.
    static constexpr int kMaxLabelCharacters = 295;

    // The image list is the source's bitmaps firstBitmap to lastBitmap.
    GuiTreeCtrl(int firstBitmap, int lastBitmap, QWidget* parent = nullptr);
    GuiTreeCtrl(int firstBitmap, int lastBitmap, const BitmapSource& bitmaps, QWidget* parent = nullptr);
    ~GuiTreeCtrl() override;

    // ---- What a derived tree supplies
    // Disposes of the control.
    virtual void destroy() = 0;
    // parentField is null for a top-level element.
    virtual void getItemLabel(std::wstring& text, qwk::GenElem* element, qwk::GenSubBase* parentField) = 0;
    virtual int getItemImage(qwk::GenElem* element) = 0;
    // The children under the element in display order, each with the
    // element's field that holds it.
    virtual void getChildren(qwk::GenElem* element, std::vector<qwk::GenSubBase*>& fields,
                             std::vector<qwk::GenElem*>& children) = 0;
    // Whether getChildren would list any child. The view asks it of every
    // item it lays out; a tree that can answer without listing them says so.
    virtual bool hasAnyChildren(qwk::GenElem* element);
    virtual int getRootCount(qwk::GenElem* root) = 0;
    // Null entries are skipped.
    virtual qwk::GenElem* getRoot(qwk::GenElem* root, int index) = 0;
    // Told of a right press before the tree handles it; flags are key-state flags.
    virtual void onRightButtonDown(unsigned flags, int x, int y) = 0;
    // The index-th field under which the element can list children, or null.
    virtual qwk::GenSubBase* getChildField(qwk::GenElem* element, int index) = 0;

    // ---- Building
    // Sets the root (callers pass none) and loads the images: image i is
    // bitmap first + i, an id without a bitmap adding none.
    void loadImageList(qwk::GenElem* root);
    // Replaces every item; with the same root the items that were open are
    // opened again (found by the elements and fields on their way down).
    void rebuild(qwk::GenElem* root);
    void clearTree();

    // ---- Selection
    // Selects the first item of the element, under the given field when one
    // is given; with no match the selection stays cleared. An item made
    // already is taken at once (a document lists each element once);
    // otherwise the tree is searched depth first, its items made on the way.
    void selectElement(qwk::GenSubBase* parentField, qwk::GenElem* element);
    // Selects the first item of the last element; an empty list clears.
    void ensureElementVisible(const std::vector<qwk::GenElem*>& elements);
    // The record the hosting pane keeps in step with the view's selection.
    void setSelection(qwk::GenElem* element, qwk::GenSubBase* parentField, qwk::GenElem* parentElement);
    qwk::GenElem* selectedElement() const { return selected_; }
    qwk::GenSubBase* selectedField() const { return selectedField_; }
    qwk::GenElem* selectedParent() const { return selectedParent_; }

    // ---- Items
    qwk::GenElem* root() const { return root_; }
    // Every item, depth first, parents before children: the items not made
    // yet are made first.
    const std::vector<std::unique_ptr<GuiTreeItem>>& items() const;
    // The items made so far, in the order they were made.
    size_t madeItemCount() const { return items_.size(); }
    int imageCount() const;
    // The entry of a view index, null for none; and back.
    static GuiTreeItem* itemOf(const QModelIndex& index);
    QModelIndex indexOf(const GuiTreeItem* item) const;

  protected:
    // The view's own selection by rectangle stays as the view has it.
    using QTreeView::setSelection;
    // Appends one item (and the element's first-item entries).
    GuiTreeItem* insertItem(qwk::GenElem* parentElement, qwk::GenSubBase* parentField, qwk::GenElem* element,
                            GuiTreeItem* parentItem);
    // Makes the item's child items, once.
    void insertChildren(GuiTreeItem& item);

    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct FieldKeyHash {
        size_t operator()(const std::pair<qwk::GenSubBase*, qwk::GenElem*>& key) const;
    };

    // The way down to an open item: (field, element) from the top level.
    using ItemPath = std::vector<std::pair<qwk::GenSubBase*, qwk::GenElem*>>;

    void clearSelectionRecord();
    // Selects, scrolls to and records the item.
    void showAsSelected(GuiTreeItem* item);
    bool anyChildren(GuiTreeItem& item);
    // The first item of the element (under the field when one is given); null when none.
    GuiTreeItem* findFirst(qwk::GenSubBase* parentField, qwk::GenElem* element);
    // The item of the element made through the items of its ancestor
    // elements, from the nearest one that has an item; null when that way
    // does not lead to it.
    GuiTreeItem* findThroughAncestors(qwk::GenSubBase* parentField, qwk::GenElem* element);
    // The made items depth first; with makeAll the others are made on the way.
    std::vector<GuiTreeItem*> depthFirst(bool makeAll);
    ItemPath pathOf(const GuiTreeItem* item) const;
    GuiTreeItem* followPath(const ItemPath& path);

    int firstBitmap_;
    int lastBitmap_;
    const BitmapSource& bitmaps_;
    GuiTreeModel* model_;
    qwk::GenElem* root_ = nullptr;
    qwk::GenElem* selected_ = nullptr;
    qwk::GenSubBase* selectedField_ = nullptr;
    qwk::GenElem* selectedParent_ = nullptr;
    // Owns every item made; items () puts them in depth-first order.
    mutable std::vector<std::unique_ptr<GuiTreeItem>> items_;
    // Items of earlier builds, made over by the next insertItem calls.
    std::vector<std::unique_ptr<GuiTreeItem>> spareItems_;
    // The first item of each element, and of each (field, element) pair, in
    // item order: the answers of a search from the first item, found at once.
    std::unordered_map<qwk::GenElem*, GuiTreeItem*> firstOfElement_;
    std::unordered_map<std::pair<qwk::GenSubBase*, qwk::GenElem*>, GuiTreeItem*, FieldKeyHash>
        firstOfFieldElement_;
};
