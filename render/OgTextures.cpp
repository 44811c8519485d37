// How the renderer turns the texture records of an appearance into OpenGL
// state: binding through the texture cache, combiners, matrices, generation.
#include "render/OgTextures.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/Points.h"
#include "render/ErAppearance.h"
#include "render/OgRenderer.h"
#include "render/TexIdDataList.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace vrml {

namespace {

constexpr double kNearZero = 1e-5;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The dot-product combine function of the texture-env dot3 extension.
constexpr GLint kDot3Rgb = 0x8740;

bool nearZero(const qwk::Point2D& p)
{
    return std::abs(p.x) <= kNearZero && std::abs(p.y) <= kNearZero;
}

GLenum pixelFormat(int components)
{
    switch (components) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_RGB;
    default:
        return GL_RGBA;
    }
}

// The texture matrix of a TextureTransform record, the identity without one.
void applyTransform(const ErTextureTransform* transform)
{
    if (transform)
        setTextureTransform(transform->center, transform->rotation, transform->scale, transform->translation);
    else
        setTextureTransform(qwk::Point2D(), 0.0, qwk::Point2D(1.0, 1.0), qwk::Point2D());
}

// Where a combiner argument comes from. Previous is the primary colour on
// the first stage and the stage before's result on later ones.
enum Source : uint8_t { kNoSource, kPrevious, kTexture, kConstant, kPrimary, kStageResult };

// One combine function: its arguments, the colour scale and the constant
// alpha (kNoConstant: the constant colour is not set; kMultiAlpha: the
// MultiTexture's alpha).
struct Combine {
    GLint function;
    Source sources[3];
    float scale;
    float constant;
};

// The mode code of "MODULATE".
constexpr int kModulate = 1;

constexpr float kNoConstant = -1.0f;
constexpr float kMultiAlpha = -2.0f;
constexpr Combine kNothing{0, {}, 1.0f, kNoConstant};

Combine colorCombine(int mode)
{
    switch (mode) {
    case 1:
        return {GL_MODULATE, {kPrevious, kTexture}, 1.0f, kNoConstant};
    case 3:
        return {GL_MODULATE, {kPrevious, kTexture}, 2.0f, kNoConstant};
    case 4:
        return {GL_MODULATE, {kPrevious, kTexture}, 4.0f, kNoConstant};
    case 5:
        return {GL_ADD, {kPrevious, kTexture}, 1.0f, kNoConstant};
    case 6:
        return {GL_ADD_SIGNED, {kPrevious, kTexture}, 1.0f, kNoConstant};
    case 7:
        return {GL_ADD_SIGNED, {kPrevious, kTexture}, 2.0f, kNoConstant};
    case 8:
        return {GL_SUBTRACT, {kPrevious, kTexture}, 1.0f, kNoConstant};
    case 20:
        return {kDot3Rgb, {kPrevious, kTexture}, 1.0f, kNoConstant};
    case 2:
    case 19:
        return {GL_REPLACE, {kTexture}, 1.0f, kNoConstant};
    case 18:
        return {GL_REPLACE, {kPrevious}, 1.0f, kNoConstant};
    // The blends weigh the texture by the alpha and the colour so far by
    // one minus it: interpolate gives its first argument the weight.
    case 10:
        return {GL_INTERPOLATE, {kTexture, kPrevious, kConstant}, 1.0f, 0.5f};
    case 12:
        return {GL_INTERPOLATE, {kTexture, kPrevious, kConstant}, 1.0f, kMultiAlpha};
    case 11:
        return {GL_INTERPOLATE, {kTexture, kPrevious, kTexture}, 1.0f, kNoConstant};
    case 13:
        return {GL_INTERPOLATE, {kTexture, kPrevious, kPrevious}, 1.0f, kNoConstant};
    default:
        return kNothing;
    }
}

// The alpha part takes the primary colour where the colour part takes the
// colour so far; its third argument for BLENDCURRENTALPHA is the result of
// the stage before.
Combine alphaCombine(int mode)
{
    switch (mode) {
    case 1:
    case 3:
    case 4:
        return {GL_MODULATE, {kPrimary, kTexture}, 1.0f, kNoConstant};
    case 2:
        return {GL_REPLACE, {kTexture}, 1.0f, kNoConstant};
    case 5:
        return {GL_ADD, {kPrimary, kTexture}, 1.0f, kNoConstant};
    case 6:
    case 7:
        return {GL_ADD_SIGNED, {kPrimary, kTexture}, 1.0f, kNoConstant};
    case 8:
        return {GL_SUBTRACT, {kPrimary, kTexture}, 1.0f, kNoConstant};
    case 20:
        return {kDot3Rgb, {kPrimary, kTexture}, 1.0f, kNoConstant};
    case 10:
        return {GL_INTERPOLATE, {kTexture, kPrimary, kConstant}, 1.0f, 0.5f};
    case 12:
        return {GL_INTERPOLATE, {kTexture, kPrimary, kConstant}, 1.0f, kMultiAlpha};
    case 11:
        return {GL_INTERPOLATE, {kTexture, kPrimary, kTexture}, 1.0f, kNoConstant};
    case 13:
        return {GL_INTERPOLATE, {kTexture, kPrimary, kStageResult}, 1.0f, kNoConstant};
    default:
        return kNothing;
    }
}

