// Binding the render manager to a window's context after construction, and
// letting go of it before the context is destroyed.
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/OgRenderer.h"
#include "render/RenderMan.h"

#include <GL/gl.h>

namespace vrml {

bool RenderMan::bindContext(DrawingSurface* surface)
{
    return renderer_->openGl().createContext(surface, false, fontMan_.get());
}

void RenderMan::unbindContext()
{
    OpenGl& gl = renderer_->openGl();
    bool wasCurrent = false;
    if (gl.makeCurrent(wasCurrent)) {
        releaseAll();
        afterFrame();
        // The glyph lists go with the context; the next frame builds them anew.
        for (const auto& font : fontMan_->fonts()) {
            if (font->listBase == 0)
                continue;
            glDeleteLists(font->listBase, font->glyphCount);
            font->listBase = 0;
        }
        if (!wasCurrent)
            gl.release();
    }
    // Buffers filled in this context are never handed to a mesh again.
    renderer_->forgetSharedBuffers();
    gl.destroyContext();
    needsDraw = true;
}

} // namespace vrml
