#include "appframe/GuiTreeCtrl.h"

#include "appframe/BitmapSource.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/GuiTreeModel.h"
#include "appframe/KeyTranslation.h"
#include "appframe/QtText.h"
#include "docmodel/GenElem.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <functional>

size_t GuiTreeCtrl::FieldKeyHash::operator()(const std::pair<qwk::GenSubBase*, qwk::GenElem*>& key) const
{
    const size_t a = std::hash<const void*>()(key.first);
    const size_t b = std::hash<const void*>()(key.second);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

GuiTreeCtrl::GuiTreeCtrl(int firstBitmap, int lastBitmap, QWidget* parent)
    : GuiTreeCtrl(firstBitmap, lastBitmap, applicationBitmaps(), parent)
{
}

GuiTreeCtrl::GuiTreeCtrl(int firstBitmap, int lastBitmap, const BitmapSource& bitmaps, QWidget* parent)
    : QTreeView(parent), firstBitmap_(firstBitmap), lastBitmap_(lastBitmap), bitmaps_(bitmaps),
      model_(new GuiTreeModel(this))
{
    model_->populate = [this](GuiTreeItem& item) { insertChildren(item); };
    model_->anyChildren = [this](GuiTreeItem& item) { return anyChildren(item); };
    setHeaderHidden(true);
    // Every row is one line of text and a 16 x 16 picture; equal heights let
    // the view lay out large trees without asking each row.
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(model_);
}

GuiTreeCtrl::~GuiTreeCtrl()
{
    // The view must not reach items while they go.
    setModel(nullptr);
}

void GuiTreeCtrl::loadImageList(qwk::GenElem* root)
{
    root_ = root;
    model_->images.clear();
    for (int id = firstBitmap_; id <= lastBitmap_; ++id) {
        const QImage image = bitmaps_.bitmap(id);
        if (image.isNull())
            continue;
        QPixmap picture = QPixmap::fromImage(image);
        picture.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(0, 0, 0))));
        model_->images.push_back(std::move(picture));
    }
    viewport()->update();
}

int GuiTreeCtrl::imageCount() const
{
    return static_cast<int>(model_->images.size());
}

void GuiTreeCtrl::rebuild(qwk::GenElem* root)
{
    // Only a made item can be open; an item the view was asked to expand
    // without children has nothing to reopen.
    std::vector<ItemPath> wereOpen;
    if (root == root_) {
        for (GuiTreeItem* item : depthFirst(false))
            if (!item->children.empty() && isExpanded(model_->indexOf(item)))
                wereOpen.push_back(pathOf(item));
    }
    clearTree();
    root_ = root;
    if (root) {
        model_->beginRebuild();
        const int count = getRootCount(root);
        for (int i = 0; i < count; ++i) {
            qwk::GenElem* element = getRoot(root, i);
            if (element)
                insertItem(nullptr, nullptr, element, nullptr);
        }
        model_->endRebuild();
    }

    // The paths come parents first, so an ancestor's state is final when a
    // descendant is reached. Scrolling to each such item in turn ends with
    // the last one in view, so only that one is scrolled to.
    GuiTreeItem* lastShown = nullptr;
    for (const ItemPath& path : wereOpen) {
        GuiTreeItem* item = followPath(path);
        if (!item)
            continue;
        insertChildren(*item);
        expand(model_->indexOf(item));
        bool ancestorsOpen = true;
        for (const GuiTreeItem* up = item->parentItem; up && ancestorsOpen; up = up->parentItem)
            ancestorsOpen = isExpanded(model_->indexOf(up));
        if (ancestorsOpen)
            lastShown = item;
    }
    if (lastShown)
        scrollTo(model_->indexOf(lastShown));
}

void GuiTreeCtrl::clearTree()
{
    clearSelectionRecord();
    model_->beginRebuild();
    model_->topLevel.clear();
    firstOfElement_.clear();
    firstOfFieldElement_.clear();
    // The items are kept for the next build, which makes about as many: a
    // rebuild of a large tree then neither frees nor allocates them again.
    for (auto& item : items_)
        spareItems_.push_back(std::move(item));
    items_.clear();
    model_->endRebuild();
}

