#include "appframe/GuiTreeCtrl.h"

#include "appframe/BitmapSource.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/GuiTreeModel.h"
#include "appframe/KeyTranslation.h"
#include "appframe/QtText.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>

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
    std::vector<qwk::GenElem*> wereOpen;
    if (root == root_) {
        // Only an item with children can be open (the view also keeps
        // leaves it was asked to expand; they have nothing to reopen).
        for (const auto& item : items_) {
            if (!item->children.empty() && isExpanded(model_->indexOf(item.get())))
                wereOpen.push_back(item->element);
        }
    }
    clearTree();
    root_ = root;
    if (root) {
        model_->beginRebuild();
        const int count = getRootCount(root);
        for (int i = 0; i < count; ++i) {
            qwk::GenElem* element = getRoot(root, i);
            if (!element)
                continue;
            GuiTreeItem* item = insertItem(nullptr, nullptr, element, nullptr);
            insertChildren(nullptr, nullptr, element, item);
        }
        model_->endRebuild();
    }

    // Parents come before their children, so an ancestor's state is final
    // when a descendant is reached. Scrolling to each such item in turn ends
    // with the last one in view, so only that one is scrolled to.
    GuiTreeItem* lastShown = nullptr;
    for (qwk::GenElem* element : wereOpen) {
        const auto found = firstOfElement_.find(element);
        if (found == firstOfElement_.end())
            continue;
        GuiTreeItem* item = found->second;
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
    items_.clear();
    model_->endRebuild();
}

GuiTreeItem* GuiTreeCtrl::insertItem(qwk::GenElem* parentElement, qwk::GenSubBase* parentField,
                                     qwk::GenElem* element, GuiTreeItem* parentItem)
{
    std::wstring label;
    getItemLabel(label, element, parentField);
    auto item = std::make_unique<GuiTreeItem>();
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

void GuiTreeCtrl::insertChildren(qwk::GenElem*, qwk::GenSubBase*, qwk::GenElem* element, GuiTreeItem* item)
{
    std::vector<qwk::GenSubBase*> fields;
    std::vector<qwk::GenElem*> children;
    getChildren(element, fields, children);
    // The two lists are meant to be of equal length; a child without a
    // field is not shown rather than shown under a wrong one.
    const size_t count = std::min(fields.size(), children.size());
    for (size_t i = 0; i < count; ++i) {
        GuiTreeItem* child = insertItem(element, fields[i], children[i], item);
        insertChildren(element, fields[i], children[i], child);
    }
}

void GuiTreeCtrl::selectElement(qwk::GenSubBase* parentField, qwk::GenElem* element)
{
    clearSelectionRecord();
    GuiTreeItem* item = nullptr;
    if (parentField) {
        const auto found = firstOfFieldElement_.find({parentField, element});
        item = found == firstOfFieldElement_.end() ? nullptr : found->second;
    } else {
        const auto found = firstOfElement_.find(element);
        item = found == firstOfElement_.end() ? nullptr : found->second;
    }
    if (item)
        showAsSelected(item);
}

void GuiTreeCtrl::ensureElementVisible(const std::vector<qwk::GenElem*>& elements)
{
    clearSelectionRecord();
    if (elements.empty())
        return;
    const auto found = firstOfElement_.find(elements.back());
    if (found != firstOfElement_.end())
        showAsSelected(found->second);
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
