// The surface the renderer draws on: an off-screen buffer or a window. The
// render code reaches OpenGL only through a current surface.
#pragma once

namespace vrml {

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Makes the surface's context current on this thread; false when that fails.
    virtual bool makeCurrent() = 0;
    virtual void release() = 0;
    virtual void swapBuffers() = 0;
    virtual void size(int& width, int& height) const = 0;
    // Address of an OpenGL entry point, null when the driver lacks it.
    virtual void* getProcAddress(const char* name) const = 0;
};

} // namespace vrml
