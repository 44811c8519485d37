/*
 * Turns a height field into mesh vertices, triangle indices and line indices. Each build step
 * checks through hasGrid that the heights cover the grid before it reads them. Attributes given
 * per vertex are written with the vertices, while colours and normals given per cell are written
 * with the triangles, so the two steps must agree on the per-vertex flags. rowsAscending goes to
 * the attribute setters so that file order is matched to the row order of the stored points.
 */
#include "noderuntime/ElevationGridData.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/AgTable.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "geometry/PrimitiveGenerators.h"
#include "noderuntime/GeometryFillers.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/RnBGeometry.h"

#include <cstdint>

namespace vrml {

// Hands over the RGBA or the RGB list, whichever the node holds. A node without colour data leaves
// the setter untouched.
void setCellColorsFromNode(PNode* colorNode, qwk::BgIndGridSetter& setter, bool rowsAscending)
{
    const X3DColorData* colors = colorDataOf(colorNode);
    if (!colors)
        return;
    if (colors->hasAlpha())
        setter.setCellColorsRgba(colors->getColorsRGBA(), rowsAscending);
    else
        setter.setCellColors(colors->getColors(), rowsAscending);
}

ElevationGridData::ElevationGridData(PNode* owner)
    : ShadedMeshData(owner), xDimension_(cacheValue(owner, L"xDimension")),
      zDimension_(cacheValue(owner, L"zDimension")), height_(cacheValue(owner, L"height")),
      xSpacing_(cacheValue(owner, L"xSpacing")), zSpacing_(cacheValue(owner, L"zSpacing"))
{
}

// A missing field gives 0, which makes hasGrid fail.
int ElevationGridData::columns() const
{
    return xDimension_ ? xDimension_->getInt() : 0;
}

int ElevationGridData::rows() const
{
    return zDimension_ ? zDimension_->getInt() : 0;
}

// A 3 by 4 grid needs 12 heights; surplus heights are accepted. A null list or a dimension below 1
// fails.
bool ElevationGridData::hasGrid() const
{
    const qwk::DoubleList* heights = height_ ? height_->getDoubleList() : nullptr;
    const int64_t x = columns();
    const int64_t z = rows();
    return heights && x > 0 && z > 0 && heights->count() >= x * z;
}

// A 3 by 4 grid has 2 * 3 = 6 cells. Both factors are widened before the multiplication so that
// large dimensions cannot overflow an int. The result is meaningful only after hasGrid has passed.
bool ElevationGridData::hasCellColors() const
{
    const X3DColorData* colors = colorDataOf(getColorNode());
    if (!colors)
        return false;
    const int64_t count = colors->hasAlpha()
                              ? (colors->getColorsRGBA() ? colors->getColorsRGBA()->count() : 0)
                              : (colors->getColors() ? colors->getColors()->count() : 0);
    return count >= (int64_t(columns()) - 1) * (int64_t(rows()) - 1);
}

// Fields that shape the grid are tried first; if one of them was handled, the appearance fields
// below are not looked at.
void ElevationGridData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    if (rebuildMeshOnChange(geometryNode, fieldName,
                            {L"xDimension", L"zDimension", L"height", L"xSpacing", L"zSpacing"}))
        return;
    dropMeshOnChange(geometryNode, fieldName, false,
                     {L"color", L"texCoord", L"normal", L"ccw", L"solid", L"creaseAngle"});
}

// Virtual so that a derived grid can place its points differently while the rest of the build
// stays the same.
bool ElevationGridData::buildPoints(qwk::Point3DList& points, int columns, int rows,
                                    const qwk::DoubleList* heights, double xSpacing, double zSpacing)
{
    return qwk::gridPoints(points, columns, rows, heights, xSpacing, zSpacing);
}

void ElevationGridData::buildVertices(qwk::BgVerts& verts)
{
    // Emptying the table before the grid test makes an invalid grid end up with no vertices
    // instead of stale ones.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    if (!hasGrid())
        return;
    const int x = columns();
    const int z = rows();
    qwk::Point3DList points;
    if (!buildPoints(points, x, z, height_->getDoubleList(), doubleOf(xSpacing_), doubleOf(zSpacing_)))
        return;
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, points);
    if (isColorPerVertex())
        setGridVertexColorsFromNode(getColorNode(), setter, rowsAscending(), x, z);
    if (isNormalPerVertex())
        setGridVertexNormalsFromNode(sfNodeOf(normal_), setter, rowsAscending(), x, z);
    // Texture coordinates have no per-cell variant, so they are set without a condition.
    setGridTexCoordsFromNode(getTexCoordNode(), setter, rowsAscending(), x, z);
    verts.resetBoundingBox();
    // The setter collects the attributes first; the hand-over comes after the last of them.
    setter.handOver();
}

// The vertex format must be settled before the setter is created, since the setter takes it in its
// constructor. The triangles come next, then the per-cell attributes, and commit closes the
// sequence.
void ElevationGridData::buildTriangleIndices(qwk::BgInd& triangles)
{
    if (!hasGrid())
        return;
    triangles.clear();
    VertexFormat format = vertexFormatOf(*this);
    // Too few cell colours leave the triangles without colours at all.
    if (!isColorPerVertex() && !hasCellColors())
        format.perIndex &= ~(qwk::AgTable::RGB | qwk::AgTable::RGBA);
    qwk::BgIndGridSetter setter(triangles, format.perIndex, format.texSets, columns(), rows(), false, false);
    setter.buildTriangles();
    if (!isColorPerVertex())
        setCellColorsFromNode(getColorNode(), setter, rowsAscending());
    if (!isNormalPerVertex()) {
        const X3DNormalData* normals = normalDataOf(sfNodeOf(normal_));
        const qwk::Point3DList* vectors =
            normals ? const_cast<X3DNormalData*>(normals)->getVectors() : nullptr;
        // An empty normal list is treated like a missing node: the normals are computed from the
        // grid.
        if (vectors && vectors->count() > 0)
            setter.setCellNormals(vectors, rowsAscending());
        else
            setter.computeGridNormals();
        setter.applyCreaseAngle(doubleOf(creaseAngle_));
    }
    setter.commit(qwk::BgKind::TRIANGLES);
}

void ElevationGridData::buildLineIndices(qwk::BgInd& lines)
{
    // Clearing comes first, so a grid that has become invalid keeps no old lines. No cell colours
    // or normals are set for lines.
    lines.clear();
    if (!hasGrid())
        return;
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndGridSetter setter(lines, format.perIndex, format.texSets, columns(), rows(), false, false);
    setter.buildLines();
    setter.commit(qwk::BgKind::LINES);
}

} // namespace vrml
