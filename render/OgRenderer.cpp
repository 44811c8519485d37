#include "render/OgRenderer.h"

namespace vrml {

OgRenderer::OgRenderer(FontMan* fonts, DrawingSurface* surface, bool defaultFont, bool offScreen)
    : fonts_(fonts), surface_(surface), defaultFont_(defaultFont), offScreen_(offScreen)
{
}

OgRenderer::~OgRenderer() = default;

void OgRenderer::deleteQueuedObjects()
{
    // No context is created on the surface yet, so no name in the queues
    // belongs to a live OpenGL object.
}

} // namespace vrml
