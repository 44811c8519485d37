// The frame pass: walks the render nodes of every layer once per frame and
// brings the engine records up to date, rebuilding only what is newer.
#pragma once

#include <vector>

namespace vrml {

class ErGroup;
class ErLayer;
class ErLayoutGroup;
class ErParam;
class ErPassOutput;
class ErShape;
class RenderMan;
class RenderNode;
class RnLayerData;
class RnLayout;
class RnShape;

class ErPass {
  public:
    ErPass(ErPassOutput* output, RenderMan* manager) : output_(output), manager_(manager) {}
    ErPass(const ErPass&) = delete;
    ErPass& operator=(const ErPass&) = delete;
    virtual ~ErPass() = default;

    void build();

    // Shape record steps, also used on their own by the tests.
    bool updateAppearance(ErShape& shape, RnShape& node);
    bool updateGeometry(ErShape& shape, RnShape& node, int textureUnits);
    void normalizeShape(ErShape& shape);
    void buildPrimitiveMesh(ErShape& shape);

  private:
    void buildLayer(RnLayerData& data, ErLayer& layer, bool nestedAllowed, ErParam& params);
    void buildSharedCameraLayer(RnLayerData& data, ErLayer& layer, ErLayer* source, ErParam& params);
    void setupLayer(RenderNode* node, ErLayoutGroup& group, ErLayer& layer, ErParam& params,
                    bool sharedCamera);
    void layoutLayerRect(ErLayer& layer, RenderNode* layoutLayer, int width, int height);
    void applyLayout(const RnLayout& layout, ErParam& params);
    void walkRoot(RenderNode* root, ErLayer& layer, ErLayoutGroup& group, ErParam& params);
    void walkLayoutLayer(RenderNode* node, ErLayer& layer, ErLayoutGroup& group, ErParam& params);
    void visitChildren(ErGroup& record, RenderNode* node, const std::vector<RenderNode*>& children,
                       ErLayoutGroup& group, const ErParam& params, bool skinOnly);
    void visitGroup(RenderNode* node, ErLayoutGroup& group, ErGroup& record, ErParam& params);
    void updateShape(ErShape& shape, RnShape& node, const ErParam& params);
    void updateLod(RenderNode* node, ErLayoutGroup& group, ErGroup& record, const ErParam& params);
    // Makes level the one the LOD record draws, as of the passes drawn so far.
    void showLevel(ErGroup& record, RenderNode* level) const;
    void visitCollision(RenderNode* node, ErLayoutGroup& group, ErGroup& record, const ErParam& params);
    void addSceneLight(RenderNode* light, ErLayoutGroup& group, const ErParam& params);
    // Writes the scale that makes one content unit one pixel; parent holds
    // the parameters of the group's parent.
    void updateScreenGroup(RenderNode* node, ErLayoutGroup& group, const ErParam& parent);

    ErPassOutput* output_;
    RenderMan* manager_;
};

} // namespace vrml
