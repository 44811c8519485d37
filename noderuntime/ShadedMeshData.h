// What a mesh with colour, texture coordinate and normal nodes answers from
// its own fields: the nodes, winding, culling and when it is drawn flat.
#pragma once

#include "noderuntime/X3DGeometryData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;

class ShadedMeshData : public X3DGeometryData {
  public:
    PNode* getColorNode() const override;
    PNode* getTexCoordNode() const override;
    bool isColorPerVertex() const override;
    bool isCcw() const override;
    bool isSolid() const override;
    // Flat unless colours or normals go per vertex or the crease angle is above 0.
    bool isFlatShaded() const override;
    bool isNormalPerVertex() const override;

  protected:
    explicit ShadedMeshData(PNode* owner);

    PField* color_;
    PField* texCoord_;
    PField* normal_;
    const qwk::GenValue* creaseAngle_;

  private:
    const qwk::GenValue* colorPerVertex_;
    const qwk::GenValue* normalPerVertex_;
    const qwk::GenValue* ccw_;
    const qwk::GenValue* solid_;
};

} // namespace vrml
