/*
 * Turns IndexedFaceSet nodes, written as field texts, into triangle batches and checks corners,
 * colours, normals and texture coordinates. Most tests go the same way: geometry makes the node,
 * link adds colour, normal or texture nodes, and update returns the built geometry, which is read
 * back corner by corner. Faces of three and four corners split in a fixed order and are compared
 * exactly; for larger faces the tests allow for a free choice of starting corner. The last test
 * calls the index mappers directly, without a node.
 */
#include "NodeRuntimeFixture.h"

#include "noderuntime/IndexedFaceSetData.h"

#include <algorithm>
#include <cmath>

namespace vrml::test {
namespace {

using IndexedFaceSet = NodeRuntimeTest;

// The unit square in the z = 0 plane, its corners in order around the edge.
const wchar_t* const kSquare = L"0 0 0, 1 0 0, 1 1 0, 0 1 0";

// Every triangle rotated to start at its smallest corner, so that the
// triangulation's starting corner does not matter.
std::vector<Triangle> canonical(std::vector<Triangle> list)
{
    // Rotation keeps the direction round the triangle: 2 0 1 becomes 0 1 2, but the reversed 0 2 1
    // stays different, so a flipped triangle still fails the comparison.
    for (Triangle& t : list)
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return list;
}

TEST_F(IndexedFaceSet, FacesBecomeTrianglesQuadsAndPolygons)
{
    // A face a b c d splits into a b c and a c d, so 0 1 2 3 gives 0 1 2 and 0 2 3, and 0 1 1 2
    // gives 0 1 1 and 0 1 2 with the repeated corner kept. Five entries take the polygon route
    // instead: in 0 1 1 2 3 the loop between the two 1s has a single corner and is dropped, which
    // leaves the square. The last face needs no closing -1.
    struct Case {
        const wchar_t* name;
        const wchar_t* points;
        const wchar_t* coordIndex;
        std::vector<Triangle> triangles; // as committed, or canonical when sorted
        bool sorted;
    } cases[] = {
        {L"two triangle faces", kSquare, L"0 1 2 -1 0 2 3 -1", {{0, 1, 2}, {0, 2, 3}}, false},
        {L"a quad without -1", kSquare, L"0 1 2 3", {{0, 1, 2}, {0, 2, 3}}, false},
        {L"repeated neighbour drops its one-corner loop",
         kSquare,
         L"0 1 1 2 3",
         {{0, 1, 2}, {0, 2, 3}},
         true},
        {L"four entries over three points stay a quad",
         L"0 0 0, 1 0 0, 1 1 0",
         L"0 1 1 2",
         {{0, 1, 1}, {0, 1, 2}},
         false},
        {L"entries past the points do not count", kSquare, L"0 1 9 2", {{0, 1, 9}}, false},
        {L"a face of two valid entries gives nothing", kSquare, L"0 1 -1 2 3", {}, false},
        {L"empty coordIndex", kSquare, L"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* ifs = geometry(L"IndexedFaceSet", c.points, {{L"coordIndex", c.coordIndex}});
        std::vector<Triangle> got = triangles(update(ifs));
        // Only the five-entry face is put in a standard order first; the order of the others is
        // part of what is tested.
        if (c.sorted) {
            got = canonical(got);
            std::sort(got.begin(), got.end());
        }
        EXPECT_EQ(got, c.triangles);
    }
}

TEST_F(IndexedFaceSet, AVertexVisitedTwiceSplitsTheFaceIntoLoops)
{
    // 0 1 2 3 4 5 3 6: the loop 3 4 5 and the rest 0 1 2 3 6, each triangulated.
    PNode* ifs = geometry(L"IndexedFaceSet", L"0 0 0, 4 0 0, 4 2 0, 2 2 0, 3 3 0, 1 3 0, 0 2 0",
                          {{L"coordIndex", L"0 1 2 3 4 5 3 6"}});
    const std::vector<Triangle> got = triangles(update(ifs));
    // The loop of three corners gives one triangle and the remaining five corners give three, so
    // four in all.
    ASSERT_EQ(got.size(), 4u);
    // The loop comes first: one triangle over 3 4 5.
    EXPECT_EQ(canonical({got[0]}), (std::vector<Triangle>{{3, 4, 5}}));
    std::vector<int> rest;
    // Reduces the other three triangles to the set of corners they use. It must be exactly 0 1 2 3
    // 6: corner 3, where the face was split, belongs to both parts, while 4 and 5 belong to the
    // loop alone.
    for (size_t i = 1; i < got.size(); ++i)
        rest.insert(rest.end(), got[i].begin(), got[i].end());
    std::sort(rest.begin(), rest.end());
    rest.erase(std::unique(rest.begin(), rest.end()), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{0, 1, 2, 3, 6}));
}

TEST_F(IndexedFaceSet, PolygonsGoThroughTheTriangulation)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* points;
        const wchar_t* coordIndex;
    } cases[] = {
        {L"hexagon", L"2 0 0, 1 1.7 0, -1 1.7 0, -2 0 0, -1 -1.7 0, 1 -1.7 0", L"0 1 2 3 4 5"},
        // An L listed from its third corner: the reflex corner comes early.
        {L"L shape", L"0 0 0, 2 0 0, 2 1 0, 1 1 0, 1 2 0, 0 2 0", L"2 3 4 5 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* ifs = geometry(L"IndexedFaceSet", c.points, {{L"coordIndex", c.coordIndex}});
        // A simple polygon of n corners splits into n - 2 triangles, so both six-corner outlines
        // give four. Only the number is checked, since the choice of diagonals is free.
        EXPECT_EQ(triangles(update(ifs)).size(), 4u);
    }
}

// Three triangles over five points give nine corners, and the red part alone tells the colours
// apart. Per face, colorIndex 2 0 gives face 0 colour 2 and face 1 colour 0, and face 2, past the
// end of the index, takes colour 0. A colour number outside the list, such as 7 or -3, gives
// black. Per vertex the point number picks the colour, so with two colours the points 2, 3 and 4
// are black.
TEST_F(IndexedFaceSet, PerFaceColoursFollowColorIndexWithBlackOutsideTheList)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* colors;
        const wchar_t* colorIndex;
        const wchar_t* colorPerVertex;
        std::vector<float> reds; // per corner
    } cases[] = {
        {L"face k takes colour k",
         L"0.1 0 0, 0.2 0 0, 0.3 0 0",
         L"",
         L"false",
         {0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f}},
        {L"colorIndex 2 0, past its end 0",
         L"0.1 0 0, 0.2 0 0, 0.3 0 0",
         L"2 0",
         L"false",
         {0.3f, 0.3f, 0.3f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {L"fewer colours than faces", L"0.1 0 0", L"", L"false", {0.1f, 0.1f, 0.1f, 0, 0, 0, 0, 0, 0}},
        {L"colorIndex beyond the list",
         L"0.1 0 0",
         L"0 7 -3",
         L"false",
         {0.1f, 0.1f, 0.1f, 0, 0, 0, 0, 0, 0}},
        {L"empty Color node", L"", L"", L"false", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {L"more vertices than colours",
         L"0.1 0 0, 0.2 0 0",
         L"",
         L"true",
         {0.1f, 0.2f, 0, 0.1f, 0, 0, 0.1f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* ifs = geometry(L"IndexedFaceSet", L"0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0",
                              {{L"coordIndex", L"0 1 2 -1 0 2 3 -1 0 3 4"},
                               {L"colorIndex", c.colorIndex},
                               {L"colorPerVertex", c.colorPerVertex}});
        link(ifs, L"color", node(L"Color", {{L"color", c.colors}}));
        const qwk::BgGeom& geom = update(ifs);
        qwk::Color3FList colors;
        geom.triangles().getIndexedColors(colors);
        std::vector<float> reds;
        // A batch without colours leaves reds empty and so fails each case, as they all expect
        // nine values, even with an empty Color node.
        if (geom.triangles().hasRgbColors())
            for (int i = 0; i < colors.count(); ++i)
                reds.push_back(colors.get(i).r);
        EXPECT_EQ(reds, c.reds);
    }
}

TEST_F(IndexedFaceSet, AnRgbaNodeGivesOpaqueBlackOutsideItsList)
{
    // Face 0 takes the only colour, with alpha 0.5. Face 1 asks for colour 5 of a list of one and
    // gets black, whose alpha must be 1 so that the face does not vanish.
    PNode* ifs = geometry(
        L"IndexedFaceSet", kSquare,
        {{L"coordIndex", L"0 1 2 -1 0 2 3"}, {L"colorPerVertex", L"false"}, {L"colorIndex", L"0 5"}});
    link(ifs, L"color", node(L"ColorRGBA", {{L"color", L"1 0 0 0.5"}}));
    shape->transparent = true; // an opaque shape drops the alpha
    const qwk::BgGeom& geom = update(ifs);
    ASSERT_TRUE(geom.triangles().hasRgbaColors());
    qwk::Color4FList colors;
    geom.triangles().getIndexedColorsRgba(colors);
    ASSERT_EQ(colors.count(), 6);
    EXPECT_FLOAT_EQ(colors.get(0).a, 0.5f);
    EXPECT_FLOAT_EQ(colors.get(5).r, 0.0f);
    EXPECT_FLOAT_EQ(colors.get(5).a, 1.0f);
}

// A normalIndex of one entry cannot serve three faces. The given normal (1, 0, 0) is then left out
// for the whole batch, face 0 included, and each face gets its own computed normal.
TEST_F(IndexedFaceSet, ATooShortPerFaceNormalIndexFlattensTheBatch)
{
    PNode* ifs = geometry(L"IndexedFaceSet", L"0 0 0, 1 0 0, 1 1 0, 0 1 0, 0 0 1",
                          {{L"coordIndex", L"0 1 2 -1 0 2 3 -1 0 4 1"},
                           {L"normalPerVertex", L"false"},
                           {L"normalIndex", L"0"}});
    link(ifs, L"normal", node(L"Normal", {{L"vector", L"1 0 0"}}));
    const qwk::BgInd& list = update(ifs).triangles();
    ASSERT_EQ(list.indexCount(), 9);
    // Flat face normals: the first two faces lie in z = 0, the third in y = 0.
    EXPECT_NEAR(list.normalAt(0).z, 1.0, 1e-9);
    EXPECT_NEAR(list.normalAt(3).z, 1.0, 1e-9);
    // The sign depends on the direction round the face, which this test leaves open.
    EXPECT_NEAR(std::fabs(list.normalAt(6).y), 1.0, 1e-9);

    set(ifs, L"normalIndex", L"0 0 0");
    // With one entry per face the given normal is used. It is perpendicular to none of the three
    // faces, so it cannot be mistaken for a computed one.
    const qwk::BgInd& mapped = update(ifs).triangles();
    for (int p = 0; p < 9; ++p)
        EXPECT_NEAR(mapped.normalAt(p).x, 1.0, 1e-9) << p;
}

// Without a texCoordIndex the coordinates follow the point numbers and are stored with the
// vertices. With one, two corners at the same point may differ, so they are stored per corner in
// the index list.
TEST_F(IndexedFaceSet, TextureCoordinatesPerVertexOrPerCorner)
{
    PNode* ifs = geometry(L"IndexedFaceSet", kSquare, {{L"coordIndex", L"0 1 2 3"}});
    link(ifs, L"texCoord", node(L"TextureCoordinate", {{L"point", L"0 0, 1 0, 1 1, 0 1"}}));
    const qwk::BgGeom& perVertex = update(ifs);
    EXPECT_TRUE(data(ifs)->texCoordsFollowVertices());
    EXPECT_DOUBLE_EQ(perVertex.verts().texCoordAt(2, 0).x, 1.0);
    EXPECT_DOUBLE_EQ(perVertex.verts().texCoordAt(3, 0).y, 1.0);

    // A texCoordIndex shorter than coordIndex leaves the set without
    // coordinates: every corner keeps (0, 0).
    set(ifs, L"texCoordIndex", L"3 2 1");
    EXPECT_FALSE(data(ifs)->texCoordsFollowVertices());
    const qwk::BgInd& unset = update(ifs).triangles();
    for (int p = 0; p < unset.indexCount(); ++p)
        EXPECT_TRUE(unset.texCoordAt(p, 0).x == 0 && unset.texCoordAt(p, 0).y == 0) << p;
    set(ifs, L"texCoordIndex", L"3 2 1 0");
    const qwk::BgInd& corners = update(ifs).triangles();
    ASSERT_TRUE(corners.hasTexCoords());
    EXPECT_DOUBLE_EQ(corners.texCoordAt(0, 0).y, 1.0); // corner 0 takes point 3
}

// In these cases shading is flat when normalPerVertex is FALSE and creaseAngle is 0, and, if a
// colour node is linked, colorPerVertex is FALSE too. Without a colour node colorPerVertex has no
// say, as the first case shows.
TEST_F(IndexedFaceSet, FlatShading)
{
    struct Case {
        bool withColor;
        const wchar_t* colorPerVertex;
        const wchar_t* normalPerVertex;
        const wchar_t* creaseAngle;
        bool flat;
    } cases[] = {
        {false, L"true", L"false", L"0", true}, {false, L"true", L"false", L"0.5", false},
        {false, L"true", L"true", L"0", false}, {true, L"true", L"false", L"0", false},
        {true, L"false", L"false", L"0", true},
    };
    for (const Case& c : cases) {
        PNode* ifs = geometry(L"IndexedFaceSet", kSquare,
                              {{L"colorPerVertex", c.colorPerVertex},
                               {L"normalPerVertex", c.normalPerVertex},
                               {L"creaseAngle", c.creaseAngle}});
        if (c.withColor)
            link(ifs, L"color", node(L"Color", {{L"color", L"1 0 0"}}));
        // No update has run: the answer comes from the fields and the linked nodes alone.
        EXPECT_EQ(data(ifs)->isFlatShaded(), c.flat) << c.withColor << " " << char(c.colorPerVertex[0])
                                                     << char(c.normalPerVertex[0]) << char(c.creaseAngle[0]);
    }
}

TEST_F(IndexedFaceSet, HostileIndicesRunClean)
{
    // The lists mix negative entries other than -1, the largest 32-bit integer, runs of one
    // repeated value and points past the end of the square. normalIndex and texCoordIndex are out
    // of range as well.
    for (const wchar_t* coordIndex : {L"-7 0 1 2", L"0 1 2147483647 2 3", L"0 -7 -8 -9 1 2",
                                      L"-7 -7 -7 -7 -7", L"0 1 2 3 0 1 2 3 -1 5 6 7"}) {
        SCOPED_TRACE(std::wstring(coordIndex).size());
        PNode* ifs =
            geometry(L"IndexedFaceSet", kSquare,
                     {{L"coordIndex", coordIndex}, {L"normalIndex", L"9 9"}, {L"texCoordIndex", L"-4"}});
        link(ifs, L"texCoord", node(L"TextureCoordinate", {{L"point", L"0 0"}}));
        shape->transparent = true;
        shape->alpha = 0.5;
        mesh(ifs)->drawAsLines = true;
        const qwk::BgGeom& geom = update(ifs);
        // No particular triangles are expected. The check is that the update finishes and that the
        // coordinate of each index it committed can be read back.
        for (int i : indices(geom.triangles()))
            (void)geom.verts().coordAt(i);
    }
}

// The two mappers treat a short index differently. For colours the missing entries become 0, so
// faces 0 1 2 with index 2 0 map to 2 0 0. For normals the mapper returns false, and the caller
// has to do without the given normals. An empty index means the same to both: each face uses its
// own number.
TEST(FaceIndexMappers, ColourAndNormalMapping)
{
    std::vector<int32_t> out;
    const std::vector<int32_t> faces{0, 1, 2};
    mapFaceColorIndices(faces, {}, out);
    EXPECT_EQ(out, faces);
    const std::vector<int32_t> colorIndex{2, 0};
    mapFaceColorIndices(faces, colorIndex, out);
    EXPECT_EQ(out, (std::vector<int32_t>{2, 0, 0}));
    const std::vector<int32_t> normalIndex{4};
    EXPECT_FALSE(mapFaceNormalIndices(faces, normalIndex, out));
    EXPECT_TRUE(mapFaceNormalIndices(faces, {}, out));
    EXPECT_EQ(out, faces);
}

} // namespace
} // namespace vrml::test
