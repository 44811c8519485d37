/*
 * Fills the background and fog render nodes from the fields of their nodes. A Background makes its
 * own texture for each face that has urls and asks the image manager for the pictures, whereas a
 * TextureBackground links the render nodes its texture children already have and lets their own
 * data refresh them. Both finish by copying the sky and ground lists along with a flag that says
 * whether a face has an image. Bind events of backgrounds and fog go to one shared routine, told
 * apart by their kind.
 */
#include "noderuntime/BackgroundData.h"
#include "noderuntime/TextureData.h"

#include "base/GStringList.h"
#include "base/ImageMan.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/EnvironmentNodes.h"
#include "render/TextureNodes.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"

namespace vrml {

namespace {

// Both name tables are indexed by face number, so their order must stay back, bottom, front, left,
// right, top to agree with the render node.
const wchar_t* const kUrlFields[kBackgroundFaceCount] = {L"backUrl", L"bottomUrl", L"frontUrl",
                                                         L"leftUrl", L"rightUrl",  L"topUrl"};
const wchar_t* const kTextureFields[kBackgroundFaceCount] = {
    L"backTexture", L"bottomTexture", L"frontTexture", L"leftTexture", L"rightTexture", L"topTexture"};

template <class List> List listOf(const List* list)
{
    // A missing field becomes an empty list, so copySkyGround needs no separate path for it.
    return list ? *list : List();
}

} // namespace

X3DBackgroundData::X3DBackgroundData(PNode* owner)
    : X3DBindableData(owner), groundAngle_(cacheValue(owner, L"groundAngle")),
      skyAngle_(cacheValue(owner, L"skyAngle")), groundColor_(cacheValue(owner, L"groundColor")),
      skyColor_(cacheValue(owner, L"skyColor"))
{
}

void X3DBackgroundData::processEvent(double time, const std::wstring& name, const qwk::GenValue& value,
                                     FieldEvent* event)
{
    processBindEvent(owner(), bindFields(), BindKind::Background, time, name, value, event);
}

void X3DBackgroundData::copySkyGround(RnBackground& background, bool hasImages) const
{
    // setSkyGround derives the colour flag from the counts.
    background.setSkyGround(listOf(groundAngle_ ? groundAngle_->getDoubleList() : nullptr),
                            listOf(groundColor_ ? groundColor_->getColor3FList() : nullptr),
                            listOf(skyAngle_ ? skyAngle_->getDoubleList() : nullptr),
                            listOf(skyColor_ ? skyColor_->getColor3FList() : nullptr), hasImages);
}

BackgroundData::BackgroundData(PNode* owner) : X3DBackgroundData(owner)
{
    for (int face = 0; face < kBackgroundFaceCount; ++face)
        urls_[face] = cacheValue(owner, kUrlFields[face]);
}

void BackgroundData::updateRenderNode(RenderNode* renderNode)
{
    auto* background = dynamic_cast<RnBackground*>(renderNode);
    if (!owner() || !background)
        return;
    qwk::StringList urls[kBackgroundFaceCount];
    RnTexture* textures[kBackgroundFaceCount] = {};
    for (int face = 0; face < kBackgroundFaceCount; ++face) {
        stringListOf(urls_[face], urls[face]);
        // A face without urls keeps its null entry, and the next loop passes that null on, so a
        // texture from an earlier update is not carried over.
        if (urls[face].count() == 0)
            continue;
        textures[face] = background->sideTexture(face);
        // A new texture is held only by this local array until setSideTexture receives it below,
        // so no early return may come in between.
        if (!textures[face])
            textures[face] = new RnTexture(owner(), background->renderMan());
    }
    for (int face = 0; face < kBackgroundFaceCount; ++face)
        background->setSideTexture(face, textures[face]);
    // This class puts its pictures in the first table only; the second is for multi-textures.
    for (int face = 0; face < kBackgroundFaceCount; ++face)
        background->releaseSecondSideTexture(face);

    // The new local hides the member function of the same name even within its own initializer, so
    // the this-> is required.
    const std::wstring baseUrl = resolveBaseUrl(owner(), this->baseUrl());
    qwk::ImageMan* images = qwk::ImageMan::instance();
    bool hasImages = false;
    // The loop does not stop at the first success: updateImage has to be called for each face's
    // texture, or the remaining faces would never ask for their pictures.
    for (int face = 0; face < kBackgroundFaceCount; ++face)
        if (textures[face] && textures[face]->updateImage(*images, urls[face], baseUrl))
            hasImages = true;
    // Comes last because the image flag is settled only after all faces have been asked.
    copySkyGround(*background, hasImages);
}

TextureBackgroundData::TextureBackgroundData(PNode* owner) : X3DBackgroundData(owner)
{
    for (int face = 0; face < kBackgroundFaceCount; ++face)
        textures_[face] = cacheField(owner, kTextureFields[face]);
}

void TextureBackgroundData::updateRenderNode(RenderNode* renderNode)
{
    auto* background = dynamic_cast<RnBackground*>(renderNode);
    if (!owner() || !background)
        return;
    // Read once before the loop, so all faces are judged by the same state; when set, it makes
    // linkFaceTexture refresh textures that have no changes of their own.
    const bool backgroundChanged = (background->changeFlags & kChangedValues) != 0;
    bool linked = false;
    for (int face = 0; face < kBackgroundFaceCount; ++face) {
        PNode* texture = sfNodeOf(textures_[face]);
        if (!texture) {
            // An empty texture field clears the face in both tables, since the earlier texture may
            // have been of either class.
            background->releaseSideTexture(face);
            background->releaseSecondSideTexture(face);
            continue;
        }
        if (linkFaceTexture(face, *background, texture, backgroundChanged, 120))
            linked = true;
    }
    copySkyGround(*background, linked);
}

bool TextureBackgroundData::linkFaceTexture(int face, RnBackground& background, PNode* textureNode,
                                            bool backgroundChanged, int changeCode)
{
    RenderNode* render = textureNode ? textureNode->renderNode() : nullptr;
    // The method is public, so the range is checked here; face also indexes kTextureFields further
    // down.
    if (!render || face < 0 || face >= kBackgroundFaceCount)
        return false;
    // The type code picks the cast and the table. The face's entry in the other table is released
    // first, so a face that goes from a single texture to a multi-texture does not keep both.
    switch (render->typeCode()) {
    case kRnTexture:
        background.releaseSecondSideTexture(face);
        background.setSideTexture(face, static_cast<RnTexture*>(render));
        break;
    case kRnMultiTexture:
        background.releaseSideTexture(face);
        background.setSecondSideTexture(face, static_cast<RnMultiTexture*>(render));
        break;
    default:
        return false;
    }
    // The face's picture comes from the texture's own render update.
    if (render->changeFlags != 0 || backgroundChanged)
        if (auto* texture = dynamic_cast<X3DTextureData*>(textureNode->getPrivData()))
            texture->updateRenderNode(render);
    // Reported as a change of the texture, the face's picture is brought up
    // to date by the texture's own render update.
    textureNode->propagateRenderChange(changeCode, kTextureFields[face]);
    // True means the face is linked, whether or not its picture has arrived yet.
    return true;
}

FogData::FogData(PNode* owner)
    : X3DFogData(owner), fogType_(cacheValue(owner, L"fogType")),
      visibilityRange_(cacheValue(owner, L"visibilityRange")), color_(cacheValue(owner, L"color"))
{
}

void FogData::processEvent(double time, const std::wstring& name, const qwk::GenValue& value,
                           FieldEvent* event)
{
    processBindEvent(owner(), bindFields(), BindKind::Fog, time, name, value, event);
}

void FogData::updateRenderNode(RenderNode* renderNode)
{
    RnFog* fog = asRnFog(renderNode);
    if (!fog)
        return;
    // A missing field counts as linear, and the comparison is case-sensitive, so "exponential" in
    // lower case is linear as well.
    fog->linear = !fogType_ || fogType_->getString() != L"EXPONENTIAL";
    // Absent fields are given fixed values instead of being skipped, so nothing from an earlier
    // update stays in these members.
    fog->color = color_ ? color_->getColor() : qwk::Color3F();
    fog->startDistance = 0.0;
    fog->visibilityRange = visibilityRange_ ? visibilityRange_->getDouble() : 0.0;
}

} // namespace vrml
