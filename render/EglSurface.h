// An off-screen drawing surface: an EGL pbuffer with its own compatibility
// context, needing no display. Render tests, snapshots and command-line tools draw on it.
#pragma once

#include "render/DrawingSurface.h"

#include <memory>
#include <string>

namespace qwk {
class Image;
}

namespace vrml {

class EglSurface : public DrawingSurface {
  public:
    // A pbuffer of width x height with an RGBA 8 / depth 24 context; null, with
    // the reason in error, when the size is above maximumSize or the display,
    // pbuffer or context cannot be made.
    static std::unique_ptr<EglSurface> create(int width, int height, std::string* error = nullptr);
    // The largest pbuffer the driver offers; false when there is no EGL display.
    static bool maximumSize(int& width, int& height, std::string* error = nullptr);

    EglSurface(const EglSurface&) = delete;
    EglSurface& operator=(const EglSurface&) = delete;
    ~EglSurface() override;

    bool makeCurrent() override;
    bool isCurrent() override;
    void doneCurrent() override;
    // A pbuffer has nothing to present.
    void swapBuffers() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void* getProcAddress(const char* name) const override;

    // The drawn RGB pixels after glFinish, bottom row first (the row order of
    // qwk::Image); null when the context cannot be made current.
    std::unique_ptr<qwk::Image> readPixels();

  private:
    EglSurface(void* config, int width, int height);

    // EGL's handles are opaque pointers; kept untyped to keep EGL out of this header.
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace vrml
