// Runtime data of IndexedFaceSet: faces of the coordinate index list become
// triangles, quadrilaterals or triangulated polygons, with X3D attribute indexing.
#pragma once

#include "noderuntime/GeometryFillers.h"
#include "noderuntime/ShadedMeshData.h"

#include <vector>

namespace qwk {
class BgIndSetter;
class GenValue;
} // namespace qwk

namespace vrml {

class PField;

// Per face: colorIndex[f] (0 past its end), or f itself for an empty colorIndex.
void mapFaceColorIndices(IndexSpan faces, IndexSpan colorIndex, std::vector<int32_t>& out);
// Per face: normalIndex[f], or f for an empty normalIndex; false when a face
// lies past the end of normalIndex.
bool mapFaceNormalIndices(IndexSpan faces, IndexSpan normalIndex, std::vector<int32_t>& out);

class IndexedFaceSetData : public ShadedMeshData {
  public:
    explicit IndexedFaceSetData(PNode* owner);

    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    bool texCoordsFollowVertices() const override;
    // Normals and colours always per index.
    void getVertexFormat(int& perVertex, int& perIndex, int& texSets) const override;

    // The corners of one batch of faces, one entry each.
    struct Corners {
        std::vector<int32_t> coords;
        std::vector<int32_t> positions;
        std::vector<int32_t> faces;
        std::vector<int32_t> colors;
        std::vector<int32_t> normals;
        void clear();
        void reserve(size_t n);
    };
    void setFaceColors(qwk::BgIndSetter& setter, const Corners& corners) const;
    void setFaceNormals(qwk::BgIndSetter& setter, const Corners& corners) const;
    void setFaceTexCoords(qwk::BgIndSetter& setter, const Corners& corners) const;

  private:
    void commitBatch(qwk::BgInd& triangles, int kind, const Corners& corners) const;
    void commitPolygon(qwk::BgInd& triangles, const Corners& face) const;

    PField* coord_;
    const qwk::GenValue* convex_;
    const qwk::GenValue* coordIndex_;
    const qwk::GenValue* colorIndex_;
    const qwk::GenValue* normalIndex_;
    const qwk::GenValue* texCoordIndex_;
};

} // namespace vrml
