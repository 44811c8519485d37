// The top of the engine records: the pass output with one layer record per
// layer, each layer's camera and depth range, and its layout groups.
#pragma once

#include "render/ErNode.h"

#include <memory>
#include <vector>

namespace vrml {

class ErBackground;
class ErGroup;
class ErLayer;
class PLayer;
class RenderMan;
class RnBackground;
class RnFog;
class RnLayerData;

// The unit the renderer sets a viewport and projection for: a layer root,
// or a LayoutGroup with a viewport of its own.
class ErLayoutGroup {
  public:
    explicit ErLayoutGroup(RenderNode* node);
    ErLayoutGroup(const ErLayoutGroup&) = delete;
    ErLayoutGroup& operator=(const ErLayoutGroup&) = delete;
    virtual ~ErLayoutGroup();

    RenderNode* renderNode() const { return node_; }
    void copyViewport(const ErLayer& layer);
    // The background record of the node, turned by the rotation of its
    // parents' matrix; none without a node.
    void setBackground(RnBackground* node, const qwk::Matrix4D& parents);
    void setFog(RnFog* node);
    ErPointLight* addPointLight(RenderNode* node);
    ErSpotLight* addSpotLight(RenderNode* node);
    void clearLights();
    // The content's bounds; the background is kept near a radius of 20000
    // and stays out of them.
    const qwk::DBoundingBox& computeBounds();
    void clear();

    std::unique_ptr<ErBackground> background;
    std::unique_ptr<ErFog> fog;
    std::unique_ptr<ErGroup> rootGroup;
    std::vector<std::unique_ptr<ErPointLight>> pointLights;
    std::vector<std::unique_ptr<ErSpotLight>> spotLights;
    qwk::DBoundingBox bounds;
    int viewport[4] = {0, 0, 1, 1};
    double fieldOfView = 1.0;
    double contentScale[2] = {1.0, 1.0};
    bool perspective = true;
    // The environment's scene drawn inside the layer (the grid): the depth
    // range keeps it in view, but it is no part of the layer's scene box.
    bool nestedScene = false;

  private:
    RenderNode* node_;
};

class ErLayer : public ErNode {
  public:
    ErLayer(PLayer* key, RnLayerData* data);
    ~ErLayer() override;

    void setPerspective(int width, int height, const qwk::Matrix4D& view, const qwk::Matrix4D& viewer,
                        double fov);
    void setOrthographic(int width, int height, const qwk::Matrix4D& view, const qwk::Matrix4D& viewer);
    // A companion layer drawn with the source's camera; null changes nothing.
    void copyCameraFrom(const ErLayer* source);
    // The eye-space direction through a pixel offset from the viewport centre,
    // with the field of view as the vertical angle (as the projection draws it).
    qwk::Point3D pixelToDirection(double dx, double dy) const;
    // The same over a viewport of the given height inside the layer, such as
    // a layout group's own viewport, drawn with the layer's field of view.
    qwk::Point3D pixelToDirection(double dx, double dy, int viewportHeight) const;
    // Near and far planes for the content, with the eye offset e.
    void computeDepthRange(double& nearZ, double& farZ, const qwk::Point3D& eyeOffset);
    void computeViewBox(qwk::ViewBox& out);
    // Every layout group's box is recomputed; the union leaves out the
    // nested scene, so that an overlay never counts as the layer's content.
    qwk::DBoundingBox computeBounds();
    qwk::DBoundingBox unionLayoutGroupBoxes() const;
    bool hasBackground() const;
    ErLayoutGroup* findOrAddLayoutGroup(RenderNode* node);
    // Drops the LayoutGroup layout groups whose node is not listed.
    void pruneLayoutGroups(const std::vector<RenderNode*>& keep);
    void clear() { layoutGroups.clear(); }

    RnLayerData* layerData;
    PLayer* key;
    const bool isLayoutLayer;
    double fieldOfView = 1.0;
    double aspect = 1.0;
    double avatarSize[3] = {0.25, 1.6, 0.75};
    double visibilityLimit = 0.0;
    bool pickable = true;
    qwk::Matrix4D viewMatrix;
    qwk::Matrix4D viewerMatrix;
    int viewport[4] = {0, 0, 1, 1};
    bool active = false;
    bool sharedCamera = false;
    bool drawn = true;
    bool perspective;
    bool headlight = false;
    bool lighting = false;
    // Textures are applied; off draws every shape in its untextured colour.
    bool texturing = true;
    std::vector<std::unique_ptr<ErLayoutGroup>> layoutGroups;
};

class ErPassOutput {
  public:
    explicit ErPassOutput(RenderMan* manager) : manager_(manager) {}
    ErPassOutput(const ErPassOutput&) = delete;
    ErPassOutput& operator=(const ErPassOutput&) = delete;
    virtual ~ErPassOutput();

    // The first record with the key, of the same kind or without layout groups.
    ErLayer* findLayer(const PLayer* key, bool layoutLayer, int& index) const;
    // One record per layer entry of the manager, reusing those that match.
    void syncLayers(RenderMan& manager);
    // Deletes every layer record.
    void clear();
    RenderMan* manager() const { return manager_; }

    std::vector<std::unique_ptr<ErLayer>> layers;
    std::vector<RnLayerData*> layerData;
    std::vector<ErLayer*> cameraSources;
    std::vector<ErLayer*> drawOrder;

  private:
    RenderMan* manager_;
};

} // namespace vrml
