/*
 * Checks the builders that fill a geometry bundle with background shapes: a sky sphere made of
 * coloured rings, and the six faces of a panorama, four curved sides and two flat caps. Each test
 * builds into a bundle, then reads back its vertex table and triangle indexes to compare counts,
 * positions, inward normals and texture coordinates. The builders treat bad input differently,
 * which is why some tests put a box in the bundle first: the sky sphere leaves it alone, while an
 * unknown panorama face empties it.
 */
#include "geometry/BackgroundGeometry.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"
#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qwk;
using qwk::test::doubles;

TEST(BackgroundGeometry, SkySphereColoursItsRings)
{
    const DoubleList angles = doubles({-0.5, 0.0, 0.5});
    Color3FList colors;
    // One colour for three rings: the single entry must colour every vertex.
    colors.add(Color3F(0.25f, 0.5f, 0.75f));
    BgGeom geom;
    buildSkySphere(geom, 2.0, 16, &angles, &colors, nullptr);
    const AgTable& table = geom.verts().table();
    EXPECT_TRUE(table.has(AgTable::RGB));
    EXPECT_FALSE(table.has(AgTable::RGBA));
    ASSERT_EQ(table.rowCount(), 3 * 16);
    for (int i = 0; i < table.rowCount(); ++i) {
        EXPECT_EQ(table.colorAt(i).b, 0.75f) << i;
        const Point3D p = table.coordAt(i);
        const Point3D n = table.normalAt(i);
        EXPECT_NEAR(p.x, -2.0 * n.x, 1e-12) << i; // normals point to the centre
        EXPECT_NEAR(p.y, -2.0 * n.y, 1e-12) << i;
    }
    // Three rings leave two bands between them, each with 16 quads of two triangles, so 192
    // indexes.
    EXPECT_EQ(geom.triangles().indexCount(), 2 * 16 * 2 * 3);
}

TEST(BackgroundGeometry, SkySphereOfRgbaColours)
{
    const DoubleList angles = doubles({0.0, 0.5});
    Color4FList colors;
    colors.add(Color4F(1, 0, 0, 0.5f));
    colors.add(Color4F(0, 1, 0, 0.25f));
    BgGeom geom;
    buildSkySphere(geom, 1.0, 8, &angles, nullptr, &colors);
    const AgTable& table = geom.verts().table();
    EXPECT_TRUE(table.has(AgTable::RGBA));
    EXPECT_FALSE(table.has(AgTable::RGB));
    EXPECT_EQ(table.colorRgbaAt(0).a, 0.5f);
    // Rings are stored one after another with 8 vertices each, so row 8 is the first vertex of the
    // second ring and carries the second colour.
    EXPECT_EQ(table.colorRgbaAt(8).a, 0.25f);
}

TEST(BackgroundGeometry, SkySphereWithoutAnglesOrColoursKeepsTheBundle)
{
    const DoubleList angles = doubles({0.0});
    const DoubleList noAngles;
    Color3FList colors;
    colors.add(Color3F(1, 1, 1));
    const Color3FList noColors;
    struct Case {
        std::string name;
        const DoubleList* angles;
        const Color3FList* colors;
    };
    for (const Case& c :
         {Case{"missing angles", nullptr, &colors}, Case{"empty angles", &noAngles, &colors},
          Case{"no colours", &angles, &noColors}, Case{"missing colours", &angles, nullptr}}) {
        BgGeom geom;
        // The box is the content to preserve: 8 vertices and 12 triangles, that is 36 indexes. Any
        // other count means the failed call touched the bundle.
        buildBox(geom, Point3D(1, 1, 1), 0);
        buildSkySphere(geom, 1.0, 16, c.angles, c.colors, nullptr);
        EXPECT_EQ(geom.verts().rowCount(), 8) << c.name;
        EXPECT_EQ(geom.triangles().indexCount(), 36) << c.name;
    }
}

