// The item model behind the element tree: a thin view of the tree's
// GuiTreeItems, each index pointing at its item. The tree fills it, an item's
// children only when the view or the tree first needs them.
#pragma once

#include <QAbstractItemModel>
#include <QPixmap>

#include <functional>
#include <vector>

struct GuiTreeItem;

class GuiTreeModel : public QAbstractItemModel {
  public:
    explicit GuiTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static GuiTreeItem* itemOf(const QModelIndex& index);
    QModelIndex indexOf(const GuiTreeItem* item) const;

    // Changes of the items happen only between these two, or between
    // the two below for the children of one item.
    void beginRebuild() { beginResetModel(); }
    void endRebuild() { endResetModel(); }
    void beginAddChildren(const GuiTreeItem* item, int count);
    void endAddChildren() { endInsertRows(); }

    // Makes the item's children between beginInsertRows and endInsertRows.
    std::function<void(GuiTreeItem&)> populate;
    // Whether an item not yet populated has children.
    std::function<bool(GuiTreeItem&)> anyChildren;

    std::vector<GuiTreeItem*> topLevel;
    std::vector<QPixmap> images;
};
