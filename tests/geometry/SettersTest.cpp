/*
 * Checks how the setters fill a BgGeom with vertices, indices and per-row attributes, and how the
 * geometry manages its texture coordinate sets. A test usually builds a geometry, gives a setter
 * its target list and a row format, fills the setter, commits, and reads the result back from the
 * geometry. The tests of default and grid texture coordinates read the setter's own rows instead,
 * without committing them. Where an index setter needs positions or a vertex count, the vertices
 * are committed first, because the setter can reach them only through the list it was given.
 */
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "geometry/GeomHelpers.h"

#include "base/BoundingBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qwk::AgTable;
using qwk::BgGeom;
using qwk::Point2D;
using qwk::Point3D;
namespace BgKind = qwk::BgKind;

std::vector<int> indicesOf(const qwk::BgInd& list)
{
    std::vector<int> out;
    for (int p = 0; p < list.indexCount(); ++p)
        out.push_back(list.indexAt(p));
    return out;
}

// Commits input indices 10, 11, ... (so that emitted positions are visible)
// with per-index colours whose red is the position, into a list of the given kind.
struct Conversion {
    const char* name;
    int inputKind;
    int targetKind;
    int count;
    // Serves for both indices and reds: input i carries index 10 + i and red 10 + i, so each
    // emitted row must show the same number as its index.
    std::vector<int> expected;
    // Differs from targetKind when the list takes over the input's kind, as with points into lines
    // or an unformatted list.
    int kindAfter;
};

// Quad 10 11 12 13 splits along 10-12 into 10 11 12 and 10 12 13, and a fifth corner is dropped;
// quads into quads keep it. In a strip the second triangle swaps its first two corners, 12 11 13,
// so that the winding stays the same. A pair of kinds with no conversion leaves the list empty but
// keeps its kind.
const Conversion kConversions[] = {
    {"points into lines become points", BgKind::POINTS, BgKind::LINES, 3, {10, 11, 12}, BgKind::POINTS},
    {"any kind into an unformatted list",
     BgKind::TRIANGLE_FAN,
     BgKind::NONE,
     4,
     {10, 11, 12, 13},
     BgKind::TRIANGLE_FAN},
    {"quads into quads", BgKind::QUADS, BgKind::QUADS, 5, {10, 11, 12, 13, 14}, BgKind::QUADS},
    {"four quad corners into triangles",
     BgKind::QUADS,
     BgKind::TRIANGLES,
     4,
     {10, 11, 12, 10, 12, 13},
     BgKind::TRIANGLES},
    {"five quad corners into triangles",
     BgKind::QUADS,
     BgKind::TRIANGLES,
     5,
     {10, 11, 12, 10, 12, 13},
     BgKind::TRIANGLES},
    {"triangles into quads", BgKind::TRIANGLES, BgKind::QUADS, 6, {}, BgKind::QUADS},
    {"lines into triangles", BgKind::LINES, BgKind::TRIANGLES, 4, {}, BgKind::TRIANGLES},
    {"strip of five",
     BgKind::TRIANGLE_STRIP,
     BgKind::TRIANGLES,
     5,
     {10, 11, 12, 12, 11, 13, 12, 13, 14},
     BgKind::TRIANGLES},
    {"strip of two", BgKind::TRIANGLE_STRIP, BgKind::TRIANGLES, 2, {}, BgKind::TRIANGLES},
    {"fan of four", BgKind::TRIANGLE_FAN, BgKind::TRIANGLES, 4, {10, 11, 12, 10, 12, 13}, BgKind::TRIANGLES},
    {"line strip of four stays open",
     BgKind::LINE_STRIP,
     BgKind::LINES,
     4,
     {10, 11, 11, 12, 12, 13},
     BgKind::LINES},
    {"outline strip as line strip", BgKind::OUTLINE_STRIP, BgKind::LINES, 3, {10, 11, 11, 12}, BgKind::LINES},
};

