/*
 * Keeps the records the renderer reads for a pass. ErPassOutput::syncLayers matches the manager's
 * layer entries to existing ErLayer records, so that cameras and layout groups survive from one
 * pass to the next, and then rebuilds the draw order from raw pointers into them. An ErLayer holds
 * the camera and owns its ErLayoutGroups, which own the scene records, lights, fog and background.
 * Depth ranges are derived from the boxes the layout groups stored at their last computeBounds, so
 * a range is as recent as that call.
 */
#include "render/ErLayer.h"

#include "render/EnvironmentNodes.h"
#include "render/ErBackground.h"
#include "render/ErGroup.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace vrml {

namespace {

// Half the diagonal of a valid, finite, non-empty box; 0 otherwise.
double halfDiagonal(const qwk::DBoundingBox& box)
{
    // A result of 0 stands for "no usable size". computeBounds tests for it before it divides by
    // the radius.
    if (!box.valid || box.empty || box.infinite)
        return 0.0;
    return box.min.distance(box.max) * 0.5;
}

} // namespace

ErLayoutGroup::ErLayoutGroup(RenderNode* node) : rootGroup(std::make_unique<ErGroup>(nullptr)), node_(node)
{
    if (node_ && node_->refCount() >= 0)
        node_->addRef();
}

ErLayoutGroup::~ErLayoutGroup()
{
    clear();
    // The records below the group are dropped before the group gives up its own reference on the
    // node.
    rootGroup.reset();
    if (node_)
        node_->release();
}

void ErLayoutGroup::copyViewport(const ErLayer& layer)
{
    std::copy(std::begin(layer.viewport), std::end(layer.viewport), viewport);
    fieldOfView = layer.fieldOfView;
    perspective = layer.perspective;
}

void ErLayoutGroup::setBackground(RnBackground* node, const qwk::Matrix4D& parents)
{
    // The old record goes first in either case, so a null node leaves the group without a
    // background, and shapes of an earlier build never mix with the new ones.
    background.reset();
    if (!node)
        return;
    background = std::make_unique<ErBackground>(node);
    background->build(*node);
    background->setParentMatrix(parents);
}

void ErLayoutGroup::setFog(RnFog* node)
{
    fog.reset();
    if (!node)
        return;
    fog = std::make_unique<ErFog>(node);
    // The cast limits the copy to the fog values; the record's node reference and stamp stay as
    // the constructor set them.
    static_cast<FogValues&>(*fog) = *node;
}

ErPointLight* ErLayoutGroup::addPointLight(RenderNode* node)
{
    pointLights.push_back(std::make_unique<ErPointLight>(node));
    // The pointer outlives later additions, because the vector moves the owning pointers and not
    // the lights. It ends with clearLights.
    return pointLights.back().get();
}

ErSpotLight* ErLayoutGroup::addSpotLight(RenderNode* node)
{
    spotLights.push_back(std::make_unique<ErSpotLight>(node));
    return spotLights.back().get();
}

void ErLayoutGroup::clearLights()
{
    pointLights.clear();
    spotLights.clear();
}

const qwk::DBoundingBox& ErLayoutGroup::computeBounds()
{
    bounds = rootGroup->computeBounds();
    if (background) {
        qwk::DBoundingBox box;
        for (const auto& shape : background->shapes) {
            shape->computeBounds();
            box.unite(shape->bounds);
        }
        // The shapes' boxes are united first and one common factor is applied, so the background's
        // parts keep their proportions. A radius of 10 gives the factor 2000; one of 20500 lies
        // within the band and is left alone, which spares a rescale for small deviations. A radius
        // of 0 is skipped, as it would be a division by zero.
        const double r = halfDiagonal(box);
        if (r > 0.0 && (r < 19000.0 || r > 21000.0))
            for (const auto& shape : background->shapes)
                shape->applyScale(20000.0 / r);
    }
    return bounds;
}

