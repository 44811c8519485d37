/*
 * Keeps the texture names made for images so that the same image, wrap flags and transparency can
 * find them again. A vector owns the entries and a hash index points into them: the index has one
 * entry per key, the vector may have several. Entries hold a reference on their image from
 * construction to destruction.
 */
#include "render/TexIdDataList.h"

#include "base/ImageHandle.h"
#include "render/OgRenderer.h"

#include <bit>
#include <functional>

namespace vrml {

size_t TexKeyHash::operator()(const TexKey& key) const
{
    // Transparencies that compare equal hash alike: -0 counts as 0.
    const float transparency = key.transparency == 0.0f ? 0.0f : key.transparency;
    size_t h = std::hash<const void*>()(key.image);
    h ^= std::hash<uint32_t>()(std::bit_cast<uint32_t>(transparency)) + 0x9e3779b97f4a7c15ULL + (h << 6) +
         (h >> 2);
    // The shifts keep the flags apart: S alone flips the bit of value 2, T alone that of value 4,
    // so swapped flags hash differently.
    return h ^ (size_t(key.repeatS) << 1) ^ (size_t(key.repeatT) << 2);
}

TexIdData::TexIdData(uint32_t name, qwk::ImageHandle* image, bool repeatS, bool repeatT, float transparency)
    : name_(name), image_(image), repeatS_(repeatS), repeatT_(repeatT), transparency_(transparency)
{
    image_->retain();
}

TexIdData::~TexIdData()
{
    image_->release();
}

TexIdDataList::~TexIdDataList() = default;

TexIdData* TexIdDataList::find(const qwk::ImageHandle* image, bool repeatS, bool repeatT,
                               float transparency) const
{
    const auto it = index_.find(TexKey{image, repeatS, repeatT, transparency});
    return it == index_.end() ? nullptr : it->second;
}

TexIdData* TexIdDataList::findOrAdd(uint32_t name, qwk::ImageHandle* image, bool repeatS, bool repeatT,
                                    float transparency)
{
    if (name == 0 || !image)
        return nullptr;
    TexIdData* found = find(image, repeatS, repeatT, transparency);
    if (found && found->name() == name)
        return found;
    entries_.push_back(std::make_unique<TexIdData>(name, image, repeatS, repeatT, transparency));
    TexIdData* entry = entries_.back().get();
    index_[entry->key()] = entry;
    return entry;
}

void TexIdDataList::clear()
{
    // The index goes first, as its pointers lead into the entries deleted below.
    index_.clear();
    for (const auto& entry : entries_)
        if (renderer_)
            renderer_->queueTextureDeletion(entry->name());
    entries_.clear();
}

} // namespace vrml