GuiTreeItem* GuiTreeCtrl::insertItem(qwk::GenElem* parentElement, qwk::GenSubBase* parentField,
                                     qwk::GenElem* element, GuiTreeItem* parentItem)
{
    std::wstring label;
    getItemLabel(label, element, parentField);
    std::unique_ptr<GuiTreeItem> item;
    if (spareItems_.empty()) {
        item = std::make_unique<GuiTreeItem>();
    } else {
        item = std::move(spareItems_.back());
        spareItems_.pop_back();
        // A fresh entry that keeps only the room of its child list.
        std::vector<GuiTreeItem*> room = std::move(item->children);
        room.clear();
        *item = GuiTreeItem();
        item->children = std::move(room);
    }
    item->parentElement = parentElement;
    item->parentField = parentField;
    item->element = element;
    item->parentItem = parentItem;
    item->label = leftCharacters(toQString(label), kMaxLabelCharacters);
    item->image = getItemImage(element);
    std::vector<GuiTreeItem*>& siblings = parentItem ? parentItem->children : model_->topLevel;
    item->row = static_cast<int>(siblings.size());
    siblings.push_back(item.get());
    firstOfElement_.try_emplace(element, item.get());
    firstOfFieldElement_.try_emplace({parentField, element}, item.get());
    items_.push_back(std::move(item));
    return items_.back().get();
}