TEST(BgIndSetter, CommitConvertsIndicesAndRowsTogether)
{
    for (const Conversion& c : kConversions) {
        BgGeom g;
        g.triangles().setKind(c.targetKind);
        // Same row format as the setter below, so only the difference in kind decides what commit
        // does.
        g.triangles().table().setFormat(AgTable::RGB, 0);
        std::vector<int> input;
        qwk::Color3FList colors;
        for (int i = 0; i < c.count; ++i) {
            input.push_back(10 + i);
            colors.add(qwk::Color3F(float(10 + i), 0, 0));
        }
        qwk::BgIndSetter s(g.triangles(), c.inputKind, AgTable::RGB, 0);
        s.setIndexArray(c.count, input.data());
        s.setColorsIfAny(colors);
        // True is expected even for the cases that emit nothing.
        EXPECT_TRUE(s.commit());

        EXPECT_EQ(indicesOf(g.triangles()), c.expected) << c.name;
        EXPECT_EQ(g.triangles().kind(), c.kindAfter) << c.name;
        // Fatal on a mismatch, because the loop below reads one row for each expected index.
        ASSERT_EQ(g.triangles().table().rowCount(), int(c.expected.size())) << c.name;
        for (size_t p = 0; p < c.expected.size(); ++p)
            EXPECT_EQ(g.triangles().table().colorAt(int(p)).r, float(c.expected[p])) << c.name;
    }
}

TEST(BgIndSetter, DifferingFormatReplacesInsteadOfAppending)
{
    BgGeom g;
    // The index lists start with the format both setters in the loop use, so the second commit
    // appends to the first.
    g.reset(AgTable::XYZ, AgTable::NORMAL, 0);
    const int first[3] = {0, 1, 2};
    const int second[3] = {3, 4, 5};
    for (const int* idx : {first, second}) {
        qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
        s.setIndexArray(3, idx);
        s.commit();
    }
    EXPECT_EQ(indicesOf(g.triangles()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Colours instead of normals: the six old entries cannot share rows with the new ones, so
    // three indices and three rows remain.
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::RGB, 0);
    s.setIndexArray(3, first);
    s.commit();
    EXPECT_EQ(indicesOf(g.triangles()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.triangles().table().flags(), AgTable::RGB);
    EXPECT_EQ(g.triangles().table().rowCount(), 3);
}

TEST(BgIndSetter, IndicesFromAnyFourByteListAndSequential)
{
    BgGeom g;
    qwk::Point3DList points;
    for (int i = 0; i < 4; ++i)
        points.add(Point3D(i, 0, 0));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, 0, 0);
    v.commit();

    qwk::LongList longs;
    // The negative entry must come through unchanged; filling the setter does not filter indices.
    for (int32_t i : {3, -1, 2})
        longs.add(i);
    qwk::BgIndSetter a(g.lines(), BgKind::POINTS, 0, 0);
    a.setIndices(longs);
    EXPECT_EQ(a.indices().get(1), -1);
    qwk::BgIndSetter b(g.lines(), BgKind::POINTS, 0, 0);
    // Takes one index per committed vertex: four points give 0, 1, 2, 3.
    b.setSequentialIndices();
    ASSERT_EQ(b.indices().count(), 4);
    EXPECT_EQ(b.indices().get(3), 3);
}

TEST(BgIndSetter, FlatNormalsOfTrianglesQuadsAndStrips)
{
    BgGeom g;
    qwk::Point3DList points;
    // A strip zig-zag in z = 0, then rising out of the plane.
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 0, 0), Point3D(1, 1, 0),
                             Point3D(1, 0, 1), Point3D(1, 1, 1)})
        points.add(p);
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::NORMAL, 0);
    v.commit();

    // Triangle 0 2 1 spans +x and then +y, which gives +z, and the left-over index 5 completes no
    // triangle and gets a zero normal. In the strip, a corner from the third on has the normal of
    // the triangle it completes: corner 4 closes 2 3 4, which stands upright in x = 1 and faces
    // +x. The first two corners share the normal of the first triangle.
    struct Case {
        int kind;
        std::vector<int> indices;
        std::vector<Point3D> normals;
    } cases[] = {
        {BgKind::TRIANGLES, {0, 2, 1, 5}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}},
        {BgKind::QUADS, {0, 2, 3, 1}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {BgKind::TRIANGLE_STRIP,
         {0, 1, 2, 3, 4, 5},
         {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}}},
    };
    // Read from the committed list: triangles derive theirs, the others store them.
    for (const Case& c : cases) {
        BgGeom target;
        // Each case gets a fresh geometry with the same positions, so that nothing committed by an
        // earlier case is left in the list.
        target.verts().table().copyFrom(g.verts().table());
        qwk::BgIndSetter s(target.triangles(), c.kind, AgTable::NORMAL, 0);
        s.setIndexArray(int(c.indices.size()), c.indices.data());
        s.computeFaceNormals();
        s.commit();
        EXPECT_EQ(target.triangles().derivesFlatNormals(), c.kind == BgKind::TRIANGLES) << c.kind;
        for (size_t p = 0; p < c.normals.size(); ++p)
            EXPECT_EQ(target.triangles().normalAt(int(p)), c.normals[p]) << c.kind << " corner " << p;
    }
}

