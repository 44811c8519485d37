#include "base/ImageFetcher.h"

#include "base/Image.h"
#include "base/ImageHandleStack.h"
#include "base/StringList.h"
#include "base/Url.h"
#include "base/WideText.h"

#include <memory>

namespace qwk {

ImageHandle* ImageFetcher::load(ImageHandleStack& cache, const StringList& urls, const std::wstring& baseUrl,
                                std::wstring& foundUrl) const
{
    if (urls.isEmpty())
        return nullptr;
    // One scratch picture for every attempt: loadFile empties it first.
    std::unique_ptr<Image> scratch = Image::create();
    for (int i = 0; i < urls.count(); ++i) {
        const std::wstring url = urls.get(i);
        if (url.empty())
            continue;
        // A network URL is downloaded to a temporary file by loadFile.
        const std::string path = toNarrow(Url(url, baseUrl).getFullUrl());
        if (path.empty())
            continue;
        if (!scratch->loadFile(path.c_str(), progress_, downloadAllowed_, ImageTypeByExtension))
            continue;
        // Sized before it is cached, so that a failure here leaves no
        // half-made entry behind.
        scratch->resizeToPowerOfTwo();
        ImageHandle* handle = cache.add(url, baseUrl, std::move(scratch));
        foundUrl = url;
        return handle;
    }
    return nullptr;
}

ImageHandle* LocalImageFetcher::load(ImageHandleStack& cache, const StringList& urls,
                                     const std::wstring& baseUrl, std::wstring& foundUrl) const
{
    StringList local;
    for (int i = 0; i < urls.count(); ++i)
        if (isLocalUrl(urls.get(i), baseUrl))
            local.add(urls.get(i));
    if (local.isEmpty())
        return nullptr;
    return ImageFetcher::load(cache, local, baseUrl, foundUrl);
}

} // namespace qwk
