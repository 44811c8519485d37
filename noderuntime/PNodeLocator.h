// What lies under a window point of a 3D view: the picked runtime node with
// its surface point, normal, path, matrices and box, overwritten by every query.
#pragma once

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "geometry/PathMatrix.h"
#include "render/RNodePath.h"

#include <vector>

namespace vrml {

class PLayer;
class PNode;
class View3D;
class ZNode;

class PNodeLocator {
  public:
    // Zero points, an all-zero hit matrix, an empty path and box, no hit.
    explicit PNodeLocator(View3D& view);
    PNodeLocator(const PNodeLocator&) = delete;
    PNodeLocator& operator=(const PNodeLocator&) = delete;
    virtual ~PNodeLocator();

    // One pick at the window point (y from the top); true when a runtime
    // node was hit. On a miss the hit node is null and the path empty, the
    // ray describes the point, and the other results keep what they held.
    bool locateAt(int x, int y);
    bool locate(int x, int y) { return locateAt(x, y); }

    // The point mapped through the viewer path matrix's path part.
    void mapThroughPath(qwk::Point3D& out, const qwk::Point3D& in) const;
    // The hit point minus the ray's near point.
    qwk::Point3D getHitOffset() const;
    void copyHitBox(qwk::DBoundingBox& out) const { out = hitBox_; }

    PNode* getHitNode() const { return hitNode_; }
    const RNodePath& getHitPath() const { return hitPath_; }
    const qwk::DBoundingBox& getHitBox() const { return hitBox_; }
    const qwk::Point3D& getHitPoint() const { return hitPoint_; }
    const qwk::Point3D& getHitNormal() const { return hitNormal_; }
    const qwk::Point2D& getHitTexPoint() const { return hitTexPoint_; }
    const qwk::Point3D& getRayNear() const { return rayNear_; }
    const qwk::Point3D& getRayFar() const { return rayFar_; }
    const qwk::Matrix4D& getHitMatrix() const { return hitMatrix_; }
    PLayer* getHitLayer() const { return hitLayer_; }
    const qwk::UserNavPathMatrix& getViewerPathMatrix() const { return viewerPath_; }
    bool isLocated() const { return located_; }
    int windowX() const { return x_; }
    int windowY() const { return y_; }

    // The forms the views' workers and selection use.
    // The point mapped through the hit path's matrix.
    void transformPoint(qwk::Point3D& out, const qwk::Point3D& point) const { mapThroughPath(out, point); }
    // The hit point minus the ray's near point.
    void getEyeToHit(qwk::Point3D& out) const { out = getHitOffset(); }
    // A field-access handle over the hit runtime node; empty after a miss.
    void getHitZNode(ZNode& out) const;
    // The runtime nodes of the hit path from the layer root inwards; render
    // nodes that belong to no runtime node are left out.
    std::vector<PNode*> getHitPaths() const;
    void getHitBox(qwk::DBoundingBox& out) const { copyHitBox(out); }

  private:
    int x_ = 0;
    int y_ = 0;
    View3D& view_;
    qwk::Point3D hitPoint_;
    qwk::Point3D rayNear_;
    qwk::Point3D rayFar_;
    qwk::Point3D hitNormal_;
    qwk::Point2D hitTexPoint_;
    PNode* hitNode_ = nullptr;
    qwk::Matrix4D hitMatrix_;
    RNodePath hitPath_;
    PLayer* hitLayer_ = nullptr;
    qwk::UserNavPathMatrix viewerPath_;
    bool located_ = false;
    qwk::DBoundingBox hitBox_;
};

} // namespace vrml
