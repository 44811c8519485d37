/*
 * Sweeps cross sections along spines through Extrusion nodes and checks the vertices, triangles,
 * lines, normals and texture coordinates that come out. Vertices are numbered ring by ring, one
 * ring for each spine point, so vertex r * N + i is section point i on ring r for a section of N
 * points; the hand-worked indexes depend on this. Side triangles come before those of the caps in
 * the index list. Two static steps, the spine frames and the cap coordinates, are also tested on
 * their own without a node.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/BgInd.h"
#include "geometry/BgVerts.h"
#include "noderuntime/ExtrusionData.h"

#include <cmath>
#include <cwchar>

namespace vrml::test {
namespace {

std::pair<double, double> uv(const qwk::Point2D& p)
{
    return {p.x, p.y};
}

using Extrusion = NodeRuntimeTest;

// Runs around a square of side 2 and repeats its first point to close it, so a ring has 5 vertices
// rather than 4.
constexpr const wchar_t* kSquare = L"1 1, 1 -1, -1 -1, -1 1, 1 1";

void expectPoint(const qwk::Point3D& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

qwk::Point3DList spineOf(std::initializer_list<qwk::Point3D> points)
{
    qwk::Point3DList out;
    for (const qwk::Point3D& p : points)
        out.add(p);
    return out;
}

TEST_F(Extrusion, RingsFollowTheSpineFrames)
{
    PNode* n = node(L"Extrusion", {{L"spine", L"0 0 0, 0 1 0"}, {L"crossSection", kSquare}});
    const qwk::BgGeom& geom = update(n);
    // Two spine points times five section points.
    ASSERT_EQ(geom.verts().rowCount(), 10);
    // Vertex (x, y, z) = (section x, spine y, section z).
    expectPoint(geom.verts().coordAt(1), 1, 0, -1);
    // Vertex 7 is 1 * 5 + 2: section point 2, which is (-1, -1), on the ring at y = 1.
    expectPoint(geom.verts().coordAt(7), -1, 1, -1);
    // t runs along the spine, s along the section.
    EXPECT_EQ(uv(geom.verts().texCoordAt(0, 0)), std::make_pair(double(0), double(0)));
    EXPECT_EQ(uv(geom.verts().texCoordAt(9, 0)), std::make_pair(double(1), double(1)));
}

TEST_F(Extrusion, SpineFrames)
{
    struct Case {
        const char* name;
        qwk::Point3DList spine;
        // The frame's y axis follows the spine direction, here already of unit length; z0 is the
        // axis expected beside it.
        qwk::Point3D y0;
        qwk::Point3D z0;
    };
    const Case cases[] = {
        {"along +x", spineOf({{0, 0, 0}, {1, 0, 0}}), {1, 0, 0}, {0, 1, 0}},
        {"collinear along +y", spineOf({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}), {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qwk::Point3DList distinct;
        // Frames are worked out from the list without repeated points, but the original spine is
        // passed along as well, because one frame is wanted for each original point.
        ExtrusionData::removeCoincidentSpinePoints(c.spine, distinct);
        std::vector<qwk::Point3D> y;
        std::vector<qwk::Point3D> z;
        ASSERT_TRUE(ExtrusionData::computeSpineFrames(distinct, c.spine, y, z));
        ASSERT_EQ(static_cast<int>(z.size()), c.spine.count());
        for (size_t i = 0; i < z.size(); ++i) {
            // No flips on a straight spine: every frame is the first one.
            expectPoint(y[i], c.y0.x, c.y0.y, c.y0.z);
            expectPoint(z[i], c.z0.x, c.z0.y, c.z0.z);
        }
        // Completes the frame as y cross z. Along +x this is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), so
        // the section's x axis points along scene z.
        qwk::Point3D x;
        x.setCross(y[0], z[0]);
        if (c.y0.x == 1)
            expectPoint(x, 0, 0, 1);
    }
}

TEST_F(Extrusion, ClosedSpinesWrapOnlyAcrossAnExactSeam)
{
    // A square loop of spine points; the first and last rings coincide exactly.
    PNode* loop = node(L"Extrusion", {{L"spine", L"0 0 0, 2 0 0, 2 0 2, 0 0 2, 0 0 0"},
                                      {L"crossSection", L"0.5 0.5, 0.5 -0.5, -0.5 -0.5, -0.5 0.5"},
                                      {L"beginCap", L"false"},
                                      {L"endCap", L"false"},
                                      {L"creaseAngle", L"3"}});
    const qwk::BgGeom& geom = update(loop);
    // Five spine points times four section points; the last ring therefore starts at vertex 16.
    ASSERT_EQ(geom.verts().rowCount(), 20);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(geom.verts().coordAt(i), geom.verts().coordAt(16 + i)) << i;
    // Wrapped smoothing: the seam corners carry the same normal on both sides.
    const qwk::BgInd& tris = geom.triangles();
    qwk::Point3D atFirst;
    qwk::Point3D atLast;
    // Normals are stored per triangle corner, not per vertex, so the index list is searched for a
    // corner at vertex 0 and one at its twin 16. The crease angle of 3, just under pi, is wide
    // enough to smooth the right-angled bends of the loop.
    for (int p = 0; p < tris.indexCount(); ++p) {
        if (tris.indexAt(p) == 0)
            atFirst = tris.normalAt(p);
        if (tris.indexAt(p) == 16)
            atLast = tris.normalAt(p);
    }
    EXPECT_NEAR(atFirst.x, atLast.x, 1e-6);
    EXPECT_NEAR(atFirst.y, atLast.y, 1e-6);
    EXPECT_NEAR(atFirst.z, atLast.z, 1e-6);
}

TEST_F(Extrusion, ScaleValuesPerRing)
{
    struct Case {
        const char* name;
        const wchar_t* scale;
        int vertices;
        double ring3Scale; // x of the first point of the last ring
    } cases[] = {
        {"two values for four rings fail", L"1 1, 2 2", 0, 0},
        {"one per ring", L"1 1, 2 2, 3 3, 4 4", 8, 4},
        {"one for all", L"3 3", 8, 3},
        {"none", L"", 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spine points 1 and 2 are equal, yet each keeps its ring: 4 rings of 2 vertices make 8.
        // Vertices 2 and 4 are the first points of the two coincident rings.
        PNode* n = node(
            L"Extrusion",
            {{L"spine", L"0 0 0, 0 1 0, 0 1 0, 0 2 0"}, {L"crossSection", L"1 0, 0 1"}, {L"scale", c.scale}});
        const qwk::BgGeom& geom = update(n);
        ASSERT_EQ(geom.verts().rowCount(), c.vertices);
        // Two scale values are neither one for all rings nor one for each of the four, and the
        // whole mesh is expected to be empty, not just unscaled.
        if (c.vertices == 0) {
            EXPECT_EQ(geom.triangles().indexCount(), 0);
            EXPECT_EQ(geom.lines().indexCount(), 0);
            continue;
        }
        // Vertex 6 is 3 * 2 + 0, section point (1, 0) on the last ring, so its x equals that
        // ring's scale.
        EXPECT_NEAR(geom.verts().coordAt(6).x, c.ring3Scale, 1e-9);
        // The repeated spine point gives two coincident rings.
        EXPECT_EQ(geom.verts().coordAt(2).y, geom.verts().coordAt(4).y);
    }
}

TEST_F(Extrusion, Caps)
{
    // An open L-shaped outline: five side quads, and each cap is its N - 2 triangles.
    PNode* l =
        node(L"Extrusion", {{L"spine", L"0 0 0, 0 1 0"}, {L"crossSection", L"0 0, 2 0, 2 1, 1 1, 1 2, 0 2"}});
    // 10 side and 8 cap triangles, 18 in all. The outline has a notch, so the caps have to be cut
    // into triangles that respect it.
    EXPECT_EQ(triangles(update(l)).size(), 2u * 5 + 2 * 4);

    // A two-point section has no cap triangles but keeps the outline lines.
    PNode* two = node(L"Extrusion", {{L"spine", L"0 0 0, 0 1 0"}, {L"crossSection", L"0 0, 1 0"}});
    const qwk::BgGeom& geom = update(two);
    // The line table is requested explicitly here; the 8 segments counted below take two indices
    // each.
    data(two)->rebuildLines();
    EXPECT_EQ(triangles(geom).size(), 2u);
    // Begin outline 2 segments, grid 4, end outline 2.
    EXPECT_EQ(geom.lines().indexCount(), 2 * 8);

    qwk::Point2DList outline;
    outline.add(qwk::Point2D(-2, -1));
    outline.add(qwk::Point2D(2, 1));
    outline.add(qwk::Point2D(0, 0));
    qwk::Point2DList coords;
    // Each axis is scaled by its own extent: the box runs from -2 to 2 and from -1 to 1, so (0, 0)
    // becomes (2/4, 1/2).
    computeCapTexCoords(outline, coords);
    EXPECT_EQ(uv(coords.get(0)), std::make_pair(double(0), double(0)));
    EXPECT_EQ(uv(coords.get(1)), std::make_pair(double(1), double(1)));
    EXPECT_EQ(uv(coords.get(2)), std::make_pair(double(0.5), double(0.5)));
}

// The side shows the grid (s along the section, t along the spine), each cap
// the section's bounding box: vertex (x, y, z) of a cap at ((x + 1) / 2, (z + 1) / 2).
TEST_F(Extrusion, SideAndCapsHaveTheirOwnTextureCoordinates)
{
    PNode* n = node(L"Extrusion", {{L"spine", L"0 0 0, 0 1 0"}, {L"crossSection", kSquare}});
    const qwk::BgGeom& geom = update(n);
    const qwk::BgInd& list = geom.triangles();
    qwk::Point2DList coords;
    int sets = 0;
    // Expands the coordinates to one entry per triangle corner. Cap and side share vertex
    // positions but need different coordinates there, so a lookup by vertex could not tell them
    // apart.
    list.getIndexedTexCoords(coords, sets);
    ASSERT_EQ(sets, 1);
    ASSERT_EQ(coords.count(), list.indexCount());
    // Four side quads of two triangles, six corners each. The assertion that follows makes sure
    // there are cap corners left to check.
    const int sideCorners = 6 * 4;
    ASSERT_GT(list.indexCount(), sideCorners);
    for (int p = 0; p < list.indexCount(); ++p) {
        SCOPED_TRACE(p);
        const int v = list.indexAt(p);
        const qwk::Point3D at = geom.verts().coordAt(v);
        // On the side, v % 5 is the section point and v / 5 the ring, so vertex 7 expects (0.5,
        // 1). The same vertex on a cap lies at x = -1, z = -1 and expects (0, 0).
        const std::pair<double, double> expected = p < sideCorners
                                                       ? std::make_pair((v % 5) / 4.0, double(v / 5))
                                                       : std::make_pair((at.x + 1) / 2, (at.z + 1) / 2);
        EXPECT_NEAR(coords.get(p).x, expected.first, 1e-6);
        EXPECT_NEAR(coords.get(p).y, expected.second, 1e-6);
    }
}

TEST_F(Extrusion, ConvexChangeResetsAndRebuildsTheSameMesh)
{
    PNode* n = node(L"Extrusion");
    // Held as a separate list, so the comparison still has the old triangles after the mesh has
    // been rebuilt.
    std::vector<Triangle> before = triangles(update(n));
    const int vertices = mesh(n)->geom().verts().rowCount();
    set(n, L"convex", L"false");
    // Called directly with the mesh. It must clear the built flag, so that the next update makes
    // the triangles again instead of keeping the old ones; the default section gives the same
    // result either way.
    data(n)->onFieldChanged(mesh(n), L"convex");
    EXPECT_FALSE(mesh(n)->trianglesBuilt);
    EXPECT_EQ(triangles(update(n)), before);
    EXPECT_EQ(mesh(n)->geom().verts().rowCount(), vertices);
}

TEST_F(Extrusion, HugeSweepsGiveNoGeometry)
{
    std::wstring section;
    std::wstring spine;
    // 3000 section points on 3000 spine points would need 9,000,000 vertices. Neighbouring points
    // differ in both lists, so the size cannot shrink by dropping repeats.
    for (int i = 0; i < 3000; ++i) {
        section += std::to_wstring(i % 7) + L" " + std::to_wstring(i % 5) + L", ";
        spine += L"0 " + std::to_wstring(i) + L" 0, ";
    }
    PNode* n = node(L"Extrusion", {{L"crossSection", section.c_str()}, {L"spine", spine.c_str()}});
    const qwk::BgGeom& geom = update(n);
    // All three tables must be empty together; indices without vertices would point at nothing.
    EXPECT_EQ(geom.verts().rowCount(), 0);
    EXPECT_EQ(geom.triangles().indexCount(), 0);
    EXPECT_EQ(geom.lines().indexCount(), 0);
}

} // namespace
} // namespace vrml::test
