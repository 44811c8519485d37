/*
 * Links shapes to their appearance and geometry, and appearances to their textures and texture
 * transforms. Each link holds one reference, and only a link that really changes marks the new
 * node for the next update.
 */
#include "render/ShapeNodes.h"

#include "render/TextureNodes.h"

namespace vrml {

RnShape::RnShape(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnShape, 0) {}

RnShape::~RnShape()
{
    // The links' own destructors release nothing, so their references must be given back here.
    releaseChildren();
}

void RnShape::releaseChildren()
{
    appearance.release();
    geometry.release();
}

void RnShape::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    appearance.collectInto(out);
    geometry.collectInto(out);
}

void RnShape::setChildren(RenderNode* newAppearance, RenderNode* newGeometry)
{
    // Setting the same node again returns false, so it is not marked a second time.
    if (appearance.set(newAppearance))
        markNewlyLinked(newAppearance, kChangedLinked);
    if (geometry.set(newGeometry))
        markNewlyLinked(newGeometry, kChangedValues);
}

RnAppearance::RnAppearance(PNode* owner, RenderMan* manager) : RenderNode(owner, manager, kRnAppearance, 0) {}

RnAppearance::~RnAppearance()
{
    releaseChildren();
}

void RnAppearance::releaseChildren()
{
    texture.release();
    textureTransform.release();
    multiTexture.release();
    multiTextureTransform.release();
}

void RnAppearance::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    texture.collectInto(out);
    textureTransform.collectInto(out);
    multiTexture.collectInto(out);
    multiTextureTransform.collectInto(out);
}

void RnAppearance::resetMaterial()
{
    // Assigns only the inherited values from a default object; the four links keep their nodes.
    AppearanceValues::operator=(AppearanceValues());
    textureComponents = 0;
}

void RnAppearance::setTexture(RenderNode* node)
{
    linkAndMarkChanged(texture, asRnTexture(node));
}

void RnAppearance::setTextureTransform(RenderNode* node)
{
    linkAndMarkChanged(textureTransform, asRnTextureTransform(node));
}

void RnAppearance::setMultiTexture(RenderNode* node)
{
    // A node of another class casts to null, which empties the link and marks nothing.
    linkAndMarkChanged(multiTexture, dynamic_cast<RnMultiTexture*>(node));
}

void RnAppearance::setMultiTextureTransform(RenderNode* node)
{
    linkAndMarkChanged(multiTextureTransform, dynamic_cast<RnMultiTextureTransform*>(node));
}

} // namespace vrml
