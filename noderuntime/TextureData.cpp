/*
 * Brings texture render nodes in line with the fields of their scene nodes: images are loaded or
 * copied, repeat flags and parameters are handed over, and the children of the multi nodes are
 * synced and then updated. Field changes and base URLs come in through two free functions that
 * pass them to the data objects, while render updates enter through updateRenderNode. Clearing the
 * change flags is the last step of an update, so an early return leaves them set and the node is
 * tried again. Lookups test the type of the data's owner, not of the node passed in.
 */
#include "noderuntime/TextureData.h"

#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/PWorldTime.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/MultiTextureCodes.h"
#include "render/TextureNodes.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/RenderChildren.h"
#include "x3dcatalog/NodeTypes.h"

#include <vector>

namespace vrml {

namespace {

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

// The static_cast holds because the data of both types tried here derives from
// X3DStillTextureData; a further type may be added only if its data does too.
X3DStillTextureData* stillTextureDataOf(const PNode* node)
{
    NodePrivData* data = dataOfType(node, typeIdOf(NodeType::ImageTexture));
    if (!data)
        data = dataOfType(node, typeIdOf(NodeType::PixelTexture));
    return static_cast<X3DStillTextureData*>(data);
}

// ImageTexture, PixelTexture and MovieTexture take a base URL and react to a
// change of their source field.
bool isUrlBearingTexture(const PNode* node)
{
    // A null node gets type 0, which must match none of the three types, since callers use the
    // node without another null test once this returns true.
    const int type = node ? node->typeId() : 0;
    return type == NodeType::ImageTexture || type == NodeType::PixelTexture || type == NodeType::MovieTexture;
}

void stamp(RenderNode* node)
{
    node->timeStamp = qwk::PWorldTime::systemSeconds();
}

} // namespace

// Compares the type of the data's owner, so a prototype instance is matched by the body node that
// does its work. Callers static_cast the result, which makes the exact type match a precondition
// of those casts.
NodePrivData* dataOfType(const PNode* node, int typeId)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    return data && data->owner() && data->owner()->typeId() == typeId ? data : nullptr;
}

// Climbs from node to scope to world to Locale; a null at any step ends in an empty string.
std::wstring localeBaseUrl(const PNode* node)
{
    PScope* scope = node ? node->scope() : nullptr;
    PWorld* world = scope ? scope->findWorld() : nullptr;
    Locale* locale = world ? world->locale() : nullptr;
    return locale ? locale->getBaseUrl() : std::wstring();
}

std::wstring resolveBaseUrl(const PNode* node, const std::wstring& own)
{
    return own.empty() ? localeBaseUrl(node) : own;
}

// The list is emptied first, so a null value or one without a string list yields an empty list and
// not the caller's old entries.
void stringListOf(const qwk::GenValue* value, qwk::StringList& out)
{
    out.clear();
    if (const qwk::GStringList* list = value ? value->getStringList() : nullptr)
        list->appendTo(out, std::wstring());
}

X3DTextureData* textureDataOf(const PNode* node)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    PNode* worker = data ? data->owner() : nullptr;
    if (!worker)
        return nullptr;
    // The cast to X3DTextureData is valid just for the types listed, whose data classes derive
    // from it. A new texture type must be added here, or MultiTextureData will not update it as a
    // child.
    switch (nodeType(worker->typeId())) {
    case NodeType::ImageTexture:
    case NodeType::MovieTexture:
    case NodeType::MultiTexture:
    case NodeType::PixelTexture:
        return static_cast<X3DTextureData*>(data);
    default:
        return nullptr;
    }
}

TextureTransformData* textureTransformDataOf(const PNode* node)
{
    return static_cast<TextureTransformData*>(dataOfType(node, typeIdOf(NodeType::TextureTransform)));
}

MultiTextureTransformData* multiTextureTransformDataOf(const PNode* node)
{
    return static_cast<MultiTextureTransformData*>(
        dataOfType(node, typeIdOf(NodeType::MultiTextureTransform)));
}

void textureFieldChanged(PNode* node, const std::wstring& name)
{
    // The type test first: this runs on every field send. An instance's
    // body node hears its own changes through the IS links.
    if (!isUrlBearingTexture(node) || node->isProtoInstance())
        return;
    if (X3DStillTextureData* still = stillTextureDataOf(node))
        still->onFieldChanged(name);
    else if (auto* movie = static_cast<MovieTextureData*>(dataOfType(node, typeIdOf(NodeType::MovieTexture))))
        movie->onFieldChanged(name);
}

