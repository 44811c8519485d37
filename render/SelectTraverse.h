// Picking in software on the engine records of the last frame: a ray through
// a window point, the nearest shape under it, and the pointing-device sensors above it.
#pragma once

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "render/RNodePath.h"

#include <string>
#include <vector>

namespace qwk {
class BgInd;
}

namespace vrml {

class ErBGeometry;
class ErGroup;
class ErLayer;
class ErShape;
class PLayer;
class RenderMan;
class RenderNode;
class RnShape;

// The walk's parameters: every group and shape visited works on its own
// copy, so a child's additions never reach its parent.
class SelectParam {
  public:
    SelectParam();
    SelectParam(const SelectParam& other);
    SelectParam& operator=(const SelectParam& other);
    virtual ~SelectParam() = default;

    void copyFrom(const SelectParam& other);
    void pushNode(RenderNode* node);
    // One sensor path per node: the current path with the node appended.
    void addSensorPaths(const std::vector<RenderNode*>& sensors);

    bool sensorMode = false;
    bool nearestMode = false;
    RNodePath path;
    bool perspective = true;
    qwk::Matrix4D viewMatrix;
    RNodePathList sensorPaths;
};

// Lives for one call of a render manager's pick entry. Window points here
// have y growing upwards, as OpenGL counts it.
class SelectTraverse {
  public:
    explicit SelectTraverse(RenderMan* manager);
    SelectTraverse(const SelectTraverse&) = delete;
    SelectTraverse& operator=(const SelectTraverse&) = delete;
    virtual ~SelectTraverse() = default;

    // The nearest shape under the point; null, with the outputs untouched, without a hit.
    RnShape* pick(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                  RNodePath& path, qwk::Matrix4D& matrix, PLayer*& layerKey, qwk::DBoundingBox& box);
    // The innermost sensor paths above the nearest geometry; the count of all
    // collected, or -1 (outputs untouched) when none lies under the point.
    int pickSensors(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                    RNodePathList& paths, qwk::Point3D& rayPoint1, qwk::Point3D& rayPoint2);
    // Whether the sensor path is among those handed out for the point.
    bool pickPath(int x, int y, const RNodePath& path);

    // The walk over the layers, from the top; the hit flag. The view's
    // overlays (the environment's grid and axes) are drawn but never hit.
    bool traverse(int x, int y, SelectParam& param);
    void visitGroup(const ErGroup& group, const SelectParam& param, const ErLayer& layer,
                    bool layoutRoot = false);
    void visitShape(ErShape& shape, const SelectParam& param, const ErLayer& layer);
    void testText(ErShape& shape, const SelectParam& param, const ErLayer& layer);
    void testMesh(ErShape& shape, ErBGeometry& mesh, const SelectParam& param, const ErLayer& layer);
    void recordNearest(ErShape& shape, const qwk::Point3D& point, const qwk::Point3D& normal,
                       const qwk::Point2D& texPoint, double depth, const RNodePath& path, PLayer* layerKey,
                       const qwk::DBoundingBox& box);
    void recordSensorHit(ErShape& shape, const qwk::Point3D& point, const qwk::Point3D& normal,
                         const qwk::Point2D& texPoint, double depth, const RNodePath& path,
                         const RNodePathList& sensorPaths, PLayer* layerKey, const qwk::DBoundingBox& box);
    // Whether the ray passes through the sphere around the box; it runs for
    // every group and shape of the scene, so the sphere is never made.
    bool rayHitsBoxSphere(const qwk::DBoundingBox& box) const;

    const qwk::Line3D& eyeRay() const { return eyeRay_; }
    const qwk::Line3D& worldRay() const { return worldRay_; }
    // Why the last walk ended early; empty when it ran through.
    const std::string& failure() const { return failure_; }

  private:
    // One triangle of a shape's geometry, in the geometry's own coordinates,
    // with its place in the index list for the interpolated normal and texture
    // point (the zero point when texCoords is false: the shape draws none).
    void testTriangle(ErShape& shape, qwk::BgInd& list, const int positions[3], const qwk::Point3D& a,
                      const qwk::Point3D& b, const qwk::Point3D& c, bool texCoords, const SelectParam& param,
                      const ErLayer& layer);
    // Sets both rays for a layer or a layout group's viewport.
    void castRays(const ErLayer& layer, const int viewport[4], double x, double y, bool perspective);

    RenderMan* manager_;
    qwk::Line3D eyeRay_{qwk::Point3D(), qwk::Point3D()};
    qwk::Line3D worldRay_{qwk::Point3D(), qwk::Point3D()};
    qwk::Matrix4D viewMatrix_;
    bool hit_ = false;
    ErShape* hitShape_ = nullptr;
    double bestDepth_ = 0.0;
    qwk::Point3D hitPoint_;
    qwk::Point3D hitNormal_;
    qwk::Point2D hitTexPoint_;
    RNodePath hitPath_;
    PLayer* layerKey_ = nullptr;
    qwk::Point3D sensorHitPoint_;
    qwk::Point3D sensorNormal_;
    qwk::Point2D sensorTexPoint_;
    qwk::Point3D rayPoint1_;
    qwk::Point3D rayPoint2_;
    RNodePathList collectedPaths_;
    qwk::DBoundingBox hitBox_;
    std::string failure_;
};

} // namespace vrml
