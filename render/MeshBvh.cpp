/*
 * Sorts a mesh's triangles into a binary tree of boxes, so that a line or box query looks at few
 * of them. The constructor numbers the triangles of both lists, then build computes their boxes
 * and buildNode splits them recursively, reordering order_ but not triangles_. A query walks the
 * tree in collect, restores index order and tests each candidate's own box before calling back.
 * Corner coordinates are read from the mesh at query time, while the node boxes stay as they were
 * at construction.
 */
#include "render/MeshBvh.h"

#include "base/BoundingBox.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndTriangleIter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vrml {

namespace {

// Triangles per leaf; a mesh of at most kSmallMesh triangles is one leaf.
constexpr int32_t kLeafSize = 8;
constexpr int32_t kSmallMesh = 32;
// Relative to the mesh's largest coordinate: far above double rounding of a
// change of coordinates, far below any size that changes which cells are visited.
constexpr double kRelativePad = 1e-7;

double component(const qwk::Point3D& p, int axis)
{
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

bool finite(const qwk::Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Whether the whole line o + t·d meets the box widened by pad.
bool lineMeetsBox(const double o[3], const double d[3], const double min[3], const double max[3], double pad)
{
    // The interval low to high holds the t values still inside the slabs tested so far; it starts
    // unbounded because t may be negative. With d = (1, 1, 0) from the origin, x from 2 to 3 and y
    // from 4 to 5 leave low 4 above high 3: a miss.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = min[axis] - pad;
        const double hi = max[axis] + pad;
        // A line parallel to the slab has no crossing to divide for; it is either inside the slab
        // for every t or misses the box.
        if (d[axis] == 0.0) {
            if (o[axis] < lo || o[axis] > hi)
                return false;
            continue;
        }
        double t1 = (lo - o[axis]) / d[axis];
        double t2 = (hi - o[axis]) / d[axis];
        // A negative direction component reaches the far side first, so the two crossings are put
        // in order.
        if (t1 > t2)
            std::swap(t1, t2);
        low = std::max(low, t1);
        high = std::min(high, t2);
        if (low > high)
            return false;
    }
    return true;
}

bool boxesMeet(const double aMin[3], const double aMax[3], const double bMin[3], const double bMax[3],
               double pad)
{
    // A gap on one axis is enough to separate the boxes. The comparisons are strict, so boxes that
    // only touch still meet.
    for (int axis = 0; axis < 3; ++axis)
        if (aMin[axis] - pad > bMax[axis] || aMax[axis] + pad < bMin[axis])
            return false;
    return true;
}

void triangleBox(const MeshTriangle& t, double min[3], double max[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        const double a = component(t.a, axis);
        const double b = component(t.b, axis);
        const double c = component(t.c, axis);
        min[axis] = std::min({a, b, c});
        max[axis] = std::max({a, b, c});
    }
}

} // namespace

MeshBvh::MeshBvh(qwk::BgGeom& mesh) : mesh_(&mesh), lists_{&mesh.triangles(), &mesh.quads()}
{
    vertexCount_ = mesh.verts().rowCount();
    // The triangle list goes first, so a triangle's place in triangles_ is also its running number
    // over both lists.
    for (int list = 0; list < 2; ++list) {
        indexCounts_[list] = lists_[list]->indexCount();
        // The iterator gives no triangles for lists of other kinds.
        qwk::BgIndTriangleIter it(*lists_[list]);
        for (bool more = it.isValid(); more; more = it.next())
            triangles_.push_back({list, {it.position(0), it.position(1), it.position(2)}});
    }
    build();
}

MeshBvh::~MeshBvh() = default;

bool MeshBvh::matches(const qwk::BgGeom& mesh) const
{
    // Compares the mesh's address and counts only; coordinates or index values are not looked at.
    return &mesh == mesh_ && mesh.verts().rowCount() == vertexCount_ &&
           mesh.triangles().indexCount() == indexCounts_[0] && mesh.quads().indexCount() == indexCounts_[1];
}

size_t MeshBvh::memoryBytes() const
{
    return sizeof(*this) + triangles_.capacity() * sizeof(Triangle) + order_.capacity() * sizeof(int32_t) +
           nodes_.capacity() * sizeof(Node);
}

// The index must be in range. Each stored position leads to an entry of the index list, and that
// entry to the coordinates.
MeshTriangle MeshBvh::triangleAt(int32_t index) const
{
    const Triangle& t = triangles_[static_cast<size_t>(index)];
    MeshTriangle out;
    out.list = lists_[t.list];
    out.index = index;
    for (int corner = 0; corner < 3; ++corner)
        out.positions[corner] = t.positions[corner];
    const qwk::BgVerts& verts = mesh_->verts();
    out.a = verts.coordAt(out.list->indexAt(t.positions[0]));
    out.b = verts.coordAt(out.list->indexAt(t.positions[1]));
    out.c = verts.coordAt(out.list->indexAt(t.positions[2]));
    return out;
}

void MeshBvh::build()
{
    const auto count = static_cast<int32_t>(triangles_.size());
    order_.resize(triangles_.size());
    for (int32_t i = 0; i < count; ++i)
        order_[static_cast<size_t>(i)] = i;
    if (count == 0)
        return;
    // Boxes are indexed by triangle number, not by place in order_, so they stay right while
    // buildNode reorders. They are needed only during the build.
    std::vector<Box> boxes(triangles_.size());
    double largest = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        Box& box = boxes[static_cast<size_t>(i)];
        triangleBox(triangleAt(i), box.min, box.max);
        for (int axis = 0; axis < 3; ++axis)
            largest = std::max({largest, std::fabs(box.min[axis]), std::fabs(box.max[axis])});
    }
    // A largest coordinate of 1000 gives a pad of 0.0001. If it is not finite the pad becomes
    // infinite, which both queries take as the sign to walk every triangle.
    pad_ = std::isfinite(largest) ? largest * kRelativePad : std::numeric_limits<double>::infinity();
    // An estimate, not a limit: 100 triangles reserve 26 nodes but split into 16 leaves and 31
    // nodes.
    nodes_.reserve(static_cast<size_t>(count <= kSmallMesh ? 1 : 2 * (count / kLeafSize + 1)));
    buildNode(0, count, boxes);
}

