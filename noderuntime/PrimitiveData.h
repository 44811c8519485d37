// Runtime data of Box, Cone, Cylinder and Sphere: cached field values that
// every render update copies into the primitive's own render node.
#pragma once

#include "noderuntime/X3DGeometryData.h"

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
};

class BoxData : public PrimitiveGeometryData {
  public:
    explicit BoxData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* size_;
};

class ConeData : public PrimitiveGeometryData {
  public:
    explicit ConeData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* bottomRadius_;
    const qwk::GenValue* height_;
    const qwk::GenValue* side_;
    const qwk::GenValue* bottom_;
};

class CylinderData : public PrimitiveGeometryData {
  public:
    explicit CylinderData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* radius_;
    const qwk::GenValue* height_;
    const qwk::GenValue* side_;
    const qwk::GenValue* top_;
    const qwk::GenValue* bottom_;
};

class SphereData : public PrimitiveGeometryData {
  public:
    explicit SphereData(PNode* owner);

  protected:
    void copyToPrimitive(RenderNode* renderNode) override;

  private:
    const qwk::GenValue* radius_;
};

} // namespace vrml
