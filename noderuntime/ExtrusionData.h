// Runtime data of Extrusion: the cross-section swept along the spine as one
// ring of vertices per spine point, a side grid of quads and optional caps.
#pragma once

#include "noderuntime/X3DGeometryData.h"

#include "base/ItemLists.h"

#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

// Stretches each axis of the outline's bounding box to 0..1 on its own.
void computeCapTexCoords(const qwk::Point2DList& outline, qwk::Point2DList& out);

class ExtrusionData : public X3DGeometryData {
  public:
    explicit ExtrusionData(PNode* owner);

    void buildVertices(qwk::BgVerts& verts) override;
    void buildLineIndices(qwk::BgInd& lines) override;
    void buildTriangleIndices(qwk::BgInd& triangles) override;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;
    PNode* getColorNode() const override { return nullptr; }
    PNode* getTexCoordNode() const override { return nullptr; }
    bool isColorPerVertex() const override { return false; }
    bool isCcw() const override;
    bool isSolid() const override;
    bool isFlatShaded() const override;
    bool isNormalPerVertex() const override { return false; }
    // The common format, with texture coordinates per index as well: the
    // caps map the cross-section's bounding box, not the side's grid.
    void getVertexFormat(int& perVertex, int& perIndex, int& texSets) const override;

    // One Y and one Z axis per spine point; false for an unusable spine.
    static bool computeSpineFrames(const qwk::Point3DList& distinct, const qwk::Point3DList& spine,
                                   std::vector<qwk::Point3D>& yAxes, std::vector<qwk::Point3D>& zAxes);
    // The spine without each point nearly equal to the one before it.
    static void removeCoincidentSpinePoints(const qwk::Point3DList& spine, qwk::Point3DList& out);

    int crossSectionCount() const { return crossSectionCount_; }
    int ringCount() const { return ringCount_; }

  private:
    bool computeRings();
    void placeCrossSection(int ring, const qwk::Point3D& y, const qwk::Point3D& z,
                           const qwk::Point3D& spinePoint);
    void clearWork();

    const qwk::GenValue* ccw_;
    const qwk::GenValue* solid_;
    const qwk::GenValue* convex_;
    const qwk::GenValue* creaseAngle_;
    const qwk::GenValue* beginCap_;
    const qwk::GenValue* endCap_;
    const qwk::GenValue* crossSection_;
    const qwk::GenValue* scale_;
    const qwk::GenValue* orientation_;
    const qwk::GenValue* spine_;

    qwk::Point3DList ringPoints_;
    qwk::Point2DList beginCapOutline_;
    qwk::Point2DList endCapOutline_;
    int crossSectionCount_ = 0;
    int ringCount_ = 0;
    qwk::Point3D startDirection_;
};

} // namespace vrml
