// The OpenGL renderer of one 3D view: draws the engine records of the frame
// pass layer by layer, and deletes display lists and textures with the context current.
#pragma once

#include "base/Colors.h"
#include "render/OpenGl.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {
class BgInd;
struct Matrix4D;
struct Point3D;
struct ViewBox;
} // namespace qwk

namespace vrml {

class DrawingSurface;
class ErAppearance;
class ErBGeometry;
class ErGeometry;
class ErGroup;
class OgMeshBuffer;
class OgVertexArrays;
class ErLayer;
class ErLayoutGroup;
class ErPassOutput;
class ErShape;
class FontMan;
class OgParam;
class RenderNode;
class ErMultiTexture;
class ErMultiTextureTransform;
class ErTexture;
class ErTextureTransform;
class TexIdDataList;
class ErText;
struct PrimitiveSurface;

class OgRenderer {
  public:
    // Binds to the surface's context; without a surface, or when the context
    // cannot be made current, the renderer draws and deletes nothing.
    OgRenderer(FontMan* fonts, DrawingSurface* surface, bool defaultFont, bool offScreen);
    OgRenderer(const OgRenderer&) = delete;
    OgRenderer& operator=(const OgRenderer&) = delete;
    virtual ~OgRenderer();

    const qwk::Color3F& clearColor() const { return clearColor_; }
    void setClearColor(const qwk::Color3F& color) { clearColor_ = color; }
    OpenGl& openGl() { return gl_; }

    void queueDisplayListDeletion(uint32_t name) { displayListQueue_.push_back(name); }
    void queueTextureDeletion(uint32_t name) { textureQueue_.push_back(name); }
    void queueMeshBufferDeletion(uint32_t key) { meshBufferQueue_.push_back(key); }
    // The buffers a node's mesh is drawn from, by the node's key; null when none.
    const OgMeshBuffer* meshBuffer(uint32_t key) const;
    // Bytes the meshes hold in buffer objects.
    size_t meshBufferBytes() const;
    const std::vector<uint32_t>& displayListQueue() const { return displayListQueue_; }
    const std::vector<uint32_t>& textureQueue() const { return textureQueue_; }

    // Deletes the queued OpenGL objects with the context current and empties
    // the queues; when the context cannot be made current they stay queued.
    void deleteQueuedObjects();
    // The context is going: the buffers shared among equal primitives are
    // offered to no further mesh, and each goes with the first key released.
    void forgetSharedBuffers();
    // Set by the render manager's teardown: the context is not made current again.
    void setClosing() { gl_.closing = true; }
    bool isClosing() const { return gl_.closing; }

    // Draws one frame of the pass output; nothing without a current context.
    void render(ErPassOutput& output);
    // Returns whether font requests are pending.
    bool renderLayers(ErPassOutput& output, OgParam& param);
    void renderLayerViewports(ErLayer& layer, OgParam& param, double nearZ, double farZ,
                              const qwk::Point3D& eyeOffset);
    void renderViewport(ErLayoutGroup& group, OgParam& param, const qwk::Point3D& eyeOffset,
                        bool& transparencySeen, qwk::ViewBox& volume, bool headlight, bool lighting);
    void drawGroup(const ErGroup& group, const ErLayoutGroup& layoutGroup, OgParam& param,
                   qwk::ViewBox& volume);
    void drawShapeList(const std::vector<std::unique_ptr<ErShape>>& shapes, const ErLayoutGroup& layoutGroup,
                       OgParam& param, qwk::ViewBox& volume);
    void drawShape(const ErShape& shape, const ErLayoutGroup& layoutGroup, OgParam& param,
                   qwk::ViewBox& volume);
    void drawShapeContent(const ErShape& shape, OgParam& param);
    // Returns the lighting state before the change.
    bool applyAppearance(const ErAppearance& appearance, bool lineGeometry, bool texturing,
                         bool hasColorNode);
    void applyDefaultAppearance(bool hasColorNode);
    void drawGeometry(ErGeometry& geometry, bool hasMaterial, const qwk::Color4F& emissive,
                      const qwk::Color3F& diffuse);
    // Virtual so that a test can make the emission of a mesh fail.
    virtual void drawMesh(const ErBGeometry& mesh);
    // texCoordSets: how many of the mesh's coordinate sets the shape uses.
    void drawIndexList(const qwk::BgInd& list, bool solid, bool flat, int texCoordSets);
    void drawPointsLines(const qwk::BgInd& list);
    void drawFaces(const qwk::BgInd& list, bool solid, int texCoordSets);
    // Draws total positions of the list (whole primitives of corners
    // positions) from client arrays, batch by batch.
    // While a mesh is recorded into buffers the positions go to a new
    // buffer of the mesh instead.
    void drawArrays(OgVertexArrays& arrays, unsigned primitive, int corners, int total, bool reversed,
                    int texCoordSets = 0);
    // Whether the mesh is drawn from buffer objects: it is large, buffer
    // objects are on, and every list of it goes to OpenGL as arrays.
    bool buffersMesh(const ErBGeometry& mesh) const;