void ErLayoutGroup::clear()
{
    // The root group record itself stays and is emptied, so that rootGroup can be used without a
    // null test until the destructor runs.
    rootGroup->clearGroups();
    rootGroup->clearShapes();
    rootGroup->clearSensorNodes();
    rootGroup->clearDirLights();
    rootGroup->dropProxyGroup();
    // The level pointers hold no references, so they must not outlast the records they were chosen
    // for.
    rootGroup->shownLevel = nullptr;
    rootGroup->pendingLevel = nullptr;
    clearLights();
    background.reset();
    fog.reset();
}

// The record mirrors the layer's root: the scene root of a scope, or the
// Layer or LayoutLayer node.
ErLayer::ErLayer(PLayer* layerKey, RnLayerData* data)
    : ErNode(data ? data->getRoot() : nullptr), layerData(data), key(layerKey),
      isLayoutLayer(data && data->layoutLayerRoot()), perspective(!isLayoutLayer)
{
    // The layer's kind is fixed by now: isLayoutLayer is const and is declared before perspective,
    // which is initialised from it. Moving perspective above it in the class would read an
    // uninitialised value.
    viewMatrix.setIdentity();
    viewerMatrix.setIdentity();
}

ErLayer::~ErLayer() = default;

void ErLayer::setPerspective(int width, int height, const qwk::Matrix4D& view, const qwk::Matrix4D& viewer,
                             double fov)
{
    viewport[0] = 0;
    viewport[1] = 0;
    viewport[2] = width;
    viewport[3] = height;
    viewMatrix = view;
    viewerMatrix = viewer;
    fieldOfView = fov;
    perspective = true;
    // The cast keeps the quotient from being cut to an integer: 800 by 600 gives 1.333, not 1. A
    // height of 0 gives 1.
    aspect = height != 0 ? static_cast<double>(width) / height : 1.0;
}

void ErLayer::setOrthographic(int width, int height, const qwk::Matrix4D& view, const qwk::Matrix4D& viewer)
{
    // setPerspective turns the perspective flag on, so the flag must be cleared after the call.
    // The tangent of half of 1.57 is about 1, which makes the view box slopes about the aspect
    // ratio and 1.
    setPerspective(width, height, view, viewer, 1.57);
    perspective = false;
}

void ErLayer::copyCameraFrom(const ErLayer* source)
{
    if (!source)
        return;
    fieldOfView = source->fieldOfView;
    aspect = source->aspect;
    std::copy(std::begin(source->avatarSize), std::end(source->avatarSize), avatarSize);
    visibilityLimit = source->visibilityLimit;
    headlight = source->headlight;
    lighting = source->lighting;
    texturing = source->texturing;
    pickable = source->pickable;
    std::copy(std::begin(source->viewport), std::end(source->viewport), viewport);
    // The matrices are not taken from the source: the companion starts from the identity and gets
    // its view from the pass's layer setup.
    viewMatrix.setIdentity();
    viewerMatrix.setIdentity();
    perspective = false;
    active = source->active;
    // drawn follows the source, and stays so when the pass later sets active from the companion's
    // own root.
    drawn = source->active;
    sharedCamera = true;
}

qwk::Point3D ErLayer::pixelToDirection(double dx, double dy) const
{
    return pixelToDirection(dx, dy, viewport[3]);
}

qwk::Point3D ErLayer::pixelToDirection(double dx, double dy, int viewportHeight) const
{
    // At least one pixel of height avoids a division by zero. With a field of view of 1.57 and a
    // height of 600, k is about 0.00333, so an offset of 300 pixels gives a component of about 1
    // beside z = -1. The direction is not normalised.
    const double halfHeight = std::max(1, viewportHeight) * 0.5;
    const double k = std::tan(fieldOfView * 0.5) / halfHeight;
    return {dx * k, dy * k, -1.0};
}

