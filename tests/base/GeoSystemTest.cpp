/*
 * Checks the conversion of geodetic, UTM and geocentric coordinates to scene points, and the east,
 * up, south frame at such a point. Tokens configure a GeoSystem, either one at a time through
 * parseToken or as a packed GStringList given to the constructor. After that toGeocentric maps
 * coordinates and localAxes derives the frame, which GeoConverter writes into a matrix. In the
 * scene, north is +y and longitude 90 east lies on -z. Expected positions come from formulas
 * written out here and from fixed points for two cities, mostly compared to within a millimetre.
 */
#include "base/GeoSystem.h"
#include "base/AGeoOrigin.h"
#include "base/GStringList.h"
#include "base/GeoConverter.h"
#include "base/Matrix4D.h"
#include "base/StringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace qwk;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kWgsA = 6378137.0;
// The semi-minor axis that follows from kWgsA and the inverse flattening: 6378137 · (1 -
// 1/298.257223563).
constexpr double kWgsB = 6356752.314245179;
constexpr double kMillimetre = 1e-3;

GStringList makeList(std::initializer_list<const wchar_t*> tokens)
{
    StringList strings;
    for (const wchar_t* t : tokens)
        strings.add(t);
    GStringList list;
    list.assign(strings);
    return list;
}

GeoSystem makeSystem(std::initializer_list<const wchar_t*> tokens)
{
    // The list lives only until this function returns, so the tests rely on GeoSystem reading its
    // tokens during construction.
    const GStringList list = makeList(tokens);
    return GeoSystem(&list);
}

