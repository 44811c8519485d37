// The renderer's texture cache: one OpenGL texture per image, wrap flags and
// transparency, shared by every texture record that draws that combination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qwk {
class ImageHandle;
}

namespace vrml {

class OgRenderer;

// What a cached texture was made from.
struct TexKey {
    const qwk::ImageHandle* image = nullptr;
    bool repeatS = false;
    bool repeatT = false;
    float transparency = 0.0f;

    bool operator==(const TexKey& other) const = default;
};

struct TexKeyHash {
    size_t operator()(const TexKey& key) const;
};

// One cached texture. It holds one reference on its image, so the image
// cannot be deleted, and its address reused by another, while the entry exists.
class TexIdData {
  public:
    TexIdData(uint32_t name, qwk::ImageHandle* image, bool repeatS, bool repeatT, float transparency);
    TexIdData(const TexIdData&) = delete;
    TexIdData& operator=(const TexIdData&) = delete;
    virtual ~TexIdData();

    uint32_t name() const { return name_; }
    qwk::ImageHandle* image() const { return image_; }
    bool repeatS() const { return repeatS_; }
    bool repeatT() const { return repeatT_; }
    float transparency() const { return transparency_; }
    TexKey key() const { return {image_, repeatS_, repeatT_, transparency_}; }

  private:
    uint32_t name_;
    qwk::ImageHandle* image_;
    bool repeatS_;
    bool repeatT_;
    float transparency_;
};

class TexIdDataList {
  public:
    // The renderer receives the names of the entries the list lets go.
    explicit TexIdDataList(OgRenderer* renderer) : renderer_(renderer) {}
    TexIdDataList(const TexIdDataList&) = delete;
    TexIdDataList& operator=(const TexIdDataList&) = delete;
    // Queues nothing: the renderer empties the list before it goes.
    virtual ~TexIdDataList();

    // The entry made for that image, wrap flags and transparency, or null.
    TexIdData* find(const qwk::ImageHandle* image, bool repeatS, bool repeatT, float transparency) const;
    // The entry of that name and key, made when there is none; null for a zero
    // name or a null image. A new entry for a key cached under another name
    // takes its place in look-ups; the older one is still freed by clear.
    TexIdData* findOrAdd(uint32_t name, qwk::ImageHandle* image, bool repeatS, bool repeatT,
                         float transparency);
    // Queues every entry's name for deletion and deletes the entries, which
    // give back their images.
    void clear();

    size_t size() const { return entries_.size(); }
    // The entries in the order they were made.
    const std::vector<std::unique_ptr<TexIdData>>& entries() const { return entries_; }

  private:
    OgRenderer* renderer_;
    std::vector<std::unique_ptr<TexIdData>> entries_;
    std::unordered_map<TexKey, TexIdData*, TexKeyHash> index_;
};

} // namespace vrml
