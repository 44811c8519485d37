// Runtime data of the NURBS curves and the 2D polyline contour: sampled into a
// line strip, and read as the paths of the swept and swung surfaces.
#pragma once

#include "noderuntime/Geometry2DData.h"

namespace qwk {
class NurbsContour;
}

namespace vrml {

class PField;

class ContourPolyline2DData : public Geometry2DData {
  public:
    explicit ContourPolyline2DData(PNode* owner);
    void buildVertices(qwk::BgVerts& verts) override;
    // Any field resets every table.
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    // The points as a polyline path; nothing unless the node is a ContourPolyline2D.
    void fillContour(qwk::NurbsContour& contour) const;

  private:
    const qwk::GenValue* controlPoint_;
};

// What the two curve classes share: the rebuild on any field change.
class NurbsCurveBaseData : public Geometry2DData {
  public:
    // Any field clears the tables, so they are rebuilt before the next frame.
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    int tessellation() const;

  protected:
    explicit NurbsCurveBaseData(PNode* owner);

    const qwk::GenValue* weight_;
    const qwk::GenValue* knot_;
    const qwk::GenValue* tessellation_;
    const qwk::GenValue* order_;
    const qwk::GenValue* closed_;
};

class NurbsCurveData : public NurbsCurveBaseData {
  public:
    explicit NurbsCurveData(PNode* owner);
    // The samples of the curve over the "controlPoint" node's points; none
    // without that node or its points.
    void buildVertices(qwk::BgVerts& verts) override;
    // The curve as a path; nothing unless the node is a NurbsCurve with points.
    void fillContour(qwk::NurbsContour& contour) const;

  private:
    PField* controlPoint_;
};

class NurbsCurve2DData : public NurbsCurveBaseData {
  public:
    explicit NurbsCurve2DData(PNode* owner);
    // The samples of the curve in the plane z = 0; an empty point list gives
    // the samples of a curve without control points.
    void buildVertices(qwk::BgVerts& verts) override;
    // The curve as a path; nothing unless the node is a NurbsCurve2D.
    void fillContour(qwk::NurbsContour& contour) const;

  private:
    const qwk::GenValue* controlPoint_;
};

// Fills a path of a swept or swung surface from a NurbsCurve2D or a
// ContourPolyline2D node, with the curve's tessellation value (0 for a
// polyline); false for a null node or any other kind.
bool fillPlaneContour(PNode* node, qwk::NurbsContour& contour, int& tessellation);

} // namespace vrml
