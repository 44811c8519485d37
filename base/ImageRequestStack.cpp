/*
 * Keeps waiting loads in arrival order, without duplicates, and hands them over one at a time.
 */
#include "base/ImageRequestStack.h"

#include "base/ImageRequest.h"
#include "base/StringList.h"

namespace qwk {

ImageRequestStack::ImageRequestStack() = default;

// Defined here because deleting the requests needs the complete ImageRequest type.
ImageRequestStack::~ImageRequestStack() = default;

void ImageRequestStack::add(const StringList& urls, const std::wstring& baseUrl)
{
    // A texture asks again every frame until its picture is there.
    for (const std::unique_ptr<ImageRequest>& r : requests_)
        if (r->matches(urls, baseUrl))
            return;
    requests_.push_back(std::make_unique<ImageRequest>(urls, baseUrl));
}

std::unique_ptr<ImageRequest> ImageRequestStack::takeFirst()
{
    if (requests_.empty())
        return nullptr;
    // Once taken, a request no longer counts as a duplicate, so add can queue the same list again.
    std::unique_ptr<ImageRequest> first = std::move(requests_.front());
    requests_.erase(requests_.begin());
    return first;
}

} // namespace qwk
