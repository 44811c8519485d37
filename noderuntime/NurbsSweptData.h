// Runtime data of the NURBS swept and swung surfaces: a cross-section or
// profile path carried along a trajectory path into a grid of triangles.
#pragma once

#include "noderuntime/NurbsSurfaceData.h"

namespace qwk {
class NurbsExtrudeSurface;
}

namespace vrml {

// The shared answers: winding and culling from "ccw" and "solid".
class NurbsExtrudedData : public NurbsSurfaceBaseData {
  public:
    bool isCcw() const override;
    bool isSolid() const override;

  protected:
    NurbsExtrudedData(PNode* owner, const wchar_t* sectionName);
    // Tessellates the filled paths and writes the grid with grid texture
    // coordinates.
    void writeSurface(qwk::BgInd& triangles, const qwk::NurbsExtrudeSurface& surface, int sectionTessellation,
                      int trajectoryTessellation);

    PField* section_;
    PField* trajectory_;
    const qwk::GenValue* solid_;
    const qwk::GenValue* ccw_;
};

class NurbsSweptSurfaceData : public NurbsExtrudedData {
  public:
    explicit NurbsSweptSurfaceData(PNode* owner);
    // A NurbsCurve2D or ContourPolyline2D cross-section along a NurbsCurve
    // trajectory; no geometry for a null or other kind of curve.
    void buildTriangleIndices(qwk::BgInd& triangles) override;
};

class NurbsSwungSurfaceData : public NurbsExtrudedData {
  public:
    explicit NurbsSwungSurfaceData(PNode* owner);
    // A NurbsCurve2D or ContourPolyline2D profile along a trajectory of
    // either of those kinds, which lies in the x-z plane of the result.
    void buildTriangleIndices(qwk::BgInd& triangles) override;
};

} // namespace vrml
