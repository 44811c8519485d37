// Paths of render nodes from a layer root down to a node, and lists of them:
// the frame pass, picking and the 3D view's sensor handling name places by them.
#pragma once

#include <memory>
#include <vector>

namespace qwk {
struct Matrix4D;
}

namespace vrml {

class RenderNode;

// Root first. A path holds no references: it is valid while its nodes live.
class RNodePath {
  public:
    RNodePath() = default;
    explicit RNodePath(const std::vector<RenderNode*>& nodes) : nodes(nodes) {}
    virtual ~RNodePath() = default;

    void assign(const RNodePath& other) { nodes = other.nodes; }
    // Maps the last node's coordinates into the root's; identity when empty.
    qwk::Matrix4D getMatrix() const;
    bool equals(const RNodePath& other) const { return nodes == other.nodes; }

    std::vector<RenderNode*> nodes;
};

class RNodePathList {
  public:
    RNodePathList() = default;
    RNodePathList(const RNodePathList&) = delete;
    RNodePathList& operator=(const RNodePathList&) = delete;
    virtual ~RNodePathList() = default;

    void add(const std::vector<RenderNode*>& nodes);
    // Replaces its paths by copies of the other list's.
    void assign(const RNodePathList& other);
    // Null for an index outside the list.
    RNodePath* get(int index) const;
    int count() const { return static_cast<int>(paths_.size()); }
    // Whether a path with the same nodes in the same order is listed; never
    // for a null path.
    bool containsEqual(const RNodePath* path) const;

  private:
    std::vector<std::unique_ptr<RNodePath>> paths_;
};

} // namespace vrml
