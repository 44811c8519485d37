// Runtime data of DirectionalLight, PointLight and SpotLight: the render
// updates that copy each light's fields into its render node.
#pragma once

#include "runtime/NodePrivData.h"

#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class RenderNode;

class DirectionalLightData : public NodePrivData {
  public:
    explicit DirectionalLightData(PNode* owner);
    // Stamps the RnDirLight, hands it the light values and clears its flags.
    void updateRenderNode(RenderNode* renderNode);

  private:
    const qwk::GenValue* on_;
    // The fields of the light's values, in the order of their table.
    std::vector<const qwk::GenValue*> values_;
};

// The lights with a location and a radius of influence.
class X3DSceneLightData : public NodePrivData {
  public:
    // Hands the light values over, switched off when the radius is not
    // positive; the render node is neither stamped nor cleared, so the
    // update runs again on every pass.
    virtual void updateRenderNode(RenderNode* renderNode) = 0;

  protected:
    using NodePrivData::NodePrivData;
};

class PointLightData : public X3DSceneLightData {
  public:
    explicit PointLightData(PNode* owner);
    void updateRenderNode(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* on_;
    std::vector<const qwk::GenValue*> values_;
};

class SpotLightData : public X3DSceneLightData {
  public:
    explicit SpotLightData(PNode* owner);
    void updateRenderNode(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* on_;
    std::vector<const qwk::GenValue*> values_;
};

} // namespace vrml
