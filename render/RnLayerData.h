// The render manager's record of one runtime layer: its root render node, the
// records of its nested layers, its view data, bound background and fog.
#pragma once

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "render/RMData.h"
#include "render/RNodePath.h"

#include <memory>

namespace vrml {

class PLayer;
class RenderNode;
class RnBackground;
class RnFog;
class RnLayer;
class RnLayoutLayer;
class RnScene;

class RnLayerData {
  public:
    explicit RnLayerData(PLayer* key);
    RnLayerData(const RnLayerData&) = delete;
    RnLayerData& operator=(const RnLayerData&) = delete;
    // Deletes the nested records, then releases the three roots.
    virtual ~RnLayerData();

    PLayer* key() const { return key_; }

    // Each holds one reference on its root; giving the same node again does nothing.
    void setSceneRoot(RnScene* root);
    void setLayerRoot(RnLayer* root);
    void setLayoutLayerRoot(RnLayoutLayer* root);
    RnScene* sceneRoot() const { return sceneRoot_; }
    RnLayer* layerRoot() const { return layerRoot_; }
    RnLayoutLayer* layoutLayerRoot() const { return layoutLayerRoot_; }
    // The scene root, else the layer root, else the layout-layer root.
    RenderNode* getRoot() const;

    // Replace the first (scene) or second (layout) nested record.
    RnLayerData* makeSubLayerData(PLayer* key);
    RnLayerData* makeLayoutLayerData(PLayer* key);
    RnLayerData* subLayerData() const { return subLayer_.get(); }
    RnLayerData* layoutLayerData() const { return layoutLayer_.get(); }
    void dropSubLayerData() { subLayer_.reset(); }
    void dropLayoutLayerData() { layoutLayer_.reset(); }

    qwk::Point2D getViewportSize() const { return viewportSize; }

    RMData viewData;
    RnBackground* background = nullptr;
    // The matrix of the bound background's parents, from the layer's root.
    qwk::Matrix4D backgroundParents = qwk::Matrix4D().loadIdentity();
    RnFog* fog = nullptr;
    qwk::DBoundingBox bounds;
    qwk::Point2D viewportSize{0.0, 0.0};
    bool reportBounds = false;
    // Set when the runtime layer changed since the record was last filled.
    bool changed = false;
    // The layer's point and spot lights as paths of render nodes.
    RNodePathList lightPaths;

  private:
    PLayer* key_;
    RnScene* sceneRoot_ = nullptr;
    RnLayer* layerRoot_ = nullptr;
    RnLayoutLayer* layoutLayerRoot_ = nullptr;
    std::unique_ptr<RnLayerData> subLayer_;
    std::unique_ptr<RnLayerData> layoutLayer_;
};

} // namespace vrml
