// Render nodes of Shape and Appearance: the shape's two links, and the
// material values in plain form with the appearance's four texture links.
#pragma once

#include "render/AppearanceValues.h"
#include "render/RenderNode.h"
#include "render/RnLink.h"

namespace vrml {

class RnMultiTexture;
class RnMultiTextureTransform;
class RnTexture;
class RnTextureTransform;

class RnShape : public RenderNode {
  public:
    RnShape(PNode* owner, RenderMan* manager);
    ~RnShape() override;
    // The appearance, then the geometry.
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    // Links each of the two that differs from the current one: the new node
    // gains one reference and is marked 0x79 (appearance) or 0x78
    // (geometry), its ancestors 0x44.
    void setChildren(RenderNode* newAppearance, RenderNode* newGeometry);

    RnLink<RenderNode> appearance;
    RnLink<RenderNode> geometry;
    // From the Material's transparency, written by the Shape's render update.
    bool transparent = false;
    double alpha = 1.0;
};

class RnAppearance : public RenderNode, public AppearanceValues {
  public:
    RnAppearance(PNode* owner, RenderMan* manager);
    ~RnAppearance() override;
    // texture, textureTransform, multiTexture, multiTextureTransform.
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    // The material values of an appearance without Material; the base colour
    // becomes opaque white. The links stay.
    void resetMaterial();

    // Each link takes only a node of its own class (anything else links
    // null); a newly linked node is marked changed (0x78).
    void setTexture(RenderNode* node);
    void setTextureTransform(RenderNode* node);
    void setMultiTexture(RenderNode* node);
    void setMultiTextureTransform(RenderNode* node);

    // Components of the texture's image (1 to 4); 2 and 4 carry alpha.
    int32_t textureComponents = 0;

    RnLink<RnTexture> texture;
    RnLink<RnTextureTransform> textureTransform;
    RnLink<RnMultiTexture> multiTexture;
    RnLink<RnMultiTextureTransform> multiTextureTransform;
};

inline RnShape* asRnShape(RenderNode* n)
{
    return dynamic_cast<RnShape*>(n);
}
inline RnAppearance* asRnAppearance(RenderNode* n)
{
    return dynamic_cast<RnAppearance*>(n);
}

} // namespace vrml
