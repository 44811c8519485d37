// Render nodes of the textures: a single texture with its image handle, the
// texture transform, and the multi-texture and its transform lists.
#pragma once

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "render/AppearanceValues.h"
#include "render/RenderNode.h"
#include "render/RnChildren.h"

#include <string>

namespace qwk {
class ImageHandle;
class ImageMan;
} // namespace qwk

namespace vrml {

// ImageTexture, PixelTexture, MovieTexture and the faces of a Background.
class RnTexture : public RenderNode, public TextureValues {
  public:
    RnTexture(PNode* owner, RenderMan* manager);
    // Gives back the held image.
    ~RnTexture() override;

    void setRepeatFlags(bool s, bool t, bool r);
    // The image for the url list against the base url: the cached handle, or
    // null while it is loading, in which case the node stays marked changed
    // (0x78, ancestors 0x44) so that the next frame asks again. A changed
    // list or base gives back the image held before; an empty list asks for
    // nothing and marks nothing.
    qwk::ImageHandle* updateImage(qwk::ImageMan& images, const qwk::StringList& urls,
                                  const std::wstring& baseUrl);
    // Holds the image in place of the one held before, which is given back;
    // the caller hands over one reference it holds (null holds nothing).
    void adoptImage(qwk::ImageHandle* image);

    qwk::ImageHandle* image() const { return image_; }
    const qwk::StringList& url() const { return url_; }
    const std::wstring& baseUrl() const { return baseUrl_; }

  private:
    void releaseImage();
    void requestImage(qwk::ImageMan& images);

    // One reference held on it.
    qwk::ImageHandle* image_ = nullptr;
    qwk::StringList url_;
    std::wstring baseUrl_;
};

class RnTextureTransform : public RenderNode, public TextureTransformValues {
  public:
    RnTextureTransform(PNode* owner, RenderMan* manager);
};

// The codes follow the entries of the MultiTexture's function, mode and
// source fields; each mode entry gives a colour-mode and an alpha-mode code.
class RnMultiTexture : public RenderNode {
  public:
    RnMultiTexture(PNode* owner, RenderMan* manager);
    ~RnMultiTexture() override;
    // Every texture; the list is emptied.
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    // Alpha 1, white, the four code lists emptied; the textures stay.
    void resetParameters();
    // Fills the four code lists from the MultiTexture's string fields.
    void setCodes(const qwk::StringList& function, const qwk::StringList& mode,
                  const qwk::StringList& source);

    float alpha = 1.0f;
    qwk::Color3F color{1.0f, 1.0f, 1.0f};
    qwk::LongList functionCodes;
    qwk::LongList colorModeCodes;
    qwk::LongList alphaModeCodes;
    qwk::LongList sourceCodes;
    RnChildren textures;
};

class RnMultiTextureTransform : public RenderNode {
  public:
    RnMultiTextureTransform(PNode* owner, RenderMan* manager);
    ~RnMultiTextureTransform() override;
    // Every transform; the list is emptied.
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    RnChildren textureTransforms;
};

inline RnTexture* asRnTexture(RenderNode* n)
{
    return dynamic_cast<RnTexture*>(n);
}
inline RnTextureTransform* asRnTextureTransform(RenderNode* n)
{
    return dynamic_cast<RnTextureTransform*>(n);
}

} // namespace vrml
