// Paths of runtime nodes from a root down to a node, and lists of them (the
// binding manager keeps one per viewpoint and light), with their matrices.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qwk {
struct Matrix4D;
}

namespace vrml {

class PNode;
class PScope;

class PNodePath {
  public:
    PNodePath() = default;
    PNodePath(const PNodePath& other) = default;
    PNodePath& operator=(const PNodePath&) = default;
    virtual ~PNodePath() = default;

    bool equals(const PNodePath& other) const { return nodes == other.nodes; }
    // With a parent: the last two nodes are parent then node; without: the path is [node].
    bool endsWith(const PNode* node, const PNode* parent) const;
    bool contains(const PNode* node) const;
    // Maps coordinates of the last node into the root's space.
    qwk::Matrix4D rootMatrix() const;
    // The same from the given node up; found tells whether it is on the path.
    qwk::Matrix4D rootMatrixFrom(const PNode* node, bool& found) const;
    // The matrix the render nodes of the path accumulate; nodes without a
    // render node are passed over.
    void toMatrix(qwk::Matrix4D& out) const;

    std::vector<PNode*> nodes;
};

class NodePathList {
  public:
    NodePathList() = default;
    NodePathList(const NodePathList&) = delete;
    NodePathList& operator=(const NodePathList&) = delete;
    virtual ~NodePathList() = default;

    void addCopy(const PNodePath& path);
    int indexOf(const PNodePath* path) const;
    // Whether the list holds a path equal to this one; found through the
    // paths ending at its last node, without a walk over the list.
    bool holdsEqual(const PNodePath& path) const;
    PNodePath* findEndingAt(const PNode* node) const;
    void removePathsEndingAt(const PNode* node, const PNode* parent);
    // Deletes every path that goes from the parent to the node (that starts
    // at the node, for a null parent); true when one was deleted.
    bool removePathsThrough(const PNode* parent, const PNode* node);
    // Adds the path when it ends at the target; below, only with a parent.
    // A node already on the path is not entered again.
    void collectPaths(PNode* node, PNodePath& path, const PNode* target, const PNode* parent);
    void collectFromScope(const PScope* scope, const PNode* target, const PNode* parent);
    // The same paths as collectFromScope (or from the root, without a scope)
    // in the same order, found upward from the parent without visiting
    // unrelated subtrees.
    void collectUpward(const PScope* scope, PNode* root, PNode* target, PNode* parent);
    // Drops the target's paths, then collects them again from the scope or, without one, the root.
    void refresh(const PScope* scope, PNode* root, const PNode* target, const PNode* parent);
    // Deletes every path whose last node is the node.
    void removeNode(const PNode* node);
    void removeAt(int index);
    void clear()
    {
        paths_.clear();
        dropped_.clear();
        lastNodes_.clear();
    }
    int count() const
    {
        compact();
        return static_cast<int>(paths_.size());
    }
    const PNodePath& at(int index) const
    {
        compact();
        return *paths_[static_cast<size_t>(index)];
    }

  private:
    // Paths ending at a node are found through lastNodes_ and only marked
    // dropped; the list closes up at its next read. A scene of many
    // viewpoints or lights closed without a walk over the list per node.
    void drop(PNodePath* path);
    void compact() const;
    // Drops every path doomed(path) picks; whether one was dropped.
    template <class Doomed> bool removeWhere(Doomed doomed);

    mutable std::vector<std::unique_ptr<PNodePath>> paths_;
    mutable std::unordered_set<const PNodePath*> dropped_;
    // The paths ending at each node, in list order.
    std::unordered_map<const PNode*, std::vector<PNodePath*>> lastNodes_;
};

// The nodes a path may go on to from the node: its node-valued fields', then
// a Script's user fields', each once.
void pathChildren(PNode* node, std::vector<PNode*>& children);

} // namespace vrml
