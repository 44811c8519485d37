/*
 * Turns curve and polyline nodes into points to draw or into contours. For drawing, buildVertices
 * reads the cached fields, samples the curve and writes the samples; a polyline's points are
 * written as they are. For contours, fillContour hands over the unsampled fields, and
 * fillPlaneContour picks the right class by node kind and reports the tessellation beside the
 * contour.
 */
#include "noderuntime/NurbsCurveData.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/NurbsContour.h"
#include "geometry/NurbsCurve.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/NurbsFields.h"
#include "runtime/PNode.h"

namespace vrml {

ContourPolyline2DData::ContourPolyline2DData(PNode* owner)
    : Geometry2DData(owner, false), controlPoint_(cacheValue(owner, L"controlPoint"))
{
}

void ContourPolyline2DData::buildVertices(qwk::BgVerts& verts)
{
    qwk::Point3DList points;
    addPlanePoints(points, controlPoint_);
    writePoints(verts, points);
}

void ContourPolyline2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring&)
{
    // A change to any field resets the mesh, whatever its name; the curve classes clear theirs
    // instead.
    resetMesh(geometryNode);
}

void ContourPolyline2DData::fillContour(qwk::NurbsContour& contour) const
{
    // On a node of another kind the contour is left as it came.
    if (isNodeOfKind(owner(), L"ContourPolyline2D", kContourPolyline2DNode))
        contour.setPolyline(planePointsOf(controlPoint_));
}

NurbsCurveBaseData::NurbsCurveBaseData(PNode* owner)
    : Geometry2DData(owner, false), weight_(cacheValue(owner, L"weight")), knot_(cacheValue(owner, L"knot")),
      tessellation_(cacheValue(owner, L"tessellation")), order_(cacheValue(owner, L"order")),
      closed_(cacheValue(owner, L"closed"))
{
}

void NurbsCurveBaseData::onFieldChanged(RenderNode* geometryNode, const std::wstring&)
{
    clearMesh(geometryNode);
}

int NurbsCurveBaseData::tessellation() const
{
    return intOf(tessellation_);
}

NurbsCurveData::NurbsCurveData(PNode* owner)
    : NurbsCurveBaseData(owner), controlPoint_(cacheField(owner, L"controlPoint"))
{
}

void NurbsCurveData::buildVertices(qwk::BgVerts& verts)
{
    qwk::Point3DList samples;
    // Without a coordinate node samples stays empty but still goes to writePoints, so the vertex
    // step is not skipped.
    if (const qwk::Point3DList* points = pointsOf(controlPoint_)) {
        const qwk::NurbsCurve curve(*points, weightsOf(weight_), knotsOf(knot_), intOf(order_),
                                    boolOf(closed_));
        curve.tessellate(samples, tessellation());
    }
    writePoints(verts, samples);
}

void NurbsCurveData::fillContour(qwk::NurbsContour& contour) const
{
    if (!isNodeOfKind(owner(), L"NurbsCurve", kNurbsCurveNode))
        return;
    // Without control points the contour is not set, and the caller gets no sign of it.
    if (const qwk::Point3DList* points = pointsOf(controlPoint_))
        contour.setCurve(*points, weightsOf(weight_), knotsOf(knot_), intOf(order_), boolOf(closed_));
}

NurbsCurve2DData::NurbsCurve2DData(PNode* owner)
    : NurbsCurveBaseData(owner), controlPoint_(cacheValue(owner, L"controlPoint"))
{
}

void NurbsCurve2DData::buildVertices(qwk::BgVerts& verts)
{
    // Here the control points lie in the field's own value rather than in a coordinate node, so
    // there is no node to test for first.
    const qwk::NurbsCurve curve(planePointsOf(controlPoint_), weightsOf(weight_), knotsOf(knot_),
                                intOf(order_), boolOf(closed_));
    qwk::Point3DList samples;
    curve.tessellate(samples, tessellation());
    writePoints(verts, samples);
}

void NurbsCurve2DData::fillContour(qwk::NurbsContour& contour) const
{
    if (isNodeOfKind(owner(), L"NurbsCurve2D", kNurbsCurve2DNode))
        contour.setCurve2D(planePointsOf(controlPoint_), weightsOf(weight_), knotsOf(knot_), intOf(order_),
                           boolOf(closed_));
}

bool fillPlaneContour(PNode* node, qwk::NurbsContour& contour, int& tessellation)
{
    if (isNodeOfKind(node, L"NurbsCurve2D", kNurbsCurve2DNode)) {
        // static_cast checks nothing at run time; it relies on the kind test above and on nodes of
        // this kind holding NurbsCurve2DData.
        auto* curve = static_cast<NurbsCurve2DData*>(node->getPrivData());
        if (!curve)
            return false;
        tessellation = curve->tessellation();
        curve->fillContour(contour);
        return true;
    }
    if (isNodeOfKind(node, L"ContourPolyline2D", kContourPolyline2DNode)) {
        auto* polyline = static_cast<ContourPolyline2DData*>(node->getPrivData());
        if (!polyline)
            return false;
        // A polyline is not sampled, so zero replaces whatever value the caller passed in.
        tessellation = 0;
        polyline->fillContour(contour);
        return true;
    }
    // Other kinds, NurbsCurve included, end here with contour and tessellation untouched, as do
    // the two null checks above.
    return false;
}

} // namespace vrml