    // The colour of points and lines drawn without a colour node.
    static qwk::Color4F lineColour(const ErBGeometry& mesh, bool hasMaterial, const qwk::Color4F& emissive,
                                   const qwk::Color3F& diffuse);
    // The near and far distances a layer is drawn with: the layer's own range,
    // far doubled, and at least 30000 when a background is drawn.
    static void frameDepthRange(ErLayer& layer, const qwk::Point3D& eyeOffset, double& nearZ, double& farZ);
    // The matrix the background is drawn under: the view's rotation alone
    // times the background's own rotation, so that the background stays
    // centred on the eye and turns with the view and with its parents.
    static qwk::Matrix4D backgroundMatrix(const qwk::Matrix4D& view, const qwk::Matrix4D& rotation);

    // What the last failed geometry threw, empty when none failed: the frame
    // goes on without that geometry.
    const std::string& lastDrawFailure() const { return lastDrawFailure_; }

    // Texturing of one shape: binds the single texture, or each stage of the
    // multi-texture on its own unit with its combiner and texture matrix.
    // Returns whether a colour texture (3 or more components) was bound.
    bool applyTextures(ErTexture* texture, ErMultiTexture* multiTexture, const ErTextureTransform* transform,
                       const ErMultiTextureTransform* multiTransform, bool hasColorNode, double transparency);
    // Binds the record's texture: its entry, a cached one of the same key, or
    // a new upload. Nothing without an image.
    void bindTexture(ErTexture& texture, double transparency);
    // After the shape: texture 0 bound on every unit used, unit 0 current.
    void unbindTextures(const ErTexture* texture, const ErMultiTexture* multiTexture);
    // The texture environment of one multi-texture stage for its colour and
    // alpha mode codes.
    void setTextureCombiner(int stage, int colorMode, int alphaMode, float alpha);
    TexIdDataList& textureCache() { return *textures_; }
    // Draws the text record's lines with the display lists of its font (the
    // default font when it names none): whole lines with one list call,
    // other lines glyph by glyph with their offsets. Without a font that has
    // lists it draws nothing and changes no state.
    void drawText(const ErText& text);

  private:
    FontMan* fonts_;
    bool defaultFont_;
    OpenGl gl_;
    qwk::Color3F clearColor_;
    std::vector<uint32_t> displayListQueue_;
    std::vector<uint32_t> textureQueue_;
    std::vector<uint32_t> meshBufferQueue_;
    std::unordered_map<uint32_t, std::unique_ptr<OgMeshBuffer>> meshBuffers_;
    uint32_t lastMeshBufferKey_ = 0;
    // The mesh being filled into buffers, or drawn from them; null otherwise.
    OgMeshBuffer* recording_ = nullptr;
    OgMeshBuffer* replaying_ = nullptr;
    std::string lastDrawFailure_;
    std::unique_ptr<TexIdDataList> textures_;

    // The multi-texture stages that are drawn: one per texture unit.
    int stageCount(const ErMultiTexture& multiTexture) const;
    // Draws the mesh from the node's buffers, filling them first when the
    // node has none; false when the mesh is not drawn that way.
    bool drawBufferedMesh(const ErBGeometry& mesh, RenderNode& node);

    // Buffers filled once for every mesh that shows one primitive surface
    // unchanged, drawn with the same flags. Each node drawing them holds
    // their key; the buffers go with the last of those keys.
    struct SharedBufferKey {
        const PrimitiveSurface* surface = nullptr;
        bool solid = true;
        bool flatShading = true;
        int texCoordSets = 0;

        auto operator<=>(const SharedBufferKey&) const = default;
    };
    struct SharedBuffer {
        std::shared_ptr<const PrimitiveSurface> surface; // kept while the buffers are
        uint32_t key = 0;
        int users = 0;
    };
    static SharedBufferKey sharedKeyOf(const ErBGeometry& mesh, const PrimitiveSurface* surface);
    // The shared buffers for key given to the node, or null when there are none yet.
    OgMeshBuffer* adoptSharedBuffer(const SharedBufferKey& key, RenderNode& node);
    // The node's newly filled buffers, offered to the meshes that show the same surface.
    void shareBuffer(const SharedBufferKey& key, std::shared_ptr<const PrimitiveSurface> surface,
                     uint32_t bufferKey);
    // False while other nodes still draw from the shared buffers of that key.
    bool releaseSharedBuffer(uint32_t bufferKey);
    std::map<SharedBufferKey, SharedBuffer> sharedBuffers_;
    std::unordered_map<uint32_t, SharedBufferKey> sharedKeys_;
};

} // namespace vrml
