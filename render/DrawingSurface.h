// The surface the renderer draws on: an off-screen buffer or a window. The
// surface owns its OpenGL context; the render code reaches OpenGL only through it.
#pragma once

namespace vrml {

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Makes the surface's context current on this thread; false when that fails.
    virtual bool makeCurrent() = 0;
    // Whether the surface's context is the current one of this thread.
    virtual bool isCurrent() = 0;
    // Releases the context from this thread.
    virtual void doneCurrent() = 0;
    virtual void swapBuffers() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Address of an OpenGL entry point, null when the driver lacks it.
    virtual void* getProcAddress(const char* name) const = 0;
};

} // namespace vrml
