// The render-node half of the render updater: one stale render node brought up
// to date by its node type, its children linked, and the wireframe switch.
#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "noderuntime/AppearanceData.h"
#include "noderuntime/GeoLocationData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/GroupingUpdates.h"
#include "noderuntime/LightData.h"
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/TextureData.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/GeometryNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/RUpdater.h"
#include "runtime/RenderChildren.h"
#include "x3dcatalog/NodeTypes.h"

#include <exception>

namespace vrml {

namespace {

PNode* nodeField(PNode* owner, const wchar_t* name)
{
    PField* field = owner ? owner->getField(name) : nullptr;
    return field ? field->value().sfNode() : nullptr;
}

// The node in an SFNode field the runtime data keeps, else found by name.
PNode* linkedNode(PNode* owner, PField* cached, const wchar_t* name)
{
    if (cached)
        return cached->value().sfNode();
    return nodeField(owner, name);
}

double materialTransparency(PNode* appearance)
{
    const AppearanceData* data = appearanceDataOf(appearance);
    PNode* material = linkedNode(appearance, data ? data->materialField() : nullptr, L"material");
    if (const MaterialData* materialData = materialDataOf(material))
        return materialData->transparency();
    PField* transparency = material ? material->getField(L"transparency") : nullptr;
    return transparency ? transparency->value().getDouble() : 0.0;
}

bool isPrimitiveCode(int32_t code)
{
    return code >= kRnBox && code <= kRnSphere;
}

// Whether a mesh already holds the tables the mode draws.
bool meshHoldsMode(const RnBGeometry& mesh, bool wireframe)
{
    if (wireframe || !mesh.surfaceGeometry)
        return mesh.linesBuilt;
    return mesh.trianglesBuilt;
}

// A pointing-device sensor's update copies its enabled flag; without its
// runtime data the node has no update of its type.
bool updatePointingSensor(PNode* owner, RenderNode* node)
{
    auto* data = dynamic_cast<X3DPointingSensorData*>(owner->getPrivData());
    if (!data)
        return false;
    data->updateRenderNode(node);
    return true;
}

} // namespace

void RUpdater::updateRenderNodes(const std::vector<RenderNode*>& nodes)
{
    // By index: an update may re-link nodes, never the list being walked,
    // but a stable count is all this loop relies on.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (RenderNode* node = nodes[i])
            updateRenderNode(node);
}

void RUpdater::updateRenderNode(RenderNode* node)
{
    PNode* owner = node ? node->owner() : nullptr;
    if (!owner || node->changeFlags == 0)
        return;
    node->timeStamp = qwk::PWorldTime::systemSeconds();
    if (owner->isProtoInstance()) {
        auto* group = asRnGrouping(node);
        if (!group)
            return;
        std::vector<RenderNode*>& children = scratch();
        owner->collectRenderChildren(node->changeFlags, nullptr, children);
        // A body that yields nothing keeps the children the instance had.
        if (!children.empty()) {
            syncRenderChildren(group->children.nodes, children);
            ++depth_;
            updateRenderNodes(group->children.nodes);
            --depth_;
        }
        clearAfterChildren(node, group->children.nodes);
        return;
    }
    const uint32_t flags = node->changeFlags;
    bool typeUpdated = false;
    if (flags & kChangedValues)
        typeUpdated = runTypeUpdate(owner, node);
    if (!(flags & 0x41) && !(flags & kChangedValues))
        return;
    switch (nodeType(owner->typeId())) {
    case NodeType::HAnimHumanoid:
    case NodeType::HAnimJoint:
    case NodeType::Switch:
        // Their own updates link and update their children and settle their
        // flags; they run here too when only a descendant changed.
        if (!(flags & kChangedValues))
            runTypeUpdate(owner, node);
        return;
    case NodeType::Collision:
        // Its update has linked and updated the children and the proxy.
        if (typeUpdated)
            return;
        break;
    case NodeType::LOD:
        linkAndUpdateLevels(owner, node);
        if (auto* lod = asRnLOD(node))
            clearAfterChildren(node, lod->children.nodes);
        else
            node->clearChangeFlags();
        return;
    default:
        break;
    }
    auto* group = asRnGrouping(node);
    if (!group) {
        // A leaf without an update of its type has nothing to copy: it is up
        // to date, and its flags would otherwise keep its ancestors marked.
        if (!typeUpdated)
            node->clearChangeFlags();
        return;
    }
    if (owner->typeId() == NodeType::GeoLOD) {
        // A GeoLOD shows no children.
        std::vector<RenderNode*>& none = scratch();
        none.clear();
        syncRenderChildren(group->children.nodes, none);
    } else {
        linkAndUpdateChildren(owner, group);
    }
    clearAfterChildren(node, group->children.nodes);
}

void RUpdater::linkAndUpdateChildren(PNode* owner, RenderNode* node)
{
    auto* group = asRnGrouping(node);
    if (!group)
        return;
    std::vector<RenderNode*>& children = scratch();
    owner->collectRenderChildren(node->changeFlags, nullptr, children);
    syncRenderChildren(group->children.nodes, children);
    ++depth_;
    updateRenderNodes(group->children.nodes);
    --depth_;
}

void RUpdater::linkAndUpdateLevels(PNode* owner, RenderNode* node)
{
    auto* lod = asRnLOD(node);
    auto* data = lod ? dynamic_cast<LODData*>(owner->getPrivData()) : nullptr;
    if (!data)
        return;
    std::vector<RenderNode*>& levels = scratch();
    data->collectRenderChildren(*lod, levels);
    syncRenderChildren(lod->children.nodes, levels);
    ++depth_;
    updateRenderNodes(lod->children.nodes);
    --depth_;
}

bool RUpdater::runTypeUpdate(PNode* owner, RenderNode* node)
{
    // A failed update leaves the render node as it was and the rest of the
    // tree is still updated; the failure is reported.
    try {
        switch (nodeType(owner->typeId())) {
        case NodeType::Shape:
            if (RnShape* shape = asRnShape(node))
                updateShape(shape);
            return true;
        case NodeType::Layer:
            updateLayerNode(owner, node);
            return true;
        case NodeType::LayerSet:
            updateLayerSetNode(owner, node);
            return true;
        case NodeType::Billboard:
        case NodeType::Collision:
        case NodeType::HAnimHumanoid:
        case NodeType::HAnimJoint:
        case NodeType::HAnimSite:
        case NodeType::LOD:
        case NodeType::Switch:
        case NodeType::Transform:
        case NodeType::CADPart:
        case NodeType::Viewport:
        case NodeType::LayoutGroup:
        case NodeType::LayoutLayer:
            return runGroupingUpdate(owner, node, *this);
        case NodeType::DirectionalLight:
            if (auto* light = dynamic_cast<DirectionalLightData*>(owner->getPrivData()))
                light->updateRenderNode(node);
            return true;
        case NodeType::PointLight:
        case NodeType::SpotLight:
            if (auto* light = dynamic_cast<X3DSceneLightData*>(owner->getPrivData()))
                light->updateRenderNode(node);
            return true;
        case NodeType::Appearance:
            if (AppearanceData* data = appearanceDataOf(owner))
                data->updateRenderNode(node);
            return true;
        case NodeType::ImageTexture:
        case NodeType::MovieTexture:
        case NodeType::MultiTexture:
        case NodeType::PixelTexture:
            if (X3DTextureData* data = textureDataOf(owner))
                data->updateRenderNode(node);
            return true;
        case NodeType::TextureTransform:
            if (TextureTransformData* data = textureTransformDataOf(owner))
                data->updateRenderNode(node);
            return true;
        case NodeType::CylinderSensor:
        case NodeType::PlaneSensor:
        case NodeType::SphereSensor:
        case NodeType::TouchSensor:
            return updatePointingSensor(owner, node);
        case NodeType::GeoLocation:
            if (auto* location = dynamic_cast<GeoLocationData*>(owner->getPrivData())) {
                location->updateRenderNode(node);
                return true;
            }
            return false;
        case NodeType::GeoTouchSensor:
            return updatePointingSensor(owner, node);
        default:
            // The other types' updates come with their runtime data.
            return false;
        }
    } catch (const std::exception& e) {
        reportFailure(e);
        return true;
    }
}

void RUpdater::updateShape(RnShape* shape)
{
    PNode* owner = shape->owner();
    const double now = qwk::PWorldTime::systemSeconds();
    shape->timeStamp = now;
    shape->alpha = 1.0;
    shape->transparent = false;
    const auto* links = dynamic_cast<const ShapeData*>(owner->getPrivData());
    // A prototype instance in either field stands for the first node of its body.
    PNode* appearanceNode =
        instanceBodyRoot(linkedNode(owner, links ? links->appearanceField() : nullptr, L"appearance"));
    PNode* geometryNode =
        instanceBodyRoot(linkedNode(owner, links ? links->geometryField() : nullptr, L"geometry"));
    RenderNode* appearance = appearanceNode ? asRnAppearance(appearanceNode->renderNode()) : nullptr;
    RenderNode* geometry = geometryNode ? asRnGeometry(geometryNode->renderNode()) : nullptr;
    if (shape->changeFlags & kChangedValues) {
        for (RenderNode* child : {appearance, geometry})
            if (child && !(child->changeFlags & kChangedValues))
                child->changeFlags |= kChangedValues;
    }
    shape->setChildren(appearance, geometry);
    // The appearance is reached through its shape alone.
    if (appearance)
        updateRenderNode(appearance);
    if (geometry) {
        const double transparency = appearanceNode ? materialTransparency(appearanceNode) : 0.0;
        X3DGeometryData* data = geometryDataOf(geometryNode);
        static_cast<RnGeometry*>(geometry)->hasColor = data && data->getColorNode();
        shape->alpha = 1.0 - transparency;
        shape->transparent = transparency > 0.0;
        if (geometry->changeFlags != 0 && data) {
            geometry->timeStamp = now;
            if (geometry->changeFlags & kChangedValues)
                data->updateRenderNode(geometry, shape);
        }
        geometry->clearChangeFlags();
    }
    shape->clearChangeFlags();
    // A texture still loading asks for another pass.
    auto* rnAppearance = asRnAppearance(appearance);
    if (rnAppearance && rnAppearance->changeFlags != 0)
        shape->changeFlags |= kChangedValues;
}

void RUpdater::updateLayerNode(PNode* owner, RenderNode* node)
{
    auto* layer = dynamic_cast<RnLayer*>(node);
    if (!layer)
        return;
    layer->timeStamp = qwk::PWorldTime::systemSeconds();
    PField* pickable = owner->getField(L"isPickable");
    layer->isPickable = pickable ? pickable->value().getBool() : true;
    PNode* viewportNode = nodeField(owner, L"viewport");
    RenderNode* viewport = viewportNode ? viewportNode->renderNode() : nullptr;
    // setViewport links only an RnViewport, references it and marks it 0x78.
    layer->setViewport(viewport && viewport->typeCode() == kRnViewport ? viewport : nullptr);
    markRenderChildren(owner);
}

void RUpdater::updateLayerSetNode(PNode* owner, RenderNode* node)
{
    auto* set = dynamic_cast<RnLayerSet*>(node);
    if (!set)
        return;
    set->timeStamp = qwk::PWorldTime::systemSeconds();
    PField* order = owner->getField(L"order");
    if (const qwk::LongList* list = order ? order->value().getLongList() : nullptr)
        set->order = *list;
    PField* active = owner->getField(L"activeLayer");
    set->activeLayer = active ? active->value().getInt() : 0;
    markRenderChildren(owner);
}

void RUpdater::markRenderChildren(PNode* owner)
{
    std::vector<RenderNode*>& children = scratch();
    owner->collectRenderChildren(0, nullptr, children);
    for (RenderNode* child : children)
        child->changeFlags |= kChangedValues;
}

void RUpdater::refreshItems(bool wireframe)
{
    if (!renderMan_)
        return;
    for (int i = 0; i < renderMan_->layerCount(); ++i) {
        RnLayerData* record = renderMan_->layerAt(i);
        if (RnScene* scene = record->sceneRoot()) {
            for (RenderNode* child : scene->children.nodes)
                applyWireframe(child, wireframe);
        } else {
            applyWireframe(record->getRoot(), wireframe);
        }
    }
    renderMan_->needsDraw = true;
}

void RUpdater::applyWireframe(RenderNode* node, bool wireframe)
{
    if (!node || node->isDisposed())
        return;
    node->invalidate();
    RnShape* shape = node->typeCode() == kRnShape ? asRnShape(node) : nullptr;
    if (shape) {
        RenderNode* geometry = shape->geometry.get();
        const int32_t code = geometry ? geometry->typeCode() : 0;
        if (code == kRnBGeometry || isPrimitiveCode(code)) {
            static_cast<RnGeometry*>(geometry)->drawAsLines = wireframe;
            geometry->invalidate();
            RnBGeometry* mesh = code == kRnBGeometry ? asRnBGeometry(geometry) : nullptr;
            if (!mesh || !meshHoldsMode(*mesh, wireframe))
                geometry->setChanged(wireframe ? 0x10 : 0x20);
        }
        if (RenderNode* appearance = shape->appearance.get()) {
            appearance->setChanged(kChangedValues);
            appearance->invalidate();
        }
    }
    const bool walk = shape || ((node->kindBits() & kKindGrouping) && node->typeCode() != kRnScene &&
                                node->typeCode() != kRnAppearance);
    if (!walk)
        return;
    std::vector<RenderNode*> children;
    node->collectChildren(children, 0);
    for (RenderNode* child : children)
        applyWireframe(child, wireframe);
    releaseRenderNodes(children);
}

} // namespace vrml
