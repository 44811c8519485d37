#include "render/ErNode.h"

#include "render/EnvironmentNodes.h"
#include "render/RenderNode.h"

namespace vrml {

ErNode::ErNode(RenderNode* node) : node_(node)
{
    if (node_ && node_->refCount() >= 0)
        node_->addRef();
}

ErNode::~ErNode()
{
    if (node_)
        node_->release();
}

void ErNode::setRenderNode(RenderNode* node)
{
    if (node == node_)
        return;
    if (node && node->refCount() >= 0)
        node->addRef();
    if (node_)
        node_->release();
    node_ = node;
    stamp = 0.0;
}

bool ErNode::needsRebuild() const
{
    return stamp == 0.0 || (node_ && stamp < node_->timeStamp);
}

void ErNode::takeStamp()
{
    if (node_)
        stamp = node_->timeStamp;
}

void ErDirLight::update(const RnDirLight& light)
{
    ambientIntensity = light.ambientIntensity;
    intensity = light.intensity;
    color = light.color;
    direction = light.direction;
}

void ErPointLight::update(const RnPointLight& light)
{
    ambientIntensity = light.ambientIntensity;
    attenuation = light.attenuation;
    color = light.color;
    intensity = light.intensity;
    location = light.location;
    radius = light.radius;
}

void ErSpotLight::update(const RnSpotLight& light)
{
    ambientIntensity = light.ambientIntensity;
    attenuation = light.attenuation;
    beamWidth = light.beamWidth;
    color = light.color;
    cutOffAngle = light.cutOffAngle;
    direction = light.direction;
    intensity = light.intensity;
    location = light.location;
    radius = light.radius;
}

void ErFog::update(const RnFog& fog)
{
    linear = fog.linear;
    color = fog.color;
    startDistance = fog.startDistance;
    visibilityRange = fog.visibilityRange;
}

ErParam::ErParam()
{
    viewMatrix.setIdentity();
}

} // namespace vrml
