#include "render/OgRenderer.h"

#include "render/FontMan.h"

namespace vrml {

OgRenderer::OgRenderer(FontMan* fonts, DrawingSurface* surface, bool defaultFont, bool offScreen)
    : fonts_(fonts), surface_(surface), defaultFont_(defaultFont), offScreen_(offScreen)
{
    // Font metrics need no context, so the default font exists from the
    // start and Text without a FontStyle can be laid out before any drawing.
    if (fonts_)
        fonts_->init(defaultFont_, nullptr);
}

OgRenderer::~OgRenderer() = default;

void OgRenderer::deleteQueuedObjects()
{
    // No context is created on the surface yet, so no name in the queues
    // belongs to a live OpenGL object.
}

} // namespace vrml
