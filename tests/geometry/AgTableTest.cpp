/*
 * Checks a table of doubles whose format flags decide which columns a row holds, and the setter
 * that gathers rows before passing them to a target table. The column cases are data: each builds
 * a small table, flattens what it reads back into a list of numbers and pairs that with the
 * expected list, and one parameterised test runs them. The setter tests are written out singly
 * because they change the target's format between filling the setter and committing, so the order
 * of calls is what they test. The last test covers sizes too large for the table's int counts.
 * Inputs are mostly binary fractions such as 0.25, so exact comparison works.
 */
#include "geometry/AgTable.h"
#include "geometry/AgTableSetter.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "tests/base/GeomTableCase.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

using qwk::AgTable;
using qwk::Point2D;
using qwk::Point3D;
using qwk::test::GeomCase;

std::vector<double> xyz(const Point3D& p)
{
    return {p.x, p.y, p.z};
}

// The format has to be set before appending, because its row width is what cuts the flat values
// into rows: six values under RGB, width 3, make two rows.
AgTable tableOf(int flags, int setCount, std::initializer_list<double> values)
{
    AgTable t;
    t.setFormat(flags, setCount);
    t.append(std::data(values), int(values.size()));
    return t;
}

qwk::Point3DList points(std::initializer_list<Point3D> ps)
{
    qwk::Point3DList l;
    for (const Point3D& p : ps)
        l.add(p);
    return l;
}

// One row per setter line: x y z followed by the texture sets.
std::vector<double> texColumns(const AgTable& t)
{
    // The result opens with the row width, the set count and 1 or 0 for the TEXCOORD flag. The
    // pairs after them run through the sets of row 0 before those of row 1.
    std::vector<double> out = {double(t.rowWidth()), double(t.setCount()), double(t.has(AgTable::TEXCOORD))};
    qwk::Point2DList coords;
    t.getTexCoords(coords);
    for (int i = 0; i < coords.count(); ++i) {
        out.push_back(coords.get(i).x);
        out.push_back(coords.get(i).y);
    }
    return out;
}

// Builds two rows whose texture values tell where they came from: 10 * row + set, plus 0.25 for x
// and 0.5 for y. Row 1, set 2 holds 12.25 and 12.5, so a pair that lands in the wrong row or set
// shows up in the output.
AgTable withSets(int sets)
{
    AgTable t = tableOf(AgTable::XYZ | AgTable::TEXCOORD, sets, {});
    std::vector<double> row;
    for (int r = 0; r < 2; ++r) {
        row = {double(r), 0, 0};
        for (int s = 0; s < sets; ++s) {
            row.push_back(10 * r + s + 0.25);
            row.push_back(10 * r + s + 0.5);
        }
        t.append(row.data(), int(row.size()));
    }
    return t;
}

