#include "base/ImageMan.h"

#include "base/Image.h"
#include "base/ImageFetcher.h"
#include "base/ImageHandle.h"
#include "base/ImageRequest.h"
#include "base/ImageRequestStack.h"
#include "base/PWorldTime.h"
#include "base/StringList.h"

#include <algorithm>

namespace qwk {

struct ImageMan::FailedLoad {
    StringList urls;
    std::wstring baseUrl;
    double failedAt = 0.0;
};

namespace {

ImageMan*& theManager()
{
    static ImageMan* manager = nullptr;
    return manager;
}

} // namespace

ImageMan::ImageMan()
    : requests_(std::make_unique<ImageRequestStack>()), fetcher_(std::make_unique<ImageFetcher>())
{
}

ImageMan::~ImageMan()
{
    requests_.reset();
    // The cache's own destructor then tears it down.
}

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
    delete manager;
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

ImageHandle* ImageMan::findOrRequest(const StringList& urls, const std::wstring& baseUrl)
{
    if (ImageHandle* found = cache_.find(urls, baseUrl))
        return found;
    if (!heldBack(urls, baseUrl))
        requests_->add(urls, baseUrl);
    return nullptr;
}

bool ImageMan::processRequests()
{
    int processed = 0;
    while (std::unique_ptr<ImageRequest> request = requests_->takeFirst()) {
        ++processed;
        ImageHandle* loaded = nullptr;
        // A load that raises a failure must not stall every texture queued
        // behind it: its request is dropped like one that found nothing.
        try {
            std::wstring foundUrl;
            loaded = fetcher_->load(cache_, request->urls(), request->baseUrl(), foundUrl);
        } catch (...) {
            loaded = nullptr;
        }
        if (!loaded)
            recordFailure(request->urls(), request->baseUrl());
    }
    return processed > 0;
}

ImageMovie* ImageMan::openMovie(const StringList&, const std::wstring&, std::wstring&)
{
    return nullptr;
}

void ImageMan::setDownloadOptions(bool allowDownload, ProgressDlg* progress)
{
    downloadAllowed_ = allowDownload;
    progress_ = progress;
}

void ImageMan::setFetcher(std::unique_ptr<ImageFetcher> fetcher)
{
    fetcher_ = fetcher ? std::move(fetcher) : std::make_unique<ImageFetcher>();
}

namespace {

// A clock that went back cannot tell how long ago a failure was; such an
// entry counts as run out.
bool delayRunOut(double failedAt, double now)
{
    return now - failedAt >= ImageMan::retryDelay || now < failedAt;
}

} // namespace

bool ImageMan::heldBack(const StringList& urls, const std::wstring& baseUrl)
{
    auto it = std::find_if(failed_.begin(), failed_.end(),
                           [&](const FailedLoad& f) { return f.baseUrl == baseUrl && f.urls.equals(urls); });
    if (it == failed_.end())
        return false;
    if (!delayRunOut(it->failedAt, PWorldTime::systemSeconds()))
        return true;
    failed_.erase(it);
    return false;
}

void ImageMan::recordFailure(const StringList& urls, const std::wstring& baseUrl)
{
    const double now = PWorldTime::systemSeconds();
    // Failures whose delay has run out are forgotten here, so the list stays
    // as long as the number of recent failures.
    failed_.erase(std::remove_if(failed_.begin(), failed_.end(),
                                 [now](const FailedLoad& f) { return delayRunOut(f.failedAt, now); }),
                  failed_.end());
    for (FailedLoad& f : failed_)
        if (f.baseUrl == baseUrl && f.urls.equals(urls)) {
            f.failedAt = now;
            return;
        }
    failed_.push_back(FailedLoad{urls, baseUrl, now});
}

} // namespace qwk
