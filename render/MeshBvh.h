// A bounding-volume hierarchy over the surface triangles of one mesh, in the
// mesh's own coordinates: picking and collision ask it for the few triangles a line or a box can meet.
#pragma once

#include "base/Points.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qwk {
class BgGeom;
class BgInd;
struct DBoundingBox;
} // namespace qwk

namespace vrml {

// One triangle of the mesh's triangle list or quad list, split as the
// triangle iterator splits them (a quad a, b, c, d gives a, b, c and a, c, d).
struct MeshTriangle {
    qwk::BgInd* list = nullptr;
    // Running number over both lists, the triangle list first.
    int index = 0;
    // The corners' positions within the list.
    int positions[3] = {0, 0, 0};
    // The corners in mesh coordinates.
    qwk::Point3D a;
    qwk::Point3D b;
    qwk::Point3D c;
};

using MeshTriangleFn = std::function<void(const MeshTriangle&)>;

// The queries are conservative: they may hand out triangles that miss, never
// drop one that meets the line or the box. Triangles come in index order.
// The mesh must outlive the hierarchy and keep its tables while it is used.
class MeshBvh {
  public:
    explicit MeshBvh(qwk::BgGeom& mesh);
    MeshBvh(const MeshBvh&) = delete;
    MeshBvh& operator=(const MeshBvh&) = delete;
    ~MeshBvh();

    // Every triangle the whole line origin + t·direction (t of either sign)
    // may meet. A line with a zero or non-finite part gets every triangle.
    void forEachTriangleNearLine(const qwk::Point3D& origin, const qwk::Point3D& direction,
                                 const MeshTriangleFn& fn) const;
    // Every triangle whose bounds meet the box (touching counts); nothing for
    // an invalid box, every triangle for an infinite one.
    void forEachTriangleInBox(const qwk::DBoundingBox& box, const MeshTriangleFn& fn) const;
    // The plain walk over every triangle.
    void forEachTriangle(const MeshTriangleFn& fn) const;

    int triangleCount() const { return static_cast<int>(triangles_.size()); }
    // The hierarchy's own storage, for the memory report.
    size_t memoryBytes() const;
    // Whether the mesh still has the vertex and index counts the hierarchy was built from.
    bool matches(const qwk::BgGeom& mesh) const;

  private:
    struct Triangle {
        int32_t list;
        int32_t positions[3];
    };
    // Inner nodes have count 0: the left child follows the node, the right
    // child is at index first. Leaves cover order_[first, first + count).
    struct Node {
        double min[3];
        double max[3];
        int32_t first;
        int32_t count;
    };
    struct Box {
        double min[3];
        double max[3];
    };

    void build();
    int32_t buildNode(int32_t first, int32_t count, const std::vector<Box>& boxes);
    MeshTriangle triangleAt(int32_t index) const;
    // Collects the triangles of the leaves whose node passes the test, in index order.
    template <class NodeTest> std::vector<int32_t> collect(const NodeTest& test) const;
    // Hands out, in index order, the triangles whose own box passes the test.
    template <class NodeTest> void forEachPassing(const NodeTest& test, const MeshTriangleFn& fn) const;

    qwk::BgGeom* mesh_;
    qwk::BgInd* lists_[2];
    int vertexCount_ = 0;
    int indexCounts_[2] = {0, 0};
    std::vector<Triangle> triangles_;
    std::vector<int32_t> order_;
    std::vector<Node> nodes_;
    // Added around every box test, so that rounding in the caller's change
    // of coordinates never drops a triangle.
    double pad_ = 0.0;
};

} // namespace vrml
