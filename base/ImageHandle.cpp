/*
 * Ends a handle's life at its last release and replaces its picture with copied pixels, so two
 * handles never share one buffer through copyFrom.
 */
#include "base/ImageHandle.h"

#include "base/Image.h"
#include "base/ImageHandleStack.h"

namespace qwk {

ImageHandle::ImageHandle(const std::wstring& url, const std::wstring& baseUrl, std::unique_ptr<Image> image)
    : url_(url), baseUrl_(baseUrl), image_(std::move(image))
{
}

ImageHandle::~ImageHandle() = default;

void ImageHandle::release()
{
    if (--refCount_ > 0)
        return;
    // Leaving the cache comes before the delete, or its list would keep a dangling pointer. After
    // the cache's clear, cache_ is null and this is skipped.
    if (cache_)
        cache_->remove(this);
    delete this;
}

void ImageHandle::copyFrom(const ImageHandle* other)
{
    // Otherwise setPixels would be given the image's own buffer as its source.
    if (other == this)
        return;
    if (!other || !other->image_) {
        url_.clear();
        baseUrl_.clear();
        image_.reset();
        return;
    }
    url_ = other->url_;
    baseUrl_ = other->baseUrl_;
    if (!image_)
        image_ = Image::create();
    const Image& src = *other->image_;
    image_->setPixels(src.width(), src.height(), src.components(), src.pixels());
}

void ImageHandle::setPixels(int width, int height, int components, const uint8_t* bytes)
{
    url_.clear();
    baseUrl_.clear();
    if (!image_)
        image_ = Image::create();
    image_->setPixels(width, height, components, bytes);
}

} // namespace qwk
