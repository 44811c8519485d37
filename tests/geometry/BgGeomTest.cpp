/*
 * Checks a whole mesh object: formatting its tables, reversing winding, deriving edges, scaling,
 * copying and clearing. The helpers feed vertices through BgVertsSetter and indices through
 * BgIndSetter, and finish with commit() before the mesh is read. Vertex columns, per-index columns
 * and texture sets are chosen separately by flags and a set count, and the expected row widths
 * follow from those. The longest case runs two meshes side by side, one storing its default
 * texture coordinates and one deriving them, and expects equal reads from both.
 */
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include "base/BoundingBox.h"
#include "base/Colors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using qwk::AgTable;
using qwk::BgGeom;
using qwk::BgInd;
using qwk::Point3D;
namespace BgKind = qwk::BgKind;

std::vector<int> indicesOf(const BgInd& list)
{
    std::vector<int> out;
    for (int p = 0; p < list.indexCount(); ++p)
        out.push_back(list.indexAt(p));
    return out;
}

// The flags name the per-index columns of the batch, and the trailing 0 asks for no texture sets.
// The batch is added to what the list already holds.
void commit(BgInd& list, int kind, int flags, std::initializer_list<int> indices)
{
    qwk::BgIndSetter s(list, kind, flags, 0);
    s.setIndexArray(int(indices.size()), std::data(indices));
    s.commit();
}

void setPositions(BgGeom& g, std::initializer_list<Point3D> ps, int vertexFlags = AgTable::XYZ,
                  int indexFlags = 0, int setCount = 0)
{
    qwk::Point3DList l;
    for (const Point3D& p : ps)
        l.add(p);
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(l, vertexFlags, indexFlags, setCount);
    v.commit();
}

TEST(BgGeom, ResetFormatsTablesListsAndSets)
{
    BgGeom g;
    g.reset(AgTable::XYZ | AgTable::RGB, AgTable::NORMAL | AgTable::RGB | AgTable::TEXCOORD, 2);

    // Three numbers of position and three of colour make 6. The vertex flags have no TEXCOORD, so
    // the table counts no sets although reset() was asked for 2.
    EXPECT_EQ(g.verts().table().rowWidth(), 6);
    EXPECT_EQ(g.verts().table().setCount(), 0);
    EXPECT_EQ(g.lines().kind(), BgKind::LINES);
    EXPECT_EQ(g.lines().table().flags(), AgTable::RGB);
    for (const BgInd* list : {&g.triangles(), &g.quads()}) {
        // 3 for the normal, 3 for the colour and 2 sets of 2 coordinates make 10.
        EXPECT_EQ(list->table().rowWidth(), 10);
        EXPECT_EQ(list->table().setCount(), 2);
    }
    EXPECT_EQ(g.triangles().kind(), BgKind::TRIANGLES);
    EXPECT_EQ(g.quads().kind(), BgKind::QUADS);
    ASSERT_EQ(g.texGenModes().count(), 2);
    EXPECT_EQ(g.texGenModes().get(1), 0);
    EXPECT_EQ(g.texGenParameters().size(), 2u);
    EXPECT_EQ(g.texCoordSetCount(), 2);
}