void ErLayer::computeDepthRange(double& nearZ, double& farZ, const qwk::Point3D& eyeOffset)
{
    nearZ = 1.0;
    farZ = 100.0;
    qwk::DBoundingBox box = unionLayoutGroupBoxes();
    if (box.valid && !box.empty) {
        // Moves the box so that the eye lies at the origin; the corner distances below are then
        // distances from the eye.
        box.translate(qwk::Point3D(-eyeOffset.x, -eyeOffset.y, -eyeOffset.z));
        const qwk::Point3D origin;
        const double d1 = box.min.distance(origin);
        const double d2 = box.max.distance(origin);
        const double r = box.infinite ? 0.0 : box.min.distance(box.max) * 0.5;
        // The content distance counts as at least 100, so with content the far plane starts at 200
        // or beyond.
        double f = 100.0;
        if (d2 > 100.0)
            f = d2;
        if (d1 > 100.0 && d1 > d2)
            f = d1;
        // Small content pulls the near plane in and narrows the avatar with it, or the avatar's
        // half width would push the plane out again below. A half diagonal of 1.732 gives a near
        // plane of 0.0866 and cuts a width of 0.25 to 0.1732. The change stays in the record until
        // the width is set again.
        if (r > 0.0 && r / 10.0 < 1.0) {
            nearZ = r / 20.0;
            if (r / 10.0 < avatarSize[0])
                avatarSize[0] = r / 10.0;
        } else {
            nearZ = 0.5;
        }
        farZ = 2.0 * f;
    }
    if (avatarSize[0] * 0.5 > nearZ)
        nearZ = avatarSize[0] * 0.5;
    // A limit of 0 means that there is none.
    if (visibilityLimit > 0.0 && visibilityLimit < farZ)
        farZ = visibilityLimit;
    // This comes last so that far stays at least 10 beyond near, even against the visibility
    // limit: near 0.5 with a limit of 5 gives far 10.5.
    if (nearZ + 10.0 > farZ)
        farZ = nearZ + 10.0;
}

void ErLayer::computeViewBox(qwk::ViewBox& out)
{
    const qwk::Point3D t = viewMatrix.transformPoint(qwk::Point3D());
    double nearZ = 0.0;
    double farZ = 0.0;
    // The offset is negated here and again in computeDepthRange, so the box moves by the view's
    // translation t.
    computeDepthRange(nearZ, farZ, qwk::Point3D(-t.x, -t.y, -t.z));
    const double slope = std::tan(fieldOfView * 0.5);
    // The eye looks down the negative z axis, so the positive distances become negative
    // coordinates.
    out.farZ = -farZ;
    out.nearZ = -nearZ;
    out.slopeX = aspect * slope;
    out.slopeY = slope;
}

qwk::DBoundingBox ErLayer::computeBounds()
{
    qwk::DBoundingBox box;
    for (const auto& group : layoutGroups) {
        // The nested scene is measured too, although its box is left out of the result:
        // unionLayoutGroupBoxes reads the stored box for the depth range.
        const qwk::DBoundingBox& groupBox = group->computeBounds();
        if (!group->nestedScene)
            box.unite(groupBox);
    }
    return box;
}

qwk::DBoundingBox ErLayer::unionLayoutGroupBoxes() const
{
    qwk::DBoundingBox box;
    for (const auto& group : layoutGroups)
        if (group->bounds.valid && !group->bounds.empty)
            box.unite(group->bounds);
    return box;
}

bool ErLayer::hasBackground() const
{
    return std::any_of(layoutGroups.begin(), layoutGroups.end(),
                       [](const auto& g) { return g->background != nullptr; });
}

ErLayoutGroup* ErLayer::findOrAddLayoutGroup(RenderNode* node)
{
    // A null node is a key like any other and finds the group made without a node. A group that is
    // found keeps its viewport; callers that need the layer's copy it again.
    for (const auto& group : layoutGroups)
        if (group->renderNode() == node)
            return group.get();
    layoutGroups.push_back(std::make_unique<ErLayoutGroup>(node));
    ErLayoutGroup* group = layoutGroups.back().get();
    group->copyViewport(*this);
    return group;
}

