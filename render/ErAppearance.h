// Appearance records of a shape: the material values and the records of the
// appearance's texture, texture transform, multi-texture and its transforms.
#pragma once

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "render/AppearanceValues.h"
#include "render/ErNode.h"

#include <memory>
#include <vector>

namespace qwk {
class ImageHandle;
}

namespace vrml {

class RnAppearance;
class RnMultiTexture;
class RnMultiTextureTransform;
class RnTexture;
class RnTextureTransform;
class TexIdData;

class ErTexture : public ErNode, public TextureValues {
  public:
    using ErNode::ErNode;
    ~ErTexture() override;
    // Ready once it has an image.
    bool isReady() const override { return image_ != nullptr; }

    // Values copied whole and the image from the node; the GL texture is
    // resolved again.
    void update(const RnTexture& texture);
    // Holds one reference on the new image and gives back the old one.
    void setImage(qwk::ImageHandle* image);
    void dropTexture() { glTexture_ = nullptr; }
    void setTexture(TexIdData* entry) { glTexture_ = entry; }
    TexIdData* texture() const { return glTexture_; }
    qwk::ImageHandle* image() const { return image_; }
    // Components of the image, 0 without one.
    int imageComponents() const;

  private:
    qwk::ImageHandle* image_ = nullptr;
    TexIdData* glTexture_ = nullptr;
};

// Holds its node's values, copied whole.
class ErTextureTransform : public ErNode, public TextureTransformValues {
  public:
    using ErNode::ErNode;
};

class ErMultiTexture : public ErNode {
  public:
    using ErNode::ErNode;
    // Ready when some texture has an image: never without textures.
    bool isReady() const override { return anyTextureLoaded(); }

    void update(RnMultiTexture& node);
    ErTexture* findTexture(const RenderNode* node, int& index) const;
    void pruneTextures(const std::vector<RenderNode*>& keep);
    bool hasAlphaTexture() const;
    bool anyTextureLoaded() const;

    float alpha = 1.0f;
    qwk::Color3F color{1.0f, 1.0f, 1.0f};
    qwk::LongList functionCodes;
    qwk::LongList colorModeCodes;
    qwk::LongList alphaModeCodes;
    qwk::LongList sourceCodes;
    std::vector<std::unique_ptr<ErTexture>> textures;
};

class ErMultiTextureTransform : public ErNode {
  public:
    using ErNode::ErNode;

    void update(RnMultiTextureTransform& node);
    ErTextureTransform* findTransform(const RenderNode* node, int& index) const;
    void pruneTransforms(const std::vector<RenderNode*>& keep);

    std::vector<std::unique_ptr<ErTextureTransform>> transforms;
};

// A background face's appearance has no node and keeps the default values.
class ErAppearance : public ErNode, public AppearanceValues {
  public:
    using ErNode::ErNode;
    // Not ready while a texture lacks its image or a multi-texture is not ready.
    bool isReady() const override;

    // The values copied whole; the records of the four links made, updated
    // or dropped to match them.
    void update(const RnAppearance& appearance);
    bool isTransparent() const;
    int textureUnitCount() const;
    bool isTextured() const { return texture || multiTexture; }

    std::unique_ptr<ErTexture> texture;
    std::unique_ptr<ErTextureTransform> textureTransform;
    std::unique_ptr<ErMultiTexture> multiTexture;
    std::unique_ptr<ErMultiTextureTransform> multiTextureTransform;
};

} // namespace vrml
