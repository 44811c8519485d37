#include "runtime/RUpdater.h"

#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/BackgroundData.h"
#include "render/EnvironmentNodes.h"
#include "render/LayeringNodes.h"
#include "render/RNodePath.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "runtime/BindMan.h"
#include "runtime/FieldValue.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "runtime/PWorld.h"
#include "runtime/RenderChildren.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "x3dcatalog/NodeTypes.h"

#include <cmath>
#include <exception>

namespace vrml {

namespace {

// The types whose render nodes are an RnBackground or an RnFog.
bool isBackdropNode(const PNode* node)
{
    const int type = node->typeId();
    return !node->isProtoInstance() &&
           (type == NodeType::Background || type == NodeType::TextureBackground || type == NodeType::Fog);
}

// The bound background's render node, brought up to date by its runtime data.
RnBackground* boundBackgroundNode(PLayer* layer)
{
    PNode* node = instanceBodyRoot(layer->boundBackground());
    if (!node || (node->typeId() != NodeType::Background && node->typeId() != NodeType::TextureBackground))
        return nullptr;
    auto* render = dynamic_cast<RnBackground*>(node->renderNode());
    if (auto* data = dynamic_cast<X3DBackgroundData*>(node->getPrivData()); data && render)
        data->updateRenderNode(render);
    return render;
}

// The matrix of the bound background's parents; the identity for one at the
// top of the layer or not below its root.
qwk::Matrix4D boundBackgroundParents(PLayer* layer)
{
    PNodePath path;
    BindMan* bindings = layer->bindMan();
    if (!bindings || !bindings->firstPathTo(layer->boundBackground(), path))
        return qwk::Matrix4D().loadIdentity();
    return path.rootMatrix();
}

// A fog whose visibility range is 0 hides nothing and is not drawn.
RnFog* boundFogNode(PLayer* layer)
{
    PNode* node = instanceBodyRoot(layer->boundFog());
    if (!node || node->typeId() != NodeType::Fog)
        return nullptr;
    PField* range = node->getField(L"visibilityRange");
    if (!range || std::fabs(range->value().getDouble()) <= 1e-5)
        return nullptr;
    RnFog* render = asRnFog(node->renderNode());
    if (auto* data = dynamic_cast<X3DFogData*>(node->getPrivData()); data && render)
        data->updateRenderNode(render);
    return render;
}

} // namespace

RUpdater::RUpdater(G3dView* view, Locale* locale, RenderMan* renderMan)
    : view_(view), locale_(locale), renderMan_(renderMan)
{
    if (PWorld* w = world())
        for (int i = 0; i < w->topScope()->layers().count(); ++i)
            listenToNavigation(w->topScope()->layers().at(i));
}

RUpdater::~RUpdater()
{
    detachAll();
}

PWorld* RUpdater::world() const
{
    PWorld* w = locale_ ? locale_->currentWorld() : nullptr;
    return w && w->topScope() ? w : nullptr;
}

void RUpdater::listenToNavigation(PLayer* layer)
{
    if (G3dUserNav* nav = layer ? layer->g3dUserNav() : nullptr) {
        attachToAttr(nav, L"userNavPos");
        attachToAttr(nav, L"curZAxis");
    }
}

void RUpdater::attrChanged(const qwk::GenAttrEvent& event)
{
    if (event.kind == 1 && (event.attrName == L"userNavPos" || event.attrName == L"curZAxis"))
        needsUpdate_ = true;
    else if (event.kind == 3)
        detachAll();
}

void RUpdater::setNeedsFullRebuild()
{
    needsUpdate_ = true;
    fullRebuild_ = true;
}

bool RUpdater::pollLayerChanges()
{
    if (PWorld* w = world()) {
        PLayerList& layers = w->topScope()->layers();
        for (int i = 0; i < layers.count(); ++i)
            if (layers.at(i)->renderChangeCode() != 0)
                needsUpdate_ = true;
    }
    return needsUpdate_;
}

void RUpdater::rebuildLayers()
{
    PWorld* w = world();
    if (fullRebuild_) {
        lastRoots_.clear();
        if (w) {
            PLayerList& layers = w->topScope()->layers();
            for (int i = 0; i < layers.count(); ++i)
                layers.at(i)->markRenderSubtree(121);
        }
        fullRebuild_ = false;
        needsUpdate_ = true;
    }
    if (!view_ || !renderMan_ || !w || !needsUpdate_ || busy_)
        return;
    busy_ = true;
    PLayerList& layers = w->topScope()->layers();
    // Registrations and removals set the world's changed flag, and every
    // change below a layer reaches its render scene: without either, no
    // scene needs walking and the draw order stands.
    worldChanged_ = worldChangePending_ || w->changed || layers.count() != renderMan_->layerCount();
    for (int i = 0; i < layers.count() && !worldChanged_; ++i)
        worldChanged_ = layers.at(i)->renderChangeCode() != 0;
    w->changed = false;
    worldChangePending_ = false;
    layerScratch_.clear();
    for (int i = 0; i < layers.count(); ++i) {
        layerScratch_.push_back(layers.at(i));
        listenToNavigation(layers.at(i));
    }
    renderMan_->setLayers(layerScratch_);
    // A lone layer (the default one) is its own draw order; otherwise a
    // change may have touched a LayerSet's order.
    if (layers.count() == 1)
        renderMan_->drawOrder.assign(1, layers.at(0));
    else if (worldChanged_)
        layers.orderForRender(renderMan_->drawOrder);

    // One failed layer keeps the update pending for the next frame, even
    // when the layers after it succeed.
    bool failed = false;
    for (int i = 0; i < renderMan_->layerCount(); ++i) {
        PLayer* layer = layers.at(i);
        RnLayerData& record = *renderMan_->layerAt(i);
        updateLayerViewData(layer, record.viewData);
        try {
            updateLayerContent(layer, record);
            updateLightPaths(layer, record);
        } catch (const std::exception& e) {
            failed = true;
            depth_ = 0;
            reportFailure(e);
        }
        updateLayerViewData(layer, record.viewData);
    }
    needsUpdate_ = failed;
    busy_ = false;
    renderMan_->needsDraw = true;
}

void RUpdater::refreshLayers()
{
    PWorld* w = world();
    if (!view_ || !renderMan_ || busy_ || !w)
        return;
    busy_ = true;
    PLayerList& layers = w->topScope()->layers();
    if (layers.count() != renderMan_->layerCount()) {
        // The records no longer match the layers: rebuild them all.
        busy_ = false;
        needsUpdate_ = true;
        rebuildLayers();
        return;
    }
    for (int i = 0; i < layers.count(); ++i) {
        RnLayerData& record = *renderMan_->layerAt(i);
        updateLayerViewData(layers.at(i), record.viewData);
        updateLightPaths(layers.at(i), record);
    }
    busy_ = false;
    renderMan_->needsDraw = true;
}

void RUpdater::updateLayerViewData(PLayer* layer, RMData& data)
{
    if (!layer || !view_)
        return;
    data.lightingOn = view_->isLightingOn() || view_->isPreviewMode();
    data.texturesOn = view_->isTextureOn();
    PNode* navigationInfo = instanceBodyRoot(layer->boundNavigationInfo());
    PField* avatarSize = navigationInfo ? navigationInfo->getField(L"avatarSize") : nullptr;
    const qwk::DoubleList* sizes = avatarSize ? avatarSize->value().getDoubleList() : nullptr;
    if (sizes)
        data.setAvatarSize(*sizes);
    else
        data.resetAvatarSize();
    layer->userNav().checkBoundViewpointChanged();
    double radius = 0.25;
    double limit = 0.0;
    if (navigationInfo)
        layer->userNav().getAvatarRadiusAndVisibilityLimit(radius, limit);
    data.visibilityLimit = limit;
    data.avatarSize[0] = radius;
    G3dUserNav* nav = layer->g3dUserNav();
    if (nav) {
        data.fieldOfView = nav->getFieldOfView();
        data.headlightOn = nav->headlight;
    }
    if (radius != lastAvatarRadius_) {
        if (renderMan_)
            renderMan_->needsDraw = true;
        lastAvatarRadius_ = radius;
    }
    data.globalToViewer = layer->userNav().getGlobalToViewer();
    data.viewerToGlobal = layer->userNav().getViewerToGlobal();
}

void RUpdater::updateLayerContent(PLayer* layer, RnLayerData& record)
{
    if (layer->changed) {
        record.changed = true;
        layer->changed = false;
    }
    if (layer->takeReframe())
        record.reportBounds = true;
    record.background = boundBackgroundNode(layer);
    record.backgroundParents = boundBackgroundParents(layer);
    record.fog = boundFogNode(layer);
    if (layer->scope()) {
        fillSceneRecord(layer->scope(), record, layer->isPickable(), layer->active);
        fillNestedRecords(layer, record);
        return;
    }
    PNode* node = layer->layerNode();
    if (node && node->typeId() == NodeType::Layer) {
        auto* root = dynamic_cast<RnLayer*>(node->renderNode());
        record.setLayerRoot(root);
        if (root) {
            nodeRuntimeRowOf(node->typeId())->updateRender(node, root, *this);
            linkAndUpdateChildren(node, root);
            root->isPickable = layer->isPickable();
            root->activeLayer = layer->active;
            root->clearChangeFlags();
        }
        fillNestedRecords(layer, record);
    } else if (node && node->typeId() == NodeType::LayoutLayer) {
        fillLayoutRecord(node, record, layer->isPickable(), layer->active);
    }
}

void RUpdater::fillSceneRecord(PScope* scope, RnLayerData& record, bool pickable, bool active)
{
    RnScene* scene = scope->renderScene();
    const bool fresh = record.sceneRoot() != scene;
    record.setSceneRoot(scene);
    if (!scene)
        return;
    scene->isPickable = pickable;
    scene->activeLayer = active;
    // A scene without change flags has no stale node below it.
    if (!fresh && !worldChanged_ && scene->changeFlags == 0)
        return;
    // The root nodes are collected again when their list differs from the
    // one last linked (a pointer comparison that reads no node) or a full
    // rebuild set the relink bit; otherwise the list is walked as it is.
    const PNodeList* roots = scope->rootField()->value().mfNode();
    std::vector<PNode*>& seen = lastRoots_[scope];
    const bool sameRoots = roots && seen == roots->items();
    const bool relink = fresh || !sameRoots || (scene->changeFlags & 0x01);
    if (relink) {
        seen = roots ? roots->items() : std::vector<PNode*>();
        std::vector<RenderNode*>& children = scratch();
        children.clear();
        if (roots) {
            for (PNode* root : roots->items()) {
                // Backgrounds and fogs are drawn through the layer record, not
                // as children; the node's type tells without reaching its render node.
                if (root && root->renderNode() && !isBackdropNode(root))
                    children.push_back(root->renderNode());
            }
        }
        syncRenderChildren(scene->children.nodes, children);
        scene->childrenRelinked();
    }
    // After a relink or a full mark every root is visited; otherwise only
    // the roots whose flags reached the scene since the last update, so
    // that one changed node costs the same among ten roots or ten thousand.
    std::vector<RenderNode*>& changed = scratch();
    scene->takeChangedChildren(changed);
    const std::vector<RenderNode*>& walked = scene->allChildrenChanged() ? scene->children.nodes : changed;
    ++depth_;
    updateRenderNodes(walked);
    --depth_;
    // A root left with flags (a texture still loading) is visited again by
    // the next update that walks this scene.
    for (RenderNode* node : walked)
        if (node && node->changeFlags != 0)
            scene->childChanged(node);
    scene->endUpdate();
    scene->clearChangeFlags();
    // Such a root keeps the scene marked, so that the layer reports a change
    // and the next frame walks down to it.
    if (scene->hasChangedChildren())
        scene->changeFlags = kChangedAncestor;
}

void RUpdater::fillLayoutRecord(PNode* layoutLayer, RnLayerData& record, bool pickable, bool active)
{
    auto* root = dynamic_cast<RnLayoutLayer*>(layoutLayer->renderNode());
    record.setLayoutLayerRoot(root);
    if (!root)
        return;
    root->timeStamp = qwk::PWorldTime::systemSeconds();
    linkAndUpdateChildren(layoutLayer, root);
    root->isPickable = pickable;
    root->activeLayer = active;
    root->clearChangeFlags();
}

void RUpdater::fillNestedRecords(PLayer* layer, RnLayerData& record)
{
    PLayer* sub = layer->subLayer();
    if (sub && sub->scope()) {
        RnLayerData* subRecord = record.subLayerData();
        if (!subRecord || subRecord->key() != sub)
            subRecord = record.makeSubLayerData(sub);
        fillSceneRecord(sub->scope(), *subRecord, sub->isPickable(), sub->active);
    } else {
        record.dropSubLayerData();
    }
    PLayer* layout = layer->layoutSubLayer();
    if (layout && layout->layerNode()) {
        RnLayerData* layoutRecord = record.layoutLayerData();
        if (!layoutRecord || layoutRecord->key() != layout)
            layoutRecord = record.makeLayoutLayerData(layout);
        fillLayoutRecord(layout->layerNode(), *layoutRecord, layout->isPickable(), layout->active);
    } else {
        record.dropLayoutLayerData();
    }
}

void RUpdater::updateLightPaths(PLayer* layer, RnLayerData& record)
{
    record.lightPaths.assign(RNodePathList());
    BindMan* bindMan = layer ? layer->bindMan() : nullptr;
    if (!bindMan)
        return;
    std::vector<RenderNode*> nodes;
    for (int i = 0; i < bindMan->lightPaths.count(); ++i) {
        nodes.clear();
        for (PNode* node : bindMan->lightPaths.at(i).nodes)
            if (node && node->renderNode())
                nodes.push_back(node->renderNode());
        record.lightPaths.add(nodes);
    }
}

void RUpdater::reportFailure(const std::exception& e)
{
    const std::string what = e.what();
    if (qwk::QwkErrorHandler* errors = locale_ ? locale_->errorHandler() : nullptr)
        errors->addWarning(L"Render update failed: " + std::wstring(what.begin(), what.end()));
}

std::vector<RenderNode*>& RUpdater::scratch()
{
    if (scratch_.size() <= static_cast<size_t>(depth_))
        scratch_.resize(static_cast<size_t>(depth_) + 1);
    return scratch_[static_cast<size_t>(depth_)];
}

} // namespace vrml
