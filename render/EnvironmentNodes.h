// Render nodes of the lights, Fog, the two backgrounds, and the markers of
// pointing-device sensors, proximity and visibility sensors and sounds.
#pragma once

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "render/LightValues.h"
#include "render/RenderNode.h"
#include "render/RnLink.h"

namespace vrml {

class RnMultiTexture;
class RnTexture;

// A disposed light switches itself off, so that it lights nothing while it
// waits in the dump.
class RnSceneLight : public RenderNode {
  public:
    void detach() override { on = false; }

    bool on = false;

  protected:
    RnSceneLight(PNode* owner, RenderMan* manager, int32_t typeCode);
};

class RnNonSceneLight : public RenderNode {
  public:
    void detach() override { on = false; }

    bool on = false;

  protected:
    RnNonSceneLight(PNode* owner, RenderMan* manager, int32_t typeCode);
};

// The lights hold their values as a base, handed over with the switch.
class RnDirLight : public RnNonSceneLight, public DirLightValues {
  public:
    RnDirLight(PNode* owner, RenderMan* manager);
    void set(const DirLightValues& values, bool on);
};

class RnPointLight : public RnSceneLight, public PointLightValues {
  public:
    RnPointLight(PNode* owner, RenderMan* manager);
    void set(const PointLightValues& values, bool on);
};

class RnSpotLight : public RnSceneLight, public SpotLightValues {
  public:
    RnSpotLight(PNode* owner, RenderMan* manager);
    void set(const SpotLightValues& values, bool on);
};

class RnFog : public RenderNode, public FogValues {
  public:
    RnFog(PNode* owner, RenderMan* manager);
};

// Background and TextureBackground. Faces: 0 back, 1 bottom, 2 front,
// 3 left, 4 right, 5 top; each holds a texture or a multi-texture.
class RnBackground : public RenderNode {
  public:
    static constexpr int kFaceCount = 6;

    // The owner's X3D node type id: 6 Background, 112 TextureBackground.
    RnBackground(PNode* owner, RenderMan* manager, int32_t nodeType);
    ~RnBackground() override;
    // The six face textures, then the six face multi-textures.
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    // Copies the lists; has colours follows from them (more colours than
    // angles, sky or ground).
    void setSkyGround(const qwk::DoubleList& groundAngle, const qwk::Color3FList& groundColor,
                      const qwk::DoubleList& skyAngle, const qwk::Color3FList& skyColor, bool hasTextures);
    // A new node gains one reference and is marked 0x78, its ancestors 0x44;
    // the same node again changes nothing. A face outside 0 to 5: nothing.
    void setSideTexture(int face, RnTexture* texture);
    void setSecondSideTexture(int face, RnMultiTexture* texture);
    void releaseSideTexture(int face);
    void releaseSecondSideTexture(int face);

    RnTexture* sideTexture(int face) const;
    RnMultiTexture* secondSideTexture(int face) const;

    bool hasColors = false;
    bool hasTextures = false;
    int32_t nodeType;
    qwk::DoubleList groundAngle;
    qwk::Color3FList groundColor;
    qwk::DoubleList skyAngle;
    qwk::Color3FList skyColor;

  private:
    RnLink<RnTexture> faceTextures_[kFaceCount];
    RnLink<RnMultiTexture> faceMultiTextures_[kFaceCount];
};

class RnPointingDeviceSensor : public RenderNode {
  protected:
    using RenderNode::RenderNode;
};

// CylinderSensor, GeoTouchSensor, PlaneSensor, SphereSensor, TouchSensor.
class RnNonAnchorPointingDeviceSensor : public RnPointingDeviceSensor {
  public:
    RnNonAnchorPointingDeviceSensor(PNode* owner, RenderMan* manager);

    bool enabled = false;
};

class RnProximitySensor : public RenderNode {
  public:
    RnProximitySensor(PNode* owner, RenderMan* manager);
};

class RnVisibilitySensor : public RenderNode {
  public:
    RnVisibilitySensor(PNode* owner, RenderMan* manager);
};

class RnSound : public RenderNode {
  public:
    RnSound(PNode* owner, RenderMan* manager);
};

inline RnFog* asRnFog(RenderNode* n)
{
    return dynamic_cast<RnFog*>(n);
}
inline RnProximitySensor* asRnProximitySensor(RenderNode* n)
{
    return dynamic_cast<RnProximitySensor*>(n);
}
inline RnVisibilitySensor* asRnVisibilitySensor(RenderNode* n)
{
    return dynamic_cast<RnVisibilitySensor*>(n);
}
inline RnSound* asRnSound(RenderNode* n)
{
    return dynamic_cast<RnSound*>(n);
}

} // namespace vrml
