/*
 * Checks index lists and what they read through a vertex table: coordinates, colours, texture
 * coordinates and normals, read singly, gathered whole or through the iterators. The vertex data
 * of buildVertices() encodes the vertex number, so a value read tells which vertex it came from.
 * The later cases compare lists that share indices or derive flat normals with lists that hold
 * their own, through reversal, copying, smoothing and turning. Those comparisons are exact, so
 * both sides have to go through the same steps in the same order.
 */
#include "geometry/BgGeom.h"
#include "geometry/BgIndIter.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"
#include "base/Matrix4D.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using qwk::AgTable;
using qwk::BgGeom;
using qwk::Point2D;
using qwk::Point3D;
namespace BgKind = qwk::BgKind;

// n vertices at (i, 10 i, 0) with normal (0, 0, i) and texture sets (i, s).
void buildVertices(BgGeom& g, int n, int vertexFlags, int indexFlags = 0, int setCount = 0)
{
    qwk::Point3DList points;
    qwk::Point3DList normals;
    for (int i = 0; i < n; ++i) {
        points.add(Point3D(i, 10 * i, 0));
        normals.add(Point3D(0, 0, i));
    }
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, vertexFlags, indexFlags, setCount);
    v.setNormals(normals);
    for (int s = 0; s < setCount; ++s) {
        qwk::Point2DList coords;
        for (int i = 0; i < n; ++i)
            coords.add(Point2D(i, s));
        v.setTexCoords(s, coords);
    }
    v.commit();
}

void commitIndices(qwk::BgInd& list, int kind, std::initializer_list<int> indices, int flags = 0)
{
    qwk::BgIndSetter s(list, kind, flags, 0);
    s.setIndexArray(int(indices.size()), std::data(indices));
    s.commit();
}

qwk::Color3FList greys(int n, float start)
{
    // Steps of 0.125 are exact in binary, and the start tells the source: from 0.5 the reds are
    // 0.5, 0.625 and 0.75, from 0 they are 0, 0.125 and 0.25.
    qwk::Color3FList l;
    for (int i = 0; i < n; ++i)
        l.add(qwk::Color3F(start + 0.125f * i, 0, 0));
    return l;
}

TEST(BgInd, IndexOutsideVertexTableReadsZeroPoint)
{
    BgGeom g;
    buildVertices(g, 3, AgTable::XYZ);
    commitIndices(g.triangles(), BgKind::TRIANGLES, {0, 1, 5});
    qwk::Point3DList out;
    g.triangles().getIndexedCoords(out);
    // Index 5 points past the 3 vertices. It still yields an entry, a zero point, so entry p stays
    // the one for index p.
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.get(1), Point3D(1, 10, 0));
    EXPECT_EQ(out.get(2), Point3D(0, 0, 0));
}

TEST(BgInd, PerIndexColoursWinInWholeListReads)
{
    // The vertex reds start at 0 and the per-index ones at 0.5. The indices run 2, 1, 0, so a
    // first red of 0.25 is vertex 2 and 0.5 is the list's own first row. With an RGBA per-index
    // column the list reports 4 components, yet the three-component gather gives the vertex
    // colours. Without colours on either side the gather is empty.
    struct Case {
        int vertexFlags;
        int indexFlags;
        int components;
        int colours;
        float firstRed;
    } cases[] = {
        {AgTable::XYZ | AgTable::RGB, AgTable::RGB, 3, 3, 0.5f},
        {AgTable::XYZ | AgTable::RGB, AgTable::RGBA, 4, 3, 0.25f},
        {AgTable::XYZ | AgTable::RGB, 0, 3, 3, 0.25f},
        {AgTable::XYZ, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        BgGeom g;
        qwk::Point3DList points;
        for (int i = 0; i < 3; ++i)
            points.add(Point3D(i, 0, 0));
        qwk::BgVertsSetter v(g.verts());
        v.setCoords(points, c.vertexFlags, c.indexFlags, 0);
        v.setColors(greys(3, 0.0f));
        v.commit();
        qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, c.indexFlags, 0);
        const int idx[3] = {2, 1, 0};
        s.setIndexArray(3, idx);
        s.setColorsIfAny(greys(3, 0.5f));
        s.commit();

        EXPECT_EQ(g.triangles().colorComponentCount(), c.components);
        qwk::Color3FList out;
        g.triangles().getIndexedColors(out);
        ASSERT_EQ(out.count(), c.colours);
        if (c.colours > 0) {
            EXPECT_EQ(out.get(0).r, c.firstRed);
        }
    }
}

