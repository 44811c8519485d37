/*
 * Walks the records of a frame from layers through layout groups and groups down to shapes,
 * setting the OpenGL state each level needs. render holds the context current and hands over to
 * renderLayers, which draws a layer in an opaque pass and, if that pass met a transparent shape,
 * in a blended pass after it. Matrices and flags travel down in copies of OgParam, so a change
 * made for one child does not reach its siblings, while transparencySeen is merged back up by
 * hand. Names of OpenGL objects to delete collect in queues that deleteQueuedObjects works off,
 * under the same need for a current context.
 */
#include "render/OgRenderer.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "render/CurrentScope.h"
#include "render/DrawingSurface.h"
#include "render/ErAppearance.h"
#include "render/ErBackground.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/FontMan.h"
#include "render/OgMeshBuffer.h"
#include "render/OgParam.h"
#include "render/RenderNode.h"
#include "render/TexIdDataList.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <exception>

namespace vrml {

namespace {

// Matrix4D keeps rows for column vectors; OpenGL takes columns.
void loadColumns(const qwk::Matrix4D& m, double out[16])
{
    // The element in row r and column c goes to out[c * 4 + r], so the translation in m.at(0, 3),
    // m.at(1, 3) and m.at(2, 3) ends up in out[12], out[13] and out[14], where OpenGL expects it.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            out[col * 4 + row] = m.at(row, col);
}

void loadMatrix(const qwk::Matrix4D& m)
{
    double columns[16];
    loadColumns(m, columns);
    glLoadMatrixd(columns);
}

void multMatrix(const qwk::Matrix4D& m)
{
    double columns[16];
    loadColumns(m, columns);
    glMultMatrixd(columns);
}

// The z factor is 1, so fitting content to a viewport changes its width and height and adds no
// scaling along z.
qwk::Matrix4D scaled(const qwk::Matrix4D& m, double sx, double sy)
{
    qwk::Matrix4D s;
    s.setIdentity();
    s.setScale(qwk::Point3D(sx, sy, 1.0));
    s.multiply(m);
    return s;
}

// Looks at the group's own lists and not below them: a group that holds one empty child group
// counts as not empty and is walked.
bool groupIsEmpty(const ErGroup& group)
{
    return group.dirLights.empty() && group.groups().empty() && group.shapes().empty();
}

// Layer roots and LayoutGroups keep their bounds in eye space already.
bool boundsInEyeSpace(const ErLayoutGroup& group)
{
    const RenderNode* node = group.renderNode();
    return node && (node->typeCode() == kRnLayoutLayer || node->typeCode() == kRnLayoutGroup);
}

// Invalid bounds count as outside, so whatever has none is culled. The box is copied because
// transform works in place and the record's bounds must stay as they are for the next pass and
// frame.
bool outsideView(const qwk::DBoundingBox& bounds, const ErLayoutGroup& group, const OgParam& param,
                 qwk::ViewBox& volume)
{
    if (!bounds.valid)
        return true;
    qwk::DBoundingBox box = bounds;
    if (!boundsInEyeSpace(group))
        box.transform(param.viewMatrix);
    return volume.classifyBox(box) < 0;
}

} // namespace

OgRenderer::OgRenderer(FontMan* fonts, DrawingSurface* surface, bool defaultFont, bool offScreen)
    : fonts_(fonts), defaultFont_(defaultFont), textures_(std::make_unique<TexIdDataList>(this))
{
    gl_.createContext(surface, offScreen, fonts);
    // Font metrics need no context, so Text without a FontStyle can be laid
    // out before any drawing; the default font is made when the first text
    // asks for a font, so a scene without text opens none.
    if (fonts_)
        fonts_->initDeferred(defaultFont_, &gl_);
}

OgRenderer::~OgRenderer()
{
    // The entries give back their images; their names go with the context.
    textures_->clear();
    gl_.destroyContext();
}

void OgRenderer::deleteQueuedObjects()
{
    CurrentScope scope(gl_);
    if (!scope.ok())
        return;
    for (uint32_t name : displayListQueue_) {
        glDeleteLists(name, 1);
        checkGlError();
    }
    for (uint32_t name : textureQueue_) {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
        checkGlError();
    }
    // A key without an entry is passed over, and so is one whose buffers other nodes still draw
    // from: that entry stays in meshBuffers_ until releaseSharedBuffer agrees to let it go. It is
    // therefore asked once for each queued key that has an entry.
    for (uint32_t key : meshBufferQueue_) {
        const auto found = meshBuffers_.find(key);
        if (found == meshBuffers_.end() || !releaseSharedBuffer(key))
            continue;
        // OgMeshBuffer has no destructor that frees its OpenGL names, so they must be deleted
        // before the entry is erased; afterwards nobody would know them.
        found->second->deleteBuffers();
        checkGlError();
        meshBuffers_.erase(found);
    }
    displayListQueue_.clear();
    textureQueue_.clear();
    meshBufferQueue_.clear();
}

const OgMeshBuffer* OgRenderer::meshBuffer(uint32_t key) const
{
    const auto found = meshBuffers_.find(key);
    return found == meshBuffers_.end() ? nullptr : found->second.get();
}

// Buffers shared by several nodes count once, since they have one entry under one key.
size_t OgRenderer::meshBufferBytes() const
{
    size_t bytes = 0;
    for (const auto& entry : meshBuffers_)
        bytes += entry.second->bytes();
    return bytes;
}

void OgRenderer::render(ErPassOutput& output)
{
    CurrentScope scope(gl_);
    if (!scope.ok())
        return;
    try {
        OgParam param;
        if (renderLayers(output, param)) {
            OgParam again;
            renderLayers(output, again);
        }
    } catch (const std::exception&) {
        // The frame stays incomplete; the next one draws everything again.
        checkGlError();
    }
}

void OgRenderer::frameDepthRange(ErLayer& layer, const qwk::Point3D& eyeOffset, double& nearZ, double& farZ)
{
    layer.computeDepthRange(nearZ, farZ, eyeOffset);
    // A layer range ending at 500 gives a far distance of 1000, which a background raises to
    // 30000; one ending at 20000 gives 40000 and is kept.
    farZ *= 2.0;
    // The background lies about 20000 from the eye.
    if (layer.hasBackground() && farZ < 30000.0)
        farZ = 30000.0;
}

qwk::Matrix4D OgRenderer::backgroundMatrix(const qwk::Matrix4D& view, const qwk::Matrix4D& rotation)
{
    qwk::Matrix4D m = view;
    // Column 3 holds the translation. It is cleared in the copy before the product, so that the
    // viewer's position drops out while the view's rotation stays.
    m.at(0, 3) = 0.0;
    m.at(1, 3) = 0.0;
    m.at(2, 3) = 0.0;
    return m * rotation;
}

bool OgRenderer::renderLayers(ErPassOutput& output, OgParam& param)
{
    // Fonts made since the last render, also during this frame's pass, get
    // their display lists before anything is drawn.
    if (fonts_)
        fonts_->processRequests(&gl_);
    param.pass = 1;
    gl_.resetFrameState();
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.resetFrameState();

    for (ErLayer* layer : output.drawOrder) {
        if (!layer || !layer->drawn)
            continue;
        // The opaque pass keeps fragments whose alpha is exactly 1 and the blended pass those
        // below 1. A shape with a partly transparent texture is thus sent in both passes, but a
        // given fragment is drawn in just one of them.
        glAlphaFunc(GL_EQUAL, 1.0f);
        glEnable(GL_ALPHA_TEST);
        // Depth is cleared per layer and colour is not, so a later layer covers the earlier ones
        // whatever their distances.
        glClear(GL_DEPTH_BUFFER_BIT);

        const qwk::Matrix4D& view = layer->viewMatrix;
        // The negated translation of the view: (0, 0, -10) gives (0, 0, 10). The depth range is
        // computed from it.
        const qwk::Point3D eyeOffset(-view.at(0, 3), -view.at(1, 3), -view.at(2, 3));
        double nearZ = 0.0;
        double farZ = 0.0;
        frameDepthRange(*layer, eyeOffset, nearZ, farZ);
        if (layer->sharedCamera)
            layer->headlight = true;

        // Reset per layer, otherwise a transparent shape in one layer would cost all later layers
        // a second pass.
        param.pass = 1;
        param.transparencySeen = false;
        param.viewMatrix = view;
        renderLayerViewports(*layer, param, nearZ, farZ, eyeOffset);

        if (param.transparencySeen) {
            // Depth testing stays on against the depths left by the opaque pass, so opaque
            // surfaces hide blended ones behind them. With depth writes off, blended surfaces do
            // not cut each other out.
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glAlphaFunc(GL_LESS, 1.0f);
            glEnable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            gl_.transparentPass = true;
            checkGlError();
            param.pass = 2;
            renderLayerViewports(*layer, param, nearZ, farZ, eyeOffset);
            glEnable(GL_DEPTH_TEST);
            // Writes must be on again before the next layer: glClear obeys the depth mask, and
            // with it off the clear at the top of the loop would leave the old depths in place.
            glDepthMask(GL_TRUE);
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_BLEND);
            gl_.transparentPass = false;
            checkGlError();
        }
    }
    if (gl_.surface())
        gl_.surface()->swapBuffers();
    checkGlError();
    return false;
}

