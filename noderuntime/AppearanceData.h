// Runtime data of Shape, Appearance and Material: the appearance's render
// update links its texture render nodes and copies the material colours.
#pragma once

#include "runtime/NodePrivData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class RenderNode;
class RnShape;

class RnAppearance;

class MaterialData : public NodePrivData {
  public:
    explicit MaterialData(PNode* owner);

    double transparency() const;
    // Sets the material flag and copies the colours, ambientIntensity and
    // shininess; transparency is the appearance's to decide.
    void copyInto(RnAppearance& appearance) const;

  private:
    const qwk::GenValue* transparency_;
    const qwk::GenValue* ambientIntensity_;
    const qwk::GenValue* shininess_;
    const qwk::GenValue* diffuseColor_;
    const qwk::GenValue* emissiveColor_;
    const qwk::GenValue* specularColor_;
};

class AppearanceData : public NodePrivData {
  public:
    explicit AppearanceData(PNode* owner);

    // Links the texture and texture-transform children by their render-node
    // class, brings them up to date and copies the material. A texture whose
    // image is still loading marks the appearance again for the next frame.
    void updateRenderNode(RenderNode* renderNode);
    // The shape's texture alpha and blending flag: an alpha-carrying texture
    // (2 or 4 components) blends by itself and ignores the Material's
    // transparency; without a texture the Material's value reaches the
    // renderer through the appearance's render node instead.
    void computeTransparency(RnShape& shape) const;

    PField* materialField() const { return material_; }

  private:
    PField* material_;
    PField* texture_;
    PField* textureTransform_;
};

// The Shape's render update belongs to the render updater, which reads the
// two links itself; the data keeps them for other readers.
class ShapeData : public NodePrivData {
  public:
    explicit ShapeData(PNode* owner);

    PField* geometryField() const { return geometry_; }
    PField* appearanceField() const { return appearance_; }

  private:
    PField* geometry_;
    PField* appearance_;
};

MaterialData* materialDataOf(const PNode* node);
AppearanceData* appearanceDataOf(const PNode* node);

} // namespace vrml
