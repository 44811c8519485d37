// Runtime data of TriangleSet, TriangleFanSet, TriangleStripSet, QuadSet,
// LineSet and PointSet, whose primitives follow the order of their points.
#pragma once

#include "noderuntime/SurfaceSetData.h"

namespace vrml {

class TriangleSetData : public SurfaceSetData {
  public:
    explicit TriangleSetData(PNode* owner) : SurfaceSetData(owner, 3, true) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
};

class QuadSetData : public SurfaceSetData {
  public:
    explicit QuadSetData(PNode* owner) : SurfaceSetData(owner, 4, true) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
};

// Counts are trusted only as far as the points reach: no triangle uses a
// vertex outside the list, while the running start advances by every count.
class TriangleFanSetData : public SurfaceSetData {
  public:
    explicit TriangleFanSetData(PNode* owner);
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;

  private:
    const qwk::GenValue* fanCount_;
};

class TriangleStripSetData : public SurfaceSetData {
  public:
    explicit TriangleStripSetData(PNode* owner);
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;

  private:
    const qwk::GenValue* stripCount_;
};

// Colours per vertex only; no normals and no texture coordinates.
class LineSetData : public X3DGeometryData {
  public:
    explicit LineSetData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    PNode* getColorNode() const override;
    bool isSurface() const override { return false; }

  protected:
    PField* coord_;
    PField* color_;

  private:
    const qwk::GenValue* vertexCount_;
};

class PointSetData : public X3DGeometryData {
  public:
    explicit PointSetData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    PNode* getColorNode() const override;
    bool isSurface() const override { return false; }

  private:
    PField* coord_;
    PField* color_;
};

} // namespace vrml
