#include "base/ImageHandleStack.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/StringList.h"

#include <algorithm>

namespace qwk {

ImageHandleStack::~ImageHandleStack()
{
    clear();
}

ImageHandle* ImageHandleStack::find(const StringList& urls, const std::wstring& baseUrl) const
{
    // The earliest URL of the list with a cached picture wins, even behind
    // URLs that were never loaded.
    for (int i = 0; i < urls.count(); ++i) {
        const std::wstring url = urls.get(i);
        for (ImageHandle* h : handles_)
            if (h->url() == url && h->baseUrl() == baseUrl)
                return h;
    }
    return nullptr;
}

ImageHandle* ImageHandleStack::append(std::unique_ptr<ImageHandle> handle)
{
    handles_.push_back(handle.get());
    handle->cache_ = this;
    return handle.release();
}

ImageHandle* ImageHandleStack::add(const std::wstring& url, const std::wstring& baseUrl,
                                   std::unique_ptr<Image> image)
{
    ImageHandle* h = append(std::unique_ptr<ImageHandle>(new ImageHandle(url, baseUrl, std::move(image))));
    h->cacheOwnsFirstRef_ = true;
    return h;
}

ImageHandle* ImageHandleStack::addNew(int width, int height, int components)
{
    return append(std::unique_ptr<ImageHandle>(
        new ImageHandle(std::wstring(), std::wstring(), Image::create(width, height, components))));
}

ImageHandle* ImageHandleStack::addEmpty()
{
    return append(std::unique_ptr<ImageHandle>(new ImageHandle(std::wstring(), std::wstring(), Image::create())));
}

void ImageHandleStack::remove(ImageHandle* handle)
{
    auto it = std::find(handles_.begin(), handles_.end(), handle);
    if (it == handles_.end())
        return;
    handles_.erase(it);
    handle->cache_ = nullptr;
}

void ImageHandleStack::clear()
{
    // Detach every handle first, so that the releases below and any later
    // release by another holder no longer reach this cache. Deleting a
    // handle that someone else still holds would free it twice.
    std::vector<ImageHandle*> listed;
    listed.swap(handles_);
    for (ImageHandle* h : listed)
        h->cache_ = nullptr;
    for (ImageHandle* h : listed)
        if (h->cacheOwnsFirstRef_)
            h->release();
}

} // namespace qwk
