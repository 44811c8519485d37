/*
 * Reads string tokens into a frame code, ellipsoid, zone and axis-order flags, then converts
 * coordinates by them into one geocentric frame. The constructor feeds the list through
 * parseToken, and toGeocentric picks a path by frame code. The UTM path undoes the projection to
 * get latitude and longitude and then joins the geodetic path, so both place the height in the
 * same way. Angles are degrees on input and radians inside. localAxes works from an already
 * geocentric position and uses only the two semi-axes.
 */
#include "base/GeoSystem.h"

#include "base/GStringList.h"
#include "base/NumberText.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace qwk {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// UTM shrinks lengths by this factor on the central meridian. The two offsets below, in metres,
// keep eastings positive, and northings too in the southern half.
constexpr double kUtmScale = 0.9996;
constexpr double kUtmFalseEasting = 500000.0;
constexpr double kUtmFalseNorthing = 10000000.0;

// Vectors this short have no direction: the frame falls back to a fixed axis.
bool normalizeOrKeep(Point3D& v)
{
    const double l = v.length();
    // The negated comparison also refuses a NaN length.
    if (!(l > kGeomTolerance))
        return false;
    v = (1.0 / l) * v;
    return true;
}

// The tangent of the conformal latitude for the tangent tau of the geodetic
// latitude, on an ellipsoid of eccentricity e.
double conformalTangent(double tau, double e)
{
    const double tau1 = std::hypot(1.0, tau);
    // tau / tau1 is the sine of the latitude, so the argument of atanh stays below 1 in size for e
    // < 1. On a sphere, e = 0 makes sigma 0 and tau comes back unchanged.
    const double sigma = std::sinh(e * std::atanh(e * tau / tau1));
    return std::hypot(1.0, sigma) * tau - sigma * tau1;
}

// The inverse of conformalTangent by Newton's method; it converges in two or
// three steps for any latitude.
double geodeticTangent(double taup, double e)
{
    // An infinite tangent is already the answer at a pole, and iterating on it would only produce
    // NaN.
    if (!std::isfinite(taup))
        return taup;
    const double e2m = 1.0 - e * e;
    // About 1.5e-9, relative for tangents above 1. Newton's error shrinks roughly as the square of
    // the step, so the value after a step this small is accurate to about rounding.
    const double tolerance = 0.1 * std::sqrt(DBL_EPSILON) * std::fmax(1.0, std::fabs(taup));
    // Near the poles the ratio of the two tangents tends to exp(e·atanh(e)).
    double tau = std::fabs(taup) > 70.0 ? taup * std::exp(e * std::atanh(e)) : taup / e2m;
    for (int i = 0; i < 6; ++i) {
        const double taupa = conformalTangent(tau, e);
        const double step =
            (taup - taupa) * (1.0 + e2m * tau * tau) / (e2m * std::hypot(1.0, tau) * std::hypot(1.0, taupa));
        tau += step;
        // Written negated so that a NaN step ends the loop as well.
        if (!(std::fabs(step) >= tolerance))
            break;
    }
    return tau;
}

} // namespace

std::span<const GeoCodeName> geoFrames()
{
    // Static storage keeps the returned span valid after the call; the same holds for the tables
    // below.
    static const GeoCodeName table[] = {
        {L"GD", L"Geodetic spatial reference frame"},
        {L"GC", L"Geocentric spatial reference frame"},
        {L"UTM", L"Universal Transverse Mercator"},
    };
    return table;
}

std::span<const GeoCodeName> geoGeoids()
{
    static const GeoCodeName table[] = {
        {L"WGS84", L"WGS84 geoid"},
    };
    return table;
}

std::span<const GeoEllipsoid> geoEllipsoids()
{
    static const GeoEllipsoid table[] = {
        {L"AA", L"Airy 1830", 6377563.396, 299.3249646},
        {L"AM", L"Modified Airy", 6377340.189, 299.3249646},
        {L"AN", L"Australian National", 6378160.0, 298.25},
        {L"BN", L"Bessel 1841 (Namibia)", 6377483.865, 299.1528128},
        {L"BR", L"Bessel 1841 (Ethiopia Indonesia...)", 6377397.155, 299.1528128},
        {L"CC", L"Clarke 1866", 6378206.4, 294.9786982},
        {L"CD", L"Clarke 1880", 6378249.145, 293.465},
        {L"EA", L"Everest (India 1830)", 6377276.345, 300.8017},
        {L"EB", L"Everest (Sabah & Sarawak)", 6377298.556, 300.8017},
        {L"EC", L"Everest (India 1956)", 6377301.243, 300.8017},
        {L"ED", L"Everest (W. Malaysia 1969)", 6377295.664, 300.8017},
        {L"EE", L"Everest (W. Malaysia & Singapore 1948)", 6377304.063, 300.8017},
        {L"EF", L"Everest (Pakistan)", 6377309.613, 300.8017},
        {L"FA", L"Modified Fischer 1960", 6378155.0, 298.3},
        {L"HE", L"Helmert 1906", 6378200.0, 298.3},
        {L"HO", L"Hough 1960", 6378270.0, 297.0},
        {L"ID", L"Indonesian 1974", 6378160.0, 298.247},
        {L"IN", L"International 1924", 6378388.0, 297.0},
        {L"KA", L"Krassovsky 1940", 6378245.0, 298.3},
        {L"RF", L"Geodetic Reference System 1980 (GRS 80)", 6378137.0, 298.257222101},
        {L"SA", L"South American 1969", 6378160.0, 298.25},
        {L"WD", L"WGS 72", 6378135.0, 298.26},
        {L"WE", L"WGS 84", 6378137.0, 298.257223563},
    };
    return table;
}