TEST(BgVertsSetter, DefaultTexCoordsFromTheTwoLongestExtents)
{
    struct Case {
        const char* name;
        Point3D max;
        Point3D probe;
        // When false, the row must keep the 7 stored beforehand and the expected point is not
        // used.
        bool written;
        Point2D expected;
    } cases[] = {
        {"x then y on a tie with z", Point3D(4, 2, 2), Point3D(1, 1, 2), true, Point2D(0.25, 0.5)},
        {"flat box maps x and z", Point3D(3, 0, 2), Point3D(3, 0, 1), true, Point2D(1, 0.5)},
        {"one extent writes nothing", Point3D(0, 5, 0), Point3D(0, 5, 0), false, Point2D()},
    };
    for (const Case& c : cases) {
        BgGeom g;
        qwk::Point3DList points;
        points.add(Point3D(0, 0, 0));
        points.add(c.probe);
        qwk::BgVertsSetter v(g.verts());
        v.setCoords(points, AgTable::XYZ | AgTable::TEXCOORD, 0, 1);
        // The box is passed in separately from the points. In the first case the points alone
        // extend furthest in z, but the box makes x the longest: x gives 1 / 4 = 0.25 and y gives
        // 1 / 2 = 0.5, where z would have given 1.
        qwk::DBoundingBox box;
        box.extend(Point3D(0, 0, 0));
        box.extend(c.max);
        // Marks both rows with 7, a value the expected mappings do not produce, so an untouched
        // row can be told from a written one.
        v.table().setTexCoords(0, [] {
            qwk::Point2DList l;
            l.add(Point2D(7, 7));
            l.add(Point2D(7, 7));
            return l;
        }());
        v.setDefaultTexCoords(0, box);
        // Row 1 is the probe; row 0 is the origin.
        const Point2D got = v.table().texCoordAt(1, 0);
        EXPECT_EQ(got.x, c.written ? c.expected.x : 7) << c.name;
        EXPECT_EQ(got.y, c.written ? c.expected.y : 7) << c.name;
    }
}

TEST(BgIndSetter, DefaultTexCoordsGiveOutsideIndicesZero)
{
    BgGeom g;
    qwk::Point3DList points;
    points.add(Point3D(0, 0, 0));
    points.add(Point3D(2, 1, 0));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::TEXCOORD, 1);
    v.commit();
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::TEXCOORD, 1);
    // Only index 1 names one of the two vertices; 9 and -3 lie outside on either side.
    const int idx[3] = {1, 9, -3};
    s.setIndexArray(3, idx);
    qwk::DBoundingBox box;
    s.boundingBox(box);
    s.setDefaultTexCoords(0, box);
    // Vertex 1 is at (2, 1, 0), the far corner of a box from the origin, so it maps to 2 / 2 and 1
    // / 1.
    EXPECT_EQ(s.rows().table().texCoordAt(0, 0).x, 1);
    EXPECT_EQ(s.rows().table().texCoordAt(0, 0).y, 1);
    EXPECT_EQ(s.rows().table().texCoordAt(1, 0).x, 0);
    EXPECT_EQ(s.rows().table().texCoordAt(2, 0).y, 0);
}

