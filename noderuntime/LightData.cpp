/*
 * Fills the render nodes of the three kinds of light from their fields. A table for each light
 * pairs field names with members of its values struct; the constructor caches the field values by
 * that table, and updateRenderNode reads them into a fresh struct by the same one. The on switch
 * is cached apart from the table and handed to the render node beside the values.
 */
#include "noderuntime/LightData.h"

#include "base/PWorldTime.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/ValueFields.h"
#include "render/EnvironmentNodes.h"

namespace vrml {

namespace {

// A row and its cached value are matched by position, so the constructor and the update must use
// this same table.
const ValueField<DirLightValues> kDirLightFields[] = {
    {L"ambientIntensity", &DirLightValues::ambientIntensity},
    {L"intensity", &DirLightValues::intensity},
    {L"color", &DirLightValues::color},
    {L"direction", &DirLightValues::direction},
};

const ValueField<PointLightValues> kPointLightFields[] = {
    {L"ambientIntensity", &PointLightValues::ambientIntensity},
    {L"attenuation", &PointLightValues::attenuation},
    {L"color", &PointLightValues::color},
    {L"intensity", &PointLightValues::intensity},
    {L"location", &PointLightValues::location},
    {L"radius", &PointLightValues::radius},
};

const ValueField<SpotLightValues> kSpotLightFields[] = {
    {L"ambientIntensity", &SpotLightValues::ambientIntensity},
    {L"attenuation", &SpotLightValues::attenuation},
    {L"beamWidth", &SpotLightValues::beamWidth},
    {L"color", &SpotLightValues::color},
    {L"cutOffAngle", &SpotLightValues::cutOffAngle},
    {L"direction", &SpotLightValues::direction},
    {L"intensity", &SpotLightValues::intensity},
    {L"location", &SpotLightValues::location},
    {L"radius", &SpotLightValues::radius},
};

// A light that reaches no distance lights nothing.
bool litWithin(const qwk::GenValue* on, double radius)
{
    // A radius of 0, a negative one or NaN gives false even when the light is on.
    return boolOf(on) && radius > 0.0;
}

} // namespace

DirectionalLightData::DirectionalLightData(PNode* owner)
    : NodePrivData(owner), on_(cacheValue(owner, L"on")), values_(cacheValueFields(owner, kDirLightFields))
{
}

void DirectionalLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnDirLight*>(renderNode);
    if (!light)
        return;
    light->timeStamp = qwk::PWorldTime::systemSeconds();
    // A new struct on each call, so nothing carries over from the previous update.
    DirLightValues values;
    readValueFields(values, values_, kDirLightFields);
    // These values hold no radius, so the on field alone decides whether the light is lit.
    light->set(values, boolOf(on_));
    light->clearChangeFlags();
}

PointLightData::PointLightData(PNode* owner)
    : X3DSceneLightData(owner), on_(cacheValue(owner, L"on")),
      values_(cacheValueFields(owner, kPointLightFields))
{
}

void PointLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnPointLight*>(renderNode);
    if (!light)
        return;
    PointLightValues values;
    readValueFields(values, values_, kPointLightFields);
    // Must follow readValueFields, which fills in values.radius. With on true, radius 10 passes
    // true and radius 0 passes false; the values are handed over either way.
    light->set(values, litWithin(on_, values.radius));
}

SpotLightData::SpotLightData(PNode* owner)
    : X3DSceneLightData(owner), on_(cacheValue(owner, L"on")),
      values_(cacheValueFields(owner, kSpotLightFields))
{
}

void SpotLightData::updateRenderNode(RenderNode* renderNode)
{
    auto* light = dynamic_cast<RnSpotLight*>(renderNode);
    if (!light)
        return;
    SpotLightValues values;
    readValueFields(values, values_, kSpotLightFields);
    // Of the spot light's values only the radius can switch it off here; beamWidth and cutOffAngle
    // go through as they are.
    light->set(values, litWithin(on_, values.radius));
}

} // namespace vrml
