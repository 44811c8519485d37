// The image manager: the one cache of picture handles, the queue through
// which textures ask for pictures by URL, and the loader that drains it.
#pragma once

#include "base/ImageHandleStack.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class ImageFetcher;
class ImageHandle;
class ImageMovie;
class ImageRequestStack;
class ProgressDlg;
class StringList;

class ImageMan {
  public:
    ImageMan(const ImageMan&) = delete;
    ImageMan& operator=(const ImageMan&) = delete;
    // The request queue goes first, then the cache.
    virtual ~ImageMan();

    // Made on first use.
    static ImageMan* instance();
    // Torn down on the program's exit path: the queued requests are deleted,
    // then the cache gives back the references it owns; handles still held
    // elsewhere are deleted by their holders' last release. A later
    // instance() makes a new manager.
    static void destroyInstance();

    ImageHandleStack& cache() { return cache_; }
    ImageRequestStack& requests() { return *requests_; }

    // Cached handles with a new picture whose first reference is the
    // caller's: zero-filled pixels; an empty picture (0 x 0, 4 components);
    // a copy of the handle's URLs and pixels (null for a null handle or one
    // without a picture).
    ImageHandle* createImage(int width, int height, int components);
    ImageHandle* createEmptyImage();
    ImageHandle* copyImage(const ImageHandle* handle);

    // The cached handle of the earliest URL of the list that has one, without
    // a new reference (a caller that keeps it retains it). Otherwise null, and
    // a load of the list is queued, unless that list with that base failed to
    // load less than retryDelay seconds of process clock ago.
    ImageHandle* findOrRequest(const StringList& urls, const std::wstring& baseUrl);
    // Loads every queued request, each leaving the queue whether or not
    // anything loaded; a failure raised by one load drops that request and
    // the next is processed. True when at least one request was processed.
    bool processRequests();
    // Movie textures get no frames: always null.
    ImageMovie* openMovie(const StringList& urls, const std::wstring& baseUrl, std::wstring& loadedUrl);

    // How long a list that failed to load is kept out of the queue, so that a
    // broken URL is not fetched on every frame and a mended file still loads.
    static constexpr double retryDelay = 10.0;

    // Recorded for the renderer and the scene runtime; loading reads neither.
    int maxTextureSize() const { return maxTextureSize_; }
    void setMaxTextureSize(int size) { maxTextureSize_ = size; }
    bool downloadAllowed() const { return downloadAllowed_; }
    ProgressDlg* progress() const { return progress_; }
    void setDownloadOptions(bool allowDownload, ProgressDlg* progress);

    const ImageFetcher& fetcher() const { return *fetcher_; }
    // Replaces the loader; null restores the standard one.
    void setFetcher(std::unique_ptr<ImageFetcher> fetcher);

  private:
    ImageMan();

    // A list that failed to load and the process-clock time it failed.
    struct FailedLoad;
    bool heldBack(const StringList& urls, const std::wstring& baseUrl);
    void recordFailure(const StringList& urls, const std::wstring& baseUrl);

    ImageHandleStack cache_;
    std::unique_ptr<ImageRequestStack> requests_;
    std::unique_ptr<ImageFetcher> fetcher_;
    std::vector<FailedLoad> failed_;
    int maxTextureSize_ = 2048;
    bool downloadAllowed_ = false;
    ProgressDlg* progress_ = nullptr;
};

} // namespace qwk