void ErLayer::pruneLayoutGroups(const std::vector<RenderNode*>& keep)
{
    const std::unordered_set<const RenderNode*> kept(keep.begin(), keep.end());
    std::erase_if(layoutGroups, [&](const std::unique_ptr<ErLayoutGroup>& g) {
        RenderNode* node = g->renderNode();
        // The layer root's group and the nested scene's are of other node types and stay, whatever
        // the list holds.
        return node && node->typeCode() == kRnLayoutGroup && !kept.count(node);
    });
}

ErPassOutput::~ErPassOutput() = default;

ErLayer* ErPassOutput::findLayer(const PLayer* key, bool layoutLayer, int& index) const
{
    for (size_t i = 0; i < layers.size(); ++i) {
        ErLayer* layer = layers[i].get();
        // The null test matters during syncLayers, where records already taken leave empty
        // pointers behind. A record without layout groups has no content tied to its kind and so
        // fits either kind.
        if (layer && layer->key == key &&
            (layer->isLayoutLayer == layoutLayer || layer->layoutGroups.empty())) {
            index = static_cast<int>(i);
            return layer;
        }
    }
    index = -1;
    return nullptr;
}

void ErPassOutput::syncLayers(RenderMan& manager)
{
    int plain = 0;
    for (int i = 0; i < manager.layerCount(); ++i)
        if (!manager.layerAt(i)->layoutLayerRoot())
            ++plain;
    layerData.clear();
    cameraSources.clear();
    std::vector<std::unique_ptr<ErLayer>> next;

    // Moves a matching record out of the old list or makes a new one, and appends to the three
    // parallel lists together, since ErPass::build reads them by one index. A record that was
    // moved out cannot be found a second time.
    auto take = [&](RnLayerData* data, ErLayer* cameraSource) {
        const bool layout = data->layoutLayerRoot() != nullptr;
        int index = -1;
        std::unique_ptr<ErLayer> record;
        if (findLayer(data->key(), layout, index))
            record = std::move(layers[static_cast<size_t>(index)]);
        else
            record = std::make_unique<ErLayer>(data->key(), data);
        record->layerData = data;
        ErLayer* raw = record.get();
        next.push_back(std::move(record));
        layerData.push_back(data);
        cameraSources.push_back(cameraSource);
        return raw;
    };

    for (int i = 0; i < manager.layerCount(); ++i) {
        RnLayerData* data = manager.layerAt(i);
        // The owner is appended before its companion, so that its camera is set by the time the
        // companion copies it. With more than one plain layer, the first entry gets no companion.
        ErLayer* own = take(data, nullptr);
        if (!(i == 0 && plain > 1) && data->layoutLayerData())
            take(data->layoutLayerData(), own);
    }
    // Records that no entry took are destroyed here. The raw camera sources stay valid, as the
    // records themselves do not move.
    layers = std::move(next);

    drawOrder.clear();
    auto firstWithKey = [&](const PLayer* key) -> ErLayer* {
        for (const auto& layer : layers)
            if (layer->key == key)
                return layer.get();
        return nullptr;
    };
    // Here j is a place in the draw order, not in the layer list. Keys without a record are
    // skipped, and a companion follows its owner so that it is drawn after it.
    for (size_t j = 0; j < manager.drawOrder.size(); ++j) {
        ErLayer* layer = firstWithKey(manager.drawOrder[j]);
        if (!layer)
            continue;
        drawOrder.push_back(layer);
        if (!(j == 0 && plain > 1) && layer->layerData && layer->layerData->layoutLayerData())
            if (ErLayer* companion = firstWithKey(layer->layerData->layoutLayerData()->key()))
                drawOrder.push_back(companion);
    }
}

void ErPassOutput::clear()
{
    // The lists of plain pointers are emptied before the records they point to are deleted.
    drawOrder.clear();
    cameraSources.clear();
    layerData.clear();
    layers.clear();
}

} // namespace vrml