GLint sourceEnum(Source source, int stage)
{
    switch (source) {
    case kPrevious:
        return stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
    case kTexture:
        return GL_TEXTURE;
    case kConstant:
        return GL_CONSTANT;
    case kPrimary:
        return GL_PRIMARY_COLOR;
    default:
        return GL_PREVIOUS;
    }
}

// Sets one part of the combiner; returns the constant alpha it asks for,
// or kNoConstant.
float applyCombine(const Combine& combine, bool alphaPart, int stage, float alpha)
{
    if (combine.function == 0)
        return kNoConstant;
    static constexpr GLenum kColorSources[3] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB};
    static constexpr GLenum kColorOperands[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
    static constexpr GLenum kAlphaSources[3] = {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA};
    static constexpr GLenum kAlphaOperands[3] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};
    glTexEnvi(GL_TEXTURE_ENV, alphaPart ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, combine.function);
    for (int i = 0; i < 3 && combine.sources[i] != kNoSource; ++i) {
        glTexEnvi(GL_TEXTURE_ENV, alphaPart ? kAlphaSources[i] : kColorSources[i],
                  sourceEnum(combine.sources[i], stage));
        // The blend weight of an interpolation is always its argument's alpha.
        const GLint operand = alphaPart || i == 2 ? GL_SRC_ALPHA : GL_SRC_COLOR;
        glTexEnvi(GL_TEXTURE_ENV, alphaPart ? kAlphaOperands[i] : kColorOperands[i], operand);
    }
    return combine.constant == kMultiAlpha ? alpha : combine.constant;
}

} // namespace

uint32_t uploadTexture(int width, int height, int components, bool repeatS, bool repeatT,
                       const uint8_t* pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        checkGlError();
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, pixelFormat(components), GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    checkGlError();
    return name;
}

void setTextureTransform(const qwk::Point2D& center, double rotation, const qwk::Point2D& scale,
                         const qwk::Point2D& translation)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const bool centred = !nearZero(center);
    if (centred)
        glTranslated(-center.x, -center.y, 0.0);
    if (std::abs(scale.x - 1.0) > kNearZero || std::abs(scale.y - 1.0) > kNearZero)
        glScaled(scale.x, scale.y, 1.0);
    if (rotation != 0.0)
        glRotated(rotation * kDegreesPerRadian, 0.0, 0.0, 1.0);
    if (centred)
        glTranslated(center.x, center.y, 0.0);
    if (!nearZero(translation))
        glTranslated(translation.x, translation.y, 0.0);
    glMatrixMode(GL_MODELVIEW);
    checkGlError();
}

void setTexGenMode(int mode)
{
    static constexpr double kPlaneS[4] = {1.0, 0.0, 0.0, 0.0};
    static constexpr double kPlaneT[4] = {0.0, 1.0, 0.0, 0.0};
    switch (mode) {
    case 1:
    case 5:
    case 10:
    case 11:
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        break;
    case 6:
    case 8:
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGendv(GL_S, GL_OBJECT_PLANE, kPlaneS);
        glTexGendv(GL_T, GL_OBJECT_PLANE, kPlaneT);
        break;
    case 2:
    case 3:
    case 4:
    case 7:
    case 9:
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGendv(GL_S, GL_EYE_PLANE, kPlaneS);
        glTexGendv(GL_T, GL_EYE_PLANE, kPlaneT);
        break;
    default:
        return;
    }
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}

