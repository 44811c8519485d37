// Runtime data of the NURBS surfaces that tessellate a control net (patch and
// trimmed) and of NurbsTextureCoordinate, which gives their texture coordinates.
#pragma once

#include "noderuntime/X3DGeometryData.h"

namespace qwk {
class GenValue;
class Point2DList;
class Point3DList;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;

// What every NURBS surface shares: the surface fills the vertex table
// together with its triangles, so the vertex build only empties the table.
class NurbsSurfaceBaseData : public X3DGeometryData {
  public:
    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd&) override { deriveEdgesFromTriangles(); }
    // Any field clears the tables, so they are rebuilt before the next frame.
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    bool isColorPerVertex() const override { return false; }

  protected:
    using X3DGeometryData::X3DGeometryData;
    // Appends the sampled grid of uCount x vCount points (u fastest) to the
    // triangle list's vertex table, with normals and texture coordinates from
    // the node (grid coordinates without one), and its two triangles per cell.
    void writeGrid(qwk::BgInd& triangles, const qwk::Point3DList& points, const qwk::Point3DList& normals,
                   int uCount, int vCount, PNode* texCoordNode);
};

class NurbsPatchSurfaceData : public NurbsSurfaceBaseData {
  public:
    explicit NurbsPatchSurfaceData(PNode* owner);
    // The tessellated control net; no geometry without the "controlPoint"
    // node's points or beyond the evaluator's caps.
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    PNode* getTexCoordNode() const override;
    bool isSolid() const override;

  protected:
    PField* texCoord_;
    PField* controlPoint_;
    const qwk::GenValue* solid_;
    const qwk::GenValue* weight_;
    const qwk::GenValue* uTessellation_;
    const qwk::GenValue* vTessellation_;
    const qwk::GenValue* uKnot_;
    const qwk::GenValue* vKnot_;
    const qwk::GenValue* uDimension_;
    const qwk::GenValue* vDimension_;
    const qwk::GenValue* uOrder_;
    const qwk::GenValue* vOrder_;
    const qwk::GenValue* uClosed_;
    const qwk::GenValue* vClosed_;
};

// The trimming contours are kept and edited but do not cut the surface: it is
// tessellated over its whole parameter range like the patch surface.
class NurbsTrimmedSurfaceData : public NurbsPatchSurfaceData {
  public:
    explicit NurbsTrimmedSurfaceData(PNode* owner);
    // "addTrimmingContour" and "removeTrimmingContour" edit the contour list;
    // every other event takes the default assignment.
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* event);

  private:
    PField* trimmingContour_;
};

class NurbsTextureCoordinateData : public NodePrivData {
  public:
    explicit NurbsTextureCoordinateData(PNode* owner);
    // Appends uCount * vCount coordinates of the texture surface, v outer and
    // u inner as the surface's vertices; nothing unless the node is a
    // NurbsTextureCoordinate or when its net is unusable.
    void tessellate(qwk::Point2DList& out, int uCount, int vCount) const;

  private:
    const qwk::GenValue* controlPoint_;
    const qwk::GenValue* weight_;
    const qwk::GenValue* uKnot_;
    const qwk::GenValue* vKnot_;
    const qwk::GenValue* uDimension_;
    const qwk::GenValue* vDimension_;
    const qwk::GenValue* uOrder_;
    const qwk::GenValue* vOrder_;
};

} // namespace vrml
