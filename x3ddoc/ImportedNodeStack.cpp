/*
 * Keeps detached copies of nodes in one vector and the name each is known by in a second, matched
 * by index. Every method that adds or removes an entry must therefore change both vectors alike.
 * Lookups scan from the front, so the earliest entry wins when a name occurs twice.
 */
#include "x3ddoc/ImportedNodeStack.h"

#include "docmodel/GenElem.h"

namespace vrml {

ImportedNodeStack::ImportedNodeStack() = default;

ImportedNodeStack::~ImportedNodeStack() = default;

void ImportedNodeStack::addCopy(const qwk::GenElem* node)
{
    // Tested here as well as in the other overload, because the DEF is read before that one is
    // called.
    if (node)
        addCopy(node, node->getDEF());
}

void ImportedNodeStack::addCopy(const qwk::GenElem* node, const std::wstring& importedName)
{
    if (!node)
        return;
    auto copy = std::make_unique<qwk::GenElem>();
    copy->copyFrom(*node, nullptr, false);
    nodes_.push_back(std::move(copy));
    importedNames_.push_back(importedName);
}

qwk::GenElem* ImportedNodeStack::findByDef(const std::wstring& name) const
{
    if (name.empty())
        return nullptr;
    for (const auto& node : nodes_)
        if (node->getDEF() == name)
            return node.get();
    return nullptr;
}

qwk::GenElem* ImportedNodeStack::findByImportedName(const std::wstring& name) const
{
    if (name.empty())
        return nullptr;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (importedNames_[i] == name)
            return nodes_[i].get();
    return nullptr;
}

void ImportedNodeStack::appendCopiesFrom(const ImportedNodeStack& other)
{
    // Passes the stored name on, since it may differ from the copy's DEF.
    for (size_t i = 0; i < other.nodes_.size(); ++i)
        addCopy(other.nodes_[i].get(), other.importedNames_[i]);
}

void ImportedNodeStack::clear()
{
    nodes_.clear();
    importedNames_.clear();
}

void ImportedNodeStack::forget(const qwk::GenElem* element)
{
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
        // Compares identity, not names. The pointer is released first, as erasing an entry that
        // still owned the element would delete it.
        if (it->get() == element) {
            (void)it->release();
            // The name goes first: its index is computed from the iterator, which erasing from
            // nodes_ invalidates.
            importedNames_.erase(importedNames_.begin() + (it - nodes_.begin()));
            nodes_.erase(it);
            return;
        }
    }
}

qwk::GenElem* ImportedNodeStack::at(int index) const
{
    return index >= 0 && index < count() ? nodes_[index].get() : nullptr;
}

} // namespace vrml