bool OgRenderer::applyTextures(ErTexture* texture, ErMultiTexture* multiTexture,
                               const ErTextureTransform* transform,
                               const ErMultiTextureTransform* multiTransform, bool hasColorNode,
                               double transparency)
{
    if (texture && texture->image()) {
        const int components = texture->imageComponents();
        glEnable(GL_TEXTURE_2D);
        if (hasColorNode && components < 3)
            glEnable(GL_COLOR_MATERIAL);
        else
            glDisable(GL_COLOR_MATERIAL);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
                  components > 2 && hasColorNode ? GL_REPLACE : GL_MODULATE);
        applyTransform(transform);
        bindTexture(*texture, transparency);
        return components >= 3;
    }
    if (!multiTexture || !multiTexture->anyTextureLoaded())
        return false;

    glEnable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    bool colorTexture = false;
    const int stages = stageCount(*multiTexture);
    for (int i = 0; i < stages; ++i) {
        if (gl_.hasUnitEntryPoints()) {
            gl_.activeTexture(unsigned(GL_TEXTURE0 + i));
            glEnable(GL_TEXTURE_2D);
        }
        // A texture without a mode entry modulates, colour and alpha alike.
        const qwk::LongList& colorModes = multiTexture->colorModeCodes;
        const qwk::LongList& alphaModes = multiTexture->alphaModeCodes;
        int colorMode = kModulate;
        int alphaMode = kModulate;
        if (i < colorModes.count()) {
            colorMode = colorModes.get(i);
            alphaMode = i < alphaModes.count() ? alphaModes.get(i) : 0;
        }
        // "OFF", or an unknown mode: the unit stays on without a texture of its own.
        if (colorMode == 0 || colorMode == 17)
            continue;
        setTextureCombiner(i, colorMode, alphaMode, multiTexture->alpha);
        applyTransform(multiTransform && size_t(i) < multiTransform->transforms.size()
                           ? multiTransform->transforms[size_t(i)].get()
                           : nullptr);
        ErTexture& stage = *multiTexture->textures[size_t(i)];
        if (stage.image()) {
            bindTexture(stage, transparency);
            if (stage.imageComponents() >= 3)
                colorTexture = true;
        }
    }
    return colorTexture;
}

void OgRenderer::bindTexture(ErTexture& texture, double transparency)
{
    qwk::ImageHandle* handle = texture.image();
    const qwk::Image* image = handle ? handle->image() : nullptr;
    if (!image || !image->pixels())
        return;
    if (TexIdData* entry = texture.texture(); entry && entry->name() != 0) {
        glBindTexture(GL_TEXTURE_2D, entry->name());
        checkGlError();
        return;
    }
    const float keyTransparency = float(transparency);
    if (TexIdData* cached = textures_->find(handle, texture.repeatS, texture.repeatT, keyTransparency);
        cached && cached->name() != 0) {
        texture.setTexture(cached);
        glBindTexture(GL_TEXTURE_2D, cached->name());
        checkGlError();
        return;
    }
    uint32_t name = 0;
    if (transparency > 0.0 && image->components() == 3) {
        // The image manager's picture is shared by every shape that shows it:
        // the alpha for this appearance goes into a copy of its own.
        qwk::Image copy;
        copy.setPixels(image->width(), image->height(), 3, image->pixels());
        copy.addAlphaChannel();
        copy.setAlpha(uint8_t((1.0 - transparency) * 255.0));
        name = uploadTexture(copy.width(), copy.height(), 4, texture.repeatS, texture.repeatT, copy.pixels());
    } else {
        name = uploadTexture(image->width(), image->height(), image->components(), texture.repeatS,
                             texture.repeatT, image->pixels());
    }
    // A failed upload is not cached, so the next draw tries again.
    if (name != 0)
        texture.setTexture(
            textures_->findOrAdd(name, handle, texture.repeatS, texture.repeatT, keyTransparency));
}

void OgRenderer::unbindTextures(const ErTexture* texture, const ErMultiTexture* multiTexture)
{
    if (texture && texture->image()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        checkGlError();
        return;
    }
    if (!multiTexture || !multiTexture->anyTextureLoaded())
        return;
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    const int stages = stageCount(*multiTexture);
    for (int i = 0; i < stages; ++i) {
        if (gl_.hasUnitEntryPoints())
            gl_.activeTexture(unsigned(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, 0);
        // The units above 0 go back to their resting state, so that no later
        // shape is textured or transformed by a stage of this one.
        if (i > 0) {
            glDisable(GL_TEXTURE_2D);
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
        checkGlError();
    }
    // Single textures, their matrix and texture coordinates all use unit 0.
    if (gl_.hasUnitEntryPoints())
        gl_.activeTexture(GL_TEXTURE0);
}

int OgRenderer::stageCount(const ErMultiTexture& multiTexture) const
{
    // Stages beyond the platform's units are not drawn; without the unit
    // entry points only the first stage is, on the current unit.
    const int units = gl_.hasUnitEntryPoints() ? gl_.textureUnits : 1;
    return std::min(int(multiTexture.textures.size()), units);
}

void OgRenderer::setTextureCombiner(int stage, int colorMode, int alphaMode, float alpha)
{
    if (!gl_.hasTexEnvCombine) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    if (colorMode == alphaMode) {
        if (colorMode == 0)
            return;
        if (colorMode == 1 || colorMode == 2) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, colorMode == 1 ? GL_MODULATE : GL_REPLACE);
            return;
        }
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    const Combine color = colorCombine(colorMode);
    float constant = applyCombine(color, false, stage, alpha);
    const float alphaConstant = applyCombine(alphaCombine(alphaMode), true, stage, alpha);
    if (alphaConstant != kNoConstant)
        constant = alphaConstant;
    if (constant != kNoConstant) {
        const float value[4] = {0.0f, 0.0f, 0.0f, constant};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, value);
    }
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, color.scale);
    checkGlError();
}

} // namespace vrml
