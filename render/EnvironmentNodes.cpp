#include "render/EnvironmentNodes.h"

#include "render/TextureNodes.h"

namespace vrml {

namespace {

bool validFace(int face)
{
    return face >= 0 && face < RnBackground::kFaceCount;
}

} // namespace

RnSceneLight::RnSceneLight(PNode* owner, RenderMan* manager, int32_t typeCode)
    : RenderNode(owner, manager, typeCode, kKindSceneLight)
{
}

RnNonSceneLight::RnNonSceneLight(PNode* owner, RenderMan* manager, int32_t typeCode)
    : RenderNode(owner, manager, typeCode, kKindNonSceneLight)
{
}

RnDirLight::RnDirLight(PNode* owner, RenderMan* manager) : RnNonSceneLight(owner, manager, kRnDirLight) {}

void RnDirLight::set(double ambient, double intensityValue, const qwk::Color3F& colorValue,
                     const qwk::Point3D& directionValue, bool onValue)
{
    on = onValue;
    ambientIntensity = ambient;
    intensity = intensityValue;
    color = colorValue;
    direction = directionValue;
}

RnPointLight::RnPointLight(PNode* owner, RenderMan* manager) : RnSceneLight(owner, manager, kRnPointLight) {}

void RnPointLight::set(double ambient, const qwk::Point3D& attenuationValue, const qwk::Color3F& colorValue,
                       double intensityValue, const qwk::Point3D& locationValue, double radiusValue,
                       bool onValue)
{
    on = onValue;
    ambientIntensity = ambient;
    attenuation = attenuationValue;
    color = colorValue;
    intensity = intensityValue;
    location = locationValue;
    radius = radiusValue;
}

RnSpotLight::RnSpotLight(PNode* owner, RenderMan* manager) : RnSceneLight(owner, manager, kRnSpotLight) {}

void RnSpotLight::set(double ambient, const qwk::Point3D& attenuationValue, double beamWidthValue,
                      const qwk::Color3F& colorValue, double cutOffAngleValue,
                      const qwk::Point3D& directionValue, double intensityValue,
                      const qwk::Point3D& locationValue, double radiusValue, bool onValue)
{
    on = onValue;
    ambientIntensity = ambient;
    attenuation = attenuationValue;
    beamWidth = beamWidthValue;
    color = colorValue;
    cutOffAngle = cutOffAngleValue;
    direction = directionValue;
    intensity = intensityValue;
    location = locationValue;
    radius = radiusValue;
}

RnFog::RnFog(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnFog, 0) {}

RnBackground::RnBackground(PNode* owner, RenderMan* manager, int32_t ownerNodeType)
    : RenderNode(owner, manager, kRnBackground, 0), nodeType(ownerNodeType)
{
}

RnBackground::~RnBackground()
{
    releaseChildren();
}

void RnBackground::releaseChildren()
{
    for (auto& link : faceTextures_)
        link.release();
    for (auto& link : faceMultiTextures_)
        link.release();
}

void RnBackground::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    for (const auto& link : faceTextures_)
        link.collectInto(out);
    for (const auto& link : faceMultiTextures_)
        link.collectInto(out);
}

void RnBackground::setSkyGround(const qwk::DoubleList& groundAngles, const qwk::Color3FList& groundColors,
                                const qwk::DoubleList& skyAngles, const qwk::Color3FList& skyColors,
                                bool textures)
{
    groundAngle = groundAngles;
    groundColor = groundColors;
    skyAngle = skyAngles;
    skyColor = skyColors;
    // Colours beyond the angles are what paints a sky or ground gradient.
    hasColors = skyColor.count() > skyAngle.count() || groundColor.count() > groundAngle.count();
    hasTextures = textures;
}

void RnBackground::setSideTexture(int face, RnTexture* texture)
{
    if (validFace(face) && faceTextures_[face].set(texture))
        markNewlyLinked(texture, kChangedValues);
}

void RnBackground::setSecondSideTexture(int face, RnMultiTexture* texture)
{
    if (validFace(face) && faceMultiTextures_[face].set(texture))
        markNewlyLinked(texture, kChangedValues);
}

void RnBackground::releaseSideTexture(int face)
{
    if (validFace(face))
        faceTextures_[face].release();
}

void RnBackground::releaseSecondSideTexture(int face)
{
    if (validFace(face))
        faceMultiTextures_[face].release();
}

RnTexture* RnBackground::sideTexture(int face) const
{
    return validFace(face) ? faceTextures_[face].get() : nullptr;
}

RnMultiTexture* RnBackground::secondSideTexture(int face) const
{
    return validFace(face) ? faceMultiTextures_[face].get() : nullptr;
}

RnNonAnchorPointingDeviceSensor::RnNonAnchorPointingDeviceSensor(PNode* owner, RenderMan* manager)
    : RnPointingDeviceSensor(owner, manager, kRnNonAnchorPointingDeviceSensor, kKindPointingSensor)
{
}

RnProximitySensor::RnProximitySensor(PNode* owner, RenderMan* manager)
    : RenderNode(owner, manager, kRnProximitySensor, kKindOtherSensor)
{
}

RnVisibilitySensor::RnVisibilitySensor(PNode* owner, RenderMan* manager)
    : RenderNode(owner, manager, kRnVisibilitySensor, kKindOtherSensor)
{
}

RnSound::RnSound(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnSound, kKindOtherSensor) {}

} // namespace vrml
