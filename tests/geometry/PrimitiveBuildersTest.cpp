/*
 * Builds each primitive into a BgGeom and checks the vertex table, the line, triangle and quad
 * index lists, and the normals and texture points that go with them. Boxes, cylinders and cones
 * hold those attributes in the face lists, one row per index, while spheres hold them in the
 * vertex table and leave the face lists with bare indices. The caps and sides of a cylinder or
 * cone share one vertex table, and their attributes have to follow the order in which the parts
 * were added.
 */
#include "geometry/PrimitiveBuilders.h"

#include "geometry/BgGeom.h"
#include "geometry/BgKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace qwk;

namespace {

constexpr int kSegments = 32;

// Every index of every list names a row of the vertex table.
void expectIndicesInTable(const BgGeom& geom, const std::string& name)
{
    // A fatal assertion leaves only this function, so the calling loop still goes on to the next
    // primitive.
    for (const BgInd* list : {&geom.lines(), &geom.triangles(), &geom.quads()})
        for (int i = 0; i < list->indexCount(); ++i)
            ASSERT_TRUE(geom.verts().isValidIndex(list->indexAt(i))) << name << " position " << i;
}

} // namespace

TEST(PrimitiveBuilders, Counts)
{
    struct Case {
        std::string name;
        std::function<void(BgGeom&)> build;
        int vertices, lineIndices, triangleIndices, quadIndices;
        int indexFlags; // the per-index format of the face lists
    };
    // The face lists carry no coordinates of their own; positions come from the vertex table
    // through the index.
    const int faceFlags = AgTable::NORMAL | AgTable::TEXCOORD;
    // With n = 32 a sphere has n / 2 + 1 = 17 rows of n + 1 = 33 points, the last column repeating
    // the first. Its 16 * 32 cells would give 1024 triangles, but the 64 cells at the poles give
    // one each, leaving 960; the quad version keeps all 512 cells. A cylinder has two centres and
    // two rings, 2 + 64 = 66 points, which stay even when no part is drawn. The sphere wireframe
    // has 15 rings of 32 lines and 32 meridians of 16, so 992 lines or 1984 indices.
    const Case cases[] = {
        {"box", [](BgGeom& g) { buildBox(g, Point3D(2, 2, 2), 1); }, 8, 0, 36, 0, faceFlags},
        {"sphere", [](BgGeom& g) { buildSphere(g, 1.0, kSegments, 1); }, 17 * 33, 0, 960 * 3, 0, 0},
        {"textured sphere", [](BgGeom& g) { buildSphereTextured(g, 1.0, kSegments, 1); }, 17 * 33, 0, 0,
         16 * 32 * 4, 0},
        {"cylinder without parts",
         [](BgGeom& g) { buildCylinder(g, 2.0, 1.0, false, false, false, kSegments, 1); }, 66, 0, 0, 0,
         faceFlags},
        {"whole cylinder", [](BgGeom& g) { buildCylinder(g, 2.0, 1.0, true, true, true, kSegments, 1); }, 66,
         0, 4 * 32 * 3, 0, faceFlags},
        {"whole cone", [](BgGeom& g) { buildCone(g, 2.0, 1.0, true, true, kSegments, 1); }, 34, 0, 2 * 32 * 3,
         0, faceFlags},
        {"cone side, then bottom",
         [](BgGeom& g) {
             // buildConeBottom takes neither height nor radius and relies on the vertices that
             // buildConeSide has laid down, so it must come second. The side goes into the quads
             // and the base into the triangles, and neither call may discard the other's list.
             buildConeSide(g, 2.0, 1.0, kSegments, 1);
             buildConeBottom(g, kSegments, 1);
         },
         34, 0, 32 * 3, 32 * 4, faceFlags},
        {"box wireframe", [](BgGeom& g) { buildBoxWireframe(g, Point3D(1, 1, 1)); }, 8, 24, 0, 0, 0},
        {"cone wireframe", [](BgGeom& g) { buildConeWireframe(g, 2.0, 1.0, true, true, kSegments); }, 34, 128,
         0, 0, 0},
        {"cylinder wireframe",
         [](BgGeom& g) { buildCylinderWireframe(g, 2.0, 1.0, true, true, true, kSegments); }, 66, 192, 0, 0,
         0},
        {"sphere wireframe", [](BgGeom& g) { buildSphereWireframe(g, 1.0, kSegments); }, 17 * 33, 1984, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        BgGeom geom;
        // The earlier box has 8 vertices, 36 triangle indices and two texture sets, so leftovers
        // would show in the counts or flags below.
        buildBox(geom, Point3D(5, 5, 5), 2); // every builder replaces what was there
        c.build(geom);
        EXPECT_EQ(geom.verts().rowCount(), c.vertices) << c.name;
        EXPECT_EQ(geom.lines().indexCount(), c.lineIndices) << c.name;
        EXPECT_EQ(geom.triangles().indexCount(), c.triangleIndices) << c.name;
        EXPECT_EQ(geom.quads().indexCount(), c.quadIndices) << c.name;
        EXPECT_EQ(geom.lines().kind(), BgKind::LINES) << c.name;
        EXPECT_EQ(geom.lines().table().flags(), 0) << c.name; // wireframes carry no attributes
        EXPECT_EQ(geom.triangles().table().flags(), c.indexFlags) << c.name;
        // Per-index attributes come one row per index.
        EXPECT_EQ(geom.triangles().table().rowCount(), c.indexFlags ? c.triangleIndices : 0) << c.name;
        EXPECT_EQ(geom.quads().table().rowCount(), c.indexFlags ? c.quadIndices : 0) << c.name;
        expectIndicesInTable(geom, c.name);
    }
}

TEST(PrimitiveBuilders, BoxFacesAndSize)
{
    for (int setCount : {0, 1, 3}) {
        BgGeom geom;
        buildBox(geom, Point3D(2, 4, 6), setCount);
        const BgInd& triangles = geom.triangles();
        ASSERT_EQ(triangles.indexCount(), 36);
        for (int i = 0; i < 36; ++i) {
            // The face normal is the direction the face's corners share.
            const Point3D normal = triangles.normalAt(i);
            const Point3D corner = geom.verts().coordAt(triangles.indexAt(i));
            EXPECT_EQ(normal.length(), 1.0) << i;
            // The half sizes are 1, 2 and 3, and a corner's dot product with its face normal is
            // the half size along that axis. Corner (-1, -2, 3) with normal (0, 0, 1) gives 3; a
            // normal pointing inwards would give -3.
            EXPECT_DOUBLE_EQ(corner.dot(normal),
                             std::fabs(normal.x) * 1 + std::fabs(normal.y) * 2 + std::fabs(normal.z) * 3)
                << i;
            // Further texture sets repeat set 0. With a set count of 0 or 1 the loop does not run.
            for (int set = 1; set < setCount; ++set) {
                EXPECT_EQ(triangles.texCoordAt(i, set).x, triangles.texCoordAt(i, 0).x);
                EXPECT_EQ(triangles.texCoordAt(i, set).y, triangles.texCoordAt(i, 0).y);
            }
        }
        EXPECT_EQ(geom.texCoordSetCount(), setCount);
        if (setCount > 0) {
            EXPECT_EQ(triangles.texCoordAt(5, setCount - 1).x, 1.0);
            EXPECT_EQ(triangles.texCoordAt(5, setCount - 1).y, 1.0);
        }
        // Corners are numbered with x fastest, then y, then z from front to back, so row 7 = 1 + 2
        // + 4 has the largest x and y and the smallest z.
        EXPECT_EQ(geom.verts().coordAt(0), Point3D(-1, -2, 3));
        EXPECT_EQ(geom.verts().coordAt(7), Point3D(1, 2, -3));
    }
}

TEST(PrimitiveBuilders, SphereNormalsAreTheUnitPoints)
{
    BgGeom geom;
    buildSphere(geom, 2.5, kSegments, 2);
    EXPECT_EQ(geom.verts().table().flags(), AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD);
    for (int i = 0; i < geom.verts().rowCount(); ++i) {
        const Point3D p = geom.verts().coordAt(i);
        const Point3D n = geom.verts().normalAt(i);
        // The sphere is centred on the origin, so a point divided by the radius is its own normal.
        EXPECT_NEAR(n.x * 2.5, p.x, 1e-12) << i;
        EXPECT_NEAR(n.y * 2.5, p.y, 1e-12) << i;
        EXPECT_NEAR(n.z * 2.5, p.z, 1e-12) << i;
        EXPECT_EQ(geom.verts().texCoordAt(i, 1).y, geom.verts().texCoordAt(i, 0).y) << i;
    }
    // Row 33 is the first point of the second ring, one of 16 steps from pole to pole. A sixteenth
    // is exact in a float, so no tolerance is needed.
    EXPECT_EQ(geom.verts().texCoordAt(33, 0).y, 1.0f / 16);
}

// The caps' normals and texture points follow the order of their parts.
TEST(PrimitiveBuilders, CylinderPartsInOrder)
{
    BgGeom geom;
    buildCylinder(geom, 2.0, 1.0, true, true, true, kSegments, 1);
    const BgInd& triangles = geom.triangles();
    // The 384 indices are the top cap at 0 to 95, the side at 96 to 287 and the bottom cap at 288
    // to 383, which is why 3 * kSegments is the first index of the side and last - 2 starts the
    // final cap triangle.
    const int last = triangles.indexCount() - 1;
    EXPECT_EQ(triangles.normalAt(0), Point3D(0, 1, 0));
    EXPECT_EQ(triangles.normalAt(last), Point3D(0, -1, 0));
    const Point3D sideNormal = triangles.normalAt(3 * kSegments);
    EXPECT_NEAR(sideNormal.y, 0.0, 1e-12);
    EXPECT_NEAR(sideNormal.length(), 1.0, 1e-12);
    EXPECT_EQ(triangles.texCoordAt(last - 2, 0).x, 0.5); // each cap triple starts at the centre
    // Vertex 0 is the centre of the top cap at half the height, and vertex 2 starts the top ring
    // on the -z side; vertex 1 is left for the other centre.
    EXPECT_EQ(geom.verts().coordAt(0), Point3D(0, 1, 0));
    EXPECT_EQ(geom.verts().coordAt(2), Point3D(0, 1, -1));
}
