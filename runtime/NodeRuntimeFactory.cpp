// The per-type switch that gives a new runtime node its runtime data and its
// render node. Types whose runtime-data class does not exist yet get none.
#include "noderuntime/NodePrivData.h"
#include "noderuntime/ScriptData.h"
#include "render/EnvironmentNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

constexpr int kScript = 101;

// The render node of a non-geometry type; null for types that draw nothing
// and for geometry, whose render nodes come with the geometry runtime.
RenderNode* makeRenderNode(int typeId, PNode* node, RenderMan* man)
{
    switch (typeId) {
    case 19:  // Contour2D
    case 30:  // EspduTransform
    case 44:  // Group
    case 48:  // HAnimSegment
    case 108: // StaticGroup
    case 141: // CADAssembly
    case 142: // CADFace
    case 143: // CADLayer
        return new RnGroup(node, man);
    case 1:
        return new RnAnchor(node, man);
    case 2:
        return new RnAppearance(node, man);
    case 6:   // Background
    case 112: // TextureBackground
        return new RnBackground(node, man, typeId);
    case 7:
        return new RnBillboard(node, man);
    case 14:
        return new RnCollision(node, man);
    case 27:
        return new RnDirLight(node, man);
    case 33:
        return new RnFog(node, man);
    case 37:
        return new RnGeoLocation(node, man);
    case 38:
        return new RnGeoLOD(node, man);
    case 46:
        return new RnHAnimHumanoid(node, man);
    case 47:
        return new RnHAnimJoint(node, man);
    case 49:
        return new RnHAnimSite(node, man);
    case 50: // ImageTexture
    case 70: // MovieTexture
    case 89: // PixelTexture
        return new RnTexture(node, man);
    case 56:
        return new RnInline(node, man);
    case 63:
        return new RnLOD(node, man);
    case 71:
        return new RnMultiTexture(node, man);
    case 73:
        return new RnMultiTextureTransform(node, man);
    case 91:
        return new RnPointLight(node, man);
    case 97:
        return new RnProximitySensor(node, man);
    case 102:
        return new RnShape(node, man);
    case 104:
        return new RnSound(node, man);
    case 107:
        return new RnSpotLight(node, man);
    case 110:
        return new RnSwitch(node, man);
    case 115:
        return new RnTextureTransform(node, man);
    case 119: // Transform
    case 144: // CADPart
        return new RnTransform(node, man);
    case 126:
        return new RnVisibilitySensor(node, man);
    case 26:  // CylinderSensor
    case 42:  // GeoTouchSensor
    case 90:  // PlaneSensor
    case 106: // SphereSensor
    case 118: // TouchSensor
        return new RnNonAnchorPointingDeviceSensor(node, man);
    case 171:
        return new RnLayer(node, man);
    case 172:
        return new RnLayerSet(node, man);
    case 173:
        return new RnViewport(node, man);
    case 174:
        return new RnLayout(node, man);
    case 175:
        return new RnLayoutGroup(node, man);
    case 176:
        return new RnLayoutLayer(node, man);
    case 178:
        return new RnScreenGroup(node, man);
    default:
        return nullptr;
    }
}

// The runtime data of a type; the per-type classes join this switch as
// they are written.
NodePrivData* makePrivData(int typeId, PNode* node)
{
    if (typeId == kScript)
        return new ScriptData(node);
    if (typeId < 1 || typeId > 218 || (typeId >= 128 && typeId <= 130) || typeId == 182)
        return new SimplePrivData(node);
    return nullptr;
}

} // namespace

void PNode::createPrivData(int typeId, RenderMan* manager)
{
    setPrivData(nullptr);
    releaseRenderNode();
    privData_ = makePrivData(typeId, this);
    RenderNode* render = makeRenderNode(typeId, this, manager);
    if (isProtoInstance()) {
        if (render)
            render->release();
        render = new RnGroup(this, manager);
    }
    if (render)
        render->addRef();
    renderNode_ = render;
}

} // namespace vrml
