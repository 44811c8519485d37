#include "appframe/GuiTreeModel.h"

#include "appframe/GuiTreeItem.h"

QModelIndex GuiTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<GuiTreeItem*>& rows = parent.isValid() ? itemOf(parent)->children : topLevel;
    if (column != 0 || row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    return createIndex(row, 0, rows[static_cast<size_t>(row)]);
}

QModelIndex GuiTreeModel::parent(const QModelIndex& child) const
{
    const GuiTreeItem* item = itemOf(child);
    return item ? indexOf(item->parentItem) : QModelIndex();
}

int GuiTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? itemOf(parent)->children.size() : topLevel.size());
}

int GuiTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant GuiTreeModel::data(const QModelIndex& index, int role) const
{
    const GuiTreeItem* item = itemOf(index);
    if (!item)
        return {};
    if (role == Qt::DisplayRole)
        return item->label;
    if (role == Qt::DecorationRole && item->image >= 0 && item->image < static_cast<int>(images.size()))
        return images[static_cast<size_t>(item->image)];
    return {};
}

GuiTreeItem* GuiTreeModel::itemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<GuiTreeItem*>(index.internalPointer()) : nullptr;
}

QModelIndex GuiTreeModel::indexOf(const GuiTreeItem* item) const
{
    if (!item)
        return {};
    return createIndex(item->row, 0, const_cast<GuiTreeItem*>(item));
}
