/*
 * Finds the paths that lead from a root to a node, keeps them in lists and multiplies the local
 * matrices along them. A list owns its paths in paths_, while lastNodes_ indexes them by their
 * last node for quick lookup and removal. A dropped path leaves that index at once but stays in
 * paths_, noted in dropped_, until compact() runs, which the positional reads do first. Searches
 * run down from the roots or up from a target's parent, and both take sibling order from
 * pathChildren.
 */
#include "runtime/PNodePath.h"

#include "base/Matrix4D.h"
#include "noderuntime/ScriptData.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"

#include <algorithm>

namespace vrml {

namespace {

qwk::Matrix4D identity()
{
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

// Pre-multiplies by the local matrices of nodes [0, end), last first.
qwk::Matrix4D accumulate(const std::vector<PNode*>& nodes, size_t end)
{
    qwk::Matrix4D result = identity();
    // For nodes [A, B, C] and end 3 this yields A * B * C. Null nodes and those without a local
    // matrix add nothing.
    for (size_t i = end; i-- > 0;) {
        qwk::Matrix4D local;
        if (nodes[i] && nodes[i]->getLocalMatrix(local))
            result = local * result;
    }
    return result;
}

struct UpwardSearch {
    const PScope* scope;
    const PNode* root;
    PNode* target;
    std::vector<PNode*> chain;
    std::vector<PNodePath> found;

    bool isStart(const PNode* node) const
    {
        // A given root wins over the scope; with neither, no node is a start.
        return root ? node == root : scope && scope->rootField()->value().holds(node);
    }

    void walk(PNode* node)
    {
        if (isStart(node)) {
            PNodePath path;
            // The chain runs upward from the target's parent and leaves the target out: chain [P,
            // G, R] for target T becomes the path [R, G, P, T].
            path.nodes.assign(chain.rbegin(), chain.rend());
            path.nodes.push_back(target);
            found.push_back(std::move(path));
            // With a scope the walk goes on, since one of its roots may also sit below another
            // node and so belong to longer paths.
            if (root)
                return;
        }
        std::vector<PNode*> ups;
        // A parent listed twice is walked once, so no path is found twice. Passing over the target
        // and the nodes already on the chain keeps a cycle from recursing without end.
        for (PNode* up : node->parents())
            if (up && up != target && std::find(ups.begin(), ups.end(), up) == ups.end() &&
                std::find(chain.begin(), chain.end(), up) == chain.end())
                ups.push_back(up);
        for (PNode* up : ups) {
            chain.push_back(up);
            walk(up);
            chain.pop_back();
        }
    }
};

int childIndex(PNode* parent, const PNode* child)
{
    std::vector<PNode*> children;
    pathChildren(parent, children);
    const auto it = std::find(children.begin(), children.end(), child);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

int rootIndex(const PScope* scope, const PNode* node)
{
    if (!scope)
        return 0;
    const std::vector<PNode*>& roots = scope->rootField()->value().mfNode()->items();
    // A node that is not among the roots gets the list's size and so sorts after them.
    const auto it = std::find(roots.begin(), roots.end(), node);
    return static_cast<int>(it - roots.begin());
}

} // namespace

void pathChildren(PNode* node, std::vector<PNode*>& children)
{
    // Children are appended to what the vector already holds, and a node keeps the place where it
    // was first met; childIndex relies on that order.
    node->collectChildNodes(children);
    if (auto* script = node->getScriptData())
        for (auto it = script->userFields().begin(); !it.atEnd(); it.next()) {
            const FieldValue& v = it.value()->value();
            if (PNode* n = v.sfNode()) {
                if (std::find(children.begin(), children.end(), n) == children.end())
                    children.push_back(n);
            } else if (const PNodeList* list = v.mfNode()) {
                for (PNode* m : list->items())
                    if (m && std::find(children.begin(), children.end(), m) == children.end())
                        children.push_back(m);
            }
        }
}

bool PNodePath::endsWith(const PNode* node, const PNode* parent) const
{
    if (!parent)
        return nodes.size() == 1 && nodes[0] == node;
    return nodes.size() >= 2 && nodes.back() == node && nodes[nodes.size() - 2] == parent;
}

bool PNodePath::contains(const PNode* node) const
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

qwk::Matrix4D PNodePath::rootMatrix() const
{
    return accumulate(nodes, nodes.size());
}

qwk::Matrix4D PNodePath::rootMatrixFrom(const PNode* node, bool& found) const
{
    auto it = std::find(nodes.begin(), nodes.end(), node);
    found = it != nodes.end();
    // The node's own matrix is included: on [R, G, T], node G gives end 2, thus R * G. When the
    // node is not found the whole path's matrix comes back, so callers must look at found.
    return accumulate(nodes, found ? static_cast<size_t>(it - nodes.begin()) + 1 : nodes.size());
}

void NodePathList::addCopy(const PNodePath& path)
{
    // The index holds raw pointers to the heap copies, which keep their address when paths_ grows
    // or closes up. An empty path has no last node and is not indexed.
    paths_.push_back(std::make_unique<PNodePath>(path));
    if (!path.nodes.empty())
        lastNodes_[path.nodes.back()].push_back(paths_.back().get());
}

void NodePathList::drop(PNodePath* path)
{
    dropped_.insert(path);
    if (path->nodes.empty())
        return;
    auto found = lastNodes_.find(path->nodes.back());
    if (found != lastNodes_.end()) {
        std::vector<PNodePath*>& ending = found->second;
        ending.erase(std::find(ending.begin(), ending.end(), path));
        // An emptied entry must go, because findEndingAt takes front() without a check.
        if (ending.empty())
            lastNodes_.erase(found);
    }
}

void NodePathList::compact() const
{
    if (dropped_.empty())
        return;
    std::erase_if(paths_,
                  [this](const std::unique_ptr<PNodePath>& p) { return dropped_.count(p.get()) > 0; });
    // Without this, a later path allocated at a freed address would count as dropped. Pointers to
    // the erased paths are invalid from here on.
    dropped_.clear();
}

template <class Doomed> bool NodePathList::removeWhere(Doomed doomed)
{
    // Paths already dropped must be gone first, or doomed could pick one again and drop would look
    // for it in an index it has left. Dropping inside the loop is fine, as drop leaves paths_
    // alone.
    compact();
    bool removed = false;
    for (const auto& p : paths_) {
        if (doomed(*p)) {
            drop(p.get());
            removed = true;
        }
    }
    return removed;
}

int NodePathList::indexOf(const PNodePath* path) const
{
    if (!path)
        return -1;
    compact();
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i]->equals(*path))
            return static_cast<int>(i);
    return -1;
}

bool NodePathList::holdsEqual(const PNodePath& path) const
{
    // Empty paths are missing from the index, so they are looked for in the list itself.
    if (path.nodes.empty())
        return indexOf(&path) >= 0;
    const auto found = lastNodes_.find(path.nodes.back());
    if (found == lastNodes_.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const PNodePath* p) { return p->equals(path); });
}

