// The image manager's loader: fetches and decodes the first picture of a URL
// list that loads and puts it into the cache at power-of-two size.
#pragma once

#include <string>

namespace qwk {

class ImageHandle;
class ImageHandleStack;
class ProgressDlg;
class StringList;

class ImageFetcher {
  public:
    ImageFetcher() = default;
    ImageFetcher(const ImageFetcher&) = delete;
    ImageFetcher& operator=(const ImageFetcher&) = delete;
    virtual ~ImageFetcher() = default;

    // Network pictures are always downloaded, without a progress display.
    bool downloadAllowed() const { return downloadAllowed_; }
    ProgressDlg* progress() const { return progress_; }

    // Tries the URLs in order, each resolved against the base; the first that
    // decodes is cached (url as it stands in the list, the base, refCount 1
    // owned by the cache) with power-of-two sides, foundUrl is set to it and
    // its handle returned. Null, with nothing cached and foundUrl unchanged,
    // when none loads. Virtual so that a loader with other sources can stand in.
    virtual ImageHandle* load(ImageHandleStack& cache, const StringList& urls, const std::wstring& baseUrl,
                              std::wstring& foundUrl) const;

  private:
    bool downloadAllowed_ = true;
    ProgressDlg* progress_ = nullptr;
};

// The loader with the network cut off: URLs that are not local are dropped
// from the list before the standard loader tries it.
class LocalImageFetcher : public ImageFetcher {
  public:
    ImageHandle* load(ImageHandleStack& cache, const StringList& urls, const std::wstring& baseUrl,
                      std::wstring& foundUrl) const override;
};

} // namespace qwk
