/*
 * Owns the renderer, font manager, layer records and node dump of one view and controls the order
 * in which they are created, emptied and destroyed. Records give up render nodes to the dump,
 * which deletes them later and passes their display lists to the renderer's queue; afterFrame
 * empties both. The remaining methods match records to runtime layers and look up their bounds and
 * viewport sizes.
 */
#include "render/RenderMan.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "render/ErLayer.h"
#include "render/FontMan.h"
#include "render/LayeringNodes.h"
#include "render/OgRenderer.h"
#include "render/PrimitiveSurfaces.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"

namespace vrml {

RenderMan::RenderMan(DrawingSurface* surface, bool defaultFont, bool offScreen, int)
    : defaultFont_(defaultFont), fontMan_(std::make_unique<FontMan>())
{
    // The renderer gets a plain pointer to the font manager, which therefore has to exist first.
    renderer_ = std::make_unique<OgRenderer>(fontMan_.get(), surface, defaultFont, offScreen);
    dump_.setRenderer(renderer_.get());
    passOutput_ = std::make_unique<ErPassOutput>(this);
    primitiveSurfaces_ = std::make_unique<PrimitiveSurfaces>();
}

RenderMan::~RenderMan()
{
    // The engine records release their render nodes into the dump first.
    passOutput_.reset();
    renderer_->setClosing();
    // The records release their roots into the dump first.
    layers_.clear();
    // Deleting nodes can release others; three rounds empty any tree the
    // pass output left behind.
    for (int round = 0; round < 3; ++round)
        dump_.deleteQueued();
    fontMan_.reset();
    // The dump rounds above can queue display lists and mesh buffers on the renderer, so its queue
    // is worked off after them and before the dump loses its renderer.
    renderer_->deleteQueuedObjects();
    // Nodes deleted after this point find no renderer to queue on.
    dump_.setRenderer(nullptr);
    renderer_.reset();
    // The dump's own destructor deletes whatever is still queued.
}

void RenderMan::setBackgroundColor(const qwk::Color3F& color)
{
    renderer_->setClearColor(color);
}

qwk::Color3F RenderMan::getBackgroundColor() const
{
    return renderer_->clearColor();
}

void RenderMan::afterFrame()
{
    renderer_->deleteQueuedObjects();
    // Whatever these deletions queue on the renderer waits for the next call, since its queue was
    // handled just before.
    dump_.deleteQueued();
}

void RenderMan::setLayers(const std::vector<PLayer*>& layers)
{
    std::vector<std::unique_ptr<RnLayerData>> kept;
    kept.reserve(layers.size());
    for (PLayer* layer : layers) {
        std::unique_ptr<RnLayerData> record;
        for (auto& old : layers_) {
            // A record already moved out leaves a null entry behind, hence the check on old. A
            // layer listed twice therefore gets a fresh record the second time.
            if (old && old->key() == layer) {
                record = std::move(old);
                break;
            }
        }
        if (!record)
            record = std::make_unique<RnLayerData>(layer);
        kept.push_back(std::move(record));
    }
    // Only the records not taken over are still here: with A and B held and B and C given, B's
    // record moves, C gets a new one and A's is deleted now.
    layers_.clear();
    layers_ = std::move(kept);
}

void RenderMan::clearLayers()
{
    layers_.clear();
}

RnLayerData* RenderMan::findLayer(const PLayer* key) const
{
    for (const auto& record : layers_)
        if (record->key() == key)
            return record.get();
    return nullptr;
}

RnLayerData* RenderMan::findActiveLayer() const
{
    // Record order decides when several roots carry the flag; a record without a root of these
    // three kinds is passed over.
    for (const auto& record : layers_) {
        if (RnScene* scene = record->sceneRoot(); scene && scene->activeLayer)
            return record.get();
        if (RnLayer* layer = record->layerRoot(); layer && layer->activeLayer)
            return record.get();
        if (RnLayoutLayer* layout = record->layoutLayerRoot(); layout && layout->activeLayer)
            return record.get();
    }
    return nullptr;
}

void RenderMan::getLayerBounds(qwk::DBoundingBox& box, const PLayer* key) const
{
    if (RnLayerData* record = findLayer(key))
        box = record->bounds;
}

void RenderMan::getActiveLayerBounds(qwk::DBoundingBox& box) const
{
    if (RnLayerData* record = findActiveLayer())
        box = record->bounds;
}

void RenderMan::getLayerViewportSize(qwk::Point2D& size, const PLayer* key) const
{
    // size is written in either case, whereas the two bounds getters leave the box alone when they
    // find no record, so their callers have to initialise it.
    if (RnLayerData* record = findLayer(key))
        size = record->getViewportSize();
    else
        size = qwk::Point2D(1, 1);
}

} // namespace vrml
