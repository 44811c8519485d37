// Runtime data of GeoCoordinate: its geographic points converted to scene
// coordinates, for the point-based geometry nodes that read a coordinate node.
#pragma once

#include "noderuntime/VertexAttributeData.h"

#include <memory>

namespace vrml {

class GeoCoordinateData : public X3DCoordinateData {
  public:
    explicit GeoCoordinateData(PNode* owner);
    ~GeoCoordinateData() override;

    // The geocentric positions of the "point" entries, converted afresh at
    // every call; the list belongs to the data and lives until the next call.
    const qwk::Point3DList* getPoints() override;
    // The points are the file's geographic coordinates: nothing writes them.
    void setPoints(const qwk::Point3DList& points) override;

  private:
    std::unique_ptr<qwk::Point3DList> points_;
    PField* geoOrigin_;
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* point_;
};

} // namespace vrml
