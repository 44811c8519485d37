// What a window hosting a 3D application view does with its OpenGL context:
// bind the view's renderer once the context exists, release it before it goes.
#pragma once

class AppView;

namespace vrml {
class DrawingSurface;
}

// Binds the render manager of the view to its host's context; false for a
// view that draws nothing or when the context cannot be made current.
bool bindViewRenderer(AppView* view);
// Deletes the view's GL objects with the context current and forgets the
// context; the render data is rebuilt once a context is bound again.
void releaseViewRenderer(AppView* view);

// Sizes the view to the surface in device pixels, so that at any display
// scale it draws into the whole framebuffer; a surface of no size changes nothing.
void fitViewToSurface(AppView* view, const vrml::DrawingSurface* surface);
