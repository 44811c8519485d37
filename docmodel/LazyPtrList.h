// A list of pointers that costs one pointer while empty: the listener and
// source lists that most elements of a large scene never use.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace qwk {

template <class T> class LazyPtrList {
  public:
    const std::vector<T*>& items() const
    {
        static const std::vector<T*> none;
        return items_ ? *items_ : none;
    }
    bool empty() const { return !items_ || items_->empty(); }
    bool contains(const T* item) const
    {
        return items_ && std::find(items_->begin(), items_->end(), item) != items_->end();
    }
    void add(T* item)
    {
        if (!items_)
            items_ = std::make_unique<std::vector<T*>>();
        items_->push_back(item);
    }
    // Drops every occurrence.
    void remove(const T* item)
    {
        if (items_)
            items_->erase(std::remove(items_->begin(), items_->end(), item), items_->end());
    }
    // The items, leaving the list empty.
    std::vector<T*> take()
    {
        std::vector<T*> out;
        if (items_)
            out.swap(*items_);
        items_.reset();
        return out;
    }

  private:
    std::unique_ptr<std::vector<T*>> items_;
};

} // namespace qwk
