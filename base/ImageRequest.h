// One queued load of the image manager: the candidate URLs of a texture in
// order of preference and the base URL they are resolved against.
#pragma once

#include "base/StringList.h"

#include <string>

namespace qwk {

class ImageRequest {
  public:
    ImageRequest(const StringList& urls, const std::wstring& baseUrl) : urls_(urls), baseUrl_(baseUrl) {}
    ImageRequest(const ImageRequest&) = delete;
    ImageRequest& operator=(const ImageRequest&) = delete;
    virtual ~ImageRequest() = default;

    const StringList& urls() const { return urls_; }
    const std::wstring& baseUrl() const { return baseUrl_; }

    // The same URLs in the same order and the same base: the queue's
    // de-duplication key.
    bool matches(const StringList& urls, const std::wstring& baseUrl) const
    {
        return baseUrl_ == baseUrl && urls_.equals(urls);
    }

  private:
    StringList urls_;
    std::wstring baseUrl_;
};

} // namespace qwk