void expectNear(const Point3D& got, const Point3D& expected, double tolerance, const std::string& what = "")
{
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

bool isFinite(const Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Takes the top three rows of a column: columns 0 to 2 of a local frame are its axes, column 3 is
// its translation.
Point3D column(const Matrix4D& m, int c)
{
    return Point3D(m.at(0, c), m.at(1, c), m.at(2, c));
}

Point3D cross(const Point3D& a, const Point3D& b)
{
    Point3D c;
    c.setCross(a, b);
    return c;
}

// ---------------------------------------------------------------- parsing

struct ParseCase {
    // Also becomes part of the test's name, so it must be unique in its table and consist of
    // characters googletest accepts there, such as letters and digits.
    const char* name;
    std::vector<const wchar_t*> tokens;
    const wchar_t* frame;
    const wchar_t* ellipsoid;
    const wchar_t* geoid;
    int zone;
    bool southern;
    bool latitudeFirst;
    bool northingFirst;
    double semiMajor;
    double semiMinor;
};

// Googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. A failure then shows the case name instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class GeoSystemParse : public testing::TestWithParam<ParseCase> {};

// Each row states the full set of properties, so a token that sets one of them must also leave the
// others at their defaults.
TEST_P(GeoSystemParse, SetsTheNamedProperties)
{
    const ParseCase& c = GetParam();
    GeoSystem g;
    for (const wchar_t* t : c.tokens)
        g.parseToken(t);
    EXPECT_EQ(g.getFrameCode(), c.frame);
    EXPECT_EQ(g.getEllipsoidCode(), c.ellipsoid);
    EXPECT_EQ(g.getGeoid(), c.geoid);
    EXPECT_EQ(g.getZone(), c.zone);
    EXPECT_EQ(g.isSouthern(), c.southern);
    EXPECT_EQ(g.isLatitudeFirst(), c.latitudeFirst);
    EXPECT_EQ(g.isNorthingFirst(), c.northingFirst);
    EXPECT_DOUBLE_EQ(g.getSemiMajor(), c.semiMajor);
    EXPECT_DOUBLE_EQ(g.getSemiMinor(), c.semiMinor);
}

// About 6356752.31414, a mere 0.1 mm less than kWgsB. The RF rows can still tell the two apart,
// because EXPECT_DOUBLE_EQ allows a difference of no more than 4 units in the last place.
const double kGrsB = 6378137.0 * (1.0 - 1.0 / 298.257222101);
const double kAiryB = 6377563.396 * (1.0 - 1.0 / 299.3249646);

// The rows fix these rules: the last token of a kind wins, case matters, and unknown or empty
// tokens change nothing. A Z without a number after it is not unknown, though: it resets the zone
// to 0, as in Z5 followed by Zone.
const ParseCase kParseCases[] = {
    {"Defaults", {}, L"GD", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"FrameGD", {L"UTM", L"GD"}, L"GD", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"FrameGC", {L"GC"}, L"GC", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"FrameUTM", {L"UTM"}, L"UTM", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"EllipsoidRF", {L"RF"}, L"GD", L"RF", L"", 0, false, true, true, 6378137.0, kGrsB},
    {"EllipsoidAfterFrame", {L"GC", L"AA"}, L"GC", L"AA", L"", 0, false, true, true, 6377563.396, kAiryB},
    {"Geoid", {L"WGS84"}, L"GD", L"WE", L"WGS84", 0, false, true, true, kWgsA, kWgsB},
    {"Zone31", {L"UTM", L"Z31"}, L"UTM", L"WE", L"", 31, false, true, true, kWgsA, kWgsB},
    {"ZoneAloneIsZero", {L"Z31", L"Z"}, L"GD", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"ZoneNotANumberIsZero", {L"Z5", L"Zone"}, L"GD", L"WE", L"", 0, false, true, true, kWgsA, kWgsB},
    {"LaterZoneWins", {L"Z5", L"Z60"}, L"GD", L"WE", L"", 60, false, true, true, kWgsA, kWgsB},
    {"Southern", {L"S"}, L"GD", L"WE", L"", 0, true, true, true, kWgsA, kWgsB},
    {"LongitudeFirst", {L"longitude_first"}, L"GD", L"WE", L"", 0, false, false, true, kWgsA, kWgsB},
    {"EastingFirst", {L"easting_first"}, L"GD", L"WE", L"", 0, false, true, false, kWgsA, kWgsB},
    {"LowerCaseIgnored",
     {L"gd", L"utm", L"gc", L"we", L"s", L"z3"},
     L"GD",
     L"WE",
     L"",
     0,
     false,
     true,
     true,
     kWgsA,
     kWgsB},
    {"LaterEllipsoidWins", {L"AA", L"RF"}, L"GD", L"RF", L"", 0, false, true, true, 6378137.0, kGrsB},
    {"UnknownIgnored",
     {L"UTM", L"XYZ", L"", L"North"},
     L"UTM",
     L"WE",
     L"",
     0,
     false,
     true,
     true,
     kWgsA,
     kWgsB},
};

INSTANTIATE_TEST_SUITE_P(Table, GeoSystemParse, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(GeoSystem, EveryEllipsoidRowSetsItsAxes)
{
    const auto rows = geoEllipsoids();
    // The table sizes are fixed here and at the end of this test, so adding a row to one of the
    // tables means changing its number too.
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(std::wstring(rows.front().code), L"AA");
    EXPECT_EQ(std::wstring(rows.back().code), L"WE");
    std::set<std::wstring> codes;
    for (const GeoEllipsoid& row : rows) {
        codes.insert(row.code);
        GeoSystem g;
        // Set before the ellipsoid, to show that none of the ellipsoid codes is also taken for a
        // frame.
        g.parseToken(L"UTM");
        g.parseToken(row.code);
        EXPECT_EQ(g.getFrameCode(), L"UTM");
        EXPECT_EQ(g.getEllipsoidCode(), row.code);
        EXPECT_EQ(g.getSemiMajor(), row.semiMajor);
        EXPECT_EQ(g.getInverseFlattening(), row.inverseFlattening);
        // An exact comparison: it holds if GeoSystem evaluates this same expression. An equal
        // formula such as a - a/f could round differently in the last bit.
        EXPECT_EQ(g.getSemiMinor(), row.semiMajor * (1.0 - 1.0 / row.inverseFlattening));
        // A semi-minor axis between 21 and 22 km shorter: no row has a stray digit.
        EXPECT_GT(row.semiMajor - g.getSemiMinor(), 21000.0);
        EXPECT_LT(row.semiMajor - g.getSemiMinor(), 22000.0);
    }
    // The set drops duplicates, so equal sizes mean that no two rows share a code.
    EXPECT_EQ(codes.size(), rows.size());
    EXPECT_EQ(geoFrames().size(), 3u);
    EXPECT_EQ(geoMetadataKeys().size(), 14u);
}

TEST(GeoSystem, ConstructorParsesTheListInOrder)
{
    const GeoSystem none(nullptr);
    EXPECT_EQ(none.getFrameCode(), L"GD");
    EXPECT_EQ(none.getEllipsoidCode(), L"WE");

    const GStringList empty;
    EXPECT_EQ(GeoSystem(&empty).getFrameCode(), L"GD");

    // GC comes last and replaces UTM as the frame, yet the zone, hemisphere and axis order set on
    // the way remain.
    const GeoSystem g = makeSystem({L"UTM", L"Z56", L"S", L"easting_first", L"IN", L"GC"});
    EXPECT_EQ(g.getFrameCode(), L"GC");
    EXPECT_EQ(g.getEllipsoidCode(), L"IN");
    EXPECT_EQ(g.getZone(), 56);
    EXPECT_TRUE(g.isSouthern());
    EXPECT_FALSE(g.isNorthingFirst());
}

// ------------------------------------------------------ geocentric points

struct PositionCase {
    const char* name;
    std::vector<const wchar_t*> tokens;
    // The tokens decide what the three numbers mean. By default they are latitude, longitude and
    // height; with UTM they are northing, easting and height; with GC they are earth-centred X, Y
    // and Z. The first two swap under longitude_first or easting_first.
    Point3D coordinates;
    Point3D expected;
};

void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class GeoSystemPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(GeoSystemPosition, LandsWithinAMillimetre)
{
    const PositionCase& c = GetParam();
    GeoSystem g;
    for (const wchar_t* t : c.tokens)
        g.parseToken(t);
    expectNear(g.toGeocentric(c.coordinates), c.expected, kMillimetre);
}

// The scene point of a geodetic position on WGS 84, from the closed form in
// the prime vertical radius (independent of the parametric form under test).
Point3D sceneOfGeodetic(double latDeg, double lonDeg, double h)
{
    const double f = 1.0 / 298.257223563;
    const double e2 = f * (2.0 - f);
    const double phi = latDeg * kDegree;
    const double lambda = lonDeg * kDegree;
    // The distance along the normal from the surface to the polar axis. At the equator it equals
    // the semi-major axis; at the pole it is longer, and nu · (1 - e2) gives the semi-minor axis,
    // which is why Z has that extra factor.
    const double nu = kWgsA / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    const double X = (nu + h) * std::cos(phi) * std::cos(lambda);
    const double Y = (nu + h) * std::cos(phi) * std::sin(lambda);
    const double Z = (nu * (1.0 - e2) + h) * std::sin(phi);
    // Turns the earth-centred axes so that north becomes +y. Negating Y keeps the system
    // right-handed: latitude 0, longitude 90 has X = 0 and Y = a, and lands on (0, 0, -a).
    return Point3D(X, Z, -Y);
}

// Scene points of latitude 48.8566, longitude 2.3522 and of latitude -33.8688, longitude 151.2093,
// both at height 0. They are rounded to 0.1 mm, well inside the tolerance of a millimetre. Both z
// values are negative because both places lie east of longitude 0.
const Point3D kParis(4200914.7956, 4780081.3420, -172559.7763);
const Point3D kSydney(-4646051.2721, -3534372.3879, -2553206.3422);

// The UTM rows on a central meridian can be checked by hand: its longitude is 6 · zone - 183, so
// zone 31 gives 3 and a bare Z, meaning zone 0, gives -183. An easting of 500000 lies on that
// meridian. At a pole the longitude has no effect, as the 45 in SouthPoleWithHeight shows.
const PositionCase kPositionCases[] = {
    {"DefaultOrigin", {}, Point3D(0, 0, 0), Point3D(kWgsA, 0, 0)},
    {"EastOnMinusZ", {L"GD"}, Point3D(0, 90, 0), Point3D(0, 0, -kWgsA)},
    {"LongitudeFirst", {L"GD", L"longitude_first"}, Point3D(90, 0, 0), Point3D(0, 0, -kWgsA)},
    {"NorthPole", {}, Point3D(90, 0, 0), Point3D(0, kWgsB, 0)},
    {"SouthPoleWithHeight", {}, Point3D(-90, 45, 100), Point3D(0, -kWgsB - 100, 0)},
    {"Paris", {L"GD", L"WE"}, Point3D(48.8566, 2.3522, 0), kParis},
    {"Sydney", {}, Point3D(-33.8688, 151.2093, 0), kSydney},
    {"ParisHigh", {}, Point3D(48.8566, 2.3522, 3500), sceneOfGeodetic(48.8566, 2.3522, 3500)},
    {"DeepBelow", {}, Point3D(-12.5, -77.25, -2000), sceneOfGeodetic(-12.5, -77.25, -2000)},
    {"OtherEllipsoid", {L"IN"}, Point3D(0, 180, 0), Point3D(-6378388.0, 0, 0)},
    {"UtmParis", {L"UTM", L"Z31"}, Point3D(5411717.1768, 452482.5327, 0), kParis},
    {"UtmParisEastingFirst",
     {L"UTM", L"Z31", L"easting_first"},
     Point3D(452482.5327, 5411717.1768, 0),
     kParis},
    {"UtmSydney", {L"UTM", L"Z56", L"S"}, Point3D(6250948.3454, 334368.6337, 0), kSydney},
    {"UtmCentralMeridian", {L"UTM", L"Z31"}, Point3D(0, 500000, 0), sceneOfGeodetic(0, 3, 0)},
    {"UtmZoneZero", {L"UTM", L"Z"}, Point3D(0, 500000, 0), sceneOfGeodetic(0, -183, 0)},
    {"UtmHeight",
     {L"UTM", L"Z31"},
     Point3D(5411717.1768, 452482.5327, 35),
     sceneOfGeodetic(48.8566, 2.3522, 35)},
    {"GcParis", {L"GC"}, Point3D(4200914.7956, 172559.7763, 4780081.3420), kParis},
    {"GcAxes", {L"GC"}, Point3D(1, 2, 3), Point3D(1, 3, -2)},
};

INSTANTIATE_TEST_SUITE_P(Table, GeoSystemPosition, testing::ValuesIn(kPositionCases),
                         [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// The forward transverse Mercator projection (Krüger's series in n, the
// reversion of the inverse under test): northing and easting on WGS 84.
Point3D utmOfGeodetic(double latDeg, double lonDeg, int zone, bool southern)
{
    const double f = 1.0 / 298.257223563;
    const double e = std::sqrt(f * (2.0 - f));
    // The third flattening, (a - b)/(a + b), about 0.00168. It is so small that the series can
    // stop at its sixth power.
    const double n = f / (2.0 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    // The radius of a circle as long as a full meridian, about 6367449 m; a quarter turn of it is
    // the distance from equator to pole, about 10001966 m.
    const double rectifying = kWgsA / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);
    // Entry j - 1 belongs to the term in 2j below. Its lowest power of n is j, so the later
    // entries have fewer terms up to the sixth power.
    const double alpha[6] = {
        n / 2.0 - 2.0 / 3.0 * n2 + 5.0 / 16.0 * n3 + 41.0 / 180.0 * n4 - 127.0 / 288.0 * n5 +
            7891.0 / 37800.0 * n6,
        13.0 / 48.0 * n2 - 3.0 / 5.0 * n3 + 557.0 / 1440.0 * n4 + 281.0 / 630.0 * n5 -
            1983433.0 / 1935360.0 * n6,
        61.0 / 240.0 * n3 - 103.0 / 140.0 * n4 + 15061.0 / 26880.0 * n5 + 167603.0 / 181440.0 * n6,
        49561.0 / 161280.0 * n4 - 179.0 / 168.0 * n5 + 6601661.0 / 7257600.0 * n6,
        34729.0 / 80640.0 * n5 - 3418889.0 / 1995840.0 * n6,
        212378941.0 / 319334400.0 * n6,
    };
    const double phi = latDeg * kDegree;
    const double lambda = (lonDeg - (6.0 * zone - 183.0)) * kDegree;
    const double tau = std::tan(phi);
    // Together with the next line this replaces tan of the geodetic latitude by tan of the
    // conformal latitude, which lets the ellipsoid be projected like a sphere.
    const double sigma = std::sinh(e * std::atanh(e * tau / std::hypot(1.0, tau)));
    const double taup = std::hypot(1.0, sigma) * tau - sigma * std::hypot(1.0, tau);
    // The transverse Mercator projection of the sphere. On the central meridian lambda is 0, so
    // etaP is 0 and the easting comes out as 500000.
    const double xiP = std::atan2(taup, std::cos(lambda));
    const double etaP = std::asinh(std::sin(lambda) / std::hypot(taup, std::cos(lambda)));
    double xi = xiP;
    double eta = etaP;
    // Both sums must use the unchanged xiP and etaP. Feeding the growing xi and eta back into the
    // terms would give a different series.
    for (int j = 1; j <= 6; ++j) {
        xi += alpha[j - 1] * std::sin(2.0 * j * xiP) * std::cosh(2.0 * j * etaP);
        eta += alpha[j - 1] * std::cos(2.0 * j * xiP) * std::sinh(2.0 * j * etaP);
    }
    // 0.9996 is the UTM scale on the central meridian. The false northing of 10000000 applies to
    // the southern hemisphere, matching the S token.
    return Point3D(0.9996 * rectifying * xi + (southern ? 10000000.0 : 0.0),
                   0.9996 * rectifying * eta + 500000.0, 0.0);
}

TEST(GeoSystem, UtmInvertsTheForwardProjectionAcrossAndBeyondAZone)
{
    for (const int zone : {1, 17, 31, 60}) {
        const double centre = 6.0 * zone - 183.0;
        // Steps of 8.2 from -80 pass from -6.2 to 2.0 and so miss the equator, where the
        // hemisphere would be a matter of choice.
        for (double lat = -80.0; lat <= 84.0; lat += 8.2) {
            // A zone reaches 3 degrees to each side of its centre, so 9 goes 6 degrees beyond it.
            // For zones 1 and 60 the longitude even passes ±180, which the sines and cosines
            // absorb.
            for (double offset = -9.0; offset <= 9.0; offset += 1.5) {
                const bool southern = lat < 0.0;
                GeoSystem g;
                g.parseToken(L"UTM");
                g.parseToken(L"Z" + std::to_wstring(zone));
                if (southern)
                    g.parseToken(L"S");
                const Point3D utm = utmOfGeodetic(lat, centre + offset, zone, southern);
                expectNear(g.toGeocentric(utm), sceneOfGeodetic(lat, centre + offset, 0.0), kMillimetre,
                           "zone " + std::to_string(zone) + " lat " + std::to_string(lat) + " offset " +
                               std::to_string(offset));
            }
        }
    }
}

TEST(GeoSystem, OnePlaceInThreeFramesIsOnePoint)
{
    const GeoSystem gd = makeSystem({L"GD"});
    const GeoSystem utm = makeSystem({L"UTM", L"Z31"});
    const GeoSystem gc = makeSystem({L"GC"});
    const Point3D a = gd.toGeocentric(Point3D(48.8566, 2.3522, 120));
    const Point3D b = utm.toGeocentric(Point3D(5411717.1768, 452482.5327, 120));
    // The earth-centred coordinates of a are (x, -z, y).
    const Point3D c = gc.toGeocentric(Point3D(a.x, -a.z, a.y));
    expectNear(b, a, kMillimetre, "UTM");
    // No tolerance is needed, since GC merely reorders the coordinates and changes a sign: (x, -z,
    // y) becomes (x, y, z) again without rounding.
    expectNear(c, a, 0.0, "GC");
}

TEST(GeoSystem, HeightMovesAlongLocalUp)
{
    const struct {
        std::vector<const wchar_t*> tokens;
        Point3D place;
    } cases[] = {
        {{L"GD"}, Point3D(45, 10, 0)},
        {{L"GD"}, Point3D(-60, -120, 0)},
        {{L"GD", L"CD"}, Point3D(89.9, 179, 0)},
        {{L"UTM", L"Z56", L"S"}, Point3D(6250948.3454, 334368.6337, 0)},
    };
    for (const auto& c : cases) {
        GeoSystem g;
        for (const wchar_t* t : c.tokens)
            g.parseToken(t);
        // The axes are taken at height 0 because localAxes works from the point alone, and its up
        // direction is exactly the geodetic normal on the surface. Taken at the raised point, it
        // could differ slightly.
        const Point3D ground = g.toGeocentric(c.place);
        Point3D raised = c.place;
        raised.z = 2500.0;
        Point3D east, up, south;
        g.localAxes(ground, east, up, south);
        expectNear(g.toGeocentric(raised), ground + 2500.0 * up, kMillimetre);
    }
}

// ------------------------------------------------------------ local frames

void expectOrthonormalFrame(const Point3D& east, const Point3D& up, const Point3D& south)
{
    // A failed ASSERT leaves this helper but not the calling test. It keeps NaN or infinite axes
    // from adding a row of further failures.
    ASSERT_TRUE(isFinite(east) && isFinite(up) && isFinite(south));
    EXPECT_NEAR(east.length(), 1.0, 1e-12);
    EXPECT_NEAR(up.length(), 1.0, 1e-12);
    EXPECT_NEAR(south.length(), 1.0, 1e-12);
    EXPECT_NEAR(east.dot(up), 0.0, 1e-12);
    EXPECT_NEAR(east.dot(south), 0.0, 1e-12);
    EXPECT_NEAR(up.dot(south), 0.0, 1e-12);
    // The lengths and dot products would also accept a mirrored frame; the cross product rules
    // that out.
    expectNear(cross(east, up), south, 1e-12, "right-handed");
}

TEST(GeoConverter, LocalFrameIsEastUpSouthAtThePosition)
{
    const double places[][2] = {
        {0, 0},      {0, 90},   {0, 180}, {0, -90}, {45, 0}, {48.8566, 2.3522}, {-33.8688, 151.2093},
        {-70, -135}, {89.5, 60}};
    const GStringList list = makeList({L"GD"});
    const GeoConverter converter(nullptr, &list);
    for (const auto& p : places) {
        const std::string where = std::to_string(p[0]) + ", " + std::to_string(p[1]);
        const double phi = p[0] * kDegree;
        const double lambda = p[1] * kDegree;
        // On the surface, where the normal of (x/a², y/b², z/a²) is the
        // geodetic normal exactly.
        const Point3D coords(p[0], p[1], 0.0);
        Matrix4D m;
        converter.setLocalFrame(coords, m);
        const Point3D east = column(m, 0);
        const Point3D up = column(m, 1);
        const Point3D south = column(m, 2);
        expectOrthonormalFrame(east, up, south);
        // This is the derivative of the expected up vector by longitude, divided by cos(phi). It
        // has no y part, since moving east keeps the latitude.
        expectNear(east, Point3D(-std::sin(lambda), 0, -std::cos(lambda)), 1e-9, where + " east");
        expectNear(
            up, Point3D(std::cos(phi) * std::cos(lambda), std::sin(phi), -std::cos(phi) * std::sin(lambda)),
            1e-9, where + " up");
        // South points the way a small step to lower latitude goes.
        const Point3D step =
            converter.toGeocentric(Point3D(p[0] - 1e-4, p[1], 0.0)) - converter.toGeocentric(coords);
        // The step of 1e-4 degrees is about 11 m long. Its chord leaves the tangent by half the
        // angle turned, about 8.7e-7 radians, just under the tolerance of 1e-6; a larger step
        // would fail.
        expectNear((1.0 / step.length()) * step, south, 1e-6, where + " south");
        expectNear(column(m, 3), converter.toGeocentric(coords), 1e-6, where + " translation");
        EXPECT_EQ(m.at(3, 0), 0.0);
        EXPECT_EQ(m.at(3, 1), 0.0);
        EXPECT_EQ(m.at(3, 2), 0.0);
        EXPECT_EQ(m.at(3, 3), 1.0);
    }
}

TEST(GeoSystem, UpIsTheEllipsoidNormalNotTheRadius)
{
    const GeoSystem g;
    const Point3D p = g.toGeocentric(Point3D(45, 0, 0));
    Point3D east, up, south;
    const Point3D returned = g.localAxes(p, east, up, south);
    EXPECT_EQ(returned, south);
    Point3D radial = p;
    radial.normalize();
    // At latitude 45 the radius points at a geocentric latitude of about 44.8076 degrees, 0.1924
    // less than the normal. An up vector taken from the radius would fail here.
    EXPECT_NEAR(up.angleTo(radial) / kDegree, 0.1924, 0.0005);
    expectNear(up, Point3D(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-12);
}

TEST(GeoSystem, FrameOnThePolarAxisIsDefined)
{
    const GeoSystem g;
    // On the axis the direction east has no unique answer. A computed pole may also miss the axis
    // slightly, because the cosine of 90 degrees rounds to about 6e-17 rather than 0. The last two
    // points lie at or near the earth's centre.
    const Point3D positions[] = {g.toGeocentric(Point3D(90, 0, 0)), g.toGeocentric(Point3D(-90, 37, 10)),
                                 Point3D(0, 1e-7, 0), Point3D(0, 0, 0)};
    for (const Point3D& p : positions) {
        Point3D east, up, south;
        g.localAxes(p, east, up, south);
        expectOrthonormalFrame(east, up, south);
        // On the axis east is that of longitude 0, even for the point given with longitude 37.
        expectNear(east, Point3D(0, 0, -1), 0.0);
    }
    Point3D east, up, south;
    g.localAxes(positions[1], east, up, south);
    expectNear(up, Point3D(0, -1, 0), 1e-15);

    const GStringList list = makeList({L"GD"});
    Matrix4D m;
    GeoConverter(nullptr, &list).setLocalFrame(Point3D(90, 0, 0), m);
    for (double e : m.m)
        EXPECT_TRUE(std::isfinite(e));
    expectNear(column(m, 1), Point3D(0, 1, 0), 1e-12);
}

TEST(AGeoOrigin, ComputesItsPositionWhenConstructed)
{
    const AGeoOrigin plain;
    EXPECT_EQ(plain.getCoordinates(), Point3D(0, 0, 0));
    EXPECT_FALSE(plain.hasGeoSystem());
    EXPECT_FALSE(plain.isRotateYUp());
    EXPECT_EQ(plain.getGeoSystem().getFrameCode(), L"GD");
    expectNear(plain.getGeocentric(), Point3D(kWgsA, 0, 0), 0.0);

    const GStringList list = makeList({L"UTM", L"Z31"});
    // The position is available straight after construction, without a further call to compute it.
    const AGeoOrigin origin(&list, Point3D(5411717.1768, 452482.5327, 0), true);
    EXPECT_TRUE(origin.hasGeoSystem());
    EXPECT_TRUE(origin.isRotateYUp());
    EXPECT_EQ(origin.getGeoSystem().getZone(), 31);
    expectNear(origin.getGeocentric(), kParis, kMillimetre);

    const GStringList empty;
    // hasGeoSystem tells whether a list was passed, not whether it held tokens: an empty list
    // counts, a null pointer does not.
    EXPECT_TRUE(AGeoOrigin(&empty, Point3D(1, 2, 3), false).hasGeoSystem());
    EXPECT_FALSE(AGeoOrigin(nullptr, Point3D(1, 2, 3), false).hasGeoSystem());
}

TEST(GeoConverter, NeverAppliesItsOrigin)
{
    const GStringList originList = makeList({L"GD"});
    const GStringList list = makeList({L"GD", L"longitude_first"});
    const GeoConverter plain(nullptr, &list);
    // The converter takes ownership of the origin, while the list is passed by plain pointer. The
    // two lists differ in axis order, so a converter that used its origin's system would read the
    // coordinates wrongly.
    const GeoConverter withOrigin(std::make_unique<AGeoOrigin>(&originList, Point3D(10, 20, 30), false),
                                  &list);
    EXPECT_FALSE(plain.hasOrigin());
    ASSERT_TRUE(withOrigin.hasOrigin());
    ASSERT_NE(withOrigin.getOrigin(), nullptr);
    expectNear(withOrigin.getOrigin()->getGeocentric(), sceneOfGeodetic(10, 20, 30), kMillimetre);
    EXPECT_FALSE(withOrigin.getGeoSystem().isLatitudeFirst());

    const Point3D coords(151.2093, -33.8688, 0);
    // Exact equality, because an origin must have no influence at all: subtracting it would shift
    // the result by thousands of kilometres.
    EXPECT_EQ(withOrigin.toGeocentric(coords), plain.toGeocentric(coords));
    expectNear(withOrigin.toGeocentric(coords), kSydney, kMillimetre);
    Matrix4D a, b;
    plain.setLocalFrame(coords, a);
    withOrigin.setLocalFrame(coords, b);
    EXPECT_EQ(a, b);
}

} // namespace
