// Runtime data of IndexedTriangleSet, IndexedTriangleFanSet,
// IndexedTriangleStripSet, IndexedQuadSet and IndexedLineSet.
#pragma once

#include "noderuntime/SurfaceSetData.h"

namespace vrml {

// The four indexed surface sets read "index" as runs separated by -1.
class IndexedSurfaceSetData : public SurfaceSetData {
  protected:
    // minPoints is 4 for quads and 3 for the other sets, and texCoordNodeInFormat is true for
    // strips alone; both go straight to the base class.
    IndexedSurfaceSetData(PNode* owner, int minPoints, bool texCoordNodeInFormat);
    // Read by the collectBatches overrides, which share this one pointer to the value of the
    // field.
    const qwk::GenValue* index_;
};

class IndexedTriangleSetData : public IndexedSurfaceSetData {
  public:
    explicit IndexedTriangleSetData(PNode* owner) : IndexedSurfaceSetData(owner, 3, false) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    // Appends a single batch for the whole node, however many runs there are; entries at or above
    // n do not count as valid.
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
};

class IndexedTriangleFanSetData : public IndexedSurfaceSetData {
  public:
    explicit IndexedTriangleFanSetData(PNode* owner) : IndexedSurfaceSetData(owner, 3, false) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
    // True for fans and strips, the two sets that make a batch per run; triangle and quad sets
    // keep the answer of the base class.
    bool flattensCreases() const override { return true; }
};

class IndexedTriangleStripSetData : public IndexedSurfaceSetData {
  public:
    explicit IndexedTriangleStripSetData(PNode* owner) : IndexedSurfaceSetData(owner, 3, true) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
    bool flattensCreases() const override { return true; }
};

// Vertex k takes colour k and normal k, as in the other indexed surface sets.
class IndexedQuadSetData : public IndexedSurfaceSetData {
  public:
    explicit IndexedQuadSetData(PNode* owner) : IndexedSurfaceSetData(owner, 4, false) {}
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    void collectBatches(int n, std::vector<PrimitiveBatch>& out) const override;
};

// Does not go through collectBatches: it fills vertices and segments itself, and without
// colorPerVertex all segments of a polyline share one colour.
class IndexedLineSetData : public X3DGeometryData {
  public:
    explicit IndexedLineSetData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    PNode* getColorNode() const override;
    bool isColorPerVertex() const override;
    bool isSurface() const override { return false; }

  private:
    // The nodes in these two fields are looked up at each use, so the next build sees a replaced
    // node.
    PField* color_;
    PField* coord_;
    const qwk::GenValue* colorPerVertex_;
    const qwk::GenValue* coordIndex_;
    const qwk::GenValue* colorIndex_;
};

} // namespace vrml