PNodePath* NodePathList::findEndingAt(const PNode* node) const
{
    const auto found = lastNodes_.find(node);
    return found == lastNodes_.end() ? nullptr : found->second.front();
}

void NodePathList::removePathsEndingAt(const PNode* node, const PNode* parent)
{
    const auto found = lastNodes_.find(node);
    if (found == lastNodes_.end())
        return;
    // A copy: each drop takes its path out of the node's list.
    const std::vector<PNodePath*> ending = found->second;
    for (PNodePath* p : ending)
        if (p->endsWith(node, parent))
            drop(p);
}

bool NodePathList::removePathsThrough(const PNode* parent, const PNode* node)
{
    return removeWhere([&](const PNodePath& p) {
        const std::vector<PNode*>& nodes = p.nodes;
        // With paths [R, P, T] and [R, Q, T], parent P and node T remove the first. The pair may
        // stand anywhere in a path, so the last-node index cannot answer this.
        for (size_t k = 0; k < nodes.size(); ++k)
            if (nodes[k] == node && (k == 0 ? parent == nullptr : nodes[k - 1] == parent))
                return true;
        return false;
    });
}

void NodePathList::removeNode(const PNode* node)
{
    const auto found = lastNodes_.find(node);
    if (found == lastNodes_.end())
        return;
    // Copied because drop shrinks this vector and erases its map entry with the last path.
    const std::vector<PNodePath*> ending = found->second;
    for (PNodePath* p : ending)
        drop(p);
}

