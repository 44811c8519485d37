/*
 * Builds indexed and non-indexed triangle, fan, strip, quad, line and point sets over small
 * coordinate lists and compares the index lists of their meshes with lists written out by hand.
 * Each test makes a geometry node through the fixture, runs a render update and reads the mesh
 * tables that the update returns. Points come mostly from a shared zig-zag generator, because the
 * tests look at vertex numbers rather than positions. Ordinary input comes first, then normals and
 * colours, and last counts that are negative, too large or overflow a 32-bit sum.
 */
#include "NodeRuntimeFixture.h"

#include "geometry/BgKind.h"

#include <cmath>

namespace vrml::test {
namespace {

using MeshSets = NodeRuntimeTest;

// n points along a zig-zag in the z = 0 plane.
std::wstring points(int n)
{
    // For n = 3 the text is "0 0 0, 1 1 0, 2 0 0, ". The separator after the last point stays in,
    // so the value parser has to accept it. The alternating y keeps three neighbouring points from
    // lying on one line.
    std::wstring out;
    for (int i = 0; i < n; ++i)
        out += std::to_wstring(i) + L" " + std::to_wstring(i % 2) + L" 0, ";
    return out;
}

TEST_F(MeshSets, TrianglesOfEachSurfaceSet)
{
    // The expected corner order matters as well as the corner set. Every second strip triangle
    // swaps two corners to keep the winding, so strip 0 1 2 3 gives (0, 1, 2) and then (1, 3, 2).
    // A quad is split along its 0-2 diagonal.
    struct Case {
        const wchar_t* name;
        const wchar_t* type;
        int pointCount;
        const wchar_t* field;
        const wchar_t* value;
        std::vector<Triangle> triangles;
    } cases[] = {
        {L"indexed triangles", L"IndexedTriangleSet", 6, L"index", L"0 1 2 3 4 5", {{0, 1, 2}, {3, 4, 5}}},
        {L"indexed fans",
         L"IndexedTriangleFanSet",
         5,
         L"index",
         L"0 1 2 3 -1 0 3 4",
         {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {L"indexed strip", L"IndexedTriangleStripSet", 4, L"index", L"0 1 2 3", {{0, 1, 2}, {1, 3, 2}}},
        {L"indexed quads ignore a short tail",
         L"IndexedQuadSet",
         7,
         L"index",
         L"0 1 2 3 4 5 6",
         {{0, 1, 2}, {0, 2, 3}}},
        {L"indexed triangles skip too few points", L"IndexedTriangleSet", 2, L"index", L"0 1 0", {}},
        {L"triangle set leaves the seventh point",
         L"TriangleSet",
         7,
         nullptr,
         nullptr,
         {{0, 1, 2}, {3, 4, 5}}},
        {L"fans 4 3", L"TriangleFanSet", 7, L"fanCount", L"4 3", {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}}},
        {L"strip 5", L"TriangleStripSet", 5, L"stripCount", L"5", {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}},
        {L"quads", L"QuadSet", 8, nullptr, nullptr, {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}},
        {L"quad set needs four points", L"QuadSet", 3, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        PNode* n = geometry(c.type, points(c.pointCount));
        // A null field marks the sets that take their points in order, without an index or count
        // list.
        if (c.field)
            set(n, c.field, c.value);
        EXPECT_EQ(triangles(update(n)), c.triangles);
    }
}

TEST_F(MeshSets, PerFaceNormalsTakeTheNumberOfTheirPrimitive)
{
    struct Case {
        const wchar_t* type;
        int pointCount;
        // A quad becomes two triangles, so six index entries share one face normal; a triangle has
        // three.
        int cornersPerPrimitive;
    } cases[] = {
        {L"IndexedTriangleSet", 6, 3},
        {L"QuadSet", 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type, c.type + wcslen(c.type)));
        PNode* n = geometry(c.type, points(c.pointCount), {{L"normalPerVertex", L"false"}});
        // The helper set() asserts that the field exists, so the index is looked up first and a
        // type without one is left alone.
        if (n->getField(L"index"))
            set(n, L"index", L"0 1 2 3 4 5");
        link(n, L"normal", node(L"Normal", {{L"vector", L"1 0 0, 0 1 0"}}));
        const qwk::BgInd& list = update(n).triangles();
        ASSERT_EQ(list.indexCount(), 2 * c.cornersPerPrimitive);
        for (int p = 0; p < list.indexCount(); ++p) {
            // For the quads, entries 0 to 5 take normal 0 and entries 6 to 11 take normal 1.
            // Numbering by triangle instead would give the second normal from entry 3 on and fail
            // here.
            const bool first = p < c.cornersPerPrimitive;
            EXPECT_DOUBLE_EQ(list.normalAt(p).x, first ? 1.0 : 0.0) << p;
        }
    }
}

TEST_F(MeshSets, NormalsPerVertexWithoutANormalNodeAreSmoothed)
{
    // Two triangles folded along the edge 1-2: the shared corners average.
    PNode* n = geometry(L"IndexedTriangleSet", L"0 0 0, 1 0 0, 0 1 0, 1 1 1", {{L"index", L"0 1 2 2 1 3"}});
    const qwk::BgInd& list = update(n).triangles();
    ASSERT_EQ(list.indexCount(), 6);
    // The smoothed normals live in the vertex table.
    const qwk::Point3D shared = list.verts().normalAt(1);
    // Vertex 0 belongs to the first triangle alone and keeps its normal (0, 0, 1). The second
    // triangle's normal points along (-1, -1, 1), which gives the shared vertex 1 its x and y
    // parts.
    const qwk::Point3D flat = list.verts().normalAt(0);
    EXPECT_NEAR(flat.z, 1.0, 1e-9);
    EXPECT_GT(std::fabs(shared.x) + std::fabs(shared.y), 0.1);
    EXPECT_NEAR(shared.x * shared.x + shared.y * shared.y + shared.z * shared.z, 1.0, 1e-9);
}

TEST_F(MeshSets, LineAndPointSets)
{
    // With colorPerVertex off, colorIndex holds one entry per polyline: 4 for 0-1-2 and 5 for 2-3.
    // The segment list has six entries, of which 0 to 3 belong to the first polyline, so the
    // colour changes between entries 3 and 4.
    PNode* indexed =
        geometry(L"IndexedLineSet", points(4),
                 {{L"coordIndex", L"0 1 2 -1 2 3"}, {L"colorPerVertex", L"false"}, {L"colorIndex", L"4 5"}});
    link(indexed, L"color", node(L"Color", {{L"color", L"0 0 0, 0 0 0, 0 0 0, 0 0 0, 0.4 0 0, 0.5 0 0"}}));
    const qwk::BgInd& polylines = update(indexed).lines();
    EXPECT_EQ(indices(polylines), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    qwk::Color3FList colors;
    polylines.getIndexedColors(colors);
    ASSERT_EQ(colors.count(), 6);
    EXPECT_FLOAT_EQ(colors.get(3).r, 0.4f);
    EXPECT_FLOAT_EQ(colors.get(4).r, 0.5f);

    PNode* skipping = geometry(L"IndexedLineSet", points(3), {{L"coordIndex", L"0 9 1"}});
    EXPECT_EQ(indices(update(skipping).lines()), (std::vector<int>{9, 1}));

    // The polyline of one point draws nothing but still uses up point 2, so the third polyline
    // starts at point 3.
    PNode* lineSet = geometry(L"LineSet", points(6), {{L"vertexCount", L"2 1 3"}});
    EXPECT_EQ(indices(update(lineSet).lines()), (std::vector<int>{0, 1, 3, 4, 4, 5}));

    // A point set keeps its points in the line list, one index entry per point, and the list's
    // kind tells them from segments.
    PNode* pointSet = geometry(L"PointSet", points(3));
    const qwk::BgGeom& cloud = update(pointSet);
    EXPECT_EQ(indices(cloud.lines()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cloud.lines().kind(), qwk::BgKind::POINTS);
    EXPECT_EQ(cloud.verts().table().flags(), qwk::AgTable::XYZ) << "no colours";
}

TEST_F(MeshSets, HostileCountsGiveOnlyValidPrimitives)
{
    // A count past the end is cut to the four points. The lists after a negative count fit a start
    // moved below zero, with primitives touching a negative vertex dropped: strip -1 5 loses (-1,
    // 0, 1) and begins with the odd triangle (0, 2, 1), while the fan loses everything with its
    // centre. In the fan row 3 + 2147483647 + 2147483647 is 2^32 + 1, which would wrap to 1 in 32
    // bits and let the last fan use points 1 to 3.
    struct Case {
        const wchar_t* name;
        const wchar_t* type;
        const wchar_t* field;
        const wchar_t* counts;
        std::vector<int> indices; // of the triangle list, or of the line list for LineSet
    } cases[] = {
        {L"huge fan", L"TriangleFanSet", L"fanCount", L"2147483647", {0, 1, 2, 0, 2, 3}},
        {L"huge strip", L"TriangleStripSet", L"stripCount", L"2147483647", {0, 1, 2, 1, 3, 2}},
        {L"huge polyline", L"LineSet", L"vertexCount", L"2147483647", {0, 1, 1, 2, 2, 3}},
        {L"negative count then a fan", L"TriangleFanSet", L"fanCount", L"-2 5", {}},
        {L"negative count then a strip", L"TriangleStripSet", L"stripCount", L"-1 5", {0, 2, 1, 1, 2, 3}},
        {L"negative count then a polyline", L"LineSet", L"vertexCount", L"-2 6", {0, 1, 1, 2, 2, 3}},
        {L"sum past 2^31", L"TriangleFanSet", L"fanCount", L"3 2147483647 2147483647 3", {0, 1, 2}},
        {L"sum past 2^31",
         L"TriangleStripSet",
         L"stripCount",
         L"2147483647 2147483647 3",
         {0, 1, 2, 1, 3, 2}},
        {L"sum past 2^31", L"LineSet", L"vertexCount", L"2 2147483647 2147483647 2", {0, 1, 2, 3}},
        {L"a polyline cut to one point", L"LineSet", L"vertexCount", L"3 5", {0, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        PNode* n = geometry(c.type, points(4), {{c.field, c.counts}});
        const qwk::BgGeom& geom = update(n);
        EXPECT_EQ(indices(std::wstring(c.type) == L"LineSet" ? geom.lines() : geom.triangles()), c.indices);
    }
}

} // namespace
} // namespace vrml::test