TEST(BgInd, TexCoordsOfTwoSetsInIndexThenSetOrder)
{
    BgGeom g;
    buildVertices(g, 3, AgTable::XYZ | AgTable::TEXCOORD, 0, 2);
    commitIndices(g.triangles(), BgKind::TRIANGLES, {2, 0, 7});
    qwk::Point2DList out;
    int sets = -1;
    g.triangles().getIndexedTexCoords(out, sets);
    EXPECT_EQ(sets, 2);
    ASSERT_EQ(out.count(), 6);
    // An entry is the place of the index times 2 plus the set: vertex 2 fills entries 0 and 1,
    // vertex 0 entries 2 and 3. Index 7 is outside the table and gives zeros for both sets, though
    // a real row of set 1 would have y = 1.
    const double expected[6][2] = {{2, 0}, {2, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out.get(i).x, expected[i][0]) << i;
        EXPECT_EQ(out.get(i).y, expected[i][1]) << i;
    }
}

// Texture coordinates read in place, entry by entry, are those the whole
// gather gives, whether they come from the vertex table (through indices,
// one outside it) or from per-index rows, of one or two sets; without a
// column there are none.
TEST(BgInd, TexCoordEntriesReadInPlaceMatchTheGather)
{
    struct Case {
        const char* name;
        int vertexFlags;
        int indexFlags;
        int sets;
    };
    const Case cases[] = {
        {"vertex table, one set", AgTable::XYZ | AgTable::TEXCOORD, 0, 1},
        {"vertex table, two sets", AgTable::XYZ | AgTable::TEXCOORD, 0, 2},
        {"per-index rows, two sets", AgTable::XYZ, AgTable::TEXCOORD, 2},
        {"no column", AgTable::XYZ, 0, 0},
    };
    for (const Case& c : cases) {
        BgGeom g;
        buildVertices(g, 3, c.vertexFlags, c.indexFlags, c.indexFlags ? 0 : c.sets);
        qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, c.indexFlags, c.indexFlags ? c.sets : 0);
        const int indices[] = {2, 0, 7, 1, 1, 2};
        s.setIndexArray(6, indices);
        // Runs for per-index columns alone. Values from 100 up cannot be mistaken for vertex
        // values, which stop at 2, and position 2 gets its 102 even though index 7 has no vertex.
        for (int set = 0; c.indexFlags && set < c.sets; ++set) {
            qwk::Point2DList coords;
            for (int p = 0; p < 6; ++p)
                coords.add(Point2D(100 + p, set));
            s.setTexCoords(set, coords);
        }
        s.commit();
        qwk::Point2DList gathered;
        int sets = -1;
        g.triangles().getIndexedTexCoords(gathered, sets);
        ASSERT_EQ(g.triangles().indexedTexCoordCount(), gathered.count()) << c.name;
        // One entry for each of the 6 indices in each set: 6, 12, 12 and, without a column, 0.
        EXPECT_EQ(gathered.count(), c.sets * 6) << c.name;
        for (int e = 0; e < gathered.count(); ++e) {
            const Point2D read = g.triangles().indexedTexCoordEntry(e);
            EXPECT_EQ(read.x, gathered.get(e).x) << c.name << " entry " << e;
            EXPECT_EQ(read.y, gathered.get(e).y) << c.name << " entry " << e;
        }
    }
}