std::span<const wchar_t* const> geoMetadataKeys()
{
    static const wchar_t* const table[] = {
        L"title",     L"description",    L"coordinateSystem", L"horizontalDatum", L"verticalDatum",
        L"ellipsoid", L"extent",         L"resolution",       L"originator",      L"copyright",
        L"date",      L"metadataFormat", L"dataUrl",          L"dataFormat",
    };
    return table;
}

GeoSystem::GeoSystem(const GStringList* geoSystem)
{
    // Without a list the member defaults stand: geodetic, WGS 84, latitude first.
    if (geoSystem == nullptr)
        return;
    const int n = geoSystem->count();
    for (int i = 0; i < n; ++i)
        parseToken(geoSystem->get(i));
}

// Looks the token up in the frame, ellipsoid and geoid tables first and returns on a match, so the
// zone and flag tests see only tokens that are not codes.
void GeoSystem::parseToken(const std::wstring& token)
{
    for (const GeoCodeName& frame : geoFrames()) {
        if (token == frame.code) {
            m_frameCode = token;
            return;
        }
    }
    for (const GeoEllipsoid& ellipsoid : geoEllipsoids()) {
        if (token == ellipsoid.code) {
            m_ellipsoidCode = token;
            m_semiMajor = ellipsoid.semiMajor;
            m_inverseFlattening = ellipsoid.inverseFlattening;
            // The semi-minor axis has to change together with the other two values, because the
            // conversions use the axes and not the flattening. For "WE" this gives about
            // 6356752.314.
            m_semiMinor = m_semiMajor * (1.0 - 1.0 / m_inverseFlattening);
            return;
        }
    }
    for (const GeoCodeName& geoid : geoGeoids()) {
        if (token == geoid.code) {
            m_geoid = token;
            return;
        }
    }
    // "Z31" gives zone 31. This prefix test comes before the whole-word tests, so anything
    // starting with Z that is no table code is read as a zone.
    if (!token.empty() && token[0] == L'Z')
        m_zone = textToInt(token.substr(1));
    else if (token == L"S")
        m_southern = true;
    else if (token == L"longitude_first")
        m_latitudeFirst = false;
    else if (token == L"easting_first")
        m_northingFirst = false;
}

Point3D GeoSystem::toGeocentric(const Point3D& c) const
{
    if (m_frameCode == L"GD") {
        const double first = c.x * kDegree;
        const double second = c.y * kDegree;
        // The flag only decides which input is the latitude. With the default order, (0, 90, 0) is
        // latitude 0, longitude 90° and becomes (0, 0, -semi-major).
        return m_latitudeFirst ? geodeticToGeocentric(first, second, c.z)
                               : geodeticToGeocentric(second, first, c.z);
    }
    if (m_frameCode == L"UTM")
        return m_northingFirst ? utmToGeocentric(c.x, c.y, c.z) : utmToGeocentric(c.y, c.x, c.z);
    // Swaps axes without scaling: earth-centred (1, 2, 3) becomes (1, 3, -2).
    if (m_frameCode == L"GC")
        return Point3D(c.x, c.z, -c.y);
    return c;
}

Point3D GeoSystem::ellipsoidPoint(double p, double q, double r, double s) const
{
    return Point3D(p * r * m_semiMajor, s * m_semiMinor, q * r * m_semiMajor);
}

Point3D GeoSystem::geodeticToGeocentric(double latitude, double longitude, double height) const
{
    const double cosLat = std::cos(latitude);
    const double sinLat = std::sin(latitude);
    const double cosLon = std::cos(longitude);
    const double sinLon = std::sin(longitude);
    // Parametric latitude: tan β = (b / a) tan φ, kept in φ's quadrant.
    const double beta = std::atan2(m_semiMinor * sinLat, m_semiMajor * cosLat);
    const Point3D surface = ellipsoidPoint(cosLon, -sinLon, std::cos(beta), std::sin(beta));
    // The ellipsoid normal at the surface point, in the scene's axes.
    const Point3D normal(cosLat * cosLon, sinLat, -cosLat * sinLon);
    // Height is measured along the ellipsoid normal, which away from the equator and poles does
    // not pass through the centre.
    return surface + height * normal;
}