// For a still texture the URL is only stored; ImageTextureData reads it at its next update. A
// change of the source field clears it, so a base URL meant for a new source has to be set after
// that source.
void setTextureBaseUrl(PNode* node, const std::wstring& url)
{
    // The walk of the base URL reaches an instance's body nodes themselves.
    if (!isUrlBearingTexture(node) || node->isProtoInstance())
        return;
    if (X3DStillTextureData* still = stillTextureDataOf(node))
        still->setBaseUrl(url);
    else if (auto* movie = static_cast<MovieTextureData*>(dataOfType(node, typeIdOf(NodeType::MovieTexture))))
        movie->setBaseUrl(url);
}

// Keeps the sourceName pointer without copying the text, so it must outlive the object; the
// derived classes pass string literals. The field values are looked up once here and read through
// the cached pointers on later updates.
X3DStillTextureData::X3DStillTextureData(PNode* owner, const wchar_t* sourceName)
    : X3DTextureData(owner), sourceName_(sourceName), source_(cacheValue(owner, sourceName)),
      repeatS_(cacheValue(owner, L"repeatS")), repeatT_(cacheValue(owner, L"repeatT"))
{
}

void X3DStillTextureData::onFieldChanged(const std::wstring& name)
{
    // Other fields, such as the repeat flags, leave the image and its base URL valid, so they must
    // not reset anything.
    if (name != sourceName_)
        return;
    components_ = 0;
    baseUrl_.clear();
}

bool X3DStillTextureData::repeatS() const
{
    return boolOf(repeatS_);
}

bool X3DStillTextureData::repeatT() const
{
    return boolOf(repeatT_);
}

// Tries the url list against the base URL and clears the change flags only once the render node
// returns an image handle.
void ImageTextureData::updateRenderNode(RenderNode* renderNode)
{
    RnTexture* texture = asRnTexture(renderNode);
    if (!texture)
        return;
    stamp(texture);
    const std::wstring base = resolveBaseUrl(owner(), baseUrl_);
    qwk::StringList urls;
    stringListOf(source_, urls);
    // Nothing to load: the node stays marked, as it has no image.
    if (urls.isEmpty())
        return;
    qwk::ImageHandle* handle = texture->updateImage(*qwk::ImageMan::instance(), urls, base);
    // Without a handle the flags stay set, so the next update tries the list again.
    if (!handle)
        return;
    const qwk::Image* image = handle->image();
    // The count is taken from the image just obtained, because a change of the url field had set
    // it to 0.
    components_ = image ? image->components() : 0;
    if (image && image->pixels())
        texture->setRepeatFlags(repeatS(), repeatT(), true);
    texture->clearChangeFlags();
}

// Gives the render node its own copy of the field's image, since the stretching below works in
// place and would otherwise alter the picture held by the field.
void PixelTextureData::updateRenderNode(RenderNode* renderNode)
{
    RnTexture* texture = asRnTexture(renderNode);
    if (!texture)
        return;
    stamp(texture);
    qwk::ImageHandle* handle = source_ ? source_->getImage() : nullptr;
    // Without an image the render node drops its old picture and the count falls to 0, so nothing
    // of the former image shows. The return skips the clearing of the flags.
    if (!handle) {
        components_ = 0;
        texture->adoptImage(nullptr);
        texture->setRepeatFlags(true, true, true);
        return;
    }
    const qwk::Image* image = handle->image();
    components_ = image ? image->components() : 0;
    if (image && image->pixels()) {
        const int w = image->width();
        const int h = image->height();
        // A picture of 100 by 50 gives 128 by 64 here, and the copy is then resampled to that
        // size.
        const int w2 = qwk::nextPowerOfTwo(w);
        const int h2 = qwk::nextPowerOfTwo(h);
        // The copy's first reference is the one the render node keeps.
        qwk::ImageHandle* copy = qwk::ImageMan::instance()->copyImage(handle);
        // A failed copy leaves the render node's former image in place and the flags set, so the
        // copy is tried again.
        if (!copy)
            return;
        texture->adoptImage(copy);
        // Only the copy is resampled, and only if a side differs; the field's image keeps its
        // size.
        if ((w2 != w || h2 != h) && copy->image())
            copy->image()->resample(w2, h2);
        texture->setRepeatFlags(repeatS(), repeatT(), true);
    }
    texture->clearChangeFlags();
}

