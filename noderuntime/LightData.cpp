#include "noderuntime/LightData.h"

#include "base/Colors.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

namespace {

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

double doubleOf(const qwk::GenValue* value)
{
    return value ? value->getDouble() : 0.0;
}

qwk::Color3F colorOf(const qwk::GenValue* value)
{
    return value ? value->getColor() : qwk::Color3F();
}

qwk::Point3D pointOf(const qwk::GenValue* value)
{
    return value ? value->getPoint3D() : qwk::Point3D();
}

// A light that reaches no distance lights nothing.
bool litWithin(const qwk::GenValue* on, const qwk::GenValue* radius)
{
    return boolOf(on) && doubleOf(radius) > 0.0;
}

} // namespace

DirectionalLightData::DirectionalLightData(PNode* owner)
    : NodePrivData(owner), on_(cacheValue(owner, L"on")),
      ambientIntensity_(cacheValue(owner, L"ambientIntensity")), intensity_(cacheValue(owner, L"intensity")),
      color_(cacheValue(owner, L"color")), direction_(cacheValue(owner, L"direction"))
{
}

void DirectionalLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnDirLight*>(renderNode);
    if (!light)
        return;
    light->timeStamp = qwk::PWorldTime::systemSeconds();
    light->set(doubleOf(ambientIntensity_), doubleOf(intensity_), colorOf(color_), pointOf(direction_),
               boolOf(on_));
    light->clearChangeFlags();
}

PointLightData::PointLightData(PNode* owner)
    : X3DSceneLightData(owner), on_(cacheValue(owner, L"on")), radius_(cacheValue(owner, L"radius")),
      ambientIntensity_(cacheValue(owner, L"ambientIntensity")), intensity_(cacheValue(owner, L"intensity")),
      color_(cacheValue(owner, L"color")), location_(cacheValue(owner, L"location")),
      attenuation_(cacheValue(owner, L"attenuation"))
{
}

void PointLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnPointLight*>(renderNode);
    if (!light)
        return;
    light->set(doubleOf(ambientIntensity_), pointOf(attenuation_), colorOf(color_), doubleOf(intensity_),
               pointOf(location_), doubleOf(radius_), litWithin(on_, radius_));
}

SpotLightData::SpotLightData(PNode* owner)
    : X3DSceneLightData(owner), on_(cacheValue(owner, L"on")), radius_(cacheValue(owner, L"radius")),
      beamWidth_(cacheValue(owner, L"beamWidth")), cutOffAngle_(cacheValue(owner, L"cutOffAngle")),
      ambientIntensity_(cacheValue(owner, L"ambientIntensity")), intensity_(cacheValue(owner, L"intensity")),
      color_(cacheValue(owner, L"color")), direction_(cacheValue(owner, L"direction")),
      location_(cacheValue(owner, L"location")), attenuation_(cacheValue(owner, L"attenuation"))
{
}

void SpotLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnSpotLight*>(renderNode);
    if (!light)
        return;
    light->set(doubleOf(ambientIntensity_), pointOf(attenuation_), doubleOf(beamWidth_), colorOf(color_),
               doubleOf(cutOffAngle_), pointOf(direction_), doubleOf(intensity_), pointOf(location_),
               doubleOf(radius_), litWithin(on_, radius_));
}

} // namespace vrml