void GuiTreeCtrl::insertChildren(GuiTreeItem& item)
{
    if (item.populated)
        return;
    item.populated = true;
    std::vector<qwk::GenSubBase*> fields;
    std::vector<qwk::GenElem*> children;
    getChildren(item.element, fields, children);
    // The two lists are meant to be of equal length; a child without a
    // field is not shown rather than shown under a wrong one.
    const size_t count = std::min(fields.size(), children.size());
    item.hasChildren = count > 0 ? 1 : 0;
    if (count == 0)
        return;
    model_->beginAddChildren(&item, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
        insertItem(item.element, fields[i], children[i], &item);
    model_->endAddChildren();
}

bool GuiTreeCtrl::anyChildren(GuiTreeItem& item)
{
    return hasAnyChildren(item.element);
}

bool GuiTreeCtrl::hasAnyChildren(qwk::GenElem* element)
{
    std::vector<qwk::GenSubBase*> fields;
    std::vector<qwk::GenElem*> children;
    getChildren(element, fields, children);
    return !fields.empty() && !children.empty();
}

std::vector<GuiTreeItem*> GuiTreeCtrl::depthFirst(bool makeAll)
{
    std::vector<GuiTreeItem*> order;
    order.reserve(items_.size());
    std::vector<GuiTreeItem*> stack(model_->topLevel.rbegin(), model_->topLevel.rend());
    while (!stack.empty()) {
        GuiTreeItem* item = stack.back();
        stack.pop_back();
        order.push_back(item);
        if (makeAll)
            insertChildren(*item);
        stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
    }
    return order;
}

const std::vector<std::unique_ptr<GuiTreeItem>>& GuiTreeCtrl::items() const
{
    auto* self = const_cast<GuiTreeCtrl*>(this);
    const std::vector<GuiTreeItem*> order = self->depthFirst(true);
    std::unordered_map<const GuiTreeItem*, size_t> place;
    place.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        place.emplace(order[i], i);
    std::sort(items_.begin(), items_.end(),
              [&place](const auto& a, const auto& b) { return place[a.get()] < place[b.get()]; });
    return items_;
}

GuiTreeCtrl::ItemPath GuiTreeCtrl::pathOf(const GuiTreeItem* item) const
{
    ItemPath path;
    for (; item; item = item->parentItem)
        path.emplace_back(item->parentField, item->element);
    std::reverse(path.begin(), path.end());
    return path;
}

GuiTreeItem* GuiTreeCtrl::followPath(const ItemPath& path)
{
    const std::vector<GuiTreeItem*>* rows = &model_->topLevel;
    GuiTreeItem* found = nullptr;
    for (const auto& [field, element] : path) {
        if (found) {
            insertChildren(*found);
            rows = &found->children;
        }
        // The top level is found through the first-item table; a level below
        // lists only the children of one element.
        GuiTreeItem* next = nullptr;
        if (!found) {
            const auto first = firstOfElement_.find(element);
            if (first != firstOfElement_.end() && !first->second->parentItem)
                next = first->second;
        }
        for (size_t i = 0; !next && i < rows->size(); ++i) {
            GuiTreeItem* row = (*rows)[i];
            if (row->element == element && row->parentField == field)
                next = row;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

GuiTreeItem* GuiTreeCtrl::findFirst(qwk::GenSubBase* parentField, qwk::GenElem* element)
{
    auto matches = [parentField, element](const GuiTreeItem* item) {
        return item->element == element && (!parentField || item->parentField == parentField);
    };
    if (parentField) {
        const auto found = firstOfFieldElement_.find({parentField, element});
        if (found != firstOfFieldElement_.end())
            return found->second;
    } else {
        const auto found = firstOfElement_.find(element);
        if (found != firstOfElement_.end())
            return found->second;
    }
    // Most elements asked for lie under an item already made: only the
    // items on the way down to them are made, not the whole tree.
    if (GuiTreeItem* item = findThroughAncestors(parentField, element))
        return item;
    std::vector<GuiTreeItem*> stack(model_->topLevel.rbegin(), model_->topLevel.rend());
    while (!stack.empty()) {
        GuiTreeItem* item = stack.back();
        stack.pop_back();
        if (matches(item))
            return item;
        insertChildren(*item);
        stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
    }
    return nullptr;
}

GuiTreeItem* GuiTreeCtrl::findThroughAncestors(qwk::GenSubBase* parentField, qwk::GenElem* element)
{
    if (!element)
        return nullptr;
    // The element's ancestors up to the nearest one that has an item.
    std::vector<qwk::GenElem*> below;
    GuiTreeItem* item = nullptr;
    for (qwk::GenElem* up = element->parent(); up && !item; up = up->parent()) {
        const auto found = firstOfElement_.find(up);
        if (found != firstOfElement_.end())
            item = found->second;
        else
            below.push_back(up);
    }
    if (!item)
        return nullptr;
    // Down again: an ancestor without an item of its own (a holder of
    // fields, say) is passed over under the same item.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        insertChildren(*item);
        for (GuiTreeItem* child : item->children)
            if (child->element == *it) {
                item = child;
                break;
            }
    }
    insertChildren(*item);
    for (GuiTreeItem* child : item->children)
        if (child->element == element && (!parentField || child->parentField == parentField))
            return child;
    return nullptr;
}

void GuiTreeCtrl::selectElement(qwk::GenSubBase* parentField, qwk::GenElem* element)
{
    clearSelectionRecord();
    if (GuiTreeItem* item = findFirst(parentField, element))
        showAsSelected(item);
}

void GuiTreeCtrl::ensureElementVisible(const std::vector<qwk::GenElem*>& elements)
{
    clearSelectionRecord();
    if (elements.empty())
        return;
    if (GuiTreeItem* item = findFirst(nullptr, elements.back()))
        showAsSelected(item);
}

void GuiTreeCtrl::setSelection(qwk::GenElem* element, qwk::GenSubBase* parentField,
                               qwk::GenElem* parentElement)
{
    selected_ = element;
    selectedField_ = parentField;
    selectedParent_ = parentElement;
}

GuiTreeItem* GuiTreeCtrl::itemOf(const QModelIndex& index)
{
    return GuiTreeModel::itemOf(index);
}

QModelIndex GuiTreeCtrl::indexOf(const GuiTreeItem* item) const
{
    return model_->indexOf(item);
}

void GuiTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->position().toPoint();
        onRightButtonDown(keyStateOf(event->buttons(), event->modifiers()), at.x(), at.y());
    }
    QTreeView::mousePressEvent(event);
}

void GuiTreeCtrl::clearSelectionRecord()
{
    setSelection(nullptr, nullptr, nullptr);
    // The view shows no selection the record does not hold.
    if (selectionModel())
        selectionModel()->clear();
}

void GuiTreeCtrl::showAsSelected(GuiTreeItem* item)
{
    const QModelIndex index = model_->indexOf(item);
    setCurrentIndex(index);
    scrollTo(index);
    setSelection(item->element, item->parentField, item->parentElement);
}
