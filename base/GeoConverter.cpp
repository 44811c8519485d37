/*
 * Combines a GeoSystem with an owned, optional origin and builds local frames from the system's
 * axes.
 */
#include "base/GeoConverter.h"

#include "base/AGeoOrigin.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"

namespace qwk {

// The flag must test the member, since the parameter is null after the move; this relies on
// m_origin being declared before m_hasOrigin.
GeoConverter::GeoConverter(std::unique_ptr<AGeoOrigin> origin, const GStringList* geoSystem)
    : m_geoSystem(geoSystem), m_origin(std::move(origin)), m_hasOrigin(m_origin != nullptr)
{
}

// Defined here, where AGeoOrigin is complete, as unique_ptr needs to delete it.
GeoConverter::~GeoConverter() = default;

Point3D GeoConverter::toGeocentric(const Point3D& coordinates) const
{
    return m_geoSystem.toGeocentric(coordinates);
}

void GeoConverter::setLocalFrame(const Point3D& coordinates, Matrix4D& matrix) const
{
    const Point3D position = toGeocentric(coordinates);
    Point3D east;
    Point3D up;
    Point3D south;
    m_geoSystem.localAxes(position, east, up, south);
    Rotation3D rotation;
    rotation.setFromAxes(east, up, south);
    Matrix4D turn;
    turn.setRotation(rotation);
    // With the translation on the left, a local point is turned first and moved second.
    matrix.setTranslation(position);
    matrix.multiply(turn);
}

} // namespace qwk