int32_t MeshBvh::buildNode(int32_t first, int32_t count, const std::vector<Box>& boxes)
{
    const auto index = static_cast<int32_t>(nodes_.size());
    // The slot is taken before the recursion, so that the left child lands at index + 1. The
    // values are gathered in a local node and stored at the end, because nodes_ may reallocate
    // while the children are added.
    nodes_.push_back({});
    Node node{};
    double centreMin[3];
    double centreMax[3];
    for (int axis = 0; axis < 3; ++axis) {
        node.min[axis] = centreMin[axis] = std::numeric_limits<double>::infinity();
        node.max[axis] = centreMax[axis] = -std::numeric_limits<double>::infinity();
    }
    const auto begin = order_.begin() + first;
    const auto end = begin + count;
    for (auto it = begin; it != end; ++it) {
        const Box& box = boxes[static_cast<size_t>(*it)];
        for (int axis = 0; axis < 3; ++axis) {
            node.min[axis] = std::min(node.min[axis], box.min[axis]);
            node.max[axis] = std::max(node.max[axis], box.max[axis]);
            // This is twice the centre; halving is left out because the values are only compared
            // with each other.
            const double centre = box.min[axis] + box.max[axis];
            centreMin[axis] = std::min(centreMin[axis], centre);
            centreMax[axis] = std::max(centreMax[axis], centre);
        }
    }
    // Only the root may hold up to 32 triangles. A mesh of 33 is split into 16 and 17, and those
    // are split on until no leaf holds more than 8.
    const bool leaf = count <= (index == 0 ? kSmallMesh : kLeafSize);
    if (leaf) {
        node.first = first;
        node.count = count;
        nodes_[static_cast<size_t>(index)] = node;
        return index;
    }
    // Median split along the axis where the triangle centres spread most.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (centreMax[a] - centreMin[a] > centreMax[axis] - centreMin[axis])
            axis = a;
    // Splitting by count rather than by position leaves neither side empty and ends the recursion
    // even when all centres coincide.
    const int32_t half = count / 2;
    std::nth_element(begin, begin + half, end, [&](int32_t l, int32_t r) {
        const Box& bl = boxes[static_cast<size_t>(l)];
        const Box& br = boxes[static_cast<size_t>(r)];
        return bl.min[axis] + bl.max[axis] < br.min[axis] + br.max[axis];
    });
    node.count = 0;
    buildNode(first, half, boxes);
    // The right child's index is known only once the whole left subtree has been added, so it is
    // stored here in first.
    node.first = buildNode(first + half, count - half, boxes);
    nodes_[static_cast<size_t>(index)] = node;
    return index;
}

