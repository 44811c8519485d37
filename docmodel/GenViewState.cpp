/*
 * Manages an ordered list of item pointers that the state owns: copying clones them, while
 * removal, clearing and destruction release them through destroy() instead of delete.
 */
#include "docmodel/GenViewState.h"

#include <algorithm>

namespace qwk {

GenViewState::GenViewState(const GenViewState& other)
{
    for (const GenViewStateItem* item : other.items_)
        if (GenViewStateItem* copy = item->clone())
            items_.push_back(copy);
}

GenViewState::~GenViewState()
{
    clear();
}

void GenViewState::addItem(GenViewStateItem* item)
{
    if (item)
        items_.push_back(item);
}

void GenViewState::assignFrom(const GenViewState& other)
{
    // Items pair up by position, not by element: with 3 here and 5 there, the first 3 are assigned
    // and the list keeps its length.
    const size_t n = std::min(items_.size(), other.items_.size());
    for (size_t i = 0; i < n; ++i)
        items_[i]->assignFrom(*other.items_[i]);
}

GenViewStateItem* GenViewState::findItemFor(const GenElem* element) const
{
    for (GenViewStateItem* item : items_)
        if (item->element() == element)
            return item;
    return nullptr;
}

void GenViewState::removeItemsFor(const GenElem* element)
{
    std::vector<GenViewStateItem*> kept;
    for (GenViewStateItem* item : items_) {
        if (item->element() == element)
            item->destroy();
        else
            kept.push_back(item);
    }
    items_.swap(kept);
}

void GenViewState::clear()
{
    // The member list is emptied before the first destroy() runs, so code reached from there finds
    // no released items in it.
    std::vector<GenViewStateItem*> doomed;
    doomed.swap(items_);
    for (GenViewStateItem* item : doomed)
        item->destroy();
}

} // namespace qwk
