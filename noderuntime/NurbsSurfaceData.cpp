/*
 * Evaluates NURBS control nets on a grid and writes the samples as vertices and triangles. The
 * triangle build does the whole work: it reads the cached fields, tessellates, and hands points
 * and normals to the shared grid writer, which fills the vertex table belonging to the triangle
 * list. The vertex build has to leave that table empty beforehand. Texture coordinates are
 * evaluated separately, for the grid size the caller passes.
 */
#include "noderuntime/NurbsSurfaceData.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgInd.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVerts.h"
#include "geometry/BgVertsSetter.h"
#include "geometry/NurbsSurface.h"
#include "geometry/NurbsSurface2D.h"
#include "noderuntime/GeometryFillers.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/NodeListEvents.h"
#include "noderuntime/NurbsFields.h"
#include "runtime/PNode.h"

namespace vrml {

void NurbsSurfaceBaseData::buildVertices(qwk::BgVerts& verts)
{
    // Emptied here because writeGrid appends; rows left from an earlier build would stay in front
    // of the new grid.
    verts.table().setSize(0);
    verts.resetBoundingBox();
}

void NurbsSurfaceBaseData::onFieldChanged(RenderNode* geometryNode, const std::wstring&)
{
    clearMesh(geometryNode);
}

void NurbsSurfaceBaseData::writeGrid(qwk::BgInd& triangles, const qwk::Point3DList& points,
                                     const qwk::Point3DList& normals, int uCount, int vCount,
                                     PNode* texCoordNode)
{
    // Nothing was sampled, so the vertex table and the triangle list stay as empty as the caller
    // left them.
    if (points.count() == 0 || uCount <= 0 || vCount <= 0)
        return;
    // Read once and given to both setters, since the vertex table and the indices must follow the
    // same layout.
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgVerts& verts = triangles.verts();
    qwk::BgVertsSetter setter(verts);
    setter.setCoords(points, format.perVertex, format.perIndex, format.texSets);
    setGridTexCoordsFromNode(texCoordNode, setter, true, uCount, vCount);
    setter.setNormals(normals);
    verts.resetBoundingBox();
    setter.handOver();

    // Comes after handOver, as the triangles refer to the vertices written above.
    qwk::BgIndGridSetter grid(triangles, format.perIndex, format.texSets, uCount, vCount, false, false);
    grid.buildTriangles();
    grid.commit(qwk::BgKind::TRIANGLES);
}

NurbsPatchSurfaceData::NurbsPatchSurfaceData(PNode* owner)
    : NurbsSurfaceBaseData(owner), texCoord_(cacheField(owner, L"texCoord")),
      controlPoint_(cacheField(owner, L"controlPoint")), solid_(cacheValue(owner, L"solid")),
      weight_(cacheValue(owner, L"weight")), uTessellation_(cacheValue(owner, L"uTessellation")),
      vTessellation_(cacheValue(owner, L"vTessellation")), uKnot_(cacheValue(owner, L"uKnot")),
      vKnot_(cacheValue(owner, L"vKnot")), uDimension_(cacheValue(owner, L"uDimension")),
      vDimension_(cacheValue(owner, L"vDimension")), uOrder_(cacheValue(owner, L"uOrder")),
      vOrder_(cacheValue(owner, L"vOrder")), uClosed_(cacheValue(owner, L"uClosed")),
      vClosed_(cacheValue(owner, L"vClosed"))
{
}

PNode* NurbsPatchSurfaceData::getTexCoordNode() const
{
    return sfNodeOf(texCoord_);
}

bool NurbsPatchSurfaceData::isSolid() const
{
    return boolOf(solid_);
}

void NurbsPatchSurfaceData::buildTriangleIndices(qwk::BgInd& triangles)
{
    // Cleared before the first return, so a node without control points does not keep its previous
    // triangles.
    triangles.clear();
    const qwk::Point3DList* controlPoints = pointsOf(controlPoint_);
    if (!controlPoints)
        return;
    // An absent list arrives as empty weights or null knots, and an absent order or dimension as
    // 0.
    const qwk::NurbsSurface surface(*controlPoints, weightsOf(weight_), knotsOf(uKnot_), intOf(uOrder_),
                                    intOf(uDimension_), boolOf(uClosed_), knotsOf(vKnot_), intOf(vOrder_),
                                    intOf(vDimension_), boolOf(vClosed_));
    qwk::Point3DList points;
    qwk::Point3DList normals;
    // Both counts start at zero, so writeGrid returns at once if tessellate sets nothing.
    int uCount = 0;
    int vCount = 0;
    surface.tessellate(points, normals, uCount, vCount, intOf(uTessellation_), intOf(vTessellation_));
    writeGrid(triangles, points, normals, uCount, vCount, getTexCoordNode());
}

NurbsTrimmedSurfaceData::NurbsTrimmedSurfaceData(PNode* owner)
    : NurbsPatchSurfaceData(owner), trimmingContour_(cacheField(owner, L"trimmingContour"))
{
}

void NurbsTrimmedSurfaceData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                           FieldEvent* event)
{
    editNodeListOrAssign(owner(), trimmingContour_, L"addTrimmingContour", L"removeTrimmingContour",
                         eventName, value, event);
}

NurbsTextureCoordinateData::NurbsTextureCoordinateData(PNode* owner)
    : NodePrivData(owner), controlPoint_(cacheValue(owner, L"controlPoint")),
      weight_(cacheValue(owner, L"weight")), uKnot_(cacheValue(owner, L"uKnot")),
      vKnot_(cacheValue(owner, L"vKnot")), uDimension_(cacheValue(owner, L"uDimension")),
      vDimension_(cacheValue(owner, L"vDimension")), uOrder_(cacheValue(owner, L"uOrder")),
      vOrder_(cacheValue(owner, L"vOrder"))
{
}

void NurbsTextureCoordinateData::tessellate(qwk::Point2DList& out, int uCount, int vCount) const
{
    // A prototype instance answers with the prototype's name and is refused, which leaves the list
    // untouched.
    if (!isNodeOfKind(owner(), L"NurbsTextureCoordinate", kNurbsTextureCoordinateNode))
        return;
    const qwk::NurbsSurface2D surface(planePointsOf(controlPoint_), weightsOf(weight_), knotsOf(uKnot_),
                                      intOf(uOrder_), intOf(uDimension_), knotsOf(vKnot_), intOf(vOrder_),
                                      intOf(vDimension_));
    // The coordinates follow the order of the grid's vertices. For a 4 x 3 grid 12 are appended,
    // and the one at u = 2, v = 1 is at 1 * 4 + 2 = 6 from the first.
    surface.tessellate(out, uCount, vCount);
}

} // namespace vrml
