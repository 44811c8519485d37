// The edges that cross the sweep line of the polygon partition, ordered by
// the x of their crossing: a top-down splay tree over a reusable node pool.
#pragma once

#include "geometry/TriRecords.h"

#include <vector>

namespace qwk {

class TriEdgeTree {
  public:
    // The tree reads and rekeys the records of edges; it owns only its nodes.
    TriEdgeTree(std::vector<TriEdge>& edges, const std::vector<TriVertex>& vertices);

    // An edge whose key equals a stored one is raised by 1e-10 until it
    // differs; false when no raise separates them (keys that are no numbers).
    bool insert(int edgeId);
    // Removes the node whose key equals key exactly; nothing when none does.
    void remove(double key);
    // The edge with the largest key strictly below x, or 0. failed is set
    // when the tree holds edges but none lies below x.
    int findLeftOf(double x, bool& failed);
    // Every stored edge takes its key for the sweep line at y.
    void updateKeys(double y);
    void clear();

    bool empty() const { return root_ == kNil; }

  private:
    static constexpr int kNil = -1;
    static constexpr int kHeader = 0; // scratch node of the splay

    struct Node {
        int edge = 0;
        int left = kNil;
        int right = kNil;
    };

    double keyOf(int node) const { return edges_[nodes_[node].edge].key; }
    int splay(int t, double key);
    int newNode(int edgeId);
    void freeNode(int node);

    std::vector<TriEdge>& edges_;
    const std::vector<TriVertex>& vertices_;
    std::vector<Node> nodes_;
    std::vector<int> freeNodes_;
    std::vector<int> walk_;
    int root_ = kNil;
};

} // namespace qwk
