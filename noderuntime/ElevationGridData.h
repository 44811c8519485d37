// Runtime data of ElevationGrid: the height field becomes a grid of vertices,
// two triangles per cell and the grid's lines.
#pragma once

#include "noderuntime/ShadedMeshData.h"

namespace qwk {
class BgIndGridSetter;
class DoubleList;
class GenValue;
class Point3DList;
} // namespace qwk

namespace vrml {

class PField;

// One colour per grid cell from a Color or ColorRGBA node; nothing without a
// node or with fewer colours than cells.
void setCellColorsFromNode(PNode* colorNode, qwk::BgIndGridSetter& setter, bool rowsAscending);

class ElevationGridData : public ShadedMeshData {
  public:
    explicit ElevationGridData(PNode* owner);

    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    // The grid's points, row by row, from the heights and spacings; false
    // when the heights cannot cover the grid.
    virtual bool buildPoints(qwk::Point3DList& points, int columns, int rows, const qwk::DoubleList* heights,
                             double xSpacing, double zSpacing);
    // Whether vertex r·X + c is grid point (c, r); ElevationGrid stores its
    // rows from the last one down.
    virtual bool rowsAscending() const { return false; }

  private:
    // Whether the heights cover every grid point of a grid with at least one
    // point; the product is formed in 64 bits as both dimensions come from a file.
    bool hasGrid() const;
    // Whether the colour node holds one colour per grid cell.
    bool hasCellColors() const;
    int columns() const;
    int rows() const;

    const qwk::GenValue* xDimension_;
    const qwk::GenValue* zDimension_;
    const qwk::GenValue* height_;
    const qwk::GenValue* xSpacing_;
    const qwk::GenValue* zSpacing_;
};

} // namespace vrml