TEST(BackgroundGeometry, SideBand)
{
    BgGeom geom;
    buildPanoramaFace(geom, 1.0, 1.0, 2, 16);
    const AgTable& table = geom.verts().table();
    // 16 subdivisions need 17 points a side. Points run along the arc first, so index 16 ends the
    // bottom row and the last index ends the top one.
    ASSERT_EQ(table.rowCount(), 17 * 17);
    EXPECT_EQ(table.setCount(), 1);
    bool throughPointZero = false;
    for (int i = 0; i < table.rowCount(); ++i) {
        const Point3D p = table.coordAt(i);
        const Point3D n = table.normalAt(i);
        // Exact equality with the negated position works because the radius is 1; y is 0 since the
        // sides curve only around the vertical axis.
        EXPECT_EQ(n.x, -p.x) << i;
        EXPECT_EQ(n.y, 0.0) << i;
        EXPECT_EQ(n.z, -p.z) << i;
        // The arc must pass through (0, -1) in x and z, straight ahead along -z. The tolerance
        // allows for rounding in the computed points.
        throughPointZero |= std::fabs(p.x) < 1e-12 && std::fabs(p.z + 1.0) < 1e-12;
    }
    EXPECT_TRUE(throughPointZero);
    EXPECT_EQ(table.coordAt(0).y, -1.0);
    EXPECT_EQ(table.coordAt(17 * 17 - 1).y, 1.0);
    // Seen from the centre the front band runs from left (-x) to right (+x).
    EXPECT_LT(table.coordAt(0).x, 0.0);
    EXPECT_GT(table.coordAt(16).x, 0.0);
    EXPECT_EQ(table.texCoordAt(16, 0).x, 1.0);
    EXPECT_EQ(geom.triangles().indexCount(), 16 * 16 * 2 * 3);
    // ASSERT ends the test at the first bad index, where EXPECT could report up to 1536 of them.
    for (int i = 0; i < geom.triangles().indexCount(); ++i)
        ASSERT_TRUE(geom.verts().isValidIndex(geom.triangles().indexAt(i)));
}

TEST(BackgroundGeometry, SideArcs)
{
    struct Case {
        int face;
        Point3D middle; // the arc's middle point, on the face's axis
    };
    for (const Case& c : {Case{0, Point3D(0, -1, 1)}, Case{2, Point3D(0, -1, -1)},
                          Case{3, Point3D(-1, -1, 0)}, Case{4, Point3D(1, -1, 0)}}) {
        Point3DList points;
        panoramaSidePoints(16, c.face, points);
        ASSERT_EQ(points.count(), 17 * 17);
        // Point 8 is the middle of the 17 in the first row, so it lies on the face's axis at y =
        // -1. This ties each number to a direction: 0 to +z, 2 to -z, 3 to -x and 4 to +x.
        EXPECT_NEAR(points.get(8).x, c.middle.x, 1e-12) << c.face;
        EXPECT_NEAR(points.get(8).y, c.middle.y, 1e-12) << c.face;
        EXPECT_NEAR(points.get(8).z, c.middle.z, 1e-12) << c.face;
    }
}

TEST(BackgroundGeometry, Caps)
{
    struct Case {
        std::string name;
        int face;
        double y, firstZ, normalY;
    };
    for (const Case& c : {Case{"top", 5, 2.0, -3.0, -1.0}, Case{"bottom", 1, -2.0, 3.0, 1.0}}) {
        BgGeom geom;
        // The two sizes differ so that a swap would show: the first sets the cap's height, y = 2
        // or -2, and the second its reach in z, 3 or -3.
        buildPanoramaFace(geom, 2.0, 3.0, c.face, 16);
        const AgTable& table = geom.verts().table();
        ASSERT_EQ(table.rowCount(), 17 * 17) << c.name;
        // The first 17 points form one edge of the cap. The top starts at -z and the bottom at +z,
        // while their normals point down and up, towards the inside.
        for (int i = 0; i <= 16; ++i)
            EXPECT_EQ(table.coordAt(i).z, c.firstZ) << c.name << " " << i;
        EXPECT_EQ(table.coordAt(0).y, c.y) << c.name;
        EXPECT_EQ(table.normalAt(100).y, c.normalY) << c.name;
        EXPECT_EQ(geom.triangles().indexCount(), 16 * 16 * 2 * 3) << c.name;
    }
}

// An odd count of subdivisions still gives a side band whose triangles only
// name its own points: the band has 2 * (subdivisions / 2) cells a side.
TEST(BackgroundGeometry, OddSubdivisionsKeepTheSideBandWhole)
{
    BgGeom geom;
    buildPanoramaSide(geom, 1.0, 1.0, 3, 15);
    // 15 / 2 is 7 in integer division, so there are 14 cells and 15 points a side. Index 14
    // therefore ends the first row, where the texture x must reach 1.
    ASSERT_EQ(geom.verts().rowCount(), 15 * 15);
    EXPECT_EQ(geom.triangles().indexCount(), 14 * 14 * 2 * 3);
    for (int i = 0; i < geom.triangles().indexCount(); ++i)
        ASSERT_TRUE(geom.verts().isValidIndex(geom.triangles().indexAt(i))) << i;
    EXPECT_EQ(geom.verts().texCoordAt(14, 0).x, 1.0);
}

TEST(BackgroundGeometry, FaceOutsideTheSixIsEmpty)
{
    // Valid faces are 0 to 5, so -1 and 6 test both edges of the range. The box has to be gone
    // afterwards, which shows that the bundle is cleared even when no face is built.
    for (int face : {-1, 6, 1000}) {
        BgGeom geom;
        buildBox(geom, Point3D(1, 1, 1), 0);
        buildPanoramaFace(geom, 1.0, 1.0, face, 16);
        EXPECT_EQ(geom.verts().rowCount(), 0) << face;
        EXPECT_EQ(geom.triangles().indexCount(), 0) << face;
    }
}