TEST(BgInd, ClearKeepsPerIndexFormat)
{
    BgGeom g;
    buildVertices(g, 3, AgTable::XYZ, AgTable::NORMAL);
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
    const int idx[3] = {0, 1, 2};
    s.setIndexArray(3, idx);
    s.fillNormals(Point3D(0, 1, 0));
    s.commit();
    g.triangles().clear();
    EXPECT_EQ(g.triangles().table().flags(), AgTable::NORMAL);
    EXPECT_EQ(g.triangles().table().rowCount(), 0);
    // A row can be added and written without setting the format again, which shows that the normal
    // column outlived clear().
    g.triangles().table().setRowCount(1);
    g.triangles().table().setNormalAt(0, Point3D(1, 0, 0));
    EXPECT_EQ(g.triangles().normalAt(0), Point3D(1, 0, 0));
}

TEST(BgVerts, BoxOfEmptyListIsValidEmptyAndCachedUntilNewPositions)
{
    BgGeom g;
    qwk::DBoundingBox box;
    g.verts().boundingBox(box);
    // A box can be valid and empty at once: it has been computed, and it spans no points.
    EXPECT_TRUE(box.valid);
    EXPECT_TRUE(box.empty);

    buildVertices(g, 3, AgTable::XYZ);
    g.verts().boundingBox(box);
    EXPECT_EQ(box.max.y, 20);
    // A changed table is not looked at again while the box is valid.
    g.verts().table().data()[4] = 99;
    g.verts().boundingBox(box);
    // Element 4 is the y of row 1, with three numbers a row. The write goes past the cached box,
    // so 20 comes back and not 99.
    EXPECT_EQ(box.max.y, 20);

    buildVertices(g, 2, AgTable::XYZ);
    g.verts().boundingBox(box);
    // New positions replace the old ones and drop the cached box: two vertices reach y = 10.
    EXPECT_EQ(box.max.y, 10);
}

std::vector<std::vector<double>> walkTriangles(qwk::BgInd& list)
{
    // Vertex i has x = i in the data of buildVertices(), so the three x values spell out the
    // corner numbers of each triangle.
    std::vector<std::vector<double>> out;
    for (qwk::BgIndTriangleIter it(list); it.isValid(); it.next())
        out.push_back({it.corner0().x, it.corner1().x, it.corner2().x});
    return out;
}

TEST(BgIndTriangleIter, WalksTrianglesAndQuads)
{
    // A quad 0 1 2 3 is walked as 0 1 2 and 0 2 3. Leftovers depend on the kind: a seventh index
    // is dropped from triangles, while the three left over after one quad still make a triangle.
    // Lines give none.
    struct Case {
        const char* name;
        int kind;
        int count;
        std::vector<std::vector<double>> triangles;
    } cases[] = {
        {"seven as triangles", BgKind::TRIANGLES, 7, {{0, 1, 2}, {3, 4, 5}}},
        {"eight as quads", BgKind::QUADS, 8, {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}},
        {"seven as quads", BgKind::QUADS, 7, {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}}},
        {"lines", BgKind::LINES, 8, {}},
        {"empty triangles", BgKind::TRIANGLES, 0, {}},
    };
    for (const Case& c : cases) {
        BgGeom g;
        buildVertices(g, 8, AgTable::XYZ);
        std::vector<int> idx;
        for (int i = 0; i < c.count; ++i)
            idx.push_back(i);
        qwk::BgIndSetter s(g.triangles(), c.kind, 0, 0);
        s.setIndexArray(c.count, idx.data());
        // A quad batch committed to a triangle list ends up as triangles, six indices a quad.
        // Setting the kind of the list first lets the walk meet the kind of the case.
        g.triangles().setKind(c.kind);
        s.commit();
        EXPECT_EQ(walkTriangles(g.triangles()), c.triangles) << c.name;
        qwk::BgIndTriangleIter it(g.triangles());
        if (c.triangles.empty()) {
            EXPECT_EQ(it.normalAt(Point3D(1, 0, 0)), Point3D(0, 0, 1)) << c.name;
        }
    }
}