template <class NodeTest> std::vector<int32_t> MeshBvh::collect(const NodeTest& test) const
{
    std::vector<int32_t> found;
    // A mesh without triangles has no root to start from.
    if (nodes_.empty())
        return found;
    // The depth stays near log2 of the leaf count; the vector grows if ever needed.
    std::vector<int32_t> stack;
    stack.reserve(64);
    stack.push_back(0);
    while (!stack.empty()) {
        const Node& node = nodes_[static_cast<size_t>(stack.back())];
        // The index is copied before the pop, as it is needed below to find the left child.
        const int32_t self = stack.back();
        stack.pop_back();
        if (!test(node.min, node.max))
            continue;
        if (node.count > 0) {
            // The leaf's triangles are taken without a test of their own; forEachPassing does
            // that.
            found.insert(found.end(), order_.begin() + node.first, order_.begin() + node.first + node.count);
        } else {
            stack.push_back(node.first);
            stack.push_back(self + 1);
        }
    }
    // The splits have shuffled order_, so the numbers are sorted to hand triangles out in index
    // order.
    std::sort(found.begin(), found.end());
    return found;
}

template <class NodeTest> void MeshBvh::forEachPassing(const NodeTest& test, const MeshTriangleFn& fn) const
{
    for (int32_t index : collect(test)) {
        const MeshTriangle t = triangleAt(index);
        double min[3];
        double max[3];
        triangleBox(t, min, max);
        // A leaf's box can pass while some of its triangles lie well away, hence the second test.
        // The triangle passed to fn is a local, valid only during the call.
        if (test(min, max))
            fn(t);
    }
}

void MeshBvh::forEachTriangle(const MeshTriangleFn& fn) const
{
    for (int32_t i = 0; i < triangleCount(); ++i)
        fn(triangleAt(i));
}

void MeshBvh::forEachTriangleNearLine(const qwk::Point3D& origin, const qwk::Point3D& direction,
                                      const MeshTriangleFn& fn) const
{
    // Such input gives the slab test nothing reliable to work with, so the query falls back to
    // handing out everything rather than dropping a hit.
    if (!finite(origin) || !finite(direction) || direction.lengthSquared() == 0.0 || !std::isfinite(pad_)) {
        forEachTriangle(fn);
        return;
    }
    const double o[3] = {origin.x, origin.y, origin.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    auto test = [&](const double* min, const double* max) { return lineMeetsBox(o, d, min, max, pad_); };
    forEachPassing(test, fn);
}

void MeshBvh::forEachTriangleInBox(const qwk::DBoundingBox& box, const MeshTriangleFn& fn) const
{
    // Tested first, so a box that is both invalid and infinite gives nothing.
    if (!box.valid)
        return;
    if (box.infinite || !finite(box.min) || !finite(box.max) || !std::isfinite(pad_)) {
        forEachTriangle(fn);
        return;
    }
    const double bMin[3] = {box.min.x, box.min.y, box.min.z};
    const double bMax[3] = {box.max.x, box.max.y, box.max.z};
    auto test = [&](const double* min, const double* max) { return boxesMeet(min, max, bMin, bMax, pad_); };
    forEachPassing(test, fn);
}

} // namespace vrml
