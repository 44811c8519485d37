// Runtime data of the bound environment of a layer: Background and
// TextureBackground with their six faces, and Fog; the layer update copies them.
#pragma once

#include "noderuntime/BindableData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;
class RenderNode;
class RnBackground;

// Faces in render-node order: 0 back, 1 bottom, 2 front, 3 left, 4 right, 5 top.
inline constexpr int kBackgroundFaceCount = 6;

class X3DBackgroundData : public X3DBindableData {
  public:
    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    // Copies the node into its RnBackground; neither stamps it nor clears
    // its change flags. Nothing for a render node of another class.
    virtual void updateRenderNode(RenderNode* renderNode) = 0;

    // The faces resolve against it; against the Locale's while it is empty.
    void setBaseUrl(const std::wstring& url) { baseUrl_ = url; }
    const std::wstring& baseUrl() const { return baseUrl_; }

  protected:
    explicit X3DBackgroundData(PNode* owner);
    // The sky and ground lists into the render node, with the image flag.
    void copySkyGround(RnBackground& background, bool hasImages) const;

  private:
    std::wstring baseUrl_;
    const qwk::GenValue* groundAngle_;
    const qwk::GenValue* skyAngle_;
    const qwk::GenValue* groundColor_;
    const qwk::GenValue* skyColor_;
};

class BackgroundData : public X3DBackgroundData {
  public:
    explicit BackgroundData(PNode* owner);
    // Each face with urls gets a texture of the background's own (kept from
    // the last update), which asks the image manager for its picture.
    void updateRenderNode(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* urls_[kBackgroundFaceCount];
};

class TextureBackgroundData : public X3DBackgroundData {
  public:
    explicit TextureBackgroundData(PNode* owner);
    // Each face shows the render node of its texture node: a single texture
    // in the first table, a multi-texture in the second.
    void updateRenderNode(RenderNode* renderNode) override;
    // Links the face to the texture node's render node and reports the
    // change on the texture node; false, nothing linked, when that render
    // node is neither a texture nor a multi-texture.
    bool linkFaceTexture(int face, RnBackground& background, PNode* textureNode, bool backgroundChanged,
                         int changeCode);

  private:
    PField* textures_[kBackgroundFaceCount];
};

class X3DFogData : public X3DBindableData {
  public:
    // Copies the node into its RnFog; neither stamps it nor clears its
    // change flags. Nothing for a render node of another class.
    virtual void updateRenderNode(RenderNode* renderNode) = 0;

  protected:
    using X3DBindableData::X3DBindableData;
};

class FogData : public X3DFogData {
  public:
    explicit FogData(PNode* owner);

    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    // Linear unless "fogType" is exactly "EXPONENTIAL"; from 0 to the range.
    void updateRenderNode(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* fogType_;
    const qwk::GenValue* visibilityRange_;
    const qwk::GenValue* color_;
};

} // namespace vrml