TEST(BgIndTriangleIter, CornerWeightsAndVertexTableFirst)
{
    BgGeom g;
    buildVertices(g, 3, AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD, AgTable::NORMAL, 1);
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
    const int idx[3] = {2, 1, 0};
    s.setIndexArray(3, idx);
    s.fillNormals(Point3D(1, 0, 0));
    s.commit();

    qwk::BgIndTriangleIter it(g.triangles());
    ASSERT_TRUE(it.isValid());
    // Both the vertex table and the per-index rows have normals, and the iterators take the vertex
    // one: corner 0 is index 2, whose normal is (0, 0, 2), not (1, 0, 0). The whole-list colour
    // read prefers the per-index side instead.
    EXPECT_EQ(it.normalAt(Point3D(1, 0, 0)), Point3D(0, 0, 2));
    EXPECT_EQ(it.texCoordAt(Point3D(1, 0, 0)).x, 2);
    // Half of vertex 2 and half of vertex 1 give 1.5: the blend is not brought to unit length.
    EXPECT_EQ(it.normalAt(Point3D(0.5, 0.5, 0)), Point3D(0, 0, 1.5));

    qwk::BgIndIter one(g.triangles());
    EXPECT_EQ(one.normalAt(), Point3D(0, 0, 2));
    // The iterator starts on the first index, so three indices allow two steps. The third ends the
    // walk at position -1, and one more call returns false again.
    EXPECT_TRUE(one.next());
    EXPECT_TRUE(one.next());
    EXPECT_FALSE(one.next());
    EXPECT_EQ(one.position(), -1);
    EXPECT_FALSE(one.next());
}

TEST(BgIndIter, PerIndexAttributesWhenVertexTableLacksThem)
{
    BgGeom g;
    buildVertices(g, 3, AgTable::XYZ, AgTable::NORMAL);
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
    const int idx[3] = {0, 1, 2};
    s.setIndexArray(3, idx);
    s.fillNormals(Point3D(1, 0, 0));
    s.commit();
    qwk::BgIndIter it(g.triangles());
    EXPECT_EQ(it.normalAt(), Point3D(1, 0, 0));
    EXPECT_EQ(it.texCoordAt(0).x, 0);
}

} // namespace

namespace {

// A list sharing another's indices reads them without a copy of its own;
// whichever of the two changes its indices first gets its own, and the
// other keeps what it had.
TEST(BgInd, SharedIndicesAreCopiedOnlyByTheListThatChanges)
{
    for (const bool sourceChanges : {false, true}) {
        BgGeom a;
        BgGeom b;
        buildVertices(a, 3, AgTable::XYZ);
        commitIndices(a.triangles(), BgKind::TRIANGLES, {0, 1, 2, 2, 1, 0});
        b.triangles().shareFrom(a.triangles());
        EXPECT_TRUE(b.triangles().indices().sharesWith(a.triangles().indices()));
        qwk::BgInd& changed = sourceChanges ? a.triangles() : b.triangles();
        const qwk::BgInd& kept = sourceChanges ? b.triangles() : a.triangles();
        const int more[] = {1, 2, 0};
        // The append grows 6 indices to 9, ending in 0, and the write puts 2 in place of the first
        // 0. The kept list must show neither.
        changed.appendIndices(more, 3);
        changed.indices().set(0, 2);
        EXPECT_FALSE(b.triangles().indices().sharesWith(a.triangles().indices()));
        ASSERT_EQ(kept.indexCount(), 6) << sourceChanges;
        EXPECT_EQ(kept.indexAt(0), 0) << sourceChanges;
        ASSERT_EQ(changed.indexCount(), 9) << sourceChanges;
        EXPECT_EQ(changed.indexAt(0), 2) << sourceChanges;
        EXPECT_EQ(changed.indexAt(8), 0) << sourceChanges;
    }
}

} // namespace

