// One geo system with the GeoOrigin that came with it: converts the
// coordinates of a geospatial node and places its local frame on the globe.
#pragma once

#include "base/GeoSystem.h"

#include <memory>

namespace qwk {

class AGeoOrigin;
class GStringList;
struct Matrix4D;

class GeoConverter {
  public:
    // Takes over the origin, which may be null.
    GeoConverter(std::unique_ptr<AGeoOrigin> origin, const GStringList* geoSystem);
    virtual ~GeoConverter();

    // The geo system's conversion; the origin is left to the caller.
    Point3D toGeocentric(const Point3D& coordinates) const;
    // Translation to the geocentric position times the rotation whose
    // columns are east, up and south there: local x east, y up, z south.
    void setLocalFrame(const Point3D& coordinates, Matrix4D& matrix) const;

    const GeoSystem& getGeoSystem() const { return m_geoSystem; }
    const AGeoOrigin* getOrigin() const { return m_origin.get(); }
    bool hasOrigin() const { return m_hasOrigin; }

  private:
    GeoSystem m_geoSystem;
    std::unique_ptr<AGeoOrigin> m_origin;
    bool m_hasOrigin = false;
};

} // namespace qwk
