/*
 * Checks the generators that write index patterns, positions, normals and texture points for the
 * primitives into separate lists. The lists belong together by position: entry i of the normals or
 * texture points goes with entry i of the index pattern, so the parts of a shape must be generated
 * in the same order in each list. The patterns also assume a fixed vertex numbering, with cones
 * and cylinders having their centres or tip at 0 and 1 and their rings from 2, and spheres having
 * rows of n + 1 points. Some generators clear their list and others append, and the tests use a
 * marker point to tell which.
 */
#include "geometry/PrimitiveGenerators.h"

#include "tests/geometry/GeometryTestLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace qwk;
using qwk::test::doubles;
using qwk::test::toVector;

namespace {

using Points = std::vector<std::array<double, 3>>;

void expectNear(const Points& actual, const Points& expected, const std::string& name)
{
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[i][static_cast<size_t>(c)], expected[i][static_cast<size_t>(c)], 1e-12)
                << name << " point " << i << " coordinate " << c;
}

} // namespace

TEST(PrimitiveGenerators, IndexPatterns)
{
    struct Case {
        std::string name;
        std::function<void(IntegerList&)> generate;
        std::vector<int> expected;
    };
    // Only the number of latitudes matters to the strip pattern, not their values: two rings make
    // one band and a single ring makes none.
    const DoubleList twoRings = doubles({0.0, 0.5});
    const DoubleList oneRing = doubles({0.0});
    // With four segments the top ring is 2 to 5 and the bottom ring 6 to 9. Each ring closes back
    // on its first vertex, and a spoke joins vertex i to i + 4.
    const std::vector<int> topRing = {2, 3, 3, 4, 4, 5, 5, 2};
    const std::vector<int> spokes = {2, 6, 3, 7, 4, 8, 5, 9};
    const std::vector<int> bottomRing = {6, 7, 7, 8, 8, 9, 9, 6};
    // The order of the parts is part of the expectation: top ring, spokes, then bottom ring.
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The base fan starts each triangle at centre 1 and walks the ring backwards from 2 to 5, 4,
    // 3. The sphere has rows 0 to 4, 5 to 9 and 10 to 14; a cell touching a pole would have one
    // triangle of no area, so it gives a single triangle such as 5, 1, 6. The strip has no
    // repeated column, so its last cell wraps to 0 and 4. A cone side quad such as 0, 2, 3, 0
    // names the tip twice, which leaves room for two different texture points there.
    const Case cases[] = {
        {"ring of four", [](IntegerList& o) { ringLineIndices(2, 4, o); }, {2, 3, 3, 4, 4, 5, 5, 2}},
        {"ring of one", [](IntegerList& o) { ringLineIndices(2, 1, o); }, {2, 2}},
        {"cylinder lines, side only", [](IntegerList& o) { cylinderLineIndices(false, true, false, 4, o); },
         join({topRing, spokes, bottomRing})},
        {"cylinder lines, caps only", [](IntegerList& o) { cylinderLineIndices(true, false, true, 4, o); },
         join({topRing, bottomRing})},
        {"cone base fan",
         [](IntegerList& o) { coneTriangleIndices(false, true, 4, o); },
         {1, 2, 5, 1, 5, 4, 1, 4, 3, 1, 3, 2}},
        {"cylinder side",
         [](IntegerList& o) { cylinderTriangleIndices(false, true, false, 4, o); },
         {2, 6, 7, 2, 7, 3, 3, 7, 8, 3, 8, 4, 4, 8, 9, 4, 9, 5, 5, 9, 6, 5, 6, 2}},
        {"sphere triangles skip the poles",
         [](IntegerList& o) { sphereTriangleIndices(4, o); },
         {5, 1, 6, 6, 2, 7, 7, 3, 8, 8, 4, 9, 10, 5, 6, 11, 6, 7, 12, 7, 8, 13, 8, 9}},
        {"strip between two rings",
         [&](IntegerList& o) { ringStripIndices(4, twoRings, o); },
         {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}},
        {"strip of a single ring", [&](IntegerList& o) { ringStripIndices(4, oneRing, o); }, {}},
        {"grid of one cell", [](IntegerList& o) { gridTriangleIndices(1, o); }, {2, 0, 1, 2, 1, 3}},
        {"cone side quads",
         [](IntegerList& o) { coneSideQuadIndices(3, o); },
         {0, 2, 3, 0, 0, 3, 4, 0, 0, 4, 2, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so this test does not show whether a pattern clears
        // or appends.
        IntegerList out;
        c.generate(out);
        EXPECT_EQ(toVector(out), c.expected) << c.name;
    }
}

TEST(PrimitiveGenerators, VertexLayouts)
{
    struct Case {
        std::string name;
        std::function<bool(Point3DList&)> generate;
        bool result;
        Points expected;
    };
    const DoubleList fourHeights = doubles({1, 2, 3, 4});
    const DoubleList threeHeights = doubles({1, 2, 3});
    // Four segments give three rows of five points. The pole rows repeat one point five times and
    // the middle row ends where it began, at -z, so that every column can have its own texture
    // point.
    Points sphere;
    for (int i = 0; i < 5; ++i)
        sphere.push_back({0, -1, 0});
    for (const auto& p : Points{{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}})
        sphere.push_back(p);
    for (int i = 0; i < 5; ++i)
        sphere.push_back({0, 1, 0});
    // A refused grid must leave the marker in place.
    const Points untouched = {{9, 9, 9}};
    // The grid writes its last row first: the heights 1, 2, 3, 4 come out as 3, 4 at z = 1 and
    // then 1, 2 at z = 0. Missing or too few heights return false and leave the list alone,
    // whereas a size of zero or less counts as a valid empty grid, which returns true and clears
    // it. The cone appends, so its expected points start with the marker.
    const Case cases[] = {
        {"box corners",
         [](Point3DList& o) {
             // Generators without a result report true here, so that one table can hold both
             // kinds.
             boxCorners(Point3D(-1, -1, -1), Point3D(1, 1, 1), o);
             return true;
         },
         true,
         {{-1, -1, 1},
          {1, -1, 1},
          {-1, 1, 1},
          {1, 1, 1},
          {-1, -1, -1},
          {1, -1, -1},
          {-1, 1, -1},
          {1, 1, -1}}},
        {"sphere of four segments",
         [](Point3DList& o) {
             unitSphereVertices(4, o);
             return true;
         },
         true, sphere},
        {"cone",
         [](Point3DList& o) {
             unitConeVertices(4, o);
             return true;
         },
         true,
         {{9, 9, 9}, {0, 0.5, 0}, {0, -0.5, 0}, {0, -0.5, -1}, {-1, -0.5, 0}, {0, -0.5, 1}, {1, -0.5, 0}}},
        {"grid of four heights",
         [&](Point3DList& o) { return gridPoints(o, 2, 2, &fourHeights, 1, 1); },
         true,
         {{0, 3, 1}, {1, 4, 1}, {0, 1, 0}, {1, 2, 0}}},
        {"grid with too few heights",
         [&](Point3DList& o) { return gridPoints(o, 2, 2, &threeHeights, 1, 1); }, false, untouched},
        {"grid without heights", [](Point3DList& o) { return gridPoints(o, 2, 2, nullptr, 1, 1); }, false,
         untouched},
        {"grid without rows",
         [&](Point3DList& o) { return gridPoints(o, 2, 0, &fourHeights, 1, 1); },
         true,
         {}},
        {"grid of negative columns",
         [&](Point3DList& o) { return gridPoints(o, -2, 2, &fourHeights, 1, 1); },
         true,
         {}},
        // 65536 x 65536 wraps to 0 in 32 bits; the heights must still be refused.
        {"grid whose size overflows 32 bits",
         [&](Point3DList& o) { return gridPoints(o, 65536, 65536, &fourHeights, 1, 1); }, false, untouched},
    };
    for (const Case& c : cases) {
        Point3DList out;
        out.add(Point3D(9, 9, 9)); // shows whether a generator clears, appends or leaves the list
        EXPECT_EQ(c.generate(out), c.result) << c.name;
        expectNear(toVector(out), c.expected, c.name);
    }
}

TEST(PrimitiveGenerators, LatitudeRingsRunBackwardsAroundTheAxis)
{
    Point3DList out;
    // The sine of the second latitude is 0.6, so its ring lies at y = 0.6 with radius 0.8. The
    // rings start at +x and go on to +z, and they hold exactly four points each, with no repeated
    // one at the end.
    latitudeRings(4, doubles({0.0, std::asin(0.6)}), out);
    expectNear(toVector(out),
               {{1, 0, 0},
                {0, 0, 1},
                {-1, 0, 0},
                {0, 0, -1},
                {0.8, 0.6, 0},
                {0, 0.6, 0.8},
                {-0.8, 0.6, 0},
                {0, 0.6, -0.8}},
               "rings");
}

// Every per-index list of a builder runs parallel to its index pattern.
TEST(PrimitiveGenerators, PerIndexListsMatchTheirPatterns)
{
    const int n = 32;
    {
        IntegerList indices;
        Point3DList normals;
        Point2DList texCoords;
        // The pattern puts the side first and the base second, and the two texture calls append in
        // that same order.
        coneTriangleIndices(true, true, n, indices);
        coneSideNormals(n, 2.0, 1.0, normals);
        coneSideTexCoords(n, texCoords);
        bottomDiskTexCoords(n, texCoords);
        // The normal list covers only the side; the base's 3 * n indices are added by count
        // because its normals do not come from this generator.
        EXPECT_EQ(normals.count() + 3 * n, indices.count());
        EXPECT_EQ(texCoords.count(), indices.count());
    }
    {
        IntegerList indices;
        Point3DList normals;
        Point2DList texCoords;
        coneSideQuadIndices(n, indices);
        coneSideQuadNormals(n, 2.0, 1.0, normals);
        coneSideQuadTexCoords(n, texCoords);
        EXPECT_EQ(normals.count(), indices.count());
        EXPECT_EQ(texCoords.count(), indices.count());
    }
    // The three low bits choose the parts, so the loop covers all eight combinations: 5 is both
    // caps without the side, and 7 is the whole cylinder with 96 + 192 + 96 = 384 indices.
    for (int parts = 0; parts < 8; ++parts) {
        const bool top = parts & 1, side = parts & 2, bottom = parts & 4;
        IntegerList indices;
        Point3DList normals;
        Point2DList texCoords;
        cylinderTriangleIndices(top, side, bottom, n, indices);
        int capNormals = 0;
        if (top) {
            capNormals += 3 * n;
            topDiskTexCoords(n, texCoords);
        }
        if (side) {
            cylinderSideNormals(n, normals);
            cylinderSideTexCoords(n, texCoords);
        }
        if (bottom) {
            capNormals += 3 * n;
            bottomDiskTexCoords(n, texCoords);
        }
        // No list of cap normals is generated here, so the caps take part in the sum as 3 * n
        // indices each.
        EXPECT_EQ(normals.count() + capNormals, indices.count()) << "parts " << parts;
        EXPECT_EQ(texCoords.count(), indices.count()) << "parts " << parts;
    }
}

// The disk walks give each cap vertex the texture point below it: the bottom
// cap seen from below, the top cap seen from above.
TEST(PrimitiveGenerators, DiskWalksFollowTheCapFans)
{
    const int n = 32;
    Point3DList vertices;
    unitCylinderVertices(n, vertices);
    struct Cap {
        bool top;
        double tSign;
    };
    // Seen from above, t grows towards -z; seen from below, it grows towards +z. A ring vertex at
    // x = 0, z = -1 therefore gets (0.5, 1) on the top cap and (0.5, 0) on the bottom one.
    for (const Cap cap : {Cap{true, -1.0}, Cap{false, 1.0}}) {
        IntegerList indices;
        Point2DList texCoords;
        // Exactly one cap is requested, so entry i of the pattern and entry i of the texture list
        // describe the same corner.
        cylinderTriangleIndices(cap.top, false, !cap.top, n, indices);
        (cap.top ? topDiskTexCoords : bottomDiskTexCoords)(n, texCoords);
        ASSERT_EQ(texCoords.count(), indices.count());
        for (int i = 0; i < indices.count(); ++i) {
            const Point2D st = texCoords.get(i);
            // Each triangle of a fan begins with the centre, the middle of the texture; the other
            // two corners lie on the ring.
            if (i % 3 == 0) {
                EXPECT_EQ(st.x, 0.5);
                EXPECT_EQ(st.y, 0.5);
                continue;
            }
            const Point3D p = vertices.get(indices.get(i));
            EXPECT_NEAR(st.x, (1.0 + p.x) / 2.0, 1e-6) << (cap.top ? "top " : "bottom ") << i;
            EXPECT_NEAR(st.y, (1.0 + cap.tSign * p.z) / 2.0, 1e-6) << (cap.top ? "top " : "bottom ") << i;
        }
    }
}

TEST(PrimitiveGenerators, SideNormalsPointAwayFromTheAxis)
{
    const int n = 8;
    Point3DList vertices, normals;
    IntegerList indices;
    unitCylinderVertices(n, vertices);
    cylinderTriangleIndices(false, true, false, n, indices);
    cylinderSideNormals(n, normals);
    ASSERT_EQ(normals.count(), indices.count());
    for (int i = 0; i < indices.count(); ++i) {
        const Point3D p = vertices.get(indices.get(i));
        const Point3D normal = normals.get(i);
        // The unit cylinder has radius 1, so the normal at a corner is its position with y
        // dropped. It follows the corner and not the flat face, which makes neighbouring segments
        // share normals along their common edge.
        EXPECT_NEAR(normal.x, p.x, 1e-12) << i;
        EXPECT_NEAR(normal.y, 0.0, 1e-12) << i;
        EXPECT_NEAR(normal.z, p.z, 1e-12) << i;
    }
    // A cone of height 1 and radius 1 leans its normals 45 degrees.
    Point3DList cone;
    coneSideNormals(n, 1.0, 1.0, cone);
    // The first normal faces -z, where the ring starts, with equal parts upwards and outwards. The
    // flat side normals of a cylinder would have y = 0 here.
    EXPECT_NEAR(cone.get(0).y, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(cone.get(0).z, -std::sqrt(0.5), 1e-12);
}

TEST(PrimitiveGenerators, SideTexCoordsStepAroundTheAxis)
{
    Point2DList quads, pairs;
    coneSideQuadTexCoords(2, quads);
    cylinderSideTexCoords(2, pairs);
    // With two segments s advances by 0.5 per segment. The first quad gives the tip two texture
    // points, (0, 1) and (0.5, 1), one for each of its sides.
    const double quadST[8][2] = {{0, 1}, {0, 0}, {0.5, 0}, {0.5, 1}, {0.5, 1}, {0.5, 0}, {1, 0}, {1, 1}};
    const double pairST[6][2] = {{0.5, 1}, {0.5, 0}, {1, 0}, {0.5, 1}, {1, 0}, {1, 1}}; // second segment
    ASSERT_EQ(quads.count(), 8);
    ASSERT_EQ(pairs.count(), 12);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(quads.get(i).x, quadST[i][0]) << i;
        EXPECT_EQ(quads.get(i).y, quadST[i][1]) << i;
    }
    for (int i = 0; i < 6; ++i) {
        // Each segment is two triangles, or six entries, so the second segment starts at entry 6.
        EXPECT_EQ(pairs.get(6 + i).x, pairST[i][0]) << i;
        EXPECT_EQ(pairs.get(6 + i).y, pairST[i][1]) << i;
    }
}

TEST(PrimitiveGenerators, SphereTexCoordsFollowTheVertices)
{
    Point2DList texCoords;
    // The marker must be gone afterwards: 3 rows of 5 columns make 15 entries, and an appending
    // generator would leave 16.
    texCoords.add(Point2D(7, 7));
    unitSphereTexCoords(4, texCoords);
    ASSERT_EQ(texCoords.count(), 15);
    EXPECT_EQ(texCoords.get(0).x, 0.0);
    // Entry 4 is the last column of the first row, where s reaches 1 at the same position that has
    // s = 0 in entry 0. Entry 5 starts the middle row at t = 0.5, and entry 14 ends the last row
    // at t = 1.
    EXPECT_EQ(texCoords.get(4).x, 1.0);
    EXPECT_EQ(texCoords.get(5).y, 0.5);
    EXPECT_EQ(texCoords.get(14).y, 1.0);
}
