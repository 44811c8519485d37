#include "render/RenderMan.h"

#include "base/Colors.h"
#include "render/FontMan.h"
#include "render/OgRenderer.h"

namespace vrml {

RenderMan::RenderMan(DrawingSurface* surface, bool defaultFont, bool offScreen, int)
    : defaultFont_(defaultFont), fontMan_(std::make_unique<FontMan>())
{
    renderer_ = std::make_unique<OgRenderer>(fontMan_.get(), surface, defaultFont, offScreen);
    dump_.setRenderer(renderer_.get());
}

RenderMan::~RenderMan()
{
    renderer_->setClosing();
    // Deleting nodes can release others; three rounds empty any tree the
    // pass output left behind.
    for (int round = 0; round < 3; ++round)
        dump_.deleteQueued();
    fontMan_.reset();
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
    dump_.deleteQueued();
}

} // namespace vrml
