// Snapshots of the view state that an undo group carries from before and
// after its edits, made of items that belong to elements.
#pragma once

#include <vector>

namespace qwk {

class GenElem;

// One item of view state belonging to an element (implemented by the 3D view).
class GenViewStateItem {
  public:
    explicit GenViewStateItem(GenElem* element) : element_(element) {}
    virtual ~GenViewStateItem() = default;
    // A new copy, or null when the item cannot be copied.
    virtual GenViewStateItem* clone() const = 0;
    // Releases the item.
    virtual void destroy() = 0;
    virtual void assignFrom(const GenViewStateItem& other) = 0;

    GenElem* element() const { return element_; }

  private:
    GenElem* element_;
};

// An ordered list of owned items.
class GenViewState {
  public:
    GenViewState() = default;
    // Holds clones of the source's items (items without a clone are left out).
    GenViewState(const GenViewState& other);
    GenViewState& operator=(const GenViewState&) = delete;
    virtual ~GenViewState();

    int count() const { return static_cast<int>(items_.size()); }
    GenViewStateItem* at(int index) const { return items_[index]; }
    void addItem(GenViewStateItem* item);
    // Item i takes the other state's item i, for i below the smaller count.
    void assignFrom(const GenViewState& other);
    GenViewStateItem* findItemFor(const GenElem* element) const;
    void removeItemsFor(const GenElem* element);
    void clear();

  private:
    std::vector<GenViewStateItem*> items_;
};

} // namespace qwk
