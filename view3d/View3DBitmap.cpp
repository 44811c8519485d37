// Drawing the current world once into a picture, on an off-screen surface and
// a render manager of its own, while the view's own context stays untouched.
#include "view3d/View3D.h"

#include "base/Image.h"
#include "render/EglSurface.h"
#include "render/OgRenderer.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"

#include <vector>

namespace vrml {

namespace {

// The layer records of the world's layers, filled as the render updater
// fills the view's own, but leaving every flag of the layers as it was: the
// view's next update still sees them, and the picture moves no viewer.
void fillRecords(RenderMan& manager, RUpdater& updater, PWorld* world)
{
    if (!world || !world->topScope())
        return;
    PLayerList& layers = world->topScope()->layers();
    std::vector<PLayer*> list;
    for (int i = 0; i < layers.count(); ++i)
        list.push_back(layers.at(i));
    manager.setLayers(list);
    if (layers.count() == 1)
        manager.drawOrder.assign(1, layers.at(0));
    else
        layers.orderForRender(manager.drawOrder);
    for (int i = 0; i < manager.layerCount(); ++i) {
        PLayer* layer = list[static_cast<size_t>(i)];
        RnLayerData& record = *manager.layerAt(i);
        const bool reframe = layer->reframe();
        const bool changed = layer->changed;
        updater.updateLayerViewData(layer, record.viewData);
        updater.updateLayerContent(layer, record);
        record.reportBounds = false;
        layer->changed = changed;
        if (reframe)
            layer->setReframe();
    }
}

} // namespace

bool View3D::renderToBitmap(qwk::Image& image, int width, int height)
{
    if (width <= 0 || height <= 0 || !updater_)
        return false;
    // One thread may not hold two kinds of context at once: the view's own
    // is released before the picture's is made current.
    renderMan_->renderer().openGl().release();
    std::unique_ptr<EglSurface> surface = EglSurface::create(width, height);
    if (!surface)
        return false;
    if (!surface->makeCurrent())
        return false;
    auto manager = std::make_unique<RenderMan>(surface.get(), renderMan_->defaultFontFlag(), true);
    // Display lists belong to the context that compiled them: the view's.
    manager->renderer().openGl().displayListsOn = false;
    manager->setBackgroundColor(renderMan_->getBackgroundColor());
    std::unique_ptr<qwk::Image> pixels;
    try {
        fillRecords(*manager, *updater_, locale_ ? locale_->currentWorld() : nullptr);
        manager->windowWidth = width;
        manager->windowHeight = height;
        manager->draw();
        pixels = surface->readPixels();
    } catch (const std::exception& failure) {
        reportFailure("picture", failure);
    }
    // Deleted with its own context current; the surface is released last.
    surface->makeCurrent();
    manager.reset();
    surface->doneCurrent();
    if (!pixels)
        return false;
    image.setPixels(pixels->width(), pixels->height(), pixels->components(), pixels->pixels());
    return true;
}

} // namespace vrml
