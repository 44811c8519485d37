/*
 * Draws off screen through EGL: one surfaceless display and config serve the whole process, and
 * each surface adds a pbuffer and a context of its own. create checks the display, then the size
 * against maximumSize, and only then builds the object, so a surface it hands out has both
 * handles. A context is current per thread, so OpenGL calls need makeCurrent on the same thread
 * first; readPixels sees to that itself.
 */
#include "render/EglSurface.h"

#include "base/Image.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace vrml {

namespace {

// The surfaceless display and its chosen config, made once per process and
// kept to its end: contexts of several surfaces share them.
struct EglDisplay {
    // Filled in last, once every step has succeeded: EGL_NO_DISPLAY therefore marks a failed
    // set-up, and error then holds the reason.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    std::string error;
};

const EglDisplay& eglDisplay()
{
    // The initializer runs once, at the first call, even when several threads arrive together. A
    // failure is kept as well and is not tried again.
    static const EglDisplay shared = [] {
        EglDisplay d;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            d.error = "EGL has no eglGetPlatformDisplayEXT";
            return d;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            d.error = "no surfaceless EGL display";
            return d;
        }
        // The bit sizes are minimums, so the config found may have more.
        const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_DEPTH_SIZE,
                                     24,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT,
                                     EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches and then reports a count of 0, so
        // both results are tested.
        if (!eglChooseConfig(display, attributes, &d.config, 1, &count) || count < 1) {
            d.error = "no EGL config with an RGBA 8, depth 24 OpenGL pbuffer";
            return d;
        }
        d.display = display;
        return d;
    }();
    return shared;
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

bool EglSurface::maximumSize(int& width, int& height, std::string* error)
{
    const EglDisplay& d = eglDisplay();
    EGLint w = 0;
    EGLint h = 0;
    // The display is tested first, which keeps an unset config out of the queries. The outputs are
    // written only after both queries succeed.
    if (d.display == EGL_NO_DISPLAY || !eglGetConfigAttrib(d.display, d.config, EGL_MAX_PBUFFER_WIDTH, &w) ||
        !eglGetConfigAttrib(d.display, d.config, EGL_MAX_PBUFFER_HEIGHT, &h)) {
        // An empty d.error means that the display is there and a query failed.
        setError(error, d.error.empty() ? "EGL reports no pbuffer size" : d.error);
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::unique_ptr<EglSurface> EglSurface::create(int width, int height, std::string* error)
{
    const EglDisplay& d = eglDisplay();
    if (d.display == EGL_NO_DISPLAY) {
        setError(error, d.error);
        return nullptr;
    }
    if (width < 1 || height < 1) {
        setError(error, "the surface size must be at least 1 x 1");
        return nullptr;
    }
    // The driver may make a larger pbuffer than it reports, but nothing
    // promises that it draws into it.
    int maxWidth = 0;
    int maxHeight = 0;
    if (!maximumSize(maxWidth, maxHeight, error))
        return nullptr;
    if (width > maxWidth || height > maxHeight) {
        setError(error, "the size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is above the largest pbuffer, " + std::to_string(maxWidth) + " x " +
                            std::to_string(maxHeight));
        return nullptr;
    }
    // The constructor is private and so out of reach of make_unique. On the early returns below,
    // the unique_ptr destroys the half-made surface, which the destructor copes with.
    std::unique_ptr<EglSurface> s(new EglSurface(d.config, width, height));
    // The pbuffer is tested before the context: without a pbuffer the constructor makes no context
    // either, and the second message would hide the real cause.
    if (!s->surface_) {
        setError(error, "the EGL pbuffer of " + std::to_string(width) + " x " + std::to_string(height) +
                            " cannot be made");
        return nullptr;
    }
    if (!s->context_) {
        setError(error, "no OpenGL context can be made on EGL");
        return nullptr;
    }
    return s;
}

EglSurface::EglSurface(void* config, int width, int height) : width_(width), height_(height)
{
    EGLDisplay display = eglDisplay().display;
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // A failed step leaves its handle null and throws nothing; create reads the outcome from the
    // two handles.
    surface_ = eglCreatePbufferSurface(display, config, attributes);
    if (surface_ == EGL_NO_SURFACE) {
        surface_ = nullptr;
        return;
    }
    // No attributes: the driver's compatibility profile, which fixed-function drawing needs.
    eglBindAPI(EGL_OPENGL_API);
    // EGL makes a context for the API bound on this thread, which is OpenGL ES until eglBindAPI
    // says otherwise. It shares with no other context, so textures and other objects made in it
    // cannot be used from another surface.
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT)
        context_ = nullptr;
}

EglSurface::~EglSurface()
{
    EGLDisplay display = eglDisplay().display;
    if (context_) {
        // A context that is still current is only marked for deletion by eglDestroyContext, so it
        // is let go first.
        if (isCurrent())
            doneCurrent();
        eglDestroyContext(display, context_);
    }
    if (surface_)
        eglDestroySurface(display, surface_);
}

bool EglSurface::makeCurrent()
{
    if (!context_)
        return false;
    // The bound API is state of the thread, and this may be a different thread from the one that
    // made the context.
    eglBindAPI(EGL_OPENGL_API);
    return eglMakeCurrent(eglDisplay().display, surface_, surface_, context_) == EGL_TRUE;
}

bool EglSurface::isCurrent()
{
    // Without the first test, a surface with no context would count as current whenever the thread
    // has none, as both handles are then null.
    return context_ && eglGetCurrentContext() == context_;
}

void EglSurface::doneCurrent()
{
    // Leaves the context of another surface alone if that one is current on the thread.
    if (isCurrent())
        eglMakeCurrent(eglDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void* EglSurface::getProcAddress(const char* name) const
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::unique_ptr<qwk::Image> EglSurface::readPixels()
{
    const bool wasCurrent = isCurrent();
    if (!wasCurrent && !makeCurrent())
        return nullptr;
    glFinish();
    auto image = qwk::Image::create(width_, height_, 3);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows are to be written without padding. With the default alignment of 4, an image 5 pixels
    // wide would take 16 bytes a row instead of 15, shifting the rows and running past the end of
    // a tightly packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadPixels gives the bottom row first, as the image keeps its rows.
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, image->pixels());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // Releases only a context made current here; a caller who already had it current keeps it.
    if (!wasCurrent)
        doneCurrent();
    return image;
}

} // namespace vrml
