// Runtime data of the textures (ImageTexture, PixelTexture, MultiTexture) and
// texture transforms: their render updates feed the appearance's render node.
#pragma once

#include "runtime/NodePrivData.h"

#include <cstdint>
#include <string>

namespace qwk {
class GenValue;
class StringList;
} // namespace qwk

namespace vrml {

class PField;
class RenderNode;

// A texture's image and parameters; the component count (bytes per pixel of
// the current image, 0 without image) tells the appearance about alpha.
class X3DTextureData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;

    virtual int getNumComponents() const = 0;
    virtual void setNumComponents(int count) = 0;
    // Pushes the image and parameters into the render node; the change flags
    // stay set while the image is still missing, so the next frame retries.
    virtual void updateRenderNode(RenderNode* renderNode) = 0;
};

// ImageTexture and PixelTexture: one picture from a source field ("url" or
// "image"), the base URL handed down from the scope, and two repeat flags.
class X3DStillTextureData : public X3DTextureData {
  public:
    int getNumComponents() const override { return components_; }
    void setNumComponents(int count) override { components_ = count; }
    // A new source drops the image's component count and the stored base
    // URL, so relative entries then resolve against the Locale's.
    void onFieldChanged(const std::wstring& name);
    void setBaseUrl(const std::wstring& url) { baseUrl_ = url; }
    const std::wstring& baseUrl() const { return baseUrl_; }

  protected:
    X3DStillTextureData(PNode* owner, const wchar_t* sourceName);
    bool repeatS() const;
    bool repeatT() const;

    int components_ = 3;
    std::wstring baseUrl_;
    const wchar_t* sourceName_;
    const qwk::GenValue* source_;

  private:
    const qwk::GenValue* repeatS_;
    const qwk::GenValue* repeatT_;
};

// The first picture of the "url" list that loads, through the image manager.
class ImageTextureData : public X3DStillTextureData {
  public:
    explicit ImageTextureData(PNode* owner) : X3DStillTextureData(owner, L"url") {}
    void updateRenderNode(RenderNode* renderNode) override;
};

// The image of the "image" field, copied and stretched to power-of-two sides.
class PixelTextureData : public X3DStillTextureData {
  public:
    explicit PixelTextureData(PNode* owner) : X3DStillTextureData(owner, L"image") {}
    void updateRenderNode(RenderNode* renderNode) override;
};

class MultiTextureData : public X3DTextureData {
  public:
    explicit MultiTextureData(PNode* owner);

    int getNumComponents() const override { return components_; }
    void setNumComponents(int count) override { components_ = count; }
    // Parameters and keyword codes, then the textures as children, each
    // brought up to date at once.
    void updateRenderNode(RenderNode* renderNode) override;

    static int32_t decodeMode(const std::wstring& keyword);
    static int32_t decodeSource(const std::wstring& keyword);
    static int32_t decodeFunction(const std::wstring& keyword);

  private:
    int components_ = 0;
    PField* texture_;
    const qwk::GenValue* alpha_;
    const qwk::GenValue* color_;
    const qwk::GenValue* function_;
    const qwk::GenValue* mode_;
    const qwk::GenValue* source_;
};

class TextureTransformData : public NodePrivData {
  public:
    explicit TextureTransformData(PNode* owner);

    void updateRenderNode(RenderNode* renderNode);

  private:
    const qwk::GenValue* center_;
    const qwk::GenValue* rotation_;
    const qwk::GenValue* scale_;
    const qwk::GenValue* translation_;
};

class MultiTextureTransformData : public NodePrivData {
  public:
    explicit MultiTextureTransformData(PNode* owner);

    // The texture transforms of "textureTransform" become the children,
    // each brought up to date when it has changes.
    void updateRenderNode(RenderNode* renderNode);

  private:
    PField* textureTransform_;
};

// The data of a texture node (a prototype instance's body node), or null when
// the node is no texture.
X3DTextureData* textureDataOf(const PNode* node);
TextureTransformData* textureTransformDataOf(const PNode* node);
MultiTextureTransformData* multiTextureTransformDataOf(const PNode* node);

// The rows of the runtime core's switches for the single textures: a field
// change, and the base URL handed down from the scope.
void textureFieldChanged(PNode* node, const std::wstring& name);
void setTextureBaseUrl(PNode* node, const std::wstring& url);

// The data of the node that does the work (an instance's body node) when that
// node is of the given type; null otherwise.
NodePrivData* dataOfType(const PNode* node, int typeId);
// The Locale's base URL for a node's world; empty outside a world.
std::wstring localeBaseUrl(const PNode* node);
// What a node's URLs resolve against: the base URL it was handed (an
// Inline's content gets the folder of its own file), else the Locale's.
std::wstring resolveBaseUrl(const PNode* node, const std::wstring& own);
// The entries of an MFString value (a url list), without prefix.
void stringListOf(const qwk::GenValue* value, qwk::StringList& out);

} // namespace vrml
