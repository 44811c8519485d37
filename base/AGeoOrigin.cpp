/*
 * Computes an origin's geocentric position once, at construction.
 */
#include "base/AGeoOrigin.h"

namespace qwk {

// m_geocentric is initialized from m_geoSystem and must stay declared after it.
AGeoOrigin::AGeoOrigin() : m_geocentric(m_geoSystem.toGeocentric(m_coordinates)) {}

AGeoOrigin::AGeoOrigin(const GStringList* geoSystem, const Point3D& coordinates, bool rotateYUp)
    : m_coordinates(coordinates), m_geoSystem(geoSystem), m_hasGeoSystem(geoSystem != nullptr),
      m_rotateYUp(rotateYUp), m_geocentric(m_geoSystem.toGeocentric(coordinates))
{
}

} // namespace qwk
