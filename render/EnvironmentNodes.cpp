/*
 * Render-side holders for lights, fog, backgrounds, sensors and sounds, each registered with its
 * type code and a kind. Lights take their values as one block together with the switch. A
 * background copies its gradient lists and links up to two nodes per face, one in each of two
 * parallel arrays; the per-face methods check the face number before touching an array.
 */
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

void RnDirLight::set(const DirLightValues& values, bool onValue)
{
    // The qualified call assigns the value base alone; the RenderNode part, with its owner and
    // manager, is untouched.
    DirLightValues::operator=(values);
    on = onValue;
}

RnPointLight::RnPointLight(PNode* owner, RenderMan* manager) : RnSceneLight(owner, manager, kRnPointLight) {}

void RnPointLight::set(const PointLightValues& values, bool onValue)
{
    PointLightValues::operator=(values);
    on = onValue;
}

RnSpotLight::RnSpotLight(PNode* owner, RenderMan* manager) : RnSceneLight(owner, manager, kRnSpotLight) {}

void RnSpotLight::set(const SpotLightValues& values, bool onValue)
{
    SpotLightValues::operator=(values);
    on = onValue;
}

RnFog::RnFog(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnFog, 0) {}

RnBackground::RnBackground(PNode* owner, RenderMan* manager, int32_t ownerNodeType)
    : RenderNode(owner, manager, kRnBackground, 0), nodeType(ownerNodeType)
{
}

RnBackground::~RnBackground()
{
    // During destruction this resolves to this class's own version, and the link arrays still
    // exist at this point.
    releaseChildren();
}

void RnBackground::releaseChildren()
{
    for (auto& link : faceTextures_)
        link.release();
    for (auto& link : faceMultiTextures_)
        link.release();
}

// The order is fixed: face textures 0 to 5, then multi-textures 0 to 5. The flags are ignored.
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
    // For example, one sky colour with no angles counts as a gradient (1 > 0), while two colours
    // with two angles do not, nor do empty lists. Either sky or ground is enough.
    skyColor = skyColors;
    // Colours beyond the angles are what paints a sky or ground gradient.
    hasColors = skyColor.count() > skyAngle.count() || groundColor.count() > groundAngle.count();
    // Taken from the caller as given, not worked out from the face links.
    hasTextures = textures;
}

void RnBackground::setSideTexture(int face, RnTexture* texture)
{
    // The face test must come first, as it guards the array index. Only a link that really changed
    // is marked, so setting the same texture again causes no further work. The face's
    // multi-texture link stays as it is; releaseSecondSideTexture drops that one.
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
    // Null stands both for an empty link and for a face number out of range.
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

// Shares its kind with the proximity and visibility sensors; the type code tells them apart.
RnSound::RnSound(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnSound, kKindOtherSensor) {}

} // namespace vrml
