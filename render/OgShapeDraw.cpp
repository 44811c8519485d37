// How the renderer draws one shape record: its appearance, the geometry
// compiled into a display list, and the emission of points, lines and faces.
#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgKind.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/OgMeshBuffer.h"
#include "render/OgParam.h"
#include "render/OgRenderer.h"
#include "render/OgTextures.h"
#include "render/OgVertexArrays.h"
#include "render/RenderNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>

namespace vrml {

namespace {

// With this cap GL_TEXTURE0 + set goes no further than GL_TEXTURE31.
constexpr int kMaxTexCoordSets = 32;

// Exact comparison without a tolerance: the smallest difference counts as a new colour, so no
// change is lost.
bool sameColor(const qwk::Color3F& a, const qwk::Color3F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool sameColor(const qwk::Color4F& a, const qwk::Color4F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The attribute arrays of one index list, each used only when it covers
// every index.
struct GatheredList {
    // RGB colours win over RGBA when both cover the list. With 6 positions, 5 colours are too few
    // and are ignored, while 7 are accepted. An empty list has neither kind.
    explicit GatheredList(const qwk::BgInd& list)
    {
        list.getIndexedCoords(coords);
        list.getIndexedColors(rgb);
        list.getIndexedColorsRgba(rgba);
        n = coords.count();
        withRgb = rgb.count() >= n && n > 0;
        withRgba = !withRgb && rgba.count() >= n && n > 0;
    }

    qwk::Point3DList coords;
    qwk::Color3FList rgb;
    qwk::Color4FList rgba;
    int n = 0;
    bool withRgb = false;
    bool withRgba = false;
};

// Sends the colour of vertex p when it differs from the last one sent.
class ColorSender {
  public:
    // Keeps a reference, so the gathered list must outlive the sender.
    explicit ColorSender(const GatheredList& list) : list_(list) {}
    // The first colour goes out unconditionally, because the colour current in OpenGL is not known
    // here. After that a repeat can be left out: glColor stays in force for the following
    // vertices.
    void send(int p)
    {
        if (list_.withRgb) {
            const qwk::Color3F c = list_.rgb.get(p);
            if (first_ || !sameColor(c, lastRgb_))
                glColor3f(c.r, c.g, c.b);
            lastRgb_ = c;
            first_ = false;
        } else if (list_.withRgba) {
            const qwk::Color4F c = list_.rgba.get(p);
            if (first_ || !sameColor(c, lastRgba_))
                glColor4f(c.r, c.g, c.b, c.a);
            lastRgba_ = c;
            first_ = false;
        }
    }

  private:
    const GatheredList& list_;
    bool first_ = true;
    qwk::Color3F lastRgb_;
    qwk::Color4F lastRgba_{0.0f, 0.0f, 0.0f, 0.0f};
};

void vertex(const qwk::Point3D& p)
{
    glVertex3f(float(p.x), float(p.y), float(p.z));
}

// Saves the enable bits and restores them at the end of the scope, also when
// the drawing between throws.
class EnableBitsScope {
  public:
    // GL_ENABLE_BIT covers the glEnable switches but not the shade model, the front face or the
    // cull face. Changes to those outlast the scope.
    EnableBitsScope() { glPushAttrib(GL_ENABLE_BIT); }
    EnableBitsScope(const EnableBitsScope&) = delete;
    EnableBitsScope& operator=(const EnableBitsScope&) = delete;
    ~EnableBitsScope() { glPopAttrib(); }
};

// Whether the one-at-a-time gathers of n indices fit in their lists; larger
// lists keep that emission, and with it what it draws of them.
bool fitsGatheredLists(int n)
{
    // The product is formed in 64 bits; in int it could overflow before it was compared.
    return int64_t(n) * qwk::Point3DList::kItemSize <= INT_MAX;
}

} // namespace

// Sets the appearance, draws the geometry and then undoes the state changes, so that the next
// shape starts from the same lighting. param.texturing is switched off for a shape without an
// appearance and put back at the end.
void OgRenderer::drawShapeContent(const ErShape& shape, OgParam& param)
{
    if (!shape.geometry)
        return;
    const bool lightingBefore = gl_.lightingOn;
    const bool texturingBefore = param.texturing;
    const ErBGeometry* mesh = shape.geometry->meshRecord();
    // A single line index makes the whole mesh line geometry, in step with drawMesh, which then
    // draws the lines and nothing else.
    const bool lineGeometry = mesh && mesh->mesh().lines().indexCount() > 0;
    const bool hasColorNode = mesh && mesh->hasColor;
    const ErAppearance* appearance = shape.appearance.get();

    bool reportedLighting = lightingBefore;
    if (appearance) {
        reportedLighting = applyAppearance(*appearance, lineGeometry, param.texturing, hasColorNode);
    } else {
        applyDefaultAppearance(hasColorNode);
        param.texturing = false;
    }

    // The alpha is the opacity: a transparency of 0.25 gives 0.75.
    const qwk::Color4F emissive =
        appearance ? qwk::Color4F(appearance->emissiveColor.r, appearance->emissiveColor.g,
                                  appearance->emissiveColor.b, float(1.0 - appearance->transparency))
                   : qwk::Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    const qwk::Color3F diffuse = appearance ? appearance->diffuseColor : qwk::Color3F(0.8f, 0.8f, 0.8f);
    drawGeometry(*shape.geometry, appearance && appearance->hasMaterial, emissive, diffuse);

    if (appearance) {
        gl_.setLighting(reportedLighting);
        // The same two conditions guard applyTextures in applyAppearance, so units are reset only
        // for a shape that could have bound something.
        if (param.texturing && !lineGeometry)
            unbindTextures(appearance->texture.get(), appearance->multiTexture.get());
    }
    param.texturing = texturingBefore;
    glDisable(GL_TEXTURE_2D);
    checkGlError();
    if (!param.transparencySeen && shape.isTransparent())
        param.transparencySeen = true;
    // Also covers the shape without an appearance, for which applyDefaultAppearance reports no
    // earlier state.
    gl_.setLighting(lightingBefore);
}

bool OgRenderer::applyAppearance(const ErAppearance& appearance, bool lineGeometry, bool texturing,
                                 bool hasColorNode)
{
    const int components = appearance.texture ? appearance.texture->imageComponents() : 0;
    int multiComponents = 0;
    bool multiLoaded = false;
    if (appearance.multiTexture) {
        multiLoaded = appearance.multiTexture->anyTextureLoaded();
        // Entries must not be null. The largest component count stands for all stages: stages of 3
        // and 4 components give 4, which does not count as RGB below, so with a material and no
        // colour node the shape stays lit, unless its single texture is RGB.
        for (const auto& texture : appearance.multiTexture->textures)
            multiComponents = std::max(multiComponents, texture->imageComponents());
    }
    const int largest = std::max(components, multiComponents);

    bool previous = false;
    const qwk::Color4F& unlit = appearance.baseColor;
    // The order of the cases matters: an RGB texture or a colour node wins even when there is a
    // material. A texture with 1 component and a material reaches the second case and stays lit,
    // its component count being passed on to setMaterial.
    if (components == 3 || (multiComponents == 3 && multiLoaded) || hasColorNode) {
        // An RGB texture or vertex colours replace the material.
        previous = gl_.setLighting(false);
        glColor4f(unlit.r, unlit.g, unlit.b, unlit.a);
    } else if (appearance.hasMaterial) {
        previous = gl_.setLighting(true);
        gl_.setMaterial(appearance.ambientIntensity, appearance.diffuseColor, appearance.emissiveColor,
                        appearance.shininess, appearance.specularColor, appearance.transparency, largest);
    } else {
        previous = gl_.setLighting(false);
        glColor4f(unlit.r, unlit.g, unlit.b, unlit.a);
    }
    // A texture record alone is not enough; without an image, or a loaded stage of the
    // multi-texture, the shape is drawn untextured.
    const bool hasTexture = (appearance.texture && appearance.texture->image()) || multiLoaded;
    if (!lineGeometry && texturing && hasTexture) {
        applyTextures(appearance.texture.get(), appearance.multiTexture.get(),
                      appearance.textureTransform.get(), appearance.multiTextureTransform.get(), hasColorNode,
                      appearance.transparency);
    } else {
        glDisable(GL_TEXTURE_2D);
        if (lineGeometry)
            glDisable(GL_COLOR_MATERIAL);
    }
    return previous;
}

// White and unlit, with any colour node supplying the colours. The lighting state that setLighting
// returns is dropped, because drawShapeContent has saved it already.
void OgRenderer::applyDefaultAppearance(bool hasColorNode)
{
    const qwk::Color4F white = unlitWhite();
    glColor4f(white.r, white.g, white.b, white.a);
    gl_.setLighting(false);
    glDisable(GL_TEXTURE_2D);
    if (hasColorNode)
        glEnable(GL_COLOR_MATERIAL);
    else
        glDisable(GL_COLOR_MATERIAL);
}

qwk::Color4F OgRenderer::lineColour(const ErBGeometry& mesh, bool hasMaterial, const qwk::Color4F& emissive,
                                    const qwk::Color3F& diffuse)
{
    const qwk::Color4F grey(0.8f, 0.8f, 0.8f, 1.0f);
    if (mesh.hasColor)
        return grey;
    // Point and line sets are lit by their Material's emissive colour alone;
    // without a Material they are unlit.
    if (!mesh.surface)
        return hasMaterial ? emissive : unlitWhite();
    // Exact matches with the default diffuse 0.8 and with black fall back to grey. A diffuse of
    // (0.5, 0, 0) is neither and gives (0.5, 0, 0, 1).
    if (sameColor(diffuse, qwk::Color3F(0.8f, 0.8f, 0.8f)) ||
        sameColor(diffuse, qwk::Color3F(0.0f, 0.0f, 0.0f)))
        return grey;
    return {diffuse.r, diffuse.g, diffuse.b, 1.0f};
}

// Tries the cheapest way first: replay the node's display list, then draw from its buffers, then
// emit the geometry while compiling a list. Geometry without a node, or with lists off, is emitted
// afresh each time.
void OgRenderer::drawGeometry(ErGeometry& geometry, bool hasMaterial, const qwk::Color4F& emissive,
                              const qwk::Color3F& diffuse)
{
    const ErBGeometry* mesh = geometry.meshRecord();
    // The line colour belongs to the instance's appearance, so it is set
    // outside the list: a list shared by several instances holds geometry only.
    if (mesh && mesh->mesh().lines().indexCount() > 0 && !mesh->hasColor) {
        const qwk::Color4F c = lineColour(*mesh, hasMaterial, emissive, diffuse);
        glColor4f(c.r, c.g, c.b, c.a);
    }
    // With lists off (a second context drawing the same nodes) a node's list
    // or buffers are neither used nor made: they belong to another context.
    if (const uint32_t list = gl_.displayListsOn ? geometry.displayList() : 0) {
        glCallList(list);
        checkGlError();
        return;
    }
    const ErText* text = mesh ? nullptr : asErText(&geometry);
    if (!mesh && !text)
        return;
    RenderNode* node = geometry.renderNode();
    if (mesh && node && gl_.displayListsOn && drawBufferedMesh(*mesh, *node))
        return;
    // Stays 0 when lists are off, when there is no node, or when OpenGL has no name to give. The
    // geometry is then drawn directly and nothing is kept for the next frame.
    uint32_t list = 0;
    if (node && gl_.displayListsOn) {
        list = glGenLists(1);
        if (list != 0) {
            glNewList(list, GL_COMPILE_AND_EXECUTE);
            // Stored before the emission has succeeded, which is why the failure path has to take
            // the name back from the node.
            geometry.setDisplayList(list);
        }
    }
    try {
        if (mesh)
            drawMesh(*mesh);
        else
            drawText(*text);
    } catch (const std::exception& failure) {
        lastDrawFailure_ = failure.what();
        if (list != 0) {
            // A half-compiled list must never be replayed: end it so that GL
            // leaves compile mode, delete it, and compile afresh next frame.
            glEndList();
            glDeleteLists(list, 1);
            // A non-zero list implies a node, so no null check is needed here.
            node->displayList = 0;
        }
        checkGlError();
        return;
    }
    if (list != 0)
        glEndList();
    checkGlError();
}

// Looks for buffers in three steps: those under the node's key, those shared by a mesh showing the
// same surface, and last a new set filled while the mesh is drawn. A return of false means nothing
// was drawn and the caller must draw the mesh.
bool OgRenderer::drawBufferedMesh(const ErBGeometry& mesh, RenderNode& node)
{
    // Key 0 means no buffers, and a key whose entry is gone is treated the same way.
    const auto found = node.meshBuffer != 0 ? meshBuffers_.find(node.meshBuffer) : meshBuffers_.end();
    OgMeshBuffer* buffer = found != meshBuffers_.end() ? found->second.get() : nullptr;
    // The marked entry stays in the map, so a mesh that could not be recorded is not tried again
    // under this key.
    if (buffer && buffer->incomplete)
        return false;
    // Asked for only when the node has no buffers. A surface still set after a recording therefore
    // means that the new buffers can be offered to others.
    std::shared_ptr<const PrimitiveSurface> surface = buffer ? nullptr : mesh.unchangedSurface();
    if (surface)
        buffer = adoptSharedBuffer(sharedKeyOf(mesh, surface.get()), node);
    // The size and format test applies to a new fill; buffers that exist are used without asking
    // again.
    if (!buffer && !buffersMesh(mesh))
        return false;
    const bool recording = !buffer;
    if (recording) {
        auto made = std::make_unique<OgMeshBuffer>(gl_);
        buffer = made.get();
        node.dropDisplayList();
        // Counting up before use makes the first key 1 and keeps 0 free for "none". The node's
        // earlier list is dropped before the key is stored, because the failure path below uses
        // the same call to discard what the node holds.
        node.meshBuffer = ++lastMeshBufferKey_;
        meshBuffers_[node.meshBuffer] = std::move(made);
    }
    // Recording and replay run through the same drawMesh, and passes are matched by order alone: a
    // recorded drawArrays adds one and drawNext takes one. A non-solid triangle list makes two,
    // front and then reversed, and its replay must ask for two in that order.
    buffer->rewind();
    (recording ? recording_ : replaying_) = buffer;
    try {
        drawMesh(mesh);
    } catch (const std::exception& failure) {
        // Both pointers must be cleared on this path too, or the next mesh would be recorded into,
        // or replayed from, these buffers.
        recording_ = nullptr;
        replaying_ = nullptr;
        lastDrawFailure_ = failure.what();
        // Half-filled buffers are never replayed: the next frame fills anew.
        if (recording)
            node.dropDisplayList();
        checkGlError();
        // True although the drawing failed, so that drawGeometry does not send the mesh a second
        // time.
        return true;
    }
    recording_ = nullptr;
    replaying_ = nullptr;
    // A list that could not be filled in drew otherwise; the buffers keep
    // the mark, so that the next frame compiles a display list instead.
    if (recording && buffer->incomplete)
        buffer->deleteBuffers();
    else if (recording && surface) {
        // The key is built in a statement of its own, because the move in the next call empties
        // surface.
        const SharedBufferKey key = sharedKeyOf(mesh, surface.get());
        shareBuffer(key, std::move(surface), node.meshBuffer);
    }
    checkGlError();
    return true;
}

// Predicts whether drawPointsLines and drawFaces will go through drawArrays, so its conditions
// must be kept in step with theirs. If it says yes and a list is emitted otherwise, the recording
// ends up marked incomplete.
bool OgRenderer::buffersMesh(const ErBGeometry& mesh) const
{
    if (!gl_.bufferObjectsOn || !gl_.vertexArraysOn || !gl_.hasBufferObjects())
        return false;
    const qwk::BgGeom& tables = mesh.mesh();
    auto arrayable = [&mesh](const qwk::BgInd& list, bool solid) {
        const int n = list.indexCount();
        if (!fitsGatheredLists(n))
            return false;
        const int kind = list.kind();
        // Quads stay in lists: outside one OpenGL may cut them into
        // triangles along the other diagonal, which shades them otherwise.
        if (kind == qwk::BgKind::QUADS)
            return false;
        if (kind != qwk::BgKind::TRIANGLES)
            return true;
        // Several texture coordinate sets may go to several units, one vertex at a time.
        if (mesh.texCoordSetsUsed() > 1)
            return false;
        // Asks the same question as drawFaces does before it uses arrays. The corner count can be
        // fixed at 3, as nothing but triangles gets this far.
        const OgVertexArrays arrays(list, true, false, 0);
        return arrays.drawsFacesAsEmitted(solid, 3);
    };
    int64_t vertices = 0;
    if (tables.lines().indexCount() > 0) {
        if (!arrayable(tables.lines(), true))
            return false;
        vertices = tables.lines().indexCount();
    } else {
        // One list that does not qualify rules out the whole mesh: 900 triangle indices with 4
        // quad indices beside them are not buffered.
        for (const qwk::BgInd* list : {&tables.triangles(), &tables.quads()}) {
            if (list->indexCount() == 0)
                continue;
            if (!arrayable(*list, mesh.solid))
                return false;
            vertices += list->indexCount();
        }
    }
    // Counts index positions and not distinct vertices, so 100 triangles count as 300 however many
    // corners they share.
    return vertices >= gl_.bufferMinVertices;
}

// Lines exclude faces: a mesh with line indices has its triangles and quads passed over. Lines are
// shaded flat unless the mesh has colours, which then blend along the segment.
void OgRenderer::drawMesh(const ErBGeometry& mesh)
{
    const qwk::BgGeom& tables = mesh.mesh();
    if (tables.lines().indexCount() > 0) {
        drawIndexList(tables.lines(), true, !mesh.hasColor, 0);
        return;
    }
    const int sets = mesh.texCoordSetsUsed();
    if (tables.triangles().indexCount() > 0)
        drawIndexList(tables.triangles(), mesh.solid, mesh.flatShading, sets);
    if (tables.quads().indexCount() > 0)
        drawIndexList(tables.quads(), mesh.solid, mesh.flatShading, sets);
}

// Sets up shading and culling for the kind of list and draws it; a list of any other kind draws
// nothing. The inner blocks end before restoreListState, so the saved enable bits are back by the
// time it runs.
void OgRenderer::drawIndexList(const qwk::BgInd& list, bool solid, bool flat, int texCoordSets)
{
    const int kind = list.kind();
    if (kind == qwk::BgKind::POINTS || kind == qwk::BgKind::LINES) {
        {
            EnableBitsScope saved;
            glShadeModel(GL_SMOOTH);
            // Goes past gl_.setLighting on purpose of the scope: gl_.lightingOn keeps its value
            // and agrees with OpenGL again once the bits are popped.
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            if (flat)
                glShadeModel(GL_FLAT);
            drawPointsLines(list);
        }
        restoreListState();
    } else if (kind == qwk::BgKind::TRIANGLES || kind == qwk::BgKind::QUADS) {
        {
            EnableBitsScope saved;
            glShadeModel(GL_SMOOTH);
            glFrontFace(GL_CCW);
            if (!solid)
                glDisable(GL_CULL_FACE);
            if (flat)
                glShadeModel(GL_FLAT);
            drawFaces(list, solid, texCoordSets);
        }
        restoreListState();
    }
}

void OgRenderer::drawPointsLines(const qwk::BgInd& list)
{
    const int n = list.indexCount();
    if (n == 0)
        return;
    const GLenum primitive = list.kind() == qwk::BgKind::POINTS ? GL_POINTS : GL_LINES;
    // Tested before any array is built, so that a replay does not read the list's attributes.
    if (replaying_) {
        replaying_->drawNext(primitive);
        return;
    }
    if (gl_.vertexArraysOn && fitsGatheredLists(n)) {
        OgVertexArrays arrays(list, false, false, 0);
        drawArrays(arrays, primitive, 1, n, false);
        return;
    }
    // One vertex at a time, for when arrays are off or the list is too large for them. The loop
    // runs over the positions actually gathered.
    const GatheredList data(list);
    ColorSender colors(data);
    glBegin(primitive);
    for (int p = 0; p < data.n; ++p) {
        colors.send(p);
        vertex(data.coords.get(p));
    }
    glEnd();
}

// While a mesh is recorded the vertices go to a buffer, which also draws them. If that is refused,
// the recording is marked and the client arrays below take over, so the frame still shows the
// mesh.
void OgRenderer::drawArrays(OgVertexArrays& arrays, unsigned primitive, int corners, int total, bool reversed,
                            int texCoordSets)
{
    if (recording_ && recording_->record(arrays, primitive, corners, total, reversed, texCoordSets))
        return;
    if (recording_)
        recording_->incomplete = true;
    const OgClientArraysScope enabled(arrays);
    // With a batch of 12 and a total of 30 the counts would be 12, 12 and 6. The batch size has to
    // be a multiple of the primitive's vertices, since glDrawArrays drops an incomplete one at the
    // end of a batch.
    for (int first = 0; first < total; first += OgVertexArrays::kBatchVertices) {
        const int count = std::min(OgVertexArrays::kBatchVertices, total - first);
        arrays.fill(first, count, corners, reversed);
        arrays.bind();
        // Reads the client arrays during the call, also while a display list is compiled, so the
        // same arrays can be refilled for the next batch.
        glDrawArrays(primitive, 0, count);
        gl_.countVerticesSent(count);
    }
    // OpenGL leaves the current colour, normal and texture coordinate undefined after drawing from
    // arrays. Setting them to the last vertex gives the state that one-at-a-time emission would
    // leave.
    arrays.setCurrentToLast();
}

// Settles how many texture coordinate sets are used, switches on generated coordinates, picks the
// source of the vertices (buffers, arrays or single calls), emits one or two sides and resets the
// generation state. The order matters: the number of sets decides whether arrays can be used.
void OgRenderer::drawFaces(const qwk::BgInd& list, bool solid, int texCoordSets)
{
    const int kind = list.kind();
    if ((kind != qwk::BgKind::TRIANGLES && kind != qwk::BgKind::QUADS) || list.indexCount() < 3)
        return;
    const int n = list.indexCount();
    qwk::Point2DList texCoords;
    int stride = list.owner().texCoordSetCount();
    // A replay draws from the buffers and gathers nothing; arrays read the
    // texture coordinates in place, and only one-at-a-time emission gathers
    // them (below).
    const OgBufferPass* replayed = replaying_ ? replaying_->peek() : nullptr;
    int64_t texCoordCount = 0;
    if (texCoordSets > 0 && stride > 0 && !replaying_) {
        texCoordCount = list.indexedTexCoordCount();
        // A negative count means that the list cannot tell without gathering, so the coordinates
        // are gathered here and counted.
        if (texCoordCount < 0) {
            list.getIndexedTexCoords(texCoords, stride);
            texCoordCount = texCoords.count();
        }
    }
    // The smallest limit wins: 3 sets wanted, 2 in the list and 4 units give 2. With 6 indices and
    // a stride of 2 there must then be 12 coordinates; 11 would drop all sets. A replay takes the
    // number stored with the recorded pass instead.
    int sets = std::min({texCoordSets, stride, kMaxTexCoordSets, gl_.textureUnits});
    if (replaying_)
        sets = replayed ? replayed->texCoordSets : 0;
    else if (stride <= 0 || texCoordCount < int64_t(n) * stride)
        sets = 0;
    const qwk::IntegerList& modes = list.owner().texGenModes();
    // Mode 0, or a set beyond the end of the modes, means coordinates come from the list; any
    // other mode has OpenGL generate them.
    auto explicitSet = [&modes](int set) { return set >= modes.count() || modes.get(set) == 0; };
    const bool perUnit = sets > 1 && gl_.hasUnitEntryPoints();
    auto generated = [&](int set) { return set < sets && !explicitSet(set); };
    if (sets == 1 && generated(0)) {
        setTexGenMode(modes.get(0));
    } else if (perUnit) {
        for (int set = 0; set < sets; ++set) {
            if (!generated(set))
                continue;
            // Leaves the last unit touched selected; unit 0 is selected again at the end of the
            // method.
            gl_.activeTexture(unsigned(GL_TEXTURE0 + set));
            setTexGenMode(modes.get(set));
        }
    }

    const int corners = kind == qwk::BgKind::TRIANGLES ? 3 : 4;
    const GLenum primitive = kind == qwk::BgKind::TRIANGLES ? GL_TRIANGLES : GL_QUADS;
    // Cuts off an incomplete last face: 8 triangle indices give 6. The loop that emits single
    // vertices stops at the same place.
    const int total = n / corners * corners;
    // Client arrays give the same vertices as one-at-a-time emission, but
    // for lists whose normals differ there, and texture coordinates per
    // unit: those are emitted one at a time.
    std::optional<OgVertexArrays> arrays;
    if (gl_.vertexArraysOn && !perUnit && fitsGatheredLists(n) && !replaying_) {
        // Coordinates are put into the arrays when there is exactly one set and it is not
        // generated.
        arrays.emplace(list, true, sets == 1 && explicitSet(0), stride);
        if (!arrays->drawsFacesAsEmitted(solid, corners))
            arrays.reset();
    }
    std::optional<GatheredList> data;
    qwk::Point3DList normals;
    bool withNormals = false;
    if (!arrays && !replaying_) {
        // Single calls do not pass through drawArrays, so the buffers would lack this list and
        // must not be replayed.
        if (recording_)
            recording_->incomplete = true;
        // Still ungathered when the list could tell its count by itself.
        if (sets > 0 && texCoords.count() == 0)
            list.getIndexedTexCoords(texCoords, stride);
        data.emplace(list);
        list.getIndexedNormals(normals);
        // Too few normals means none are sent, and the faces take whatever normal is current.
        withNormals = normals.count() >= n;
    }
    // Emits every complete face, in reverse corner order with negated normals
    // for the back side of a non-solid face.
    auto emit = [&](bool reversed) {
        if (replaying_) {
            replaying_->drawNext(primitive);
            return;
        }
        if (arrays) {
            drawArrays(*arrays, primitive, corners, total, reversed, sets);
            return;
        }
        ColorSender colors(*data);
        qwk::Point3D lastNormal;
        glBegin(primitive);
        for (int face = 0; face + corners <= n; face += corners) {
            for (int k = 0; k < corners; ++k) {
                // For a triangle starting at 6 the order is 6, 7, 8, or reversed 8, 7, 6. The
                // reversal turns the winding round, so the copy faces front when seen from behind,
                // and the negated normal lights it from that side.
                const int p = face + (reversed ? corners - 1 - k : k);
                colors.send(p);
                if (withNormals) {
                    qwk::Point3D normal = normals.get(p);
                    if (reversed)
                        normal = qwk::Point3D(-normal.x, -normal.y, -normal.z);
                    if (!(normal == lastNormal))
                        glNormal3f(float(normal.x), float(normal.y), float(normal.z));
                    lastNormal = normal;
                }
                if (sets == 1 && explicitSet(0)) {
                    const qwk::Point2D tc = texCoords.get(p * stride);
                    glTexCoord2f(float(tc.x), float(tc.y));
                } else if (perUnit) {
                    for (int j = 0; j < sets; ++j) {
                        if (!explicitSet(j))
                            continue;
                        // The sets of one position lie side by side: with a stride of 2, set 1 of
                        // position 3 is at 3 * 2 + 1 = 7.
                        const qwk::Point2D tc = texCoords.get(p * stride + j);
                        gl_.multiTexCoord2f(unsigned(GL_TEXTURE0 + j), float(tc.x), float(tc.y));
                    }
                }
                // Comes last, because glVertex takes the colour, normal and texture coordinates
                // current at that moment.
                vertex(data->coords.get(p));
            }
        }
        glEnd();
    };

    if (solid) {
        emit(false);
    } else {
        // Both sides are sent with culling on, so a viewer sees just the copy that faces them.
        // Without culling the two would lie at the same depth and compete with different normals.
        // Afterwards culling goes back to off, as drawIndexList had set it for non-solid lists.
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        emit(false);
        emit(true);
        glDisable(GL_CULL_FACE);
    }
    if (sets > 0) {
        // Every unit that generated its coordinates goes back to the resting
        // state: object-linear, generation off.
        if (perUnit) {
            // Starts at 1 because unit 0 is reset below whenever a set was used.
            for (int set = 1; set < sets; ++set) {
                if (!generated(set))
                    continue;
                gl_.activeTexture(unsigned(GL_TEXTURE0 + set));
                glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
                glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
                glDisable(GL_TEXTURE_GEN_S);
                glDisable(GL_TEXTURE_GEN_T);
            }
        }
        // Must precede the glTexGeni calls, which act on the selected unit; otherwise they would
        // reset the last unit of the loop a second time and miss unit 0.
        if (gl_.hasUnitEntryPoints())
            gl_.activeTexture(GL_TEXTURE0);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

} // namespace vrml