// The inverse transverse Mercator projection by Krüger's series in the third
// flattening n (sixth order; sub-millimetre across a zone and far beyond it).
Point3D GeoSystem::utmToGeocentric(double northing, double easting, double height) const
{
    const double a = m_semiMajor;
    // The flattening is taken from the axes in use, so the series follows whichever ellipsoid was
    // parsed. For WGS 84, n is about 0.00168, so its powers fade quickly.
    const double f = (m_semiMajor - m_semiMinor) / m_semiMajor;
    const double e = std::sqrt(f * (2.0 - f));
    const double n = f / (2.0 - f);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n3 * n;
    const double n5 = n4 * n;
    const double n6 = n5 * n;
    // Radius of the rectifying sphere.
    const double rectifying = a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);
    const double beta[6] = {
        n / 2.0 - 2.0 / 3.0 * n2 + 37.0 / 96.0 * n3 - 1.0 / 360.0 * n4 - 81.0 / 512.0 * n5 +
            96199.0 / 604800.0 * n6,
        n2 / 48.0 + n3 / 15.0 - 437.0 / 1440.0 * n4 + 46.0 / 105.0 * n5 - 1118711.0 / 3870720.0 * n6,
        17.0 / 480.0 * n3 - 37.0 / 840.0 * n4 - 209.0 / 4480.0 * n5 + 5569.0 / 90720.0 * n6,
        4397.0 / 161280.0 * n4 - 11.0 / 504.0 * n5 - 830251.0 / 7257600.0 * n6,
        4583.0 / 161280.0 * n5 - 108847.0 / 3991680.0 * n6,
        20648693.0 / 638668800.0 * n6,
    };

    // Removes the false origin and then the scale. With "S", northing 10000000 gives y = 0, the
    // equator; easting 500000 gives x = 0, the central meridian.
    const double y = (northing - (m_southern ? kUtmFalseNorthing : 0.0)) / kUtmScale;
    const double x = (easting - kUtmFalseEasting) / kUtmScale;
    const double xi = y / rectifying;
    const double eta = x / rectifying;
    // The corrections go into copies, because the series is defined on the uncorrected xi and eta;
    // updating those inside the loop would change the later terms.
    double xiP = xi;
    double etaP = eta;
    for (int j = 1; j <= 6; ++j) {
        const double b = beta[j - 1];
        xiP -= b * std::sin(2.0 * j * xi) * std::cosh(2.0 * j * eta);
        etaP -= b * std::cos(2.0 * j * xi) * std::sinh(2.0 * j * eta);
    }
    const double sinhEtaP = std::sinh(etaP);
    const double cosXiP = std::cos(xiP);
    // Zero only at a pole, where the tangent of the latitude has no finite value. The sign of
    // sin(xiP) then chooses north or south.
    const double denominator = std::hypot(sinhEtaP, cosXiP);
    double latitude;
    // sin(xiP) / denominator is the tangent of the conformal latitude, which geodeticTangent turns
    // into that of the geodetic latitude.
    if (denominator > 0.0)
        latitude = std::atan(geodeticTangent(std::sin(xiP) / denominator, e));
    else
        latitude = std::copysign(std::numbers::pi / 2.0, std::sin(xiP));
    // Zones are 6° wide and zone 1 is centred on 177° west: zone 31 gives 186 - 183 = 3° east.
    const double centralMeridian = (6.0 * m_zone - 183.0) * kDegree;
    const double longitude = centralMeridian + std::atan2(sinhEtaP, cosXiP);
    return geodeticToGeocentric(latitude, longitude, height);
}

Point3D GeoSystem::localAxes(const Point3D& position, Point3D& east, Point3D& up, Point3D& south) const
{
    // Perpendicular to both the polar axis and the position. At (a, 0, 0) it is (0, 0, -1),
    // towards longitude 90° east, with up (1, 0, 0) and south (0, -1, 0).
    east = Point3D(position.z, 0.0, -position.x);
    if (!normalizeOrKeep(east))
        east = Point3D(0.0, 0.0, -1.0);
    // The gradient (x/a², y/b², z/a²) scaled by a², so that its length is
    // that of the position and the normalisation does not meet the tolerance.
    const double ratio = m_semiMajor / m_semiMinor;
    up = Point3D(position.x, position.y * ratio * ratio, position.z);
    if (!normalizeOrKeep(up))
        up = Point3D(0.0, 1.0, 0.0);
    // East and up are unit vectors at right angles, so the product needs no normalising. The order
    // matters: up × east would point north.
    south.setCross(east, up);
    return south;
}

} // namespace qwk
