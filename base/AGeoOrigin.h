// The origin of a GeoOrigin node: its coordinates in its own geo system and
// their geocentric position, computed once, for the geospatial node runtime.
#pragma once

#include "base/GeoSystem.h"
#include "base/Points.h"

namespace qwk {

class GStringList;

class AGeoOrigin {
  public:
    // (0, 0, 0) in the default geo system.
    AGeoOrigin();
    // Has a geo system when a list is given (even an empty one).
    AGeoOrigin(const GStringList* geoSystem, const Point3D& coordinates, bool rotateYUp);
    virtual ~AGeoOrigin() = default;

    const Point3D& getCoordinates() const { return m_coordinates; }
    const GeoSystem& getGeoSystem() const { return m_geoSystem; }
    bool hasGeoSystem() const { return m_hasGeoSystem; }
    // Stored for the node runtime; nothing here reads it.
    bool isRotateYUp() const { return m_rotateYUp; }
    const Point3D& getGeocentric() const { return m_geocentric; }

  private:
    Point3D m_coordinates;
    GeoSystem m_geoSystem;
    bool m_hasGeoSystem = false;
    bool m_rotateYUp = false;
    Point3D m_geocentric;
};

} // namespace qwk
