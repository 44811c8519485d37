// The image manager: the one cache of picture handles and the operations
// that make handles for pictures built in memory (PixelTexture, SFImage values).
#pragma once

#include "base/ImageHandleStack.h"

namespace qwk {

class ImageHandle;

class ImageMan {
  public:
    ImageMan(const ImageMan&) = delete;
    ImageMan& operator=(const ImageMan&) = delete;
    virtual ~ImageMan();

    // Made on first use.
    static ImageMan* instance();
    // Torn down on the program's exit path: the cache gives back the
    // references it owns; handles still held elsewhere are deleted by their
    // holders' last release. A later instance() makes a new manager.
    static void destroyInstance();

    ImageHandleStack& cache() { return cache_; }

    // Cached handles with a new picture whose first reference is the
    // caller's: zero-filled pixels; an empty picture (0 x 0, 4 components);
    // a copy of the handle's URLs and pixels (null for a null handle or one
    // without a picture).
    ImageHandle* createImage(int width, int height, int components);
    ImageHandle* createEmptyImage();
    ImageHandle* copyImage(const ImageHandle* handle);

  private:
    ImageMan() = default;

    ImageHandleStack cache_;
};

} // namespace qwk