void NodePathList::removeAt(int index)
{
    // count() compacts the list, so the index below addresses the same path that at() would
    // return.
    if (index < 0 || index >= count())
        return;
    drop(paths_[static_cast<size_t>(index)].get());
    compact();
}

void NodePathList::collectPaths(PNode* node, PNodePath& path, const PNode* target, const PNode* parent)
{
    if (path.endsWith(target, parent))
        addCopy(path);
    // Without a parent just the one-node path can match, so going deeper would find nothing.
    if (!parent || !node)
        return;
    std::vector<PNode*> children;
    pathChildren(node, children);
    for (PNode* child : children) {
        if (path.contains(child))
            continue;
        // One path object serves the whole recursion: it is pushed before the descent and popped
        // after it, which is why matches are stored as copies.
        path.nodes.push_back(child);
        collectPaths(child, path, target, parent);
        path.nodes.pop_back();
    }
}

void NodePathList::collectFromScope(const PScope* scope, const PNode* target, const PNode* parent)
{
    if (!scope)
        return;
    const std::vector<PNode*> roots = scope->rootField()->value().mfNode()->items();
    for (PNode* root : roots) {
        if (!root)
            continue;
        PNodePath path;
        path.nodes.push_back(root);
        collectPaths(root, path, target, parent);
    }
}

void NodePathList::collectUpward(const PScope* scope, PNode* root, PNode* target, PNode* parent)
{
    if (!target)
        return;
    UpwardSearch search{scope, root, target, {}, {}};
    if (!parent) {
        if (search.isStart(target)) {
            PNodePath path;
            path.nodes.push_back(target);
            addCopy(path);
        }
        return;
    }
    const std::vector<PNode*>& parents = target->parents();
    // If the parent does not hold the target, no path can end in that pair. A node that is its own
    // parent is refused, as a path does not enter a node twice.
    if (parent == target || std::find(parents.begin(), parents.end(), parent) == parents.end())
        return;
    // walk expects the chain to end with the node it is given.
    search.chain.push_back(parent);
    search.walk(parent);
    // The order of a search down from the roots: by root, then by the place
    // of each node among its parent's children where two paths part.
    if (search.found.size() > 1)
        std::sort(search.found.begin(), search.found.end(), [&](const PNodePath& a, const PNodePath& b) {
            if (a.nodes[0] != b.nodes[0])
                return rootIndex(scope, a.nodes[0]) < rootIndex(scope, b.nodes[0]);
            size_t k = 1;
            while (k < a.nodes.size() && k < b.nodes.size() && a.nodes[k] == b.nodes[k])
                ++k;
            if (k >= a.nodes.size() || k >= b.nodes.size())
                return a.nodes.size() < b.nodes.size();
            // If R's children are [A, B], the paths [R, B, T] and [R, A, T] part at k = 1 with
            // places 1 and 0, so the one through A comes first.
            return childIndex(a.nodes[k - 1], a.nodes[k]) < childIndex(b.nodes[k - 1], b.nodes[k]);
        });
    for (const PNodePath& path : search.found)
        addCopy(path);
}

void NodePathList::refresh(const PScope* scope, PNode* root, const PNode* target, const PNode* parent)
{
    // Dropping first avoids duplicates. The paths found again are new objects at the end of the
    // list, so earlier indexes and pointers to the target's paths no longer hold.
    removePathsEndingAt(target, parent);
    if (scope) {
        collectFromScope(scope, target, parent);
    } else if (root) {
        PNodePath path;
        path.nodes.push_back(root);
        collectPaths(root, path, target, parent);
    }
}

} // namespace vrml
