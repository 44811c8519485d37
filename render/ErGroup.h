// Group and shape records: one per instance of a grouping node or Shape,
// keyed by render node within the parent record, with bounds in layer space.
#pragma once

#include "render/ErNode.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vrml {

class ErAppearance;
class ErGeometry;

class ErShape : public ErNode {
  public:
    explicit ErShape(RenderNode* node);
    ~ErShape() override;
    // The appearance's readiness; ready without appearance.
    bool isReady() const override;

    // Recomputes the bounds from the geometry record; kept without one.
    void computeBounds();
    // The geometry record or the scale factor changed: the geometry is
    // measured again by the next computeBounds.
    void geometryChanged() { localStale_ = true; }
    // The uniform scale acts after the shape's own matrix.
    void applyScale(double s);
    // A transparent appearance, or a mesh with RGBA colours.
    bool isTransparent() const;

    std::unique_ptr<ErAppearance> appearance;
    std::unique_ptr<ErGeometry> geometry;
    int textureUnits = 0;
    qwk::DBoundingBox bounds;
    qwk::Matrix4D matrix;
    // Reciprocal of the scale stored into the geometry's coordinates.
    double scaleFactor = 1.0;

  private:
    // The geometry's box scaled by the factor, before the matrix: measured
    // once per rebuild, so that a pass only transforms it.
    void measureGeometry();

    qwk::DBoundingBox localBox_;
    bool localStale_ = true;
};

class ErGroup : public ErNode {
  public:
    explicit ErGroup(RenderNode* node);
    ~ErGroup() override;
    // Not ready while an Inline's content is missing or a child is not ready.
    bool isReady() const override;

    // Lookups by render node use a hash index; the vectors keep the drawing order.
    ErGroup* findGroup(const RenderNode* node, int& index) const;
    ErShape* findShape(const RenderNode* node, int& index) const;
    ErGroup* addGroup(RenderNode* node);
    ErShape* addShape(RenderNode* node);
    ErDirLight* addDirLight(RenderNode* node);
    void addSensorNode(RenderNode* node);
    void removeShape(ErShape* shape);
    // Drop the records whose node is not listed (all for an empty list).
    void pruneGroups(const std::vector<RenderNode*>& keep);
    void pruneShapes(const std::vector<RenderNode*>& keep);
    void clearSensorNodes();
    void clearDirLights() { dirLights.clear(); }
    void clearGroups();
    void clearShapes();
    // Puts the group and shape records in the order of their nodes' first
    // places in the list.
    void orderAs(const std::vector<RenderNode*>& children);
    // Replaces the proxy group by one for the node (none for null).
    ErGroup* makeProxyGroup(RenderNode* node);
    void dropProxyGroup() { proxyGroup.reset(); }
    // The union of the children's valid boxes, an empty valid box at the
    // origin when there is none.
    const qwk::DBoundingBox& computeBounds();

    const std::vector<std::unique_ptr<ErGroup>>& groups() const { return groups_; }
    const std::vector<std::unique_ptr<ErShape>>& shapes() const { return shapes_; }
    const std::vector<RenderNode*>& sensorNodes() const { return sensorNodes_; }

    std::vector<std::unique_ptr<ErDirLight>> dirLights;
    std::unique_ptr<ErGroup> proxyGroup;
    qwk::DBoundingBox bounds;
    // LOD only: the level drawn, and one waiting until it is ready (no references).
    RenderNode* shownLevel = nullptr;
    RenderNode* pendingLevel = nullptr;
    // RenderMan::drawnPasses when shownLevel was chosen: while it stays the
    // same, the level was never drawn.
    uint64_t shownAtDraws = 0;

  private:
    std::vector<std::unique_ptr<ErGroup>> groups_;
    std::vector<std::unique_ptr<ErShape>> shapes_;
    // Render node to its first position in the vector above.
    std::unordered_map<const RenderNode*, size_t> groupIndex_;
    std::unordered_map<const RenderNode*, size_t> shapeIndex_;
    std::vector<RenderNode*> sensorNodes_;
    // Where the next lookup looks first.
    mutable size_t groupHint_ = 0;
    mutable size_t shapeHint_ = 0;
};

} // namespace vrml