namespace {

// Eight vertices off any axis, so that the normals' last bits matter.
void buildBentVertices(BgGeom& g)
{
    qwk::Point3DList points;
    for (int i = 0; i < 8; ++i)
        points.add(
            Point3D(0.1 * i + 0.37 * (i % 3), 1.3 * (i % 4) - 0.21 * i, 0.7 * (i % 2) + 0.013 * i * i));
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::NORMAL, 0);
    v.commit();
}

const std::vector<int> kBentTriangles = {0, 1, 2, 2, 1, 3, 4, 6, 5, 7, 5, 6, 1, 7, 3};

// Every normal the list reads equals the reference's, bit for bit.
void expectSameNormals(const qwk::BgInd& list, const qwk::BgInd& reference, const char* step)
{
    ASSERT_EQ(list.indexCount(), reference.indexCount()) << step;
    // Normals are read in two ways, one by one and gathered whole, and both have to agree with the
    // reference.
    qwk::Point3DList gathered;
    list.getIndexedNormals(gathered);
    ASSERT_EQ(gathered.count(), list.indexCount()) << step;
    for (int p = 0; p < list.indexCount(); ++p) {
        EXPECT_EQ(list.normalAt(p), reference.normalAt(p)) << step << ", corner " << p;
        EXPECT_EQ(gathered.get(p), reference.normalAt(p)) << step << ", corner " << p;
    }
}

} // namespace