// Each entry is a name, a function that returns the numbers, and the numbers expected. The order
// in which a function pushes its values must match the expected list.
const GeomCase kTableCases[] = {
    {"WidthOfPositionNormalTwoSets",
     [] {
         AgTable t;
         t.setFormat(AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD, 2);
         // Width is 3 for the position, 3 for the normal and 2 * 2 for the texture sets, 10 in
         // all; the texture columns start after the first 6.
         return std::vector<double>{double(t.rowWidth()), double(t.setCount()), double(t.texCoordOffset())};
     },
     {10, 2, 6}},
    {"SetCountIgnoredWithoutTexCoord",
     [] {
         AgTable t;
         t.setFormat(AgTable::NORMAL, 3);
         return std::vector<double>{double(t.rowWidth()), double(t.setCount())};
     },
     {3, 0}},
    {"WidthZeroHasNoRowsAndDefaults",
     [] {
         // Flags of 0 give a width of 0, so the three values form no row. Reads at row 0 must then
         // return defaults: zeros, except for an alpha of 1.
         AgTable t = tableOf(0, 0, {1, 2, 3});
         std::vector<double> out = {double(t.rowWidth()), double(t.rowCount())};
         for (double v : xyz(t.coordAt(0)))
             out.push_back(v);
         const qwk::Color4F c = t.colorRgbaAt(0);
         out.insert(out.end(), {c.r, c.g, c.b, c.a, t.texCoordAt(0, 0).x});
         return out;
     },
     {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
    {"HomogeneousRowDividedByW",
     [] {
         // Reading a single point divides by w: 2/2, 4/2, 6/2 gives 1, 2, 3. The next case has w =
         // 0 and must return x, y, z as stored.
         return xyz(tableOf(AgTable::XYZW, 0, {2, 4, 6, 2}).coordAt(0));
     },
     {1, 2, 3}},
    {"HomogeneousRowWithZeroWUndivided",
     [] {
         return xyz(tableOf(AgTable::XYZW, 0, {2, 4, 6, 0}).coordAt(0));
     },
     {2, 4, 6}},
    {"WholeColumnReadNeverDivides",
     [] {
         qwk::Point3DList l;
         // Unlike coordAt, getCoords hands out x, y, z as stored, so the row with w = 2 comes back
         // as 2, 4, 6 and not 1, 2, 3.
         tableOf(AgTable::XYZW, 0, {2, 4, 6, 2, 2, 4, 6, 0}).getCoords(l);
         std::vector<double> out = xyz(l.get(0));
         for (double v : xyz(l.get(1)))
             out.push_back(v);
         return out;
     },
     {2, 4, 6, 2, 4, 6}},
    {"RgbaWithoutColumnIsOpaqueBlack",
     [] {
         // The RGB column holds white, yet the RGBA read gives 0, 0, 0, 1: it doesn't fall back on
         // RGB when the RGBA column is absent.
         const qwk::Color4F c = tableOf(AgTable::XYZ | AgTable::RGB, 0, {0, 0, 0, 1, 1, 1}).colorRgbaAt(0);
         const qwk::Color3F d = tableOf(AgTable::XYZ, 0, {0, 0, 0}).colorAt(0);
         return std::vector<double>{c.r, c.g, c.b, c.a, d.r, d.g, d.b};
     },
     {0, 0, 0, 1, 0, 0, 0}},
    {"FiveNormalsOnThreeRows",
     [] {
         AgTable t = tableOf(AgTable::NORMAL, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9});
         // Once a table has rows, a column write doesn't add more: normals 4 and 5 are dropped.
         // With a list that is too short, as in the next case, the remaining rows keep their old
         // values.
         t.setNormals(points({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
         return std::vector<double>{double(t.rowCount()), t.normalAt(0).x, t.normalAt(1).x, t.normalAt(2).x};
     },
     {3, 1, 2, 3}},
    {"TwoNormalsLeaveThirdRow",
     [] {
         AgTable t = tableOf(AgTable::NORMAL, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9});
         t.setNormals(points({{1, 0, 0}, {2, 0, 0}}));
         return std::vector<double>{t.normalAt(0).x, t.normalAt(1).x, t.normalAt(2).x};
     },
     {1, 2, 9}},
    {"RaisingOneSetToThreeCopiesSetZero",
     [] {
         AgTable t = withSets(1);
         // New sets start as copies of set 0 of the same row, so row 1 repeats 10.25, 10.5 and not
         // row 0's pair. Width grows from 5 to 9.
         t.setTexCoordSetCount(3);
         return texColumns(t);
     },
     {9, 3, 1, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 10.25, 10.5, 10.25, 10.5, 10.25, 10.5}},
    {"RaisingNoneToThreeGivesZeros",
     [] {
         AgTable t = tableOf(AgTable::XYZ, 0, {1, 2, 3});
         // With no set to copy from, the new pairs are zeros, and the call turns the TEXCOORD flag
         // on by itself.
         t.setTexCoordSetCount(3);
         return texColumns(t);
     },
     {9, 3, 1, 0, 0, 0, 0, 0, 0}},
    {"LoweringThreeSetsToOneKeepsSetZero",
     [] {
         AgTable t = withSets(3);
         t.setTexCoordSetCount(1);
         AgTable fresh;
         // A new table given the reduced table's flags and set count must reach the same width, 3
         // + 2 = 5. A set count left at 3 would give 9 here.
         fresh.setFormat(t.flags(), t.setCount());
         std::vector<double> out = texColumns(t);
         out.push_back(fresh.rowWidth());
         return out;
     },
     {5, 1, 1, 0.25, 0.5, 10.25, 10.5, 5}},
    {"LoweringToNoneClearsTexCoord",
     [] {
         AgTable t = withSets(2);
         t.setTexCoordSetCount(0);
         return texColumns(t);
     },
     {3, 0, 0}},
    {"AlphaAddedAndDropped",
     [] {
         AgTable t = tableOf(AgTable::XYZ | AgTable::RGB, 0, {1, 2, 3, 0.25, 0.5, 0.75});
         // Adding alpha swaps the RGB flag for RGBA and widens the row from 6 to 7; dropping it
         // reverses both. The final z of 3 shows that the position columns came through both
         // rebuilds.
         t.addColorAlpha(0.5);
         const qwk::Color4F c = t.colorRgbaAt(0);
         std::vector<double> out = {double(t.rowWidth()), double(t.has(AgTable::RGB)), c.r, c.g, c.b, c.a};
         t.dropColorAlpha();
         const qwk::Color3F d = t.colorAt(0);
         out.insert(out.end(),
                    {double(t.rowWidth()), double(t.has(AgTable::RGBA)), d.r, d.g, d.b, t.coordAt(0).z});
         return out;
     },
     {7, 0, 0.25, 0.5, 0.75, 0.5, 6, 0, 0.25, 0.5, 0.75, 3}},
    {"AlphaKeepsRowsOfColourOnlyTable",
     [] {
         AgTable t = tableOf(AgTable::RGB, 0, {0.25, 0.5, 0.75, 1, 1, 1});
         // Here the colour is the whole row, so its width goes 3, 4, 3 while the row count has to
         // stay 2.
         t.addColorAlpha(0.5);
         std::vector<double> out = {double(t.rowCount()), t.colorRgbaAt(1).g};
         t.dropColorAlpha();
         out.insert(out.end(), {double(t.rowCount()), t.colorAt(0).b});
         return out;
     },
     {2, 1, 2, 0.75}},
    {"TranslationMovesPositionsNotNormals",
     [] {
         AgTable t = tableOf(AgTable::XYZ | AgTable::NORMAL, 0, {1, 1, 1, 0, 0, 1});
         qwk::Matrix4D m;
         m.setTranslation(Point3D(1, 2, 3));
         t.transform(m);
         std::vector<double> out = xyz(t.coordAt(0));
         for (double v : xyz(t.normalAt(0)))
             out.push_back(v);
         return out;
     },
     {2, 3, 4, 0, 0, 1}},
    {"SetCoordsZeroFillsNewRows",
     [] {
         AgTable t;
         t.setFormat(AgTable::XYZ | AgTable::NORMAL | AgTable::RGB, 0);
         // Writing to an empty table creates the rows. The one row has 9 values, and the normal
         // and colour after the position must read as zeros.
         t.setCoords(points({{1, 2, 3}}));
         std::vector<double> out(t.data(), t.data() + t.count());
         return out;
     },
     {1, 2, 3, 0, 0, 0, 0, 0, 0}},
    {"PositionsNotWrittenWithoutPositionColumn",
     [] {
         AgTable t;
         t.setFormat(AgTable::NORMAL, 0);
         // The list still sets the row count to 2 although there is no position column, and its
         // values must not spill into the normals.
         t.setCoords(points({{1, 2, 3}, {4, 5, 6}}));
         std::vector<double> out = {double(t.rowCount())};
         for (double v : xyz(t.normalAt(1)))
             out.push_back(v);
         return out;
     },
     {2, 0, 0, 0}},
};

class AgTableCase : public testing::TestWithParam<GeomCase> {};

TEST_P(AgTableCase, GivesExpectedNumbers)
{
    qwk::test::expectGeomCase(GetParam());
}

// The last argument supplies the name suffix for each case; gtest requires these to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AgTable, AgTableCase, testing::ValuesIn(kTableCases), qwk::test::geomCaseName);

TEST(AgTableSetter, CommitIntoReformattedEmptyTargetTakesSetterFormatAndAppendsTwice)
{
    AgTable target;
    target.setFormat(AgTable::XYZ, 0);
    qwk::AgTableSetter setter(target);
    setter.setCoords(points({{1, 2, 3}, {4, 5, 6}}));
    // The setter took its format from the target when it was constructed, so it still holds XYZ
    // rows of width 3 after this change. As the target has no rows, commit replaces its format
    // with the setter's.
    target.setFormat(AgTable::XYZ | AgTable::NORMAL, 0);

    EXPECT_TRUE(setter.commit());
    EXPECT_EQ(target.flags(), AgTable::XYZ);
    EXPECT_EQ(target.rowWidth(), 3);
    // Commit leaves the setter's rows in place, so a second call appends the same two again and
    // row 3 is (4, 5, 6).
    EXPECT_TRUE(setter.commit());
    ASSERT_EQ(target.rowCount(), 4);
    EXPECT_EQ(target.coordAt(3).z, 6);
}

TEST(AgTableSetter, HandOverMovesRowsIntoAnEmptyTargetAndAppendsToAFilledOne)
{
    AgTable target;
    target.setFormat(AgTable::XYZ | AgTable::NORMAL, 0);
    qwk::AgTableSetter setter(target);
    setter.setCoords(points({{1, 2, 3}, {4, 5, 6}}));
    // Kept to prove the move: after handOver the target must own this very array and the setter
    // must be empty.
    const double* rows = setter.table().data();
    target.setFormat(AgTable::XYZ, 0);

    EXPECT_TRUE(setter.handOver());
    EXPECT_EQ(target.flags(), AgTable::XYZ | AgTable::NORMAL);
    ASSERT_EQ(target.rowCount(), 2);
    EXPECT_EQ(target.data(), rows) << "taken, not copied";
    EXPECT_EQ(target.coordAt(1).z, 6);
    EXPECT_EQ(setter.table().count(), 0);

    qwk::AgTableSetter more(target);
    more.setCoords(points({{7, 8, 9}}));
    EXPECT_TRUE(more.handOver());
    ASSERT_EQ(target.rowCount(), 3);
    EXPECT_EQ(target.coordAt(2).x, 7);
    EXPECT_EQ(target.coordAt(0).x, 1);
}

TEST(AgTableSetter, CommitIntoFilledTargetOfOtherWidthChangesNothing)
{
    AgTable target;
    target.setFormat(AgTable::XYZ, 0);
    qwk::AgTableSetter setter(target);
    setter.setCoords(points({{1, 2, 3}}));
    target.setFormat(AgTable::XYZ | AgTable::NORMAL, 0);
    // One row of width 6 makes the target non-empty, so it can't adopt the setter's width of 3.
    // Commit must return false and leave the 6 values; count() counts doubles, not rows.
    target.setRowCount(1);

    EXPECT_FALSE(setter.commit());
    EXPECT_EQ(target.count(), 6);
}

TEST(AgTableSetter, ColumnWritesSizeOnlyAnEmptyTable)
{
    AgTable target;
    target.setFormat(AgTable::NORMAL | AgTable::RGB, 0);
    qwk::AgTableSetter setter(target);
    setter.setNormals(points({{1, 0, 0}, {0, 1, 0}}));
    qwk::Color3FList colors;
    for (int i = 0; i < 3; ++i)
        colors.add(qwk::Color3F(0.5f, 0.5f, 0.5f));
    // The normals already fixed the table at two rows, so the third colour is dropped.
    setter.setColors(colors);

    EXPECT_EQ(setter.table().rowCount(), 2);
    EXPECT_EQ(setter.table().colorAt(1).g, 0.5f);
    EXPECT_EQ(setter.table().colorAt(0).r, 0.5f);
}

} // namespace

namespace {

TEST(AgTable, SizesBeyondTheArrayLimitLeaveTheTableEmpty)
{
    AgTable t;
    t.setFormat(AgTable::XYZ | AgTable::TEXCOORD, 2);
    t.setRowCount(2);
    // 7 values a row times 2^30 rows is about 7.5 billion, beyond an int count. The refused call
    // also discards the two rows already there, so the old contents are gone after a false return.
    EXPECT_FALSE(t.setRowCount(int64_t(1) << 30));
    EXPECT_EQ(t.count(), 0);

    AgTable wide;
    // 3 + 2 * INT_MAX doesn't fit in an int; the reported width must still be positive, and asking
    // for two rows must fail.
    wide.setFormat(AgTable::XYZ | AgTable::TEXCOORD, INT_MAX);
    EXPECT_GT(wide.rowWidth(), 0);
    EXPECT_FALSE(wide.setRowCount(2));
    EXPECT_EQ(wide.rowCount(), 0);
}

} // namespace
