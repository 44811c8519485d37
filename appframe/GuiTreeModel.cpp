/*
 * Presents the tree's items to Qt without copying them: an index carries a pointer to its item,
 * and the item's row and parentItem lead back to indexes. Children arrive late, as hasChildren
 * promises them, canFetchMore reports an unpopulated item and fetchMore has the populate callback
 * add them. Indexes hold raw pointers, so items may be replaced only inside a model reset.
 */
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
    // A top-level item has a null parentItem, which indexOf turns into the invalid index, Qt's
    // root.
    return item ? indexOf(item->parentItem) : QModelIndex();
}

int GuiTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    // Counts made children only: an unpopulated item reports 0 rows even while hasChildren says
    // true.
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
    // Relies on item->row matching the item's position among its siblings.
    return createIndex(item->row, 0, const_cast<GuiTreeItem*>(item));
}

bool GuiTreeModel::hasChildren(const QModelIndex& parent) const
{
    GuiTreeItem* item = itemOf(parent);
    if (!item)
        return !parent.isValid() && !topLevel.empty();
    if (item->populated)
        return !item->children.empty();
    // The answer is kept because listing children can be costly and views ask repeatedly.
    if (item->hasChildren < 0)
        item->hasChildren = anyChildren && anyChildren(*item) ? 1 : 0;
    return item->hasChildren != 0;
}

bool GuiTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const GuiTreeItem* item = itemOf(parent);
    return item && !item->populated;
}

void GuiTreeModel::fetchMore(const QModelIndex& parent)
{
    GuiTreeItem* item = itemOf(parent);
    if (item && !item->populated && populate)
        populate(*item);
}

void GuiTreeModel::beginAddChildren(const GuiTreeItem* item, int count)
{
    // Children are added once, to an item with none, so rows start at 0: a count of 3 announces
    // rows 0 to 2. The count must be at least 1.
    beginInsertRows(indexOf(item), 0, count - 1);
}
