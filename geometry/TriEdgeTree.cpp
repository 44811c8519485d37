/*
 * Finds, inserts and removes sweep-line edges by first splaying the sought key to the root, so the
 * remaining work touches only the nodes around it. Nodes are pool indices holding an edge id,
 * while the keys live in the shared edge records. For each event, updateKeys must run before any
 * search, so that the stored keys and the searched x refer to the same y.
 */
#include "geometry/TriEdgeTree.h"

#include <cmath>

namespace qwk {

namespace {

// Enough raises to step past any run of equal keys a polygon can hold.
constexpr int kMaxKeyRaises = 64;

} // namespace

// Interpolates x along the edge: from (0, 4) to (2, 0) at y = 3 gives 0 + 2 * (-1) / (-4) = 0.5. A
// horizontal edge has no single crossing and would divide by zero, so it takes its smaller x.
void TriEdge::setKey(double y, const std::vector<TriVertex>& vertices)
{
    const TriVertex& a = vertices[from];
    const TriVertex& b = vertices[to];
    if (b.y != a.y)
        key = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    else
        key = a.x < b.x ? a.x : b.x;
}

TriEdgeTree::TriEdgeTree(std::vector<TriEdge>& edges, const std::vector<TriVertex>& vertices)
    : edges_(edges), vertices_(vertices)
{
    clear();
}

void TriEdgeTree::clear()
{
    // Slot 0 stays reserved, so newNode never hands out kHeader as an edge's node.
    nodes_.assign(1, Node{}); // the header
    freeNodes_.clear();
    root_ = kNil;
}

int TriEdgeTree::newNode(int edgeId)
{
    int n;
    if (!freeNodes_.empty()) {
        n = freeNodes_.back();
        freeNodes_.pop_back();
    } else {
        n = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
    }
    // A reused slot still holds its old children, so the whole node is overwritten.
    nodes_[n] = Node{edgeId, kNil, kNil};
    return n;
}

void TriEdgeTree::freeNode(int node)
{
    freeNodes_.push_back(node);
}

// Needs a real node as t. Subtrees above the key are collected under r and those below it under l,
// and the returned root holds the key or a neighbour of it.
int TriEdgeTree::splay(int t, double key)
{
    Node& header = nodes_[kHeader];
    header.left = kNil;
    header.right = kNil;
    int l = kHeader;
    int r = kHeader;
    for (;;) {
        if (key < keyOf(t)) {
            int y = nodes_[t].left;
            if (y == kNil)
                break;
            if (key < keyOf(y)) { // rotate right
                nodes_[t].left = nodes_[y].right;
                nodes_[y].right = t;
                t = y;
                if (nodes_[t].left == kNil)
                    break;
            }
            nodes_[r].left = t; // link right
            r = t;
            t = nodes_[t].left;
        } else if (key > keyOf(t)) {
            int y = nodes_[t].right;
            if (y == kNil)
                break;
            if (key > keyOf(y)) { // rotate left
                nodes_[t].right = nodes_[y].left;
                nodes_[y].left = t;
                t = y;
                if (nodes_[t].right == kNil)
                    break;
            }
            nodes_[l].right = t; // link left
            l = t;
            t = nodes_[t].right;
        } else {
            break;
        }
    }
    nodes_[l].right = nodes_[t].left;
    nodes_[r].left = nodes_[t].right;
    // Both collecting trees started at the header, so their roots sit crosswise: the smaller keys
    // under header.right, the larger under header.left.
    nodes_[t].left = nodes_[kHeader].right;
    nodes_[t].right = nodes_[kHeader].left;
    return t;
}

bool TriEdgeTree::insert(int edgeId)
{
    if (root_ == kNil) {
        root_ = newNode(edgeId);
        return true;
    }
    // A reference into the edge record: a raised key is stored there, so a later remove with that
    // edge's key still matches exactly.
    double& key = edges_[edgeId].key;
    for (int attempt = 0; attempt <= kMaxKeyRaises; ++attempt) {
        root_ = splay(root_, key);
        const double rootKey = keyOf(root_);
        if (key < rootKey) {
            const int n = newNode(edgeId);
            // After the splay everything left of the root is smaller than the new key, so that
            // subtree moves over whole and the old root becomes the right child.
            nodes_[n].left = nodes_[root_].left;
            nodes_[n].right = root_;
            nodes_[root_].left = kNil;
            root_ = n;
            return true;
        }
        if (key > rootKey) {
            const int n = newNode(edgeId);
            nodes_[n].right = nodes_[root_].right;
            nodes_[n].left = root_;
            nodes_[root_].right = kNil;
            root_ = n;
            return true;
        }
        // Equal keys (or keys that are no numbers): raise this one. Far from
        // zero 1e-10 is below one unit of the last place, so step at least that.
        const double raised = key + 1e-10;
        key = raised != key ? raised : std::nextafter(key, HUGE_VAL);
    }
    return false;
}

void TriEdgeTree::remove(double key)
{
    if (root_ == kNil)
        return;
    root_ = splay(root_, key);
    if (keyOf(root_) != key)
        return;
    const int old = root_;
    if (nodes_[old].left == kNil) {
        root_ = nodes_[old].right;
    } else {
        // Keys in the left subtree are all smaller while the order holds, so this splay brings up
        // the largest, whose empty right link can take the other subtree.
        root_ = splay(nodes_[old].left, key);
        nodes_[root_].right = nodes_[old].right;
    }
    freeNode(old);
}

int TriEdgeTree::findLeftOf(double x, bool& failed)
{
    failed = false;
    // An empty tree returns 0 without setting failed, which lets a merge vertex accept it; edge
    // ids start at 1.
    if (root_ == kNil)
        return 0;
    root_ = splay(root_, x);
    if (x > keyOf(root_))
        return nodes_[root_].edge;
    // The root is not below x, so the answer is the rightmost node on its left: with keys 1, 3, 5
    // and x = 3, the edge at 1.
    int n = nodes_[root_].left;
    if (n == kNil) {
        failed = true;
        return 0;
    }
    while (nodes_[n].right != kNil)
        n = nodes_[n].right;
    return nodes_[n].edge;
}

void TriEdgeTree::updateKeys(double y)
{
    // Key order does not matter here, only that every stored edge is reached;
    // an explicit stack keeps a degenerate (list-shaped) tree off the call stack.
    if (root_ == kNil)
        return;
    walk_.clear();
    walk_.push_back(root_);
    while (!walk_.empty()) {
        const int n = walk_.back();
        walk_.pop_back();
        // Nodes are not relinked, so searches rely on the edges keeping their left-to-right order
        // from one y to the next.
        edges_[nodes_[n].edge].setKey(y, vertices_);
        if (nodes_[n].left != kNil)
            walk_.push_back(nodes_[n].left);
        if (nodes_[n].right != kNil)
            walk_.push_back(nodes_[n].right);
    }
}

} // namespace qwk
