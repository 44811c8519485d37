// The image manager's request queue: loads asked for during a frame wait here
// until the frame tick drains it after drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class ImageRequest;
class StringList;

// Requests are appended at the end and taken from the front.
class ImageRequestStack {
  public:
    ImageRequestStack();
    ImageRequestStack(const ImageRequestStack&) = delete;
    ImageRequestStack& operator=(const ImageRequestStack&) = delete;
    // Deletes the requests still queued.
    virtual ~ImageRequestStack();

    // Appends a request holding copies of the list and the base unless one
    // with an equal list (same URLs in the same order) and an equal base is
    // already queued; the same list with another base is another request.
    void add(const StringList& urls, const std::wstring& baseUrl);
    // The first request, now the caller's; null when the queue is empty.
    std::unique_ptr<ImageRequest> takeFirst();

    bool isEmpty() const { return requests_.empty(); }
    int count() const { return static_cast<int>(requests_.size()); }

  private:
    std::vector<std::unique_ptr<ImageRequest>> requests_;
};

} // namespace qwk
