// One entry of the element tree: the element, the field of its parent that
// holds it and that parent, with the place of the entry among the tree's items.
#pragma once

#include <QString>

#include <vector>

namespace qwk {
class GenElem;
class GenSubBase;
} // namespace qwk

struct GuiTreeItem {
    // Null for a top-level entry.
    qwk::GenElem* parentElement = nullptr;
    // The parent's field that holds the element: an attribute or a field
    // element; null for a top-level entry.
    qwk::GenSubBase* parentField = nullptr;
    qwk::GenElem* element = nullptr;

    // The entry's place in the tree, which the tree's model reads.
    GuiTreeItem* parentItem = nullptr;
    std::vector<GuiTreeItem*> children;
    int row = 0;
    QString label;
    int image = -1;
    // The children are made when first needed (the item is opened, searched
    // or counted); until then whether it has any is asked once and kept.
    bool populated = false;
    signed char hasChildren = -1; // -1: not asked yet
};