TEST(BgVertsSetter, GridTexCoords)
{
    BgGeom g;
    qwk::Point3DList points;
    for (int i = 0; i < 6; ++i)
        points.add(Point3D(i, 0, 0));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ | AgTable::TEXCOORD, 0, 1);
    // Three columns in a single row: s runs 0, 0.5, 1, and t stays 0, as one row has no extent to
    // divide by.
    v.setGridTexCoords(0, true, 3, 1);
    const double single[3] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.table().texCoordAt(i, 0).x, single[i]);
        EXPECT_EQ(v.table().texCoordAt(i, 0).y, 0);
    }
    // Rows descending: the first stored row gets t = 1.
    v.setGridTexCoords(0, false, 3, 2);
    EXPECT_EQ(v.table().texCoordAt(0, 0).y, 1);
    EXPECT_EQ(v.table().texCoordAt(5, 0).y, 0);

    qwk::Point2DList list;
    for (int i = 0; i < 6; ++i)
        list.add(Point2D(i, -i));
    // Descending order swaps whole rows and keeps the order within them: stored row 0 takes list
    // entries 3 to 5, stored row 1 takes 0 to 2.
    EXPECT_TRUE(v.setGridTexCoordsFrom(0, &list, false, 3, 2));
    EXPECT_EQ(v.table().texCoordAt(0, 0).x, 3);
    EXPECT_EQ(v.table().texCoordAt(3, 0).x, 0);
    // Five coordinates cannot fill a 3 x 2 grid. The call must fail without writing: corner 0
    // still holds 3, although ascending order would have put 0 there.
    list.removeLast();
    EXPECT_FALSE(v.setGridTexCoordsFrom(0, &list, true, 3, 2));
    EXPECT_EQ(v.table().texCoordAt(0, 0).x, 3);
    // With no list the coordinates are generated, so the call succeeds and overwrites the 3.
    EXPECT_TRUE(v.setGridTexCoordsFrom(0, nullptr, true, 3, 2));
    EXPECT_EQ(v.table().texCoordAt(0, 0).x, 0);
}