void OgRenderer::renderLayerViewports(ErLayer& layer, OgParam& param, double nearZ, double farZ,
                                      const qwk::Point3D& eyeOffset)
{
    // Both passes start from this state, because fog, textures, culling and lights may have been
    // changed by whatever was drawn before.
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    gl_.setLighting(true);
    checkGlError();
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    checkGlError();
    gl_.freeAllLightSlots();

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    param.perspective = layer.perspective;
    param.texturing = layer.texturing;

    qwk::ViewBox volume;
    layer.computeViewBox(volume);

    bool seen = false;
    for (const auto& group : layer.layoutGroups) {
        // The scalings below, and the content scale in renderViewport, change the view matrix.
        // Working on a copy keeps them from adding up over the layout groups.
        OgParam copy = param;
        const int groupWidth = group->viewport[2];
        const int groupHeight = group->viewport[3];
        // A layer 800 wide with a group viewport 400 wide gives sx = 2. A zero size gives 1 to
        // avoid the division; such a group is not drawn further down.
        const double sx = groupWidth != 0 ? double(layer.viewport[2]) / groupWidth : 1.0;
        const double sy = groupHeight != 0 ? double(layer.viewport[3]) / groupHeight : 1.0;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (layer.perspective) {
            // The constant is 180 / pi, as gluPerspective takes degrees. The aspect is corrected
            // to the group's viewport: for a layer of 800 by 400 with aspect 2 and a group of 400
            // by 400, sx = 2 and sy = 1 give 0.5 * 2 = 1, the shape of the square.
            gluPerspective(layer.fieldOfView * 57.29577951308232, (sy / sx) * layer.aspect, nearZ, farZ);
        } else {
            const double w = layer.viewport[2];
            const double h = layer.viewport[3];
            // The projection spans the layer's size even when the group's viewport is smaller. In
            // the 800 to 400 case one unit would cover half a pixel, and the factor of 2 put into
            // the view matrix makes up for it.
            glOrtho(-w / 2, w / 2, -h / 2, h / 2, nearZ, farZ);
            copy.viewMatrix = scaled(copy.viewMatrix, sx, sy);
        }
        glMatrixMode(GL_MODELVIEW);
        if (groupWidth > 0 && groupHeight > 0) {
            glViewport(group->viewport[0], group->viewport[1], groupWidth, groupHeight);
            bool groupSeen = false;
            renderViewport(*group, copy, eyeOffset, groupSeen, volume, layer.headlight, layer.lighting);
            seen = seen || groupSeen;
        }
        checkGlError();
    }
    param.transparencySeen = seen;
    checkGlError();
    gl_.freeAllLightSlots();
    glPopMatrix();
    glFlush();
    checkGlError();
}

