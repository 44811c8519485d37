/*
 * Keeps nodes alive while containers refer to them, by pairing an addRef on entry with an unref on
 * removal. An unref can dispose a node, and that can call back into the same container, so the
 * removals first take the entry out and release it afterwards. NodeCreator differs in that it
 * takes no reference of its own: it gives back the one each adopted node started with.
 */
#include "runtime/NodeContainers.h"

#include "docmodel/HashKeys.h"
#include "runtime/PNode.h"
#include "x3ddoc/NamedNodeStack.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace vrml {

PNodeList::~PNodeList()
{
    clearList();
}

void PNodeList::add(PNode* node)
{
    if (!node)
        return;
    node->addRef();
    nodes_.push_back(node);
}

// The reference count follows the entries, not the distinct nodes: remove(A) on [A, B, A] leaves
// [B] and releases A twice.
void PNodeList::remove(PNode* node)
{
    if (!node)
        return;
    int found = 0;
    auto keep = std::remove_if(nodes_.begin(), nodes_.end(), [&](PNode* n) {
        if (n != node)
            return false;
        ++found;
        return true;
    });
    nodes_.erase(keep, nodes_.end());
    for (int i = 0; i < found; ++i)
        node->unref();
}

void PNodeList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    PNode* node = nodes_[static_cast<size_t>(index)];
    nodes_.erase(nodes_.begin() + index);
    if (node)
        node->unref();
}

void PNodeList::removeLast(PNode* node)
{
    if (!node)
        return;
    // The index is tested before it is lowered, so the unsigned count stops properly: size 3
    // visits 2, 1, 0, and an empty list is not entered.
    for (size_t i = nodes_.size(); i-- > 0;) {
        if (nodes_[i] == node) {
            nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
            node->unref();
            return;
        }
    }
}

bool PNodeList::contains(const PNode* node) const
{
    return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

int PNodeList::indexOf(const PNode* node) const
{
    if (!node)
        return -1;
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    return it == nodes_.end() ? -1 : static_cast<int>(it - nodes_.begin());
}

void PNodeList::addAll(const PNodeList& other)
{
    for (PNode* node : other.nodes_)
        add(node);
}

// The binary search compares plain pointers, so the argument must be sorted by address, not by
// creation serial as PNodeSet is. A node listed twice is released twice.
void PNodeList::removeAllIn(const std::vector<PNode*>& sortedDoomed)
{
    std::vector<PNode*> released;
    auto keep = std::remove_if(nodes_.begin(), nodes_.end(), [&](PNode* n) {
        if (!std::binary_search(sortedDoomed.begin(), sortedDoomed.end(), n))
            return false;
        released.push_back(n);
        return true;
    });
    nodes_.erase(keep, nodes_.end());
    for (PNode* node : released)
        if (node)
            node->unref();
}

void PNodeList::clearList()
{
    // Taken out first: a release can dispose a node that reaches back here.
    std::vector<PNode*> old;
    old.swap(nodes_);
    for (PNode* node : old)
        if (node)
            node->unref();
}

// emplace keeps the first rank of a node, and nodes without a rank get the largest value. With
// entries [A, B, C, B] and order [B, A], B ranks 0, A ranks 1 and C comes last, giving [B, B, A,
// C]; the stable sort keeps equal ranks in their old order.
void PNodeList::reorderAs(const std::vector<PNode*>& order)
{
    std::unordered_map<const PNode*, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i)
        rank.emplace(order[i], i);
    const auto rankOf = [&rank](const PNode* n) {
        auto it = rank.find(n);
        return it == rank.end() ? SIZE_MAX : it->second;
    };
    std::stable_sort(nodes_.begin(), nodes_.end(),
                     [&](const PNode* a, const PNode* b) { return rankOf(a) < rankOf(b); });
}

// Reads both nodes, so they must be alive and not null, and a serial must not change while its
// node is in a set. Two nodes with equal serials would count as one member.
bool PNodeSerialLess::operator()(const PNode* a, const PNode* b) const
{
    return a->serial() < b->serial();
}

PNodeSet::~PNodeSet()
{
    clearList();
}

void PNodeSet::insert(PNode* node)
{
    // A node already in the set gets no second reference and leaves the version as it was.
    if (!node || nodes_.count(node))
        return;
    node->addRef();
    nodes_.insert(node);
    ++version_;
}

void PNodeSet::remove(PNode* node)
{
    // The lookup reads the node's serial, so the set's reference is given back only after the
    // erase.
    if (!node || nodes_.erase(node) == 0)
        return;
    ++version_;
    node->unref();
}

void PNodeSet::clearList()
{
    std::set<PNode*, PNodeSerialLess> old;
    old.swap(nodes_);
    // Counts up even when the set was already empty.
    ++version_;
    for (PNode* node : old)
        node->unref();
}

NamedNodeMap::NamedNodeMap() : map_(nullptr, 30, &defNameHash, &qwk::equalWString) {}

NamedNodeMap::~NamedNodeMap()
{
    clearList();
}

void NamedNodeMap::insert(const std::wstring& name, PNode* node)
{
    // An empty name is never bound, so nodes without a DEF name do not displace each other.
    if (name.empty())
        return;
    // One hash: the binding it replaces comes back from the exchange. The
    // new node holds the name before the old one is released, so a release
    // that looks the name up finds the new binding.
    PNode* previous = map_.exchange(name, node);
    // Binding the same node again changes no reference. A null node leaves an entry holding null,
    // which lookup returns just as for an unknown name.
    if (previous == node)
        return;
    if (node)
        node->addRef();
    if (previous)
        previous->unref();
}

void NamedNodeMap::remove(const std::wstring& name)
{
    auto it = map_.find(name);
    if (!it.atEnd())
        removeFound(it, name);
}

void NamedNodeMap::removeBinding(const std::wstring& name, const PNode* node)
{
    auto it = map_.find(name);
    if (!it.atEnd() && it.value() == node)
        removeFound(it, name);
}

void NamedNodeMap::removeFound(Map::iterator it, const std::wstring& name)
{
    PNode* node = it.value();
    // Emptied before the erase, so the table no longer refers to the node when its text is cleared
    // and it is released. The release comes last because it may dispose the node.
    it.entry()->value = nullptr;
    map_.erase(name);
    if (node) {
        node->setDefNameText(std::wstring());
        node->unref();
    }
}

void NamedNodeMap::removeEntry(Map::iterator it)
{
    if (it.atEnd())
        return;
    PNode* node = it.value();
    // A copy of the key, so that the erase does not depend on text held by the entry it removes.
    std::wstring key = it.key();
    it.entry()->value = nullptr;
    map_.erase(key);
    if (node)
        node->unref();
}

void NamedNodeMap::clearList()
{
    // One pass over the entries in order; a release can reach back into the
    // table (a node dropping its own name), so each entry is emptied first.
    for (auto it = map_.begin(); !it.atEnd(); it.next()) {
        PNode* node = it.value();
        it.entry()->value = nullptr;
        if (node)
            node->unref();
    }
    map_.clear();
}

NodeCreator::~NodeCreator()
{
    // Nodes that something else took a reference to during the operation live on; for the others
    // this release is the last. adopt must not be given null, as there is no test for it here.
    std::vector<PNode*> nodes;
    nodes.swap(data_.nodes);
    for (PNode* node : nodes)
        node->unref();
}

} // namespace vrml
