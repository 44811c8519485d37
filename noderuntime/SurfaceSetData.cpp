/*
 * Fills the vertex and triangle tables of the surface sets, with the primitives themselves
 * supplied by each subclass through collectBatches. The vertices have to be built first, because
 * the triangle pass takes its point count from the rows of the vertex table. Normals travel by one
 * of two ways: with the vertices when a Normal node is given per vertex, otherwise with the
 * indices. Field changes go through dropOnChange, which decides whether the built tables are
 * dropped.
 */
#include "noderuntime/SurfaceSetData.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/GeometryFillers.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

SurfaceSetData::SurfaceSetData(PNode* owner, int minPoints, bool texCoordNodeInFormat)
    : X3DGeometryData(owner), coord_(cacheField(owner, L"coord")), color_(cacheField(owner, L"color")),
      texCoord_(cacheField(owner, L"texCoord")), normal_(cacheField(owner, L"normal")),
      normalPerVertex_(cacheValue(owner, L"normalPerVertex")), ccw_(cacheValue(owner, L"ccw")),
      solid_(cacheValue(owner, L"solid")), minPoints_(minPoints), texCoordNodeInFormat_(texCoordNodeInFormat)
{
}

PNode* SurfaceSetData::getColorNode() const
{
    return sfNodeOf(color_);
}

PNode* SurfaceSetData::getTexCoordNode() const
{
    // With the flag off, the format is worked out as if there were no texture coordinate node,
    // though buildVertices still reads the node's points directly.
    return texCoordNodeInFormat_ ? sfNodeOf(texCoord_) : nullptr;
}

void SurfaceSetData::getVertexFormat(int& perVertex, int& perIndex, int& texSets) const
{
    // The base class chooses the format; only its texture bit is exchanged here, so a format
    // without texture coordinates stays without them.
    X3DGeometryData::getVertexFormat(perVertex, perIndex, texSets);
    // Without a texture coordinate node the vertices take the default
    // mapping, derived from their positions.
    if (!sfNodeOf(texCoord_) && (perVertex & qwk::AgTable::TEXCOORD) != 0)
        perVertex = (perVertex & ~qwk::AgTable::TEXCOORD) | qwk::AgTable::DERIVED_TEXCOORD;
}

bool SurfaceSetData::isCcw() const
{
    return boolOf(ccw_);
}

bool SurfaceSetData::isSolid() const
{
    return boolOf(solid_);
}

bool SurfaceSetData::isNormalPerVertex() const
{
    return boolOf(normalPerVertex_);
}

void SurfaceSetData::dropOnChange(RenderNode* geometryNode, const std::wstring& fieldName, bool withCrease,
                                  bool withColorPerVertex, const wchar_t* countName) const
{
    // Both names are in the shared list below, so a set that makes no use of them has to turn them
    // away here.
    if ((fieldName == L"creaseAngle" && !withCrease) ||
        (fieldName == L"colorPerVertex" && !withColorPerVertex))
        return;
    // countName is null for a set without such a field, hence the test before the comparison.
    if (countName && fieldName == countName) {
        resetMesh(geometryNode);
        return;
    }
    dropMeshOnChange(geometryNode, fieldName, true,
                     {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw",
                      L"solid", L"creaseAngle", L"convex"});
}

void SurfaceSetData::buildVertices(qwk::BgVerts& verts)
{
    // Emptied before the checks, so that too few points leave no old vertices behind: with
    // minPoints_ 4, three points give an empty table.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    const qwk::Point3DList* points = pointsOf(coord_);
    if (!points || points->count() < minPoints_)
        return;
    const int n = points->count();
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, *points);
    setVertexColorsFromNode(getColorNode(), n, setter);
    if (isNormalPerVertex())
        setVertexNormalsFromNode(sfNodeOf(normal_), n, setter);
    setVertexTexCoordsFromNode(sfNodeOf(texCoord_), n, setter);
    verts.resetBoundingBox();
    setter.commit();
}

void SurfaceSetData::buildLineIndices(qwk::BgInd&)
{
    // Nothing is written to the table passed in; the lines come from the edges of the triangles.
    deriveEdgesFromTriangles();
}

void SurfaceSetData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    const int n = triangles.verts().rowCount();
    // The extra test against 3 holds even if a subclass passes a smaller minPoints_.
    if (!sfNodeOf(coord_) || n < minPoints_ || n < 3)
        return;
    VertexFormat format = vertexFormatOf(*this);
    PNode* normalNode = sfNodeOf(normal_);
    // Normals per vertex without a Normal node are computed: flat per face
    // first, smoothed once every batch is in.
    const bool computeNormals = isNormalPerVertex() && !normalNode;
    // The indices need room for normals here, since the smoothing works on normals stored per
    // index.
    if (computeNormals)
        format.perIndex |= qwk::AgTable::NORMAL;
    std::vector<PrimitiveBatch> batches;
    collectBatches(n, batches);
    for (const PrimitiveBatch& batch : batches) {
        if (batch.indices.empty())
            continue;
        qwk::BgIndSetter setter(triangles, batch.kind, format.perIndex, format.texSets);
        setter.setIndexArray(static_cast<int>(batch.indices.size()), batch.indices.data());
        // Skipped only when a Normal node supplies normals per vertex, as those are already in the
        // vertices. Otherwise each corner uses its number: with numbers 0, 0, 0, 1, 1, 1 the first
        // triangle takes normal 0 and the second normal 1. When normals are computed, the node
        // passed is null.
        if (!isNormalPerVertex() || computeNormals)
            setIndexNormalsFromNode(normalNode, batch.numbers, setter);
        setter.commit();
    }
    // Flattening has to precede the smoothing, and both need the committed triangles of all
    // batches.
    if (flattensCreases())
        triangles.applyCreaseAngle(0.0);
    if (computeNormals)
        triangles.computeVertexNormals();
}

} // namespace vrml