// transparencySeen is only ever set here, not cleared, so the caller must pass it in as false. The
// eye offset is not used.
void OgRenderer::renderViewport(ErLayoutGroup& group, OgParam& param, const qwk::Point3D&,
                                bool& transparencySeen, qwk::ViewBox& volume, bool headlight, bool lighting)
{
    checkGlError();
    glLoadIdentity();
    if (group.contentScale[0] != 1.0 || group.contentScale[1] != 1.0)
        param.viewMatrix = scaled(param.viewMatrix, group.contentScale[0], group.contentScale[1]);

    // Set under the identity, the headlight points along the line of sight.
    const int headlightSlot =
        gl_.setDirectionalLight({0.0, 1.0, qwk::Color3F(1.0f, 1.0f, 1.0f), qwk::Point3D(0.0, 0.0, -1.0)});
    checkGlError();

    // The background turns with the view and its parents but never moves
    // with the viewer. Its shapes are drawn without the depth test, each
    // over the ones before: the faces hide the ground, the ground the sky,
    // wherever they lie.
    if (param.pass == 1 && group.background) {
        loadMatrix(backgroundMatrix(param.viewMatrix, group.background->rotation));
        OgParam backgroundParam = param;
        backgroundParam.cull = false;
        glDisable(GL_DEPTH_TEST);
        // What backgroundParam learns about transparency is not passed on: the background belongs
        // to pass 1, and a blended pass would not draw it again.
        drawShapeList(group.background->shapes, group, backgroundParam, volume);
        glEnable(GL_DEPTH_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        glFlush();
    }
    // Must come before the scene lights as well as the shapes, since both are placed relative to
    // this matrix.
    loadMatrix(param.viewMatrix);

    if (group.fog)
        gl_.setFog(*group.fog);
    // Switched off here rather than left out above, so the background has already been drawn under
    // it. A negative slot means there is no light to switch off.
    if (!headlight && headlightSlot >= 0)
        glDisable(GLenum(GL_LIGHT0 + headlightSlot));

    std::vector<int> sceneSlots;
    if (lighting) {
        for (const auto& light : group.pointLights) {
            // OpenGL transforms a light by the model-view matrix current when it is set, so the
            // light's own matrix is needed for that call alone and is popped right after it.
            glPushMatrix();
            multMatrix(light->matrix);
            sceneSlots.push_back(gl_.setPointLight(*light));
            glPopMatrix();
        }
        for (const auto& light : group.spotLights) {
            glPushMatrix();
            multMatrix(light->matrix);
            sceneSlots.push_back(gl_.setSpotLight(*light));
            glPopMatrix();
        }
    }

    if (group.rootGroup && !groupIsEmpty(*group.rootGroup)) {
        param.sceneLights = lighting;
        try {
            drawGroup(*group.rootGroup, group, param, volume);
        } catch (const std::exception&) {
            // The rest of the frame goes on without this layout group.
            checkGlError();
        }
        if (param.transparencySeen)
            transparencySeen = true;
    }
    for (int slot : sceneSlots)
        gl_.freeLightSlot(slot);
}

// Culling drops the whole subtree with its lights, and only in perspective layout groups. The
// directional lights are set before the children and freed after the group's own shapes, which
// limits them to this subtree.
void OgRenderer::drawGroup(const ErGroup& group, const ErLayoutGroup& layoutGroup, OgParam& param,
                           qwk::ViewBox& volume)
{
    if (layoutGroup.perspective && outsideView(group.bounds, layoutGroup, param, volume))
        return;
    std::vector<int> slots;
    if (param.sceneLights) {
        for (const auto& light : group.dirLights) {
            glPushMatrix();
            multMatrix(light->matrix);
            slots.push_back(gl_.setDirectionalLight(*light));
            glPopMatrix();
        }
    }
    for (const auto& child : group.groups()) {
        OgParam copy = param;
        drawGroup(*child, layoutGroup, copy, volume);
        if (copy.transparencySeen)
            param.transparencySeen = true;
    }
    drawShapeList(group.shapes(), layoutGroup, param, volume);
    for (int slot : slots)
        gl_.freeLightSlot(slot);
}

void OgRenderer::drawShapeList(const std::vector<std::unique_ptr<ErShape>>& shapes,
                               const ErLayoutGroup& layoutGroup, OgParam& param, qwk::ViewBox& volume)
{
    checkGlError();
    for (const auto& shape : shapes) {
        OgParam copy = param;
        drawShape(*shape, layoutGroup, copy, volume);
        if (copy.transparencySeen)
            param.transparencySeen = true;
    }
}

// No level above pushes a group transform, so shape.matrix has to place the shape relative to the
// view matrix by itself. The bounds test uses param.viewMatrix; background shapes are drawn under
// a different matrix, which is why they come with cull off.
void OgRenderer::drawShape(const ErShape& shape, const ErLayoutGroup& layoutGroup, OgParam& param,
                           qwk::ViewBox& volume)
{
    if (layoutGroup.perspective && param.cull &&
        (!shape.geometry || outsideView(shape.bounds, layoutGroup, param, volume)))
        return;
    // A fully transparent shape shows nothing.
    if (!shape.geometry || (shape.appearance && shape.appearance->transparency >= 1.0))
        return;
    glPushMatrix();
    qwk::Matrix4D m = shape.matrix;
    if (!m.isIdentity() || shape.scaleFactor != 1.0) {
        if (shape.scaleFactor != 1.0)
            m.scale(qwk::Point3D(shape.scaleFactor, shape.scaleFactor, shape.scaleFactor));
        multMatrix(m);
    }
    drawShapeContent(shape, param);
    glPopMatrix();
}

} // namespace vrml
