// A reference-counted decoded picture held in the image manager's cache:
// textures, SFImage and MFImage values and the field editors share them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qwk {

class Image;
class ImageHandleStack;

// Made only by the cache (ImageHandleStack), which lists it until its last
// release. Whoever receives a handle from a create operation holds its first
// reference; a loaded handle's first reference belongs to the cache.
class ImageHandle {
  public:
    ImageHandle(const ImageHandle&) = delete;
    ImageHandle& operator=(const ImageHandle&) = delete;
    virtual ~ImageHandle();

    // The URL exactly as it stood in the list it was loaded from and the base
    // of that request; both "" for pictures made in memory.
    const std::wstring& url() const { return url_; }
    const std::wstring& baseUrl() const { return baseUrl_; }
    int refCount() const { return refCount_; }
    Image* image() const { return image_.get(); }

    void retain() { ++refCount_; }
    // The last release takes the handle out of the cache (while it still
    // lists it) and deletes it with its picture.
    void release();

    // url, baseUrl and a copy of the other's pixels; nothing onto itself. A
    // null other, or one without a picture, leaves this one without a picture
    // and with empty URLs.
    void copyFrom(const ImageHandle* other);
    // Pixels made in memory: the URLs become "" and the picture takes a copy
    // of width * height * components bytes.
    void setPixels(int width, int height, int components, const uint8_t* bytes);

  private:
    friend class ImageHandleStack;
    ImageHandle(const std::wstring& url, const std::wstring& baseUrl, std::unique_ptr<Image> image);

    std::wstring url_;
    std::wstring baseUrl_;
    int refCount_ = 1;
    std::unique_ptr<Image> image_;
    // The cache that lists this handle; null once it has left it or the
    // cache was torn down.
    ImageHandleStack* cache_ = nullptr;
    // The first reference belongs to the cache (a loaded picture).
    bool cacheOwnsFirstRef_ = false;
};

} // namespace qwk
