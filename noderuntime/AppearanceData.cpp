/*
 * Carries Material values and texture links from the node side into the appearance and shape
 * render nodes. An appearance update links its texture and transform children, refreshes them, and
 * copies the Material last, because the texture's component count decides whether the Material's
 * transparency applies. The shape's alpha and blending flag are worked out separately from the
 * same two fields. Constructors cache the field pointers, and the values are read through them at
 * each update.
 */
#include "noderuntime/AppearanceData.h"

#include "base/PWorldTime.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/TextureData.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

bool hasAlphaComponents(int components)
{
    // Grey with alpha has 2 components and RGB with alpha has 4; a count of 0, used where there is
    // no texture data, falls under no alpha.
    return components == 2 || components == 4;
}

bool pending(const RenderNode* node)
{
    return node && node->changeFlags != 0;
}

// Brings a linked child up to date when it, or the appearance, has changes.
template <class Data> void refreshChild(Data* data, RenderNode* child, bool appearanceChanged)
{
    if (data && child && (child->changeFlags != 0 || appearanceChanged))
        data->updateRenderNode(child);
}

} // namespace

MaterialData* materialDataOf(const PNode* node)
{
    // The static_cast checks nothing itself; it relies on the Material type id passed to
    // dataOfType.
    return static_cast<MaterialData*>(dataOfType(node, typeIdOf(NodeType::Material)));
}

AppearanceData* appearanceDataOf(const PNode* node)
{
    return static_cast<AppearanceData*>(dataOfType(node, typeIdOf(NodeType::Appearance)));
}

MaterialData::MaterialData(PNode* owner)
    : NodePrivData(owner), transparency_(cacheValue(owner, L"transparency")),
      ambientIntensity_(cacheValue(owner, L"ambientIntensity")), shininess_(cacheValue(owner, L"shininess")),
      diffuseColor_(cacheValue(owner, L"diffuseColor")), emissiveColor_(cacheValue(owner, L"emissiveColor")),
      specularColor_(cacheValue(owner, L"specularColor"))
{
}

double MaterialData::transparency() const
{
    return transparency_ ? transparency_->getDouble() : 0.0;
}

void MaterialData::copyInto(RnAppearance& appearance) const
{
    // A field that is absent is skipped, so the appearance keeps the value it had before the call;
    // updateRenderNode therefore calls resetMaterial first.
    appearance.hasMaterial = true;
    if (diffuseColor_)
        appearance.diffuseColor = diffuseColor_->getColor();
    if (ambientIntensity_)
        appearance.ambientIntensity = ambientIntensity_->getDouble();
    if (shininess_)
        appearance.shininess = shininess_->getDouble();
    if (emissiveColor_)
        appearance.emissiveColor = emissiveColor_->getColor();
    if (specularColor_)
        appearance.specularColor = specularColor_->getColor();
}

AppearanceData::AppearanceData(PNode* owner)
    : NodePrivData(owner), material_(cacheField(owner, L"material")), texture_(cacheField(owner, L"texture")),
      textureTransform_(cacheField(owner, L"textureTransform"))
{
}

void AppearanceData::updateRenderNode(RenderNode* renderNode)
{
    RnAppearance* appearance = asRnAppearance(renderNode);
    if (!appearance)
        return;
    appearance->timeStamp = qwk::PWorldTime::systemSeconds();
    // Must be read before clearChangeFlags further down. It is handed to the children so that a
    // changed appearance refreshes even a child that reports no change of its own.
    const bool changed = (appearance->changeFlags & kChangedValues) != 0;
    // Has to come before copyInto, which runs only when there is a Material; a later reset would
    // undo the copy.
    appearance->resetMaterial();
    PNode* materialNode = sfNodeOf(material_);
    // An instance's body node does its work and owns the render node.
    PNode* textureNode = instanceBodyRoot(sfNodeOf(texture_));
    PNode* transformNode = instanceBodyRoot(sfNodeOf(textureTransform_));

    // Each link takes only its own render-node class, so a single texture
    // lands in one link and a multi-texture in the other.
    RenderNode* textureRender = textureNode ? textureNode->renderNode() : nullptr;
    RenderNode* transformRender = transformNode ? transformNode->renderNode() : nullptr;
    appearance->setTexture(textureRender);
    appearance->setMultiTexture(textureRender);
    appearance->setTextureTransform(transformRender);
    appearance->setMultiTextureTransform(transformRender);

    X3DTextureData* texture = textureDataOf(textureNode);
    if (textureNode) {
        refreshChild(texture, appearance->texture.get(), changed);
        refreshChild(texture, appearance->multiTexture.get(), changed);
    }
    if (transformNode) {
        refreshChild(textureTransformDataOf(transformNode), appearance->textureTransform.get(), changed);
        refreshChild(multiTextureTransformDataOf(transformNode), appearance->multiTextureTransform.get(),
                     changed);
    }

    // Taken after the children are refreshed, so the count reflects whatever that refresh did to
    // the texture data.
    const int components = texture ? texture->getNumComponents() : 0;
    if (MaterialData* material = materialDataOf(materialNode)) {
        material->copyInto(*appearance);
        // With a Material transparency of 0.4, a 4-component texture gives 0.0 here, while a
        // 3-component texture or no texture gives 0.4.
        appearance->transparency = texture && hasAlphaComponents(components) ? 0.0 : material->transparency();
        appearance->textureComponents = components;
    }
    // The clear comes before the pending check, since the other order would wipe out the mark that
    // asks for another visit.
    appearance->clearChangeFlags();
    // An image still loading: the appearance is visited again with it.
    if (textureNode && (pending(appearance->texture.get()) || pending(appearance->multiTexture.get())))
        appearance->setChanged(kChangedValues);
}

void AppearanceData::computeTransparency(RnShape& shape) const
{
    // The opaque values are written first, so each early return below leaves the shape with a
    // defined result.
    shape.alpha = 1.0;
    shape.transparent = false;
    X3DTextureData* texture = textureDataOf(sfNodeOf(texture_));
    MaterialData* material = materialDataOf(sfNodeOf(material_));
    if (!texture || !material)
        return;
    const int components = texture->getNumComponents();
    if (hasAlphaComponents(components))
        return;
    const double transparency = material->transparency();
    // A transparency of 0.25 with a 3-component texture gives alpha 0.75 and turns blending on; a
    // transparency of 0 gives alpha 1.0 and leaves it off.
    shape.alpha = 1.0 - transparency;
    shape.transparent = transparency > 0.0 && (components == 1 || components == 3);
}

ShapeData::ShapeData(PNode* owner)
    : NodePrivData(owner), geometry_(cacheField(owner, L"geometry")),
      appearance_(cacheField(owner, L"appearance"))
{
}

} // namespace vrml
