/*
 * Holds what drawing needs of textures: an image reference with wrap flags, coordinate transforms,
 * and multi-texture codes with child lists. For a url list, updateImage drops an outdated image,
 * asks the image manager, and marks the node changed while nothing has arrived, so that it is
 * called again. adoptImage is the other way in, for a handle whose reference the caller already
 * has. On both ways the node ends up with one reference, which its destructor gives back.
 */
#include "render/TextureNodes.h"

#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "render/MultiTextureCodes.h"

namespace vrml {

RnTexture::RnTexture(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnTexture, 0) {}

RnTexture::~RnTexture()
{
    releaseImage();
}

void RnTexture::setRepeatFlags(bool s, bool t, bool r)
{
    repeatS = s;
    repeatT = t;
    repeatR = r;
}

void RnTexture::releaseImage()
{
    // The member is cleared before the release, which may delete the handle, so that image_ is not
    // left pointing at it.
    qwk::ImageHandle* old = image_;
    image_ = nullptr;
    if (old)
        old->release();
}

void RnTexture::adoptImage(qwk::ImageHandle* image)
{
    if (image == image_) {
        // Already held: the extra reference handed over is not needed.
        if (image)
            image->release();
        return;
    }
    releaseImage();
    image_ = image;
}

// Overwrites image_ without a release, so updateImage comes here only with image_ null: after
// releaseImage, or when its test found no image.
void RnTexture::requestImage(qwk::ImageMan& images)
{
    // The manager's answer carries no reference of its own.
    image_ = images.findOrRequest(url_, baseUrl_);
    if (image_)
        image_->retain();
}

qwk::ImageHandle* RnTexture::updateImage(qwk::ImageMan& images, const qwk::StringList& urls,
                                         const std::wstring& baseUrl)
{
    // With list and base unchanged, a held image is returned at once; without one the request is
    // repeated, so three calls during loading ask three times.
    if (!urls.equals(url_) || baseUrl != baseUrl_) {
        releaseImage();
        url_ = urls;
        baseUrl_ = baseUrl;
        if (!url_.isEmpty())
            requestImage(images);
    } else if (image_) {
        return image_;
    } else if (!url_.isEmpty()) {
        requestImage(images);
    }
    if (!image_ && !url_.isEmpty()) {
        // Still loading: the next frame refreshes this node and asks again.
        invalidate();
        changeFlags |= kChangedValues;
        markParents(kChangedAncestor);
    }
    return image_;
}

RnTextureTransform::RnTextureTransform(PNode* owner, RenderMan* manager)
    : RenderNode(owner, manager, kRnTextureTransform, 0)
{
}

RnMultiTexture::RnMultiTexture(PNode* owner, RenderMan* manager)
    : RenderNode(owner, manager, kRnMultiTexture, 0)
{
}

RnMultiTexture::~RnMultiTexture()
{
    textures.releaseAll();
}

void RnMultiTexture::releaseChildren()
{
    textures.releaseAll();
}

void RnMultiTexture::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    textures.collectInto(out);
}

void RnMultiTexture::resetParameters()
{
    alpha = 1.0f;
    color = qwk::Color3F(1.0f, 1.0f, 1.0f);
    functionCodes.clear();
    colorModeCodes.clear();
    alphaModeCodes.clear();
    sourceCodes.clear();
}

void RnMultiTexture::setCodes(const qwk::StringList& function, const qwk::StringList& mode,
                              const qwk::StringList& source)
{
    // The loops below append, so without this a second call would leave the codes of both calls.
    functionCodes.clear();
    colorModeCodes.clear();
    alphaModeCodes.clear();
    sourceCodes.clear();
    for (int i = 0; i < function.count(); ++i)
        functionCodes.add(multiTextureFunctionCode(function.get(i)));
    // Each mode entry adds to both lists, so index i means the same entry in each: 2 modes give 2
    // colour and 2 alpha codes, whatever the counts of function and source.
    for (int i = 0; i < mode.count(); ++i) {
        int32_t colorMode = 0;
        int32_t alphaMode = 0;
        splitMultiTextureMode(mode.get(i), colorMode, alphaMode);
        colorModeCodes.add(colorMode);
        alphaModeCodes.add(alphaMode);
    }
    for (int i = 0; i < source.count(); ++i)
        sourceCodes.add(multiTextureSourceCode(source.get(i)));
}

RnMultiTextureTransform::RnMultiTextureTransform(PNode* owner, RenderMan* manager)
    : RenderNode(owner, manager, kRnMultiTextureTransform, 0)
{
}

RnMultiTextureTransform::~RnMultiTextureTransform()
{
    textureTransforms.releaseAll();
}

void RnMultiTextureTransform::releaseChildren()
{
    textureTransforms.releaseAll();
}

void RnMultiTextureTransform::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    textureTransforms.collectInto(out);
}

} // namespace vrml