MultiTextureData::MultiTextureData(PNode* owner)
    : X3DTextureData(owner), texture_(cacheField(owner, L"texture")), alpha_(cacheValue(owner, L"alpha")),
      color_(cacheValue(owner, L"color")), function_(cacheValue(owner, L"function")),
      mode_(cacheValue(owner, L"mode")), source_(cacheValue(owner, L"source"))
{
}

int32_t MultiTextureData::decodeMode(const std::wstring& keyword)
{
    return multiTextureModeCode(keyword);
}

int32_t MultiTextureData::decodeSource(const std::wstring& keyword)
{
    return multiTextureSourceCode(keyword);
}

int32_t MultiTextureData::decodeFunction(const std::wstring& keyword)
{
    return multiTextureFunctionCode(keyword);
}

// Works from the outside in: own parameters and codes first, then the child list, then each
// changed child. The flags are settled last because they depend on what the children could finish.
void MultiTextureData::updateRenderNode(RenderNode* renderNode)
{
    auto* multi = dynamic_cast<RnMultiTexture*>(renderNode);
    if (!multi)
        return;
    stamp(multi);
    // Resetting first means that a missing alpha or color field leaves the reset value and not the
    // one from an earlier update.
    multi->resetParameters();
    if (alpha_)
        multi->alpha = static_cast<float>(alpha_->getDouble());
    if (color_)
        multi->color = color_->getColor();
    qwk::StringList functions;
    qwk::StringList modes;
    qwk::StringList sources;
    stringListOf(function_, functions);
    stringListOf(mode_, modes);
    stringListOf(source_, sources);
    multi->setCodes(functions, modes, sources);
    std::vector<RenderNode*> wanted;
    appendFieldRenderNodes(wanted, texture_);
    // The child list must be synced before the loop, so that newly added textures are updated in
    // this same pass and removed ones are not visited.
    syncRenderChildren(multi->textures.nodes, wanted);
    for (RenderNode* child : multi->textures.nodes) {
        // Children without changed values are skipped, which spares unchanged images a new load or
        // copy.
        if (!child || !(child->changeFlags & kChangedValues))
            continue;
        if (X3DTextureData* data = textureDataOf(child->owner()))
            data->updateRenderNode(child);
    }
    // A texture still loading keeps the multi-texture, and so its
    // appearance, asking for another update.
    clearAfterChildren(multi, multi->textures.nodes);
}

TextureTransformData::TextureTransformData(PNode* owner)
    : NodePrivData(owner), center_(cacheValue(owner, L"center")), rotation_(cacheValue(owner, L"rotation")),
      scale_(cacheValue(owner, L"scale")), translation_(cacheValue(owner, L"translation"))
{
}

// Copies each field that exists; a missing one leaves the render node's present value untouched.
void TextureTransformData::updateRenderNode(RenderNode* renderNode)
{
    RnTextureTransform* transform = asRnTextureTransform(renderNode);
    if (!transform)
        return;
    stamp(transform);
    if (center_)
        transform->center = center_->getPoint2D();
    if (rotation_)
        transform->rotation = rotation_->getDouble();
    if (scale_)
        transform->scale = scale_->getPoint2D();
    if (translation_)
        transform->translation = translation_->getPoint2D();
    transform->clearChangeFlags();
}

MultiTextureTransformData::MultiTextureTransformData(PNode* owner)
    : NodePrivData(owner), textureTransform_(cacheField(owner, L"textureTransform"))
{
}

// Filters the field's render nodes down to texture transforms, makes them the children and updates
// the changed ones.
void MultiTextureTransformData::updateRenderNode(RenderNode* renderNode)
{
    auto* multi = dynamic_cast<RnMultiTextureTransform*>(renderNode);
    if (!multi)
        return;
    stamp(multi);
    std::vector<RenderNode*> wanted;
    appendFieldRenderNodes(wanted, textureTransform_);
    // Only texture transforms take part; any other node is left out.
    std::erase_if(wanted, [](RenderNode* n) { return !asRnTextureTransform(n); });
    // The filter above closes gaps: of a transform, another node and a second transform, the two
    // transforms remain at positions 0 and 1.
    syncRenderChildren(multi->textureTransforms.nodes, wanted);
    for (RenderNode* child : multi->textureTransforms.nodes) {
        if (!child || !(child->changeFlags & kChangedValues))
            continue;
        if (TextureTransformData* data = textureTransformDataOf(child->owner()))
            data->updateRenderNode(child);
    }
    // The flags are cleared whatever the children did, as a transform only copies field values and
    // has no image to wait for.
    multi->clearChangeFlags();
}

} // namespace vrml
