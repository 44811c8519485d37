// The render manager's frame operations: the frame pass, the layer bounds
// and viewport sizes it leaves, and the teardown of every record.
#include "render/RenderMan.h"

#include "render/ErLayer.h"
#include "render/ErPass.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/OgRenderer.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/TexIdDataList.h"
#include "runtime/PLayer.h"

#include <cmath>

namespace vrml {

void RenderMan::draw()
{
    buildPass();
    renderOnly();
    needsDraw = false;
}

bool RenderMan::buildPass()
{
    ErPass pass(passOutput_.get(), this);
    pass.build();
    return updateLayerBounds();
}

void RenderMan::renderOnly()
{
    // Without a context the renderer draws nothing.
    renderer_->render(*passOutput_);
    ++drawnPasses_;
}

void RenderMan::releaseAll()
{
    passOutput_->clear();
    dump_.deleteQueued();
    clearLayers();
    dump_.deleteQueued();
    // The records that used the cached textures are gone; the entries give
    // back their images and their names are deleted with the other objects.
    renderer_->textureCache().clear();
    renderer_->deleteQueuedObjects();
}

bool RenderMan::updateLayerBounds()
{
    bool reported = false;
    ErPassOutput& output = *passOutput_;
    for (size_t i = 0; i < output.layers.size(); ++i) {
        ErLayer& layer = *output.layers[i];
        RnLayerData* data = output.layerData[i];
        const qwk::DBoundingBox box = layer.computeBounds();
        if (!data)
            continue;
        data->bounds = box;
        // The pixel size of the viewport the layer's root content is drawn in.
        if (!layer.layoutGroups.empty()) {
            const int* viewport = layer.layoutGroups.front()->viewport;
            data->viewportSize = qwk::Point2D(viewport[2], viewport[3]);
        }
        if (data->reportBounds) {
            if (!data->layoutLayerRoot()) {
                setSceneBoxDefault(data->key(), box);
                reported = true;
            }
            data->reportBounds = false;
        }
    }
    return reported;
}

void RenderMan::getActiveLayerCenter(qwk::Point3D& center, double& radius) const
{
    const RnLayerData* active = findActiveLayer();
    if (!active)
        return;
    const qwk::DBoundingBox& box = active->bounds;
    center = box.center();
    radius = box.valid && !box.empty && !box.infinite ? box.min.distance(box.max) * 0.5 : 0.0;
}

} // namespace vrml
