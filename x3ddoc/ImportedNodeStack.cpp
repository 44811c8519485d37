#include "x3ddoc/ImportedNodeStack.h"

#include "docmodel/GenElem.h"

namespace vrml {

ImportedNodeStack::ImportedNodeStack() = default;

ImportedNodeStack::~ImportedNodeStack() = default;

void ImportedNodeStack::addCopy(const qwk::GenElem* node)
{
    if (!node)
        return;
    auto copy = std::make_unique<qwk::GenElem>();
    copy->copyFrom(*node, nullptr, false);
    nodes_.push_back(std::move(copy));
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

void ImportedNodeStack::appendCopiesFrom(const ImportedNodeStack& other)
{
    for (const auto& node : other.nodes_)
        addCopy(node.get());
}

void ImportedNodeStack::clear()
{
    nodes_.clear();
}

void ImportedNodeStack::forget(const qwk::GenElem* element)
{
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
        if (it->get() == element) {
            (void)it->release();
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
