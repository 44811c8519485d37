// A spatial reference frame named by a geoSystem string list ("GD" "WE", "UTM"
// "Z31" "S", "GC"), and the conversion of its coordinates into the scene's frame.
#pragma once

#include "base/Points.h"

#include <span>
#include <string>

namespace qwk {

class GStringList;

// One row of the earth ellipsoid table.
struct GeoEllipsoid {
    const wchar_t* code;
    const wchar_t* name;
    double semiMajor;
    double inverseFlattening;
};

// A code and its descriptive name (frames and geoids).
struct GeoCodeName {
    const wchar_t* code;
    const wchar_t* name;
};

// The constant tables, in table order.
std::span<const GeoCodeName> geoFrames();
std::span<const GeoCodeName> geoGeoids();
std::span<const GeoEllipsoid> geoEllipsoids();
// The keys of a GeoMetadata summary; recorded for the node runtime only.
std::span<const wchar_t* const> geoMetadataKeys();

// The scene's geocentric frame: y is the polar axis (towards the north pole),
// x points to latitude 0, longitude 0, and z is minus the earth-centred y, so
// that longitude 90° east lies on -z.
class GeoSystem {
  public:
    // "GD" on "WE", then every string of the list parsed in order.
    explicit GeoSystem(const GStringList* geoSystem = nullptr);
    virtual ~GeoSystem() = default;

    // Exact, case-sensitive; a token that names nothing is ignored, and a
    // later token overrides an earlier one.
    void parseToken(const std::wstring& token);

    // Geodetic degrees and height, UTM northing, easting and height, or
    // earth-centred coordinates, by frame code; another frame code passes
    // the coordinates through unchanged.
    Point3D toGeocentric(const Point3D& coordinates) const;
    // (p·r·semi-major, s·semi-minor, q·r·semi-major): with p, q the cosine and
    // minus the sine of the longitude and r, s those of the parametric
    // latitude, the point of the ellipsoid's surface.
    Point3D ellipsoidPoint(double p, double q, double r, double s) const;
    // The unit axes of the local frame at a geocentric position: up along the
    // ellipsoid normal, east along the parallel, south = east × up, which is
    // also returned. On the polar axis east is (0, 0, -1); at the centre,
    // where no normal exists, up is the polar axis (0, 1, 0).
    Point3D localAxes(const Point3D& position, Point3D& east, Point3D& up, Point3D& south) const;

    const std::wstring& getFrameCode() const { return m_frameCode; }
    const std::wstring& getEllipsoidCode() const { return m_ellipsoidCode; }
    const std::wstring& getGeoid() const { return m_geoid; }
    int getZone() const { return m_zone; }
    bool isSouthern() const { return m_southern; }
    bool isLatitudeFirst() const { return m_latitudeFirst; }
    bool isNorthingFirst() const { return m_northingFirst; }
    double getSemiMajor() const { return m_semiMajor; }
    double getSemiMinor() const { return m_semiMinor; }
    double getInverseFlattening() const { return m_inverseFlattening; }

  private:
    // Latitude and longitude in radians, height in metres.
    Point3D geodeticToGeocentric(double latitude, double longitude, double height) const;
    Point3D utmToGeocentric(double northing, double easting, double height) const;

    std::wstring m_frameCode = L"GD";
    std::wstring m_ellipsoidCode = L"WE";
    std::wstring m_geoid;
    int m_zone = 0;
    bool m_southern = false;
    bool m_latitudeFirst = true;
    bool m_northingFirst = true;
    double m_semiMajor = 6378137.0;
    double m_semiMinor = 6356752.314245179;
    double m_inverseFlattening = 298.257223563;
};

} // namespace qwk
