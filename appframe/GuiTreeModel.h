// The item model behind the element tree: a thin view of the tree's
// GuiTreeItems, each index pointing at its item. The tree fills it.
#pragma once

#include <QAbstractItemModel>
#include <QPixmap>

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

    static GuiTreeItem* itemOf(const QModelIndex& index);
    QModelIndex indexOf(const GuiTreeItem* item) const;

    // Changes of the items happen only between these two.
    void beginRebuild() { beginResetModel(); }
    void endRebuild() { endResetModel(); }

    std::vector<GuiTreeItem*> topLevel;
    std::vector<QPixmap> images;
};
