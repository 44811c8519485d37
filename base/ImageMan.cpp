#include "base/ImageMan.h"

#include "base/Image.h"
#include "base/ImageHandle.h"

namespace qwk {

namespace {

ImageMan*& theManager()
{
    static ImageMan* manager = nullptr;
    return manager;
}

} // namespace

ImageMan::~ImageMan() = default;

ImageMan* ImageMan::instance()
{
    ImageMan*& manager = theManager();
    if (!manager)
        manager = new ImageMan;
    return manager;
}

void ImageMan::destroyInstance()
{
    ImageMan*& manager = theManager();
    delete manager; // the cache's destructor tears it down
    manager = nullptr;
}

ImageHandle* ImageMan::createImage(int width, int height, int components)
{
    return cache_.addNew(width, height, components);
}

ImageHandle* ImageMan::createEmptyImage()
{
    return cache_.addEmpty();
}

ImageHandle* ImageMan::copyImage(const ImageHandle* handle)
{
    if (!handle || !handle->image())
        return nullptr;
    const Image& src = *handle->image();
    ImageHandle* copy = createImage(src.width(), src.height(), src.components());
    copy->copyFrom(handle);
    return copy;
}

} // namespace qwk
