// Runtime data of GeoElevationGrid: an elevation grid whose points are
// geographic coordinates, placed on the globe with the node's geo system.
#pragma once

#include "noderuntime/ElevationGridData.h"

namespace vrml {

class GeoElevationGridData : public ElevationGridData {
  public:
    explicit GeoElevationGridData(PNode* owner);

    // Row r, column c is (origin + (r·row spacing, c·column spacing,
    // yScale·height)) in the geo system's own coordinate order, converted to
    // a geocentric point; vertex r·X + c. False, and nothing built, when the
    // heights do not cover the grid; a dimension of 0 or less gives no points.
    bool buildGridPoints(qwk::Point3DList& points, int columns, int rows, const qwk::DoubleList* heights,
                         double xSpacing, double zSpacing) const;
    void onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName) override;

  protected:
    bool buildPoints(qwk::Point3DList& points, int columns, int rows, const qwk::DoubleList* heights,
                     double xSpacing, double zSpacing) override;
    bool rowsAscending() const override { return true; }

  private:
    PField* geoOrigin_;
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* geoGridOrigin_;
    const qwk::GenValue* yScale_;
};

} // namespace vrml