// A list of triangles derives its flat normals instead of storing them; they
// read as the stored ones would through every change a mesh goes through.
TEST(BgInd, DerivedFlatNormalsReadAsStoredOnes)
{
    BgGeom derived;
    buildBentVertices(derived);
    {
        qwk::BgIndSetter s(derived.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
        s.setIndexArray(int(kBentTriangles.size()), kBentTriangles.data());
        s.computeFaceNormals();
        s.commit();
    }
    // NORMAL was asked for and face normals were computed, yet the table has no normal column
    // while hasNormals() still answers yes. A missing column therefore does not mean that a list
    // has no normals.
    ASSERT_TRUE(derived.triangles().derivesFlatNormals());
    EXPECT_FALSE(derived.triangles().table().has(AgTable::NORMAL));
    EXPECT_TRUE(derived.triangles().hasNormals());

    // The reference stores them, computed by the list itself.
    BgGeom stored;
    buildBentVertices(stored);
    qwk::BgInd& reference = stored.triangles();
    // The order matters: the row count is taken from the indices already appended, and
    // computeFlatNormals() needs a normal column with a row per index to write to.
    reference.setKind(BgKind::TRIANGLES);
    reference.appendIndices(kBentTriangles.data(), int(kBentTriangles.size()));
    reference.table().setFormat(AgTable::NORMAL, 0);
    reference.table().setRowCount(reference.indexCount());
    reference.computeFlatNormals();
    expectSameNormals(derived.triangles(), reference, "derived");

    derived.reverseWinding();
    stored.reverseWinding();
    expectSameNormals(derived.triangles(), reference, "reversed");
    EXPECT_TRUE(derived.triangles().derivesFlatNormals());

    BgGeom copy;
    // The copy is given the same positions, since derived normals are worked out from the vertices
    // its indices point to.
    buildBentVertices(copy);
    copy.triangles().copyFrom(derived.triangles());
    expectSameNormals(copy.triangles(), reference, "copied");
    copy.triangles().shareFrom(derived.triangles());
    expectSameNormals(copy.triangles(), reference, "shared");

    derived.reverseWinding();
    stored.reverseWinding();
    derived.triangles().applyCreaseAngle(1.0);
    reference.applyCreaseAngle(1.0);
    EXPECT_FALSE(derived.triangles().derivesFlatNormals()) << "smoothing stores them";
    expectSameNormals(derived.triangles(), reference, "creased");
}

// A batch with stored normals joining derived ones has them stored first;
// derived normals turn with the positions as stored ones do.
TEST(BgInd, DerivedFlatNormalsAreStoredWhenStoredOnesJoinOrTheMeshTurns)
{
    BgGeom g;
    buildBentVertices(g);
    auto commitTriangles = [&g](int kind, const std::vector<int>& indices) {
        qwk::BgIndSetter s(g.triangles(), kind, AgTable::NORMAL, 0);
        s.setIndexArray(int(indices.size()), indices.data());
        s.computeFaceNormals();
        s.commit();
    };
    commitTriangles(BgKind::TRIANGLES, kBentTriangles);
    // Taken after the first batch, this keeps the 15 original normals for comparison and is the
    // starting point for the meshes below.
    BgGeom before;
    buildBentVertices(before);
    before.triangles().copyFrom(g.triangles());
    commitTriangles(BgKind::TRIANGLES, {0, 2, 4});
    EXPECT_TRUE(g.triangles().derivesFlatNormals()) << "triangles joining triangles";
    commitTriangles(BgKind::QUADS, {0, 1, 3, 2});
    EXPECT_FALSE(g.triangles().derivesFlatNormals());
    // 15 indices, 3 from the added triangle and 6 from the quad, which is split into two triangles
    // on joining a triangle list.
    ASSERT_EQ(g.triangles().indexCount(), int(kBentTriangles.size()) + 3 + 6);
    for (int p = 0; p < before.triangles().indexCount(); ++p)
        EXPECT_EQ(g.triangles().normalAt(p), before.triangles().normalAt(p)) << p;

    // Triangles joining reversed ones keep their own winding's normals.
    BgGeom reversed;
    buildBentVertices(reversed);
    reversed.triangles().copyFrom(before.triangles());
    reversed.reverseWinding();
    BgGeom reference;
    buildBentVertices(reference);
    // Copied after the reversal and before the next batch, so it holds what the first 15 corners
    // must still read.
    reference.triangles().copyFrom(reversed.triangles());
    {
        const std::vector<int> joining = {0, 2, 4};
        qwk::BgIndSetter s(reversed.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, 0);
        s.setIndexArray(int(joining.size()), joining.data());
        s.computeFaceNormals();
        s.commit();
    }
    const int first = reference.triangles().indexCount();
    ASSERT_EQ(reversed.triangles().indexCount(), first + 3);
    for (int p = 0; p < first; ++p)
        EXPECT_EQ(reversed.triangles().normalAt(p), reference.triangles().normalAt(p)) << p;
    // In g the triangle 0, 2, 4 was joined right after the 15 indices, without a reversal. Its
    // flat normal is the same at its three corners, so the first one serves for all.
    for (int p = first; p < first + 3; ++p)
        EXPECT_EQ(reversed.triangles().normalAt(p), g.triangles().normalAt(int(kBentTriangles.size()))) << p;

    qwk::Matrix4D turn;
    turn.setIdentity();
    turn.rotate(qwk::Rotation3D(Point3D(0, 0, 1), 0.5));
    BgGeom stored;
    buildBentVertices(stored);
    stored.triangles().copyFrom(before.triangles());
    // Writes the derived normals into a column, so that this mesh turns stored rows.
    stored.triangles().storeFlatNormals();
    ASSERT_TRUE(stored.triangles().table().has(AgTable::NORMAL));
    // This changes the mesh the others were copied from, so it comes after those copies. Its
    // normals are stored and then turned; deriving them anew from turned positions could differ in
    // the last bits.
    before.transform(turn);
    stored.transform(turn);
    EXPECT_FALSE(before.triangles().derivesFlatNormals());
    for (int p = 0; p < stored.triangles().indexCount(); ++p)
        EXPECT_EQ(before.triangles().normalAt(p), stored.triangles().normalAt(p)) << p;
}
