// A list of image-handle references, one held per item: the storage of
// MFImage values.
#pragma once

#include "base/FixedItemArray.h"

namespace qwk {

class ImageHandle;

inline ImageHandle* itemFromStored(ImageHandle* h)
{
    return h;
}
inline void setItemMembers(ImageHandle*& s, ImageHandle* v)
{
    s = v;
}

// Items are handle pointers (null allowed), each holding one reference of its
// handle. Copying a list would duplicate references without retaining them,
// so lists are not copied; assign does it with the counts kept right.
class ImageRefList : public TFixedItemArrayCA<ImageHandle*> {
  public:
    ImageRefList() = default;
    ImageRefList(const ImageRefList&) = delete;
    ImageRefList& operator=(const ImageRefList&) = delete;
    // Releases every handle it holds.
    ~ImageRefList() override;

    // Retains the handle and appends it.
    void add(ImageHandle* handle);
    // Retains and inserts before index 0 to count() - 1; any other index
    // inserts nothing and retains nothing (append with add).
    void insertAt(int index, ImageHandle* handle);
    // Releases the handle and removes the item; nothing outside 0 to count() - 1.
    void removeAt(int index);
    // Retains every handle of src, then copies its items; the handles held
    // before are the caller's to release (releaseAll first). Nothing when src
    // is this list.
    void assign(const ImageRefList& src);
    void retainAll();
    // Releases every item; the items stay until the caller empties the list.
    void releaseAll();
};

static_assert(ImageRefList::kItemSize == sizeof(void*));

} // namespace qwk
