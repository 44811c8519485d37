// Runtime data of Box, Cone, Cylinder and Sphere: cached field values that
// every render update copies into the primitive's own render node.
#pragma once

#include "noderuntime/X3DGeometryData.h"

#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

// The four share their answers; only the copied values differ.
class PrimitiveGeometryData : public X3DGeometryData {
  public:
    void onFieldChanged(RenderNode*, const std::wstring&) override {}
    bool isColorPerVertex() const override { return false; }
    bool isSolid() const override;

  protected:
    using X3DGeometryData::X3DGeometryData;
    const qwk::GenValue* solid_ = nullptr;
    // The fields of the primitive's values, in the order of their table.
    std::vector<const qwk::GenValue*> values_;
};

class BoxData : public PrimitiveGeometryData {
  public:
    explicit BoxData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;
};

class ConeData : public PrimitiveGeometryData {
  public:
    explicit ConeData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;
};

class CylinderData : public PrimitiveGeometryData {
  public:
    explicit CylinderData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;
};

class SphereData : public PrimitiveGeometryData {
  public:
    explicit SphereData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;
};

} // namespace vrml
