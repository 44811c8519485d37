/*
 * Pairs changes to the stored pointers with retains and releases, while the base classes handle
 * the storage itself.
 */
#include "base/ImageRefList.h"

#include "base/ImageHandle.h"

namespace qwk {

ImageRefList::~ImageRefList()
{
    releaseAll();
}

void ImageRefList::add(ImageHandle* handle)
{
    if (handle)
        handle->retain();
    TFixedItemArrayCA::add(handle);
}

void ImageRefList::insertAt(int index, ImageHandle* handle)
{
    // Inserting at the end is an append (add); the byte list inserts nothing there.
    if (index < 0 || index >= count())
        return;
    if (handle)
        handle->retain();
    TFixedItemArrayCA::insertAt(index, handle);
}

void ImageRefList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    // Read before the removal takes the item away; released last, since that may delete the
    // handle.
    ImageHandle* handle = get(index);
    TFixedItemArrayCA::removeAt(index);
    if (handle)
        handle->release();
}

void ImageRefList::assign(const ImageRefList& src)
{
    if (&src == this)
        return;
    for (int i = 0; i < src.count(); ++i)
        if (ImageHandle* h = src.get(i))
            h->retain();
    CharArray::assign(src);
}

void ImageRefList::retainAll()
{
    for (int i = 0; i < count(); ++i)
        if (ImageHandle* h = get(i))
            h->retain();
}

void ImageRefList::releaseAll()
{
    // The stored pointers may dangle afterwards, so a caller must empty or overwrite the list
    // before the destructor runs, which would release them a second time.
    for (int i = 0; i < count(); ++i)
        if (ImageHandle* h = get(i))
            h->release();
}

} // namespace qwk
