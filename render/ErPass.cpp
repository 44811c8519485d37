/*
 * Builds the record tree for a pass from the render tree. build brings the layer records in line
 * with the manager, sets their cameras, and walks their roots; visitChildren and visitGroup call
 * each other down the tree, reusing records by node and removing those whose node has gone. The
 * path matrix travels in ErParam copies, so a branch cannot disturb its siblings, while point and
 * spot lights gather in the layout group. Billboard, ScreenGroup and LOD nodes depend on the
 * viewer, so they are worked out during the walk, after the camera is set.
 */
#include "render/ErPass.h"

#include "geometry/PathMatrix.h"
#include "render/EnvironmentNodes.h"
#include "render/ErAppearance.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "render/RnLayout.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"

#include <cmath>

namespace vrml {

namespace {

// The children of a node, with the collected references given back at once:
// the tree holds them for the length of the pass.
std::vector<RenderNode*> childrenOf(RenderNode* node)
{
    std::vector<RenderNode*> out;
    node->collectChildren(out, 0);
    releaseRenderNodes(out);
    return out;
}

bool isVisitedGroup(int32_t type)
{
    // The range rests on the order of the type codes: a code between kRnScene and kRnGeoLOD counts
    // as a group unless it is excluded here. Types that fail the test go to the switch in
    // visitChildren.
    return (type >= kRnScene && type <= kRnGeoLOD && type != 7) || type == kRnViewport ||
           type == kRnScreenGroup || type == kRnInline;
}

void setViewport(int (&viewport)[4], const double (&rect)[4])
{
    // The conversion cuts towards zero: 10.9 becomes 10.
    for (int i = 0; i < 4; ++i)
        viewport[i] = static_cast<int>(rect[i]);
}

RnLayout* layoutOf(RenderNode* node)
{
    if (auto* group = asRnLayoutGroup(node))
        return group->layout();
    if (auto* layer = asRnLayoutLayer(node))
        return layer->layout();
    return nullptr;
}

// Hands a Sound's or a proximity or visibility sensor's place in the layer
// to its runtime node; render nodes without an owner have no runtime to tell.
void placeInRuntime(RenderNode* node, const ErParam& params)
{
    PNode* owner = node->owner();
    if (!owner)
        return;
    switch (node->typeCode()) {
    case kRnSound:
        owner->soundUpdate(params.viewMatrix, params.pathMatrix());
        break;
    case kRnProximitySensor:
        owner->proximitySensorUpdate(params.viewMatrix, params.pathMatrix());
        break;
    case kRnVisibilitySensor:
        owner->visibilitySensorUpdate(params.viewVolume, params.viewMatrix, params.pathMatrix());
        break;
    default:
        break;
    }
}

// The render updater of the view that draws the node's world with this
// manager, so that a level brought in by the pass is updated as the view's
// own update would; null when the node's world has no such view.
RUpdater* viewUpdaterOf(RenderNode* node, RenderMan* manager)
{
    // The manager is compared because the node's world may be shown by a view that draws with
    // another one, whose updater would not serve this pass.
    View3D* view = viewOfNode(node->owner());
    if (!view || view->getRenderMan() != manager)
        return nullptr;
    return view->getRUpdater();
}

} // namespace

void ErPass::build()
{
    // This must come first: it fills layers, layerData and cameraSources with entries that belong
    // together by index, which the loop below relies on.
    output_->syncLayers(*manager_);
    int plain = 0;
    for (int i = 0; i < manager_->layerCount(); ++i)
        if (!manager_->layerAt(i)->layoutLayerRoot())
            ++plain;
    for (size_t j = 0; j < output_->layers.size(); ++j) {
        ErParam params;
        ErLayer& layer = *output_->layers[j];
        RnLayerData& data = *output_->layerData[j];
        // A source stands earlier in the list than its companion, so its camera has already been
        // set by buildLayer when it is copied.
        if (ErLayer* source = output_->cameraSources[j])
            buildSharedCameraLayer(data, layer, source, params);
        else
            buildLayer(data, layer, !(j == 0 && plain > 1), params);
    }
}

void ErPass::buildLayer(RnLayerData& data, ErLayer& layer, bool nestedAllowed, ErParam& params)
{
    const int w = manager_->windowWidth;
    const int h = manager_->windowHeight;
    const RMData& view = data.viewData;
    if (layer.perspective)
        layer.setPerspective(w, h, view.globalToViewer, view.viewerToGlobal, view.fieldOfView);
    else
        layer.setOrthographic(w, h, view.globalToViewer, view.viewerToGlobal);
    layer.lighting = view.lightingOn;
    layer.texturing = view.texturesOn;
    layer.headlight = view.headlightOn;
    // The sizes are copied anew on each build, which also undoes the narrowing that
    // computeDepthRange may have made for small content.
    for (int i = 0; i < 3; ++i)
        layer.avatarSize[i] = view.avatarSize[i];
    if (layer.avatarSize[0] <= 0.0)
        layer.avatarSize[0] = 0.25;
    layer.visibilityLimit = view.visibilityLimit;

    RenderNode* root = data.getRoot();
    // This must follow the camera setup, which resets the viewport to the whole window, and
    // precede copyViewport, which hands the rectangle to the group.
    if (!data.sceneRoot() && !data.layerRoot() && data.layoutLayerRoot())
        layoutLayerRect(layer, data.layoutLayerRoot(), w, h);
    ErLayoutGroup& group = *layer.findOrAddLayoutGroup(root);
    group.copyViewport(layer);
    group.setBackground(data.background, data.backgroundParents);
    group.setFog(data.fog);

    // The depth range needs the camera, avatar size and visibility limit set above. It uses boxes
    // stored before this walk, since the content has not been visited yet.
    layer.computeViewBox(params.viewVolume);
    params.parentRect[2] = w;
    params.parentRect[3] = h;
    params.viewMatrix = layer.viewMatrix;
    params.perspective = layer.perspective;

    // A disposed root is treated like a missing one: its layer keeps its camera but is not walked.
    auto usable = [](RenderNode* n) { return n && !n->isDisposed(); };
    if (RnScene* scene = data.sceneRoot(); usable(scene)) {
        layer.active = scene->activeLayer;
        group.rootGroup->setRenderNode(scene);
        // The root is pushed on a copy, so that the nested scene below starts from an empty path
        // and not beneath this root.
        ErParam q = params;
        q.pushNode(scene);
        walkRoot(scene, layer, group, q);
    } else if (RnLayer* node = data.layerRoot(); usable(node)) {
        layer.active = node->activeLayer;
        group.rootGroup->setRenderNode(node);
        ErParam q = params;
        q.pushNode(node);
        setupLayer(node, group, layer, q, false);
        walkRoot(node, layer, group, q);
    } else if (RnLayoutLayer* node = data.layoutLayerRoot(); usable(node)) {
        layer.active = node->activeLayer;
        group.rootGroup->setRenderNode(node);
        ErParam q = params;
        q.pushNode(node);
        group.copyViewport(layer);
        setupLayer(node, group, layer, q, false);
        walkLayoutLayer(node, layer, group, q);
    }

    RnLayerData* nested = data.subLayerData();
    if (nestedAllowed && nested && usable(nested->sceneRoot())) {
        RnScene* scene = nested->sceneRoot();
        ErParam q = params;
        q.pushNode(scene);
        ErLayoutGroup& inner = *layer.findOrAddLayoutGroup(scene);
        // The mark keeps this scene out of the layer's content box, while the depth range still
        // covers it.
        inner.nestedScene = true;
        inner.copyViewport(layer);
        inner.rootGroup->setRenderNode(scene);
        walkRoot(scene, layer, inner, q);
    }
}

void ErPass::buildSharedCameraLayer(RnLayerData& data, ErLayer& layer, ErLayer* source, ErParam& params)
{
    layer.copyCameraFrom(source);
    RnLayoutLayer* root = data.layoutLayerRoot();
    if (!root || root->isDisposed())
        return;
    // Replaces the flag copied from the source: the companion's activity is that of its own root.
    layer.active = root->activeLayer;
    ErParam q = params;
    q.pushNode(root);
    // Layout is measured within the source's viewport, because a shared camera draws into the same
    // area.
    for (int i = 0; i < 4; ++i)
        q.parentRect[i] = layer.viewport[i];
    ErLayoutGroup& group = *layer.findOrAddLayoutGroup(data.getRoot());
    group.copyViewport(layer);
    setupLayer(root, group, layer, q, true);
    group.rootGroup->setRenderNode(root);
    walkLayoutLayer(root, layer, group, q);
}

// Settles the group's viewport and the rectangle its children are laid out in. A layout has the
// last word; next comes a viewport node, unless the camera is shared; otherwise the inherited
// rectangle is used. Nodes other than Layer, LayoutLayer and LayoutGroup change nothing.
void ErPass::setupLayer(RenderNode* node, ErLayoutGroup& group, ErLayer& layer, ErParam& params,
                        bool sharedCamera)
{
    RnViewport* viewport = nullptr;
    RnLayout* layout = nullptr;
    if (auto* plainLayer = dynamic_cast<RnLayer*>(node); plainLayer && node->typeCode() == kRnLayer) {
        viewport = plainLayer->viewport();
        layer.pickable = plainLayer->isPickable;
    } else if (auto* layoutLayer = asRnLayoutLayer(node)) {
        viewport = layoutLayer->viewport();
        layout = layoutLayer->layout();
        layer.pickable = layoutLayer->isPickable;
        // Without a layout the scale is the size of the rectangle in pixels; applyLayout replaces
        // it when there is one.
        params.parentScale[0] = params.parentRect[2];
        params.parentScale[1] = params.parentRect[3];
        group.contentScale[0] = params.parentScale[0];
        group.contentScale[1] = params.parentScale[1];
        group.perspective = false;
    } else if (auto* layoutGroup = asRnLayoutGroup(node)) {
        layout = layoutGroup->layout();
        viewport = layoutGroup->viewport();
        group.perspective = false;
    } else {
        return;
    }
    // Content without perspective gets a fixed camera 1000 units out on the z axis in place of the
    // layer's viewpoint. The two matrices are inverses of each other, and the walk's copy must
    // change with them, as sensors, LOD and ScreenGroup read it.
    if (!group.perspective) {
        qwk::Matrix4D view;
        view.setIdentity();
        view.setTranslation(qwk::Point3D(0.0, 0.0, -1000.0));
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        viewer.setTranslation(qwk::Point3D(0.0, 0.0, 1000.0));
        layer.viewMatrix = view;
        layer.viewerMatrix = viewer;
        params.viewMatrix = view;
    }
    if (viewport && !sharedCamera) {
        double rect[4];
        viewport->getRect(rect[0], rect[1], rect[2], rect[3], manager_->windowWidth, manager_->windowHeight);
        setViewport(group.viewport, rect);
    }
    if (layout) {
        applyLayout(*layout, params);
        setViewport(group.viewport, params.parentRect);
        group.contentScale[0] = params.parentScale[0];
        group.contentScale[1] = params.parentScale[1];
        return;
    }
    if (!viewport || sharedCamera) {
        setViewport(group.viewport, params.parentRect);
    } else {
        // The children take over the rectangle after its conversion to whole pixels, so that their
        // layout agrees with the viewport actually set.
        for (int i = 0; i < 4; ++i)
            params.parentRect[i] = group.viewport[i];
    }
}

void ErPass::layoutLayerRect(ErLayer& layer, RenderNode* layoutLayer, int width, int height)
{
    // Without a layout the viewport keeps the whole window, as the camera setup left it.
    RnLayout* layout = layoutOf(layoutLayer);
    if (!layout)
        return;
    LayoutRect parent;
    parent.width = width;
    parent.height = height;
    const LayoutRect r = layout->computeRectangle(parent);
    const double rect[4] = {r.x, r.y, r.width, r.height};
    setViewport(layer.viewport, rect);
}

void ErPass::applyLayout(const RnLayout& layout, ErParam& params)
{
    // The result replaces the rectangle and scale it was computed from, so nested layouts build on
    // one another. Callers pass a copy of their own, which keeps siblings measuring against the
    // same parent.
    LayoutRect parent{params.parentRect[0], params.parentRect[1],  params.parentRect[2],
                      params.parentRect[3], params.parentScale[0], params.parentScale[1]};
    const LayoutRect r = layout.computeRectangle(parent);
    params.parentRect[0] = r.x;
    params.parentRect[1] = r.y;
    params.parentRect[2] = r.width;
    params.parentRect[3] = r.height;
    params.parentScale[0] = r.scaleX;
    params.parentScale[1] = r.scaleY;
}

void ErPass::walkRoot(RenderNode* root, ErLayer&, ErLayoutGroup& group, ErParam& params)
{
    params.perspective = group.perspective;
    // Lights are appended wherever the walk meets them, so the list must be emptied once before
    // the walk and not on the way down.
    group.clearLights();
    std::vector<RenderNode*> children = childrenOf(root);
    // LayerSet and LayoutLayer children are taken out beforehand, so that visitChildren makes no
    // group records for them.
    std::erase_if(children, [](RenderNode* n) {
        return n->typeCode() == kRnLayerSet || n->typeCode() == kRnLayoutLayer;
    });
    visitChildren(*group.rootGroup, root, children, group, params, false);
}

void ErPass::walkLayoutLayer(RenderNode* node, ErLayer& layer, ErLayoutGroup& group, ErParam& params)
{
    params.perspective = group.perspective;
    group.clearLights();
    std::vector<RenderNode*> children = childrenOf(node);
    std::vector<RenderNode*> layoutGroups;
    // Splits the children: LayoutGroups need a viewport of their own and become layout groups of
    // the layer, while the rest goes into this group's record tree.
    std::erase_if(children, [&](RenderNode* n) {
        if (n->typeCode() != kRnLayoutGroup)
            return false;
        layoutGroups.push_back(n);
        return true;
    });
    visitChildren(*group.rootGroup, node, children, group, params, false);
    // Pruning is done at the top level alone. The list holds one level's groups, so pruning from
    // inside a LayoutGroup would delete the enclosing groups, including the one being walked.
    if (node->typeCode() == kRnLayoutLayer)
        layer.pruneLayoutGroups(layoutGroups);
    for (RenderNode* child : layoutGroups) {
        // Adding to the layer's list leaves the outer group references valid, because the groups
        // are held by pointer.
        ErLayoutGroup& inner = *layer.findOrAddLayoutGroup(child);
        ErParam q = params;
        q.pushNode(child);
        setupLayer(child, inner, layer, q, false);
        walkLayoutLayer(child, layer, inner, q);
    }
}

// Brings one record's children in line with the list. A skinOnly visit adds to a record that was
// just filled from the humanoid's children: it prunes nothing, adds no lights or pointing device
// sensors, and leaves the order alone, as its list does not name the earlier records.
void ErPass::visitChildren(ErGroup& record, RenderNode*, const std::vector<RenderNode*>& children,
                           ErLayoutGroup& group, const ErParam& params, bool skinOnly)
{
    if (!skinOnly) {
        record.pruneGroups(children);
        record.pruneShapes(children);
        record.clearSensorNodes();
        record.clearDirLights();
    }
    int index = -1;
    // Records found out of child order (the children were reordered) are
    // put in child order after the walk: the drawing order follows the tree.
    int lastGroup = -1;
    int lastShape = -1;
    bool outOfOrder = false;
    for (RenderNode* child : children) {
        if (!child || child->isDisposed())
            continue;
        const int32_t type = child->typeCode();
        if (isVisitedGroup(type)) {
            ErGroup* sub = record.findGroup(child, index);
            if (sub) {
                // An index below the previous one shows a reordering. With records A, B, C and
                // children C, A, B, the indices run 2, 0, 1, and the 0 after the 2 sets the flag.
                outOfOrder = outOfOrder || index < lastGroup;
                lastGroup = index;
            } else {
                sub = record.addGroup(child);
                // A new record goes to the end, so its index is the highest. An older record found
                // after it then has a lower index, which is how a child inserted before existing
                // ones is noticed.
                lastGroup = static_cast<int>(record.groups().size()) - 1;
            }
            // An Anchor is a group and also reacts to pointing, so it is listed as a sensor
            // besides having a group record.
            if (type == kRnAnchor)
                record.addSensorNode(child);
            ErParam q = params;
            q.pushNode(child);
            visitGroup(child, group, *sub, q);
            continue;
        }
        switch (type) {
        case kRnShape: {
            auto* shape = static_cast<RnShape*>(child);
            ErShape* shapeRecord = record.findShape(child, index);
            if (shapeRecord) {
                outOfOrder = outOfOrder || index < lastShape;
                lastShape = index;
            }
            // A record exists only while the shape has a geometry. Once the geometry is gone, the
            // record is removed and no longer drawn or picked.
            if (shape && shape->geometry.get()) {
                if (!shapeRecord) {
                    shapeRecord = record.addShape(child);
                    lastShape = static_cast<int>(record.shapes().size()) - 1;
                }
                // The shape is not pushed on the path; updateShape asks for the leaf matrix
                // instead, which covers shapes in a humanoid's skin.
                updateShape(*shapeRecord, *shape, params);
            } else if (shapeRecord) {
                record.removeShape(shapeRecord);
            }
            break;
        }
        case kRnPointLight:
        case kRnSpotLight:
            if (!skinOnly)
                addSceneLight(child, group, params);
            break;
        case kRnDirLight: {
            auto* light = dynamic_cast<RnDirLight*>(child);
            // A directional light stays with the record of its parent group, unlike point and spot
            // lights, which go to the layout group. A light that is off leaves no record, and
            // since the list is cleared on each full visit, switching it off takes effect with the
            // next pass.
            if (!skinOnly && light && light->on) {
                ErDirLight* lightRecord = record.addDirLight(child);
                lightRecord->matrix = params.pathMatrix();
                static_cast<DirLightValues&>(*lightRecord) = *light;
            }
            break;
        }
        case kRnNonAnchorPointingDeviceSensor: {
            auto* sensor = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(child);
            if (!skinOnly && sensor && sensor->enabled)
                record.addSensorNode(child);
            break;
        }
        case kRnSound:
        case kRnProximitySensor:
        case kRnVisibilitySensor:
            placeInRuntime(child, params);
            break;
        default:
            break;
        }
    }
    if (outOfOrder && !skinOnly)
        record.orderAs(children);
}

// Handles a group whose node the caller has already pushed on the path. params is the caller's
// copy and may be changed here.
void ErPass::visitGroup(RenderNode* node, ErLayoutGroup& group, ErGroup& record, ErParam& params)
{
    const int32_t type = node->typeCode();
    // Layers are built from the manager's layer entries, so one met inside a scene is not walked
    // as a group.
    if (type == kRnLayer || type == kRnLayerSet || type == kRnLayoutLayer)
        return;
    if (type == kRnLayoutGroup)
        if (RnLayout* layout = layoutOf(node))
            applyLayout(*layout, params);
    const std::vector<RenderNode*> children = childrenOf(node);
    if (type == kRnLOD) {
        updateLod(node, group, record, params);
        return;
    }
    if (type == kRnCollision)
        visitCollision(node, group, record, params);
    else
        record.dropProxyGroup();

    switch (type) {
    case kRnInline:
        if (auto* inl = asRnInline(node))
            inl->load();
        visitChildren(record, node, children, group, params, false);
        break;
    case kRnBillboard: {
        auto* billboard = asRnBillboard(node);
        ErParam q = params;
        // The rotation is computed in the parent's frame, so the node is taken off the path first;
        // otherwise the rotation left by the last pass would enter the new one. Pushing it again
        // after setMatrix carries the fresh rotation down to the children.
        q.popNode();
        qwk::Matrix4D rotation;
        billboard->computeRotation(rotation, billboard->axisOfRotation, q.pathMatrix(), q.viewMatrix);
        node->setMatrix(rotation);
        q.pushNode(node);
        visitChildren(record, node, children, group, q, false);
        break;
    }
    case kRnScreenGroup: {
        // The scale is measured in the parent's frame, then the group is
        // pushed again so that the path matrix carries the new scale.
        ErParam q = params;
        q.popNode();
        updateScreenGroup(node, group, q);
        q.pushNode(node);
        visitChildren(record, node, children, group, q, false);
        break;
    }
    case kRnHAnimHumanoid: {
        visitChildren(record, node, children, group, params, false);
        auto* humanoid = asRnHAnimHumanoid(node);
        // The skin is visited second, into the same record, with the flag that keeps the records
        // of the first visit. The collected references are given back at once, as the humanoid
        // holds the nodes.
        std::vector<RenderNode*> skin;
        humanoid->skin.collectInto(skin);
        releaseRenderNodes(skin);
        visitChildren(record, node, skin, group, params, true);
        break;
    }
    default:
        visitChildren(record, node, children, group, params, false);
        break;
    }
}

void ErPass::updateScreenGroup(RenderNode* node, ErLayoutGroup& group, const ErParam& parent)
{
    auto* screen = asRnScreenGroup(node);
    if (!screen)
        return;
    const qwk::Matrix4D toEye = parent.viewMatrix * parent.pathMatrix();
    // The images of the origin and of a unit step along x show how far away the group is and how
    // much its parents scale it.
    const qwk::Point3D origin = toEye.transformPoint(qwk::Point3D());
    const qwk::Point3D unitX = toEye.transformPoint(qwk::Point3D(1.0, 0.0, 0.0));
    double pixel = 1.0;
    if (group.perspective) {
        const double g = std::fabs(origin.z);
        // The size of one pixel at eye distance 1. With a field of view of 1.57 and a height of
        // 600 it is about 0.00333, so at distance 10 a pixel covers about 0.0333 units; under
        // parents that scale by 2 the group's scale becomes about 0.0167. Without perspective a
        // pixel counts as one unit at any distance.
        const double factor = 2.0 * std::tan(group.fieldOfView * 0.5) / std::max(1, group.viewport[3]);
        pixel = std::fabs(factor) < 1e-5 ? 0.001 * g : factor * g;
    }
    const double u = unitX.distance(origin);
    // Parents that collapse the x axis give a length of 0; the scale is then 1 instead of a
    // division by zero.
    const double s = u > 0.0 ? pixel / u : 1.0;
    screen->scale = qwk::Point3D(s, s, s);
}

void ErPass::visitCollision(RenderNode* node, ErLayoutGroup& group, ErGroup& record, const ErParam& params)
{
    // The proxy record is made anew on each visit, so a proxy that was exchanged or removed leaves
    // nothing behind.
    record.dropProxyGroup();
    auto* collision = dynamic_cast<RnCollision*>(node);
    RenderNode* proxy = collision ? collision->proxy() : nullptr;
    if (!proxy)
        return;
    ErGroup* proxyRecord = record.makeProxyGroup(proxy);
    if (proxy->typeCode() == kRnShape) {
        // A lone Shape has no children to visit: it becomes the proxy group's shape.
        visitChildren(*proxyRecord, node, {proxy}, group, params, false);
        return;
    }
    // The proxy is walked as a child of the Collision, beneath the Collision's own path.
    ErParam q = params;
    q.pushNode(proxy);
    visitGroup(proxy, group, *proxyRecord, q);
}

void ErPass::updateLod(RenderNode* node, ErLayoutGroup& group, ErGroup& record, const ErParam& params)
{
    auto* lod = asRnLOD(node);
    if (!lod)
        return;
    qwk::UserNavPathMatrix frame(params.viewMatrix, params.pathMatrix());
    // The eye, the origin of view space, is taken into the LOD's local frame, where the level is
    // chosen. The node is already on the path, so its own matrix counts.
    const int level = lod->chooseLevel(frame.viewToLocal(qwk::Point3D()));
    const std::vector<RenderNode*>& levels = lod->children.nodes;
    RenderNode* wanted =
        level >= 0 && level < static_cast<int>(levels.size()) ? levels[size_t(level)] : nullptr;
    bool justLoaded = false;
    // An empty slot in the level list is a level not brought in yet. When activateLevel returns
    // nothing, no level is wanted in this pass.
    if (level >= 0 && !wanted) {
        if (RenderNode* activated = lod->activateLevel(level)) {
            // The node is marked as changed before the updater runs, so that its values are taken
            // up in this pass.
            activated->setChanged(kChangedValues);
            if (RUpdater* updater = viewUpdaterOf(activated, manager_)) {
                updater->updateRenderNode(activated);
            } else {
                // A scene outside any view is brought up to date all the same.
                RUpdater own(nullptr, nullptr, manager_);
                own.updateRenderNode(activated);
            }
            wanted = activated;
            justLoaded = true;
        }
    }
    std::vector<RenderNode*> visit;
    if (wanted)
        visit.push_back(wanted);
    // The wanted level is visited before the decision, because its readiness can be judged only
    // from a record. The visit prunes the records of the other levels, so a level that stays shown
    // has to be visited again at the end.
    visitChildren(record, node, visit, group, params, false);

    int index = -1;
    ErGroup* wantedGroup = wanted ? record.findGroup(wanted, index) : nullptr;
    ErShape* wantedShape = wanted && !wantedGroup ? record.findShape(wanted, index) : nullptr;
    const ErNode* wantedRecord = wantedGroup ? static_cast<ErNode*>(wantedGroup) : wantedShape;
    // A level that yields neither a group nor a shape record, such as a light or a Shape without
    // geometry, has nothing to wait for, so the state is cleared.
    if (!wantedRecord) {
        record.shownLevel = nullptr;
        record.pendingLevel = nullptr;
        return;
    }
    if (wanted == record.shownLevel) {
        record.pendingLevel = nullptr;
        return;
    }
    // A level chosen by a pass that was never drawn (the first frame's, before
    // the scene's bounds placed the viewer) was never seen: nothing waits on it.
    const bool shownUnseen = record.shownLevel && record.shownAtDraws == manager_->drawnPasses();
    // A level activated in this pass is held back even if it reports ready, and the old one stays
    // in view. This wait applies only when a level was shown and drawn before.
    if (wantedRecord->isReady() && !justLoaded) {
        showLevel(record, wanted);
    } else if (!record.shownLevel || shownUnseen) {
        showLevel(record, wanted);
        // The record from the visit above is already the one to draw, so no second visit is
        // needed.
        return;
    } else {
        record.pendingLevel = wanted;
    }
    // Leaves the record with the shown level alone, as the visit prunes the rest. A pending level
    // therefore gets its record again from the first visit of the next pass.
    const std::vector<RenderNode*> shown{record.shownLevel};
    visitChildren(record, node, shown, group, params, false);
}

void ErPass::showLevel(ErGroup& record, RenderNode* level) const
{
    record.shownLevel = level;
    record.pendingLevel = nullptr;
    // The count is compared on later passes: a level chosen at count 5 is still unseen while the
    // count is 5, and counts as seen from 6 on.
    record.shownAtDraws = manager_->drawnPasses();
}

void ErPass::addSceneLight(RenderNode* light, ErLayoutGroup& group, const ErParam& params)
{
    // The lights go into the layout group's flat lists and not into the parent's record, so the
    // path matrix is stored with them to keep their place. The casts copy the light values alone
    // and leave the record's node and matrix as they are.
    if (light->typeCode() == kRnPointLight) {
        auto* point = dynamic_cast<RnPointLight*>(light);
        if (point && point->on) {
            ErPointLight* record = group.addPointLight(light);
            record->matrix = params.pathMatrix();
            static_cast<PointLightValues&>(*record) = *point;
        }
    } else if (light->typeCode() == kRnSpotLight) {
        auto* spot = dynamic_cast<RnSpotLight*>(light);
        if (spot && spot->on) {
            ErSpotLight* record = group.addSpotLight(light);
            record->matrix = params.pathMatrix();
            static_cast<SpotLightValues&>(*record) = *spot;
        }
    }
}

// Brings one shape record up to date. The order matters: the appearance gives the number of
// texture units, which updateGeometry needs, and a geometry that updateGeometry reports as updated
// is normalised before its mesh is built.
void ErPass::updateShape(ErShape& shape, RnShape& node, const ErParam& params)
{
    // A fully transparent shape is updated like any other: the renderer skips
    // it, and picking still finds it where it is.
    shape.matrix = params.leafMatrix(&node);
    // The matrix must be set before this call, which places the box with it. The geometry used is
    // the one an earlier pass left, as this pass updates it further down.
    shape.computeBounds();
    updateAppearance(shape, node);
    // Without an appearance the count has to return to 0, or the geometry would be built for the
    // units of an earlier one.
    shape.textureUnits = 0;
    if (shape.appearance)
        shape.textureUnits = shape.appearance->textureUnitCount();
    if (updateGeometry(shape, node, shape.textureUnits)) {
        normalizeShape(shape);
        buildPrimitiveMesh(shape);
    }
}

} // namespace vrml