TEST(BgGeom, ReverseTrianglesDropsLeftoversAndReverseQuadsNegatesNormals)
{
    BgGeom g;
    g.reset(AgTable::XYZ, AgTable::NORMAL, 0);
    commit(g.triangles(), BgKind::TRIANGLES, 0, {0, 1, 2, 3, 4});
    g.triangles().reverseTriangles();
    // One whole triangle fits into five indices, so 3 and 4 go; corner 0 stays first and the other
    // two swap.
    EXPECT_EQ(indicesOf(g.triangles()), (std::vector<int>{0, 2, 1}));

    qwk::BgIndSetter s(g.quads(), BgKind::QUADS, AgTable::NORMAL, 0);
    const int quad[4] = {0, 1, 2, 3};
    s.setIndexArray(4, quad);
    s.fillNormals(Point3D(0, 0, 1));
    s.commit();
    g.reverseWinding();
    EXPECT_EQ(indicesOf(g.quads()), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(g.quads().normalAt(0).z, -1);
    EXPECT_EQ(g.quads().table().rowCount(), 4);
}

TEST(BgGeom, DeriveEdgesCarriesPerIndexColours)
{
    BgGeom g;
    g.reset(AgTable::XYZ, AgTable::RGB, 0);
    qwk::BgIndSetter s(g.triangles(), BgKind::TRIANGLES, AgTable::RGB, 0);
    const int tri[3] = {5, 6, 7};
    s.setIndexArray(3, tri);
    qwk::Color3FList colors;
    for (float r : {0.25f, 0.5f, 0.75f})
        colors.add(qwk::Color3F(r, 0, 0));
    s.setColorsIfAny(colors);
    s.commit();

    g.triangles().deriveEdges(g.lines());
    // Each corner starts an edge to the next one, the last closing back to the first: 3 triangle
    // indices give 6 line indices.
    EXPECT_EQ(indicesOf(g.lines()), (std::vector<int>{5, 6, 6, 7, 7, 5}));
    EXPECT_EQ(g.lines().kind(), BgKind::LINES);
    // Position 3 ends the edge 6-7 and carries the red of corner 7; position 5 closes on vertex 5
    // and carries that corner's 0.25.
    EXPECT_EQ(g.lines().table().colorAt(3).r, 0.75f);
    EXPECT_EQ(g.lines().table().colorAt(5).r, 0.25f);
}

TEST(BgGeom, HasRgbaColorsLooksAtEveryList)
{
    BgGeom g;
    g.reset(AgTable::XYZ, 0, 0);
    EXPECT_FALSE(g.hasRgbaColors());
    g.quads().table().setFormat(AgTable::RGBA, 0);
    EXPECT_TRUE(g.hasRgbaColors());
}

TEST(BgGeom, ScaleLeavesUncomputedBoxInvalidAndUniformScaleMatches)
{
    BgGeom a;
    setPositions(a, {{1, 2, 3}, {-1, 0, 1}});
    a.scale(Point3D(2, 2, 2));
    // cachedBox() shows the stored box without computing it, so a mesh never asked for its box has
    // none to scale.
    EXPECT_FALSE(a.verts().cachedBox().valid);
    qwk::DBoundingBox box;
    a.verts().boundingBox(box);
    EXPECT_EQ(box.max.z, 6);

    BgGeom b;
    setPositions(b, {{1, 2, 3}, {-1, 0, 1}});
    // Asking for the box first puts it in the cache, so this scale has a valid box to carry along:
    // min.x goes from -1 to -2.
    b.verts().boundingBox(box);
    b.scaleUniform(2);
    EXPECT_EQ(b.verts().cachedBox().min.x, -2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(a.verts().coordAt(i), b.verts().coordAt(i));
}

TEST(BgGeom, CopiesCarryCommonSetsAndAddExplicitOnes)
{
    BgGeom src;
    setPositions(src, {{0, 0, 0}}, AgTable::XYZ | AgTable::TEXCOORD, 0, 1);
    qwk::DoubleList params;
    params.add(4.5);
    src.setTexGenMode(0, L"COORD", params);
    commit(src.triangles(), BgKind::TRIANGLES, 0, {0, 0, 0});
    commit(src.lines(), BgKind::LINES, 0, {0, 0});
    src.verts().table().setTexCoordSetCount(2);

    BgGeom surface;
    surface.copySurfaceFrom(src);
    EXPECT_EQ(indicesOf(surface.triangles()), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(surface.lines().indexCount(), 0);
    // Set 0 brings its mode and its parameter 4.5; set 1, given no mode in the source, is filled
    // in with mode 0 and an empty parameter list.
    ASSERT_EQ(surface.texGenModes().count(), 2);
    EXPECT_EQ(surface.texGenModes().get(0), 6);
    EXPECT_EQ(surface.texGenParameters()[0]->get(0), 4.5);
    EXPECT_EQ(surface.texGenModes().get(1), 0);
    EXPECT_EQ(surface.texGenParameters()[1]->count(), 0);

    BgGeom lines;
    lines.copyLinesFrom(src);
    EXPECT_EQ(indicesOf(lines.lines()), (std::vector<int>{0, 0}));
    EXPECT_EQ(lines.triangles().indexCount(), 0);
    EXPECT_EQ(lines.texGenModes().count(), 2);
}

// A vertex list given the default mapping, stored in columns or derived.
void setDefaultMapped(BgGeom& g, std::initializer_list<Point3D> ps, int texFlag)
{
    qwk::Point3DList l;
    qwk::DBoundingBox box;
    // extend() grows the box from what it holds, so it has to start empty, and it must span every
    // point before the mapping uses it.
    box.reset();
    for (const Point3D& p : ps) {
        l.add(p);
        box.extend(p);
    }
    qwk::BgVertsSetter v(g.verts());
    v.setCoords(l, AgTable::XYZ | texFlag, 0, 1);
    v.setDefaultTexCoords(0, box);
    v.commit();
    commit(g.triangles(), BgKind::TRIANGLES, 0, {0, 1, 2, 2, 1, 3});
}

// The first set of each vertex and of each triangle corner.
void expectSameTexCoords(const BgGeom& a, const BgGeom& b)
{
    ASSERT_EQ(a.verts().rowCount(), b.verts().rowCount());
    for (int i = 0; i < a.verts().rowCount(); ++i) {
        EXPECT_EQ(a.verts().texCoordAt(i, 0).x, b.verts().texCoordAt(i, 0).x) << i;
        EXPECT_EQ(a.verts().texCoordAt(i, 0).y, b.verts().texCoordAt(i, 0).y) << i;
    }
    ASSERT_EQ(a.triangles().indexCount(), b.triangles().indexCount());
    for (int p = 0; p < a.triangles().indexCount(); ++p) {
        // Entries run corner by corner with a corner's sets together, so set 0 of corner p is at p
        // times the set count. Each mesh uses its own count, since one may have two sets and the
        // other one: corner 4 is entry 4 or entry 8.
        const qwk::Point2D s = a.triangles().indexedTexCoordEntry(int64_t(p) * a.texCoordSetCount());
        const qwk::Point2D t = b.triangles().indexedTexCoordEntry(int64_t(p) * b.texCoordSetCount());
        EXPECT_EQ(s.x, t.x) << p;
        EXPECT_EQ(s.y, t.y) << p;
    }
}

TEST(BgGeom, DerivedDefaultTexCoordsReadAsStoredOnesAndAreStoredBeforeThePositionsMove)
{
    const std::initializer_list<Point3D> points = {{0, 0, 0}, {3, 0, 0.5}, {0, 1.5, 1}, {3, 1.5, 0}};
    BgGeom stored;
    setDefaultMapped(stored, points, AgTable::TEXCOORD);
    BgGeom derived;
    setDefaultMapped(derived, points, AgTable::DERIVED_TEXCOORD);

    EXPECT_EQ(derived.verts().table().rowWidth(), 3);
    EXPECT_TRUE(derived.verts().derivesTexCoords());
    EXPECT_TRUE(derived.triangles().hasTexCoords());
    EXPECT_EQ(derived.texCoordSetCount(), 1);
    EXPECT_EQ(derived.verts().texCoordAt(3, 0).x, 1.0);
    expectSameTexCoords(stored, derived);
    // A pick reads them at its hit as it reads stored ones.
    qwk::BgIndTriangleIter hitStored(stored.triangles());
    qwk::BgIndTriangleIter hitDerived(derived.triangles());
    const Point3D weights(0.2, 0.3, 0.5);
    EXPECT_EQ(hitStored.texCoordAt(weights).x, hitDerived.texCoordAt(weights).x);
    EXPECT_EQ(hitStored.texCoordAt(weights).y, hitDerived.texCoordAt(weights).y);
    // The two equalities would also hold if both sides read zero; this rules that out.
    EXPECT_GT(hitDerived.texCoordAt(weights).x, 0.0);

    BgGeom copy;
    copy.copySurfaceFrom(derived);
    EXPECT_TRUE(copy.showsSurfaceOf(derived));
    expectSameTexCoords(stored, copy);

    // Moved positions keep the coordinates they had, as stored ones do.
    derived.translate(Point3D(5, 5, 5));
    // Translating changes the positions the coordinates come from, so they are written to a column
    // first.
    EXPECT_FALSE(derived.verts().derivesTexCoords());
    EXPECT_TRUE(derived.verts().table().has(AgTable::TEXCOORD));
    expectSameTexCoords(stored, derived);
    EXPECT_FALSE(copy.showsSurfaceOf(derived));

    // More sets than the derived one store it first.
    copy.setTexCoordSetCount(2);
    EXPECT_EQ(copy.texCoordSetCount(), 2);
    expectSameTexCoords(stored, copy);
}

TEST(BgGeom, AFlatBoxGivesDerivedCoordinatesAtZeroAsStoredOnes)
{
    BgGeom derived;
    setDefaultMapped(derived, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, AgTable::DERIVED_TEXCOORD);
    EXPECT_TRUE(derived.triangles().hasTexCoords());
    // The points differ in x alone. Both coordinates still read as plain 0, even at x = 3, and not
    // as the NaN that dividing by a zero extent could give.
    EXPECT_EQ(derived.verts().texCoordAt(3, 0).x, 0.0);
    EXPECT_EQ(derived.verts().texCoordAt(3, 0).y, 0.0);
}

TEST(BgGeom, ClearKeepsKindsAndFormats)
{
    BgGeom g;
    setPositions(g, {{0, 0, 0}}, AgTable::XYZ, AgTable::NORMAL, 0);
    commit(g.triangles(), BgKind::TRIANGLES, AgTable::NORMAL, {0, 0, 0});
    g.clear();
    EXPECT_EQ(g.verts().rowCount(), 0);
    EXPECT_EQ(g.triangles().indexCount(), 0);
    // Clearing removes rows and indices but leaves the kind and the per-index columns as they were
    // set.
    EXPECT_EQ(g.triangles().kind(), BgKind::TRIANGLES);
    EXPECT_EQ(g.triangles().table().flags(), AgTable::NORMAL);
}

} // namespace
