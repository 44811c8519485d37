// The image manager's cache of picture handles, in the order they were made;
// pictures are looked up there by URL before anything is loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class Image;
class ImageHandle;
class StringList;

class ImageHandleStack {
  public:
    ImageHandleStack() = default;
    ImageHandleStack(const ImageHandleStack&) = delete;
    ImageHandleStack& operator=(const ImageHandleStack&) = delete;
    // As clear.
    virtual ~ImageHandleStack();

    // For each URL in list order, the first cached handle with exactly that
    // url and baseUrl (case-sensitive, nothing resolved); null when none.
    ImageHandle* find(const StringList& urls, const std::wstring& baseUrl) const;

    // A loaded picture: a new handle owning the image, appended with
    // refCount 1. That first reference belongs to the cache, so the picture
    // stays cached until the cache is torn down.
    ImageHandle* add(const std::wstring& url, const std::wstring& baseUrl, std::unique_ptr<Image> image);
    // Pictures made in memory (zero-filled, or empty: 0 x 0 with 4
    // components), URLs "", refCount 1; that reference is the caller's.
    ImageHandle* addNew(int width, int height, int components);
    ImageHandle* addEmpty();

    // Drops the handle's entry, keeping the order of the others; no count changes.
    void remove(ImageHandle* handle);
    // Teardown: gives back the references the cache owns (deleting handles
    // nobody else holds), detaches the other handles, which their holders'
    // last release deletes, and empties the list.
    void clear();

    int count() const { return static_cast<int>(handles_.size()); }

  private:
    ImageHandle* append(std::unique_ptr<ImageHandle> handle);

    std::vector<ImageHandle*> handles_;
};

} // namespace qwk