TEST(BgGeom, TexGenModeCodesCompareWholeStrings)
{
    // Code 0 also stands for a string that is not recognised. Lower case and a trailing space
    // prevent a match, and SPHERE-REFLECT must not stop at its prefix SPHERE.
    struct Case {
        const wchar_t* mode;
        int code;
    } cases[] = {{L"sphere", 0},          {L"SPHERE", 1},    {L"SPHERE-REFLECT-LOCAL", 11},
                 {L"SPHERE-REFLECT", 10}, {L"NOISE-EYE", 9}, {L"", 0},
                 {L"COORD ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BgGeom::texGenModeCode(c.mode), c.code) << static_cast<int>(c.code);
}

TEST(BgGeom, RemoveTexCoordsLeavesNoSets)
{
    BgGeom g;
    g.reset(AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD, AgTable::TEXCOORD, 2);
    // Gives the table real rows, so that narrowing them must keep their number.
    g.verts().table().setRowCount(2);
    g.removeTexCoords();
    // Three floats of position and three of normal remain.
    EXPECT_EQ(g.verts().table().rowWidth(), 6);
    EXPECT_EQ(g.verts().table().setCount(), 0);
    EXPECT_EQ(g.verts().rowCount(), 2);
    EXPECT_FALSE(g.triangles().table().has(AgTable::TEXCOORD));
    EXPECT_EQ(g.texGenModes().count(), 0);
    EXPECT_TRUE(g.texGenParameters().empty());
}

TEST(BgGeom, SetTexCoordSetCountCopiesSetZeroOrAddsOnlyEntries)
{
    BgGeom g;
    qwk::Point3DList points;
    points.add(Point3D(0, 0, 0));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ | AgTable::TEXCOORD, 0, 1);
    qwk::Point2DList coords;
    coords.add(Point2D(0.25, 0.75));
    v.setTexCoords(0, coords);
    // Set on the setter, the mode reaches the geometry with the commit and is read there as code
    // 1.
    v.setTexGenMode(0, L"SPHERE", qwk::DoubleList());
    v.commit();

    // The two new sets copy the coordinates of set 0, but their modes start at 0 instead of
    // repeating its code 1.
    g.setTexCoordSetCount(3);
    EXPECT_EQ(g.verts().table().setCount(), 3);
    EXPECT_EQ(g.verts().texCoordAt(0, 2).y, 0.75);
    ASSERT_EQ(g.texGenModes().count(), 3);
    EXPECT_EQ(g.texGenModes().get(0), 1);
    EXPECT_EQ(g.texGenModes().get(2), 0);
    // Shrinking cuts the modes and the parameters together, so both keep one entry per set.
    g.setTexCoordSetCount(1);
    EXPECT_EQ(g.texGenModes().count(), 1);
    EXPECT_EQ(g.texGenParameters().size(), 1u);

    BgGeom bare;
    bare.reset(AgTable::XYZ, 0, 0);
    // Without a texture coordinate column there is nothing to copy: the mode list grows to two and
    // the vertex format stays as it was.
    bare.setTexCoordSetCount(2);
    EXPECT_FALSE(bare.verts().table().has(AgTable::TEXCOORD));
    EXPECT_EQ(bare.texGenModes().count(), 2);
}

TEST(BgIndSetter, PolygonsAreCutWithTheirRowsAndFailuresAddNothing)
{
    BgGeom g;
    qwk::Point3DList points;
    for (const Point3D& p :
         {Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(2, 2, 0), Point3D(1, 1, 0), Point3D(0, 2, 0)})
        points.add(p);
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::RGB, 0);
    v.commit();

    struct Case {
        std::vector<int> indices;
        // A polygon of N distinct corners gives N - 2 triangles, so five give 3. The last two
        // cases have only two distinct corners and give none, yet commit still returns true.
        int triangles;
    } cases[] = {{{0, 1, 2, 3, 4}, 3}, {{4, 3, 2, 1, 0}, 3}, {{0, 1}, 0}, {{0, 1, 1, 0}, 0}};
    for (const Case& c : cases) {
        // Drops the previous case's triangles, to which this commit would otherwise add, and keeps
        // the vertices.
        g.clearIndices();
        qwk::BgIndSetter s(g.triangles(), BgKind::POLYGON, AgTable::RGB, 0);
        s.setIndexArray(int(c.indices.size()), c.indices.data());
        qwk::Color3FList colors;
        // Red equals the vertex index, so a row that did not move with its index shows up below.
        for (int i : c.indices)
            colors.add(qwk::Color3F(float(i), 0, 0));
        s.setColorsIfAny(colors);
        EXPECT_TRUE(s.commit());
        ASSERT_EQ(g.triangles().indexCount(), 3 * c.triangles);
        for (int p = 0; p < g.triangles().indexCount(); ++p)
            EXPECT_EQ(g.triangles().table().colorAt(p).r, float(g.triangles().indexAt(p)));
        // The triangles keep the polygon's winding.
        for (qwk::BgIndTriangleIter it(g.triangles()); it.isValid(); it.next()) {
            const double z = qwk::triangleNormal(it.corner0(), it.corner1(), it.corner2()).z;
            // The points run counter-clockwise from 0 to 4, so a list starting with 0 must face +z
            // and the reversed one -z.
            EXPECT_EQ(z, c.indices[0] == 0 ? 1.0 : -1.0);
        }
    }
}

} // namespace
