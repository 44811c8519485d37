// The shared base of the triangle, fan, strip and quad sets, indexed or not:
// their common fields, their vertices and the commit of their primitive batches.
#pragma once

#include "noderuntime/X3DGeometryData.h"

#include <cstdint>
#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;

// The corners of one index builder and the number each corner takes for
// per-index normals (its triangle, quadrilateral, fan or strip).
struct PrimitiveBatch {
    int kind;
    std::vector<int32_t> indices;
    std::vector<int32_t> numbers;
};

class SurfaceSetData : public X3DGeometryData {
  public:
    // Vertex i takes colour i, normal i (normals per vertex) and texture point i.
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    PNode* getColorNode() const override;
    PNode* getTexCoordNode() const override;
    bool isCcw() const override;
    bool isSolid() const override;
    bool isNormalPerVertex() const override;
    void getVertexFormat(int& perVertex, int& perIndex, int& texSets) const override;

  protected:
    // minPoints: the fewest points that make a primitive (4 for quads).
    SurfaceSetData(PNode* owner, int minPoints, bool texCoordNodeInFormat);
    // The batches of the set's primitives over n points, in commit order.
    virtual void collectBatches(int n, std::vector<PrimitiveBatch>& out) const = 0;
    // Fans and strips flatten their normals before smoothing.
    virtual bool flattensCreases() const { return false; }
    // The names beyond the common ones whose change rebuilds the tables.
    void dropOnChange(RenderNode* geometryNode, const std::wstring& fieldName, bool withCrease,
                      bool withColorPerVertex, const wchar_t* countName) const;

    PField* coord_;
    PField* color_;
    PField* texCoord_;
    PField* normal_;
    const qwk::GenValue* normalPerVertex_;
    const qwk::GenValue* ccw_;
    const qwk::GenValue* solid_;

  private:
    int minPoints_;
    bool texCoordNodeInFormat_;
};

} // namespace vrml
