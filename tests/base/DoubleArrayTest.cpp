/*
 * Checks a growable array of doubles and the table built on it, which treats the same values as
 * rows of a settable width. The first tests follow allocation and the column and row edits, where
 * a refused edit must leave everything untouched. The others cover buffers read by several arrays
 * through shareFrom: a change through one must leave the rest as they were, and a buffer lives
 * until its last user lets go. Sizing with zeros and buffers large enough to be mapped are tried
 * in the same way.
 */
#include "base/DoubleArray.h"
#include "base/HeapPages.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace qwk;

namespace {

// The const parameter selects the reading form of data(), so looking at the values never parts a
// shared buffer.
std::vector<double> valuesOf(const DoubleArray& a)
{
    return std::vector<double>(a.data(), a.data() + a.count());
}

// A table of exactly as many values as given (count = capacity).
DoubleTable tableOf(int rowWidth, const std::vector<double>& values)
{
    DoubleTable t(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        t.data()[i] = values[i];
    t.setRowWidth(rowWidth);
    return t;
}

} // namespace

TEST(DoubleArray, GrowthAndExactAllocation)
{
    DoubleArray a(-2);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.data(), nullptr);
    const double v[] = {1, 2, 3};
    // The three appends show the growth rule, the larger of double and needed: 0 to 1, 1 doubled
    // to 2, then 2 + 3 = 5 because doubling gives only 4.
    a.append(v, 1);
    EXPECT_EQ(a.capacity(), 1);
    a.append(v, 1);
    EXPECT_EQ(a.capacity(), 2);
    a.append(v, 3);
    EXPECT_EQ(a.capacity(), 5);
    a.append(a.data(), a.count()); // from its own buffer while it moves
    EXPECT_EQ(a.capacity(), 10);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 1, 1, 2, 3, 1, 1, 1, 2, 3}));

    // Sizing allocates exactly 12, where an append to the full 10 would have gone to 20.
    a.setSize(12);
    EXPECT_EQ(a.capacity(), 12);
    a.setCapacity(2, true);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 1}));
    DoubleArray b(7);
    b.setSize(1);
    // The two values fit into the room for 7, so assignment keeps the larger buffer. The copy
    // constructor below has none to keep and takes just 2.
    b = a;
    EXPECT_EQ(b.capacity(), 7);
    EXPECT_EQ(valuesOf(b), valuesOf(a));
    DoubleArray c(a);
    EXPECT_EQ(c.capacity(), 2);
    c.data()[0] = 9;
    EXPECT_EQ(a.data()[0], 1);
}

TEST(DoubleTable, InsertColumns)
{
    struct Case {
        const char* what;
        int column;
        int n;
        std::vector<double> values;
        int rowWidth;
    };
    const Case cases[] = {
        {"in the middle the old values move behind the zeros", 1, 2, {1, 0, 0, 2, 3, 4, 0, 0, 5, 6}, 5},
        {"at the start", 0, 1, {0, 1, 2, 3, 0, 4, 5, 6}, 4},
        {"at column = row width zeros are appended", 3, 1, {1, 2, 3, 0, 4, 5, 6, 0}, 4},
        {"no columns reallocates exactly", 1, 0, {1, 2, 3, 4, 5, 6}, 3},
        {"a column beyond the row changes nothing", 4, 1, {1, 2, 3, 4, 5, 6}, 3},
        {"a negative count changes nothing", 1, -1, {1, 2, 3, 4, 5, 6}, 3},
    };
    for (const Case& c : cases) {
        DoubleTable t = tableOf(3, {1, 2, 3, 4, 5, 6});
        // Spare room makes a reallocation visible: an accepted edit ends with capacity equal to
        // count, a refused one still shows 20.
        t.setCapacity(20, true);
        t.insertColumns(c.column, c.n);
        EXPECT_EQ(valuesOf(t), c.values) << c.what;
        EXPECT_EQ(t.rowWidth(), c.rowWidth) << c.what;
        // An accepted edit is known by a changed row width or by the request for no columns, which
        // also reallocates.
        if (c.rowWidth != 3 || c.n == 0) {
            EXPECT_EQ(t.capacity(), t.count()) << c.what;
        } else {
            EXPECT_EQ(t.capacity(), 20) << c.what; // refused: buffer untouched
        }
    }

    // With row width 0 the two values belong to no row. Inserting columns drops them and only sets
    // the new width.
    DoubleTable empty = tableOf(0, {1, 2});
    empty.insertColumns(0, 3);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.rowWidth(), 3);
}

TEST(DoubleTable, RemoveColumns)
{
    DoubleTable t = tableOf(3, {1, 2, 3, 4, 5, 6});
    t.removeColumns(1, 1);
    EXPECT_EQ(valuesOf(t), (std::vector<double>{1, 3, 4, 6}));
    EXPECT_EQ(t.rowWidth(), 2);
    EXPECT_EQ(t.capacity(), 4);

    // Column 2 plus 1 is beyond the row width of 2, so the call is refused and not cut down to
    // fit.
    t.removeColumns(2, 1); // reaches past the row
    EXPECT_EQ(t.count(), 4);

    // Removing every column leaves row width 0, for which rowCount must answer 0 and not divide by
    // it.
    t.removeColumns(0, 2);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.rowWidth(), 0);
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(DoubleArray, ColumnEditsKeepValuesBehindTheLastWholeRow)
{
    DoubleArray a(5);
    for (int i = 0; i < 5; ++i)
        a.data()[i] = i + 1;
    // The last argument is the row width. Five values make the rows 1 2 and 3 4, and the 5 left
    // over is carried along behind them unchanged.
    a.insertColumns(2, 1, 2);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 2, 0, 3, 4, 0, 5}));
    // Now the rows are 1 2 0 and 3 4 0, again followed by the 5. Taking column 0 gives 2 0, 4 0
    // and 5.
    a.removeColumns(0, 1, 3);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{2, 0, 4, 0, 5}));
    // With a row width of 0 there are no rows to edit, and the array ends up empty.
    a.insertColumns(0, 1, 0);
    EXPECT_EQ(a.count(), 0);
}

TEST(DoubleTable, AppendRowFrom)
{
    DoubleTable t = tableOf(2, {1, 2, 3, 4});
    ASSERT_EQ(t.capacity(), t.count()); // the append must move the buffer
    // The return value is the new number of rows. Source and target are one table here, so row 0
    // must survive the move to the larger buffer.
    EXPECT_EQ(t.appendRowFrom(0, t), 3);
    EXPECT_EQ(valuesOf(t), (std::vector<double>{1, 2, 3, 4, 1, 2}));

    DoubleTable other = tableOf(2, {7, 8});
    EXPECT_EQ(t.appendRowFrom(0, other), 4);
    EXPECT_EQ(valuesOf(t), (std::vector<double>{1, 2, 3, 4, 1, 2, 7, 8}));

    EXPECT_EQ(t.appendRowFrom(1, other), 1); // beyond src: src's row count
    // A negative row, a different row width and a width of 0 each return 0 and append nothing, as
    // the final count of 8 confirms.
    EXPECT_EQ(t.appendRowFrom(-1, other), 0);
    DoubleTable wide = tableOf(3, {1, 2, 3});
    EXPECT_EQ(t.appendRowFrom(0, wide), 0);
    DoubleTable none = tableOf(0, {});
    EXPECT_EQ(none.appendRowFrom(0, none), 0);
    EXPECT_EQ(t.count(), 8);
}

// Every change of either array, by any operation, leaves the other's values
// as they were; reads share one buffer.
TEST(DoubleArray, SharedValuesPartOnTheFirstChange)
{
    using Change = void (*)(DoubleTable&);
    const struct {
        const char* what;
        Change change;
        std::vector<double> changed;
    } cases[] = {
        {"write", [](DoubleTable& t) { t.data()[0] = 9; }, {9, 2, 3, 4}},
        {"append", [](DoubleTable& t) { t.append(t.data() + 2, 2); }, {1, 2, 3, 4, 3, 4}},
        {"insert", [](DoubleTable& t) { t.insertColumns(1, 1); }, {1, 0, 2, 3, 0, 4}},
        {"remove", [](DoubleTable& t) { t.removeColumns(0, 1); }, {2, 4}},
        {"assign", [](DoubleTable& t) { t.assign(tableOf(1, {5})); }, {5}},
        {"capacity", [](DoubleTable& t) { t.setCapacity(1, true); }, {1}},
        {"move",
         [](DoubleTable& t) {
             t = tableOf(2, {6, 7});
         },
         {6, 7}},
    };
    for (const auto& c : cases) {
        for (bool changeTheCopy : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (changeTheCopy ? " on the copy" : " on the source"));
            DoubleTable source = tableOf(2, {1, 2, 3, 4});
            DoubleTable copy;
            // The insert and remove cases also run on the copy and cut its values by row, so it
            // needs the same width as the source.
            copy.setRowWidth(2);
            copy.shareFrom(source);
            // Going through std::as_const keeps the question itself from parting the buffer, which
            // the non-const data() would do.
            EXPECT_EQ(std::as_const(copy).data(), std::as_const(source).data());
            c.change(changeTheCopy ? copy : source);
            EXPECT_EQ(valuesOf(changeTheCopy ? copy : source), c.changed);
            EXPECT_EQ(valuesOf(changeTheCopy ? source : copy), (std::vector<double>{1, 2, 3, 4}));
        }
    }
}

TEST(DoubleArray, SharedBufferOutlivesItsFirstOwner)
{
    DoubleArray last;
    {
        DoubleArray first(2);
        first.data()[0] = 1;
        first.data()[1] = 2;
        DoubleArray second;
        second.shareFrom(first);
        // Shares from an array that is itself sharing, so three arrays use one buffer. After the
        // block only last is left to keep it alive.
        last.shareFrom(second);
        second.shareFrom(DoubleArray()); // lets go of it for an empty one
        EXPECT_EQ(second.count(), 0);
    }
    EXPECT_EQ(valuesOf(last), (std::vector<double>{1, 2}));
    last.data()[0] = 5; // the last one changes it in place
    EXPECT_EQ(valuesOf(last), (std::vector<double>{5, 2}));
}

// A table emptied while it shares a buffer, then shared again from the
// table it shares with, reads all of that table's values again.
TEST(DoubleArray, SharingAgainAfterEmptyingTakesTheSourceCount)
{
    DoubleArray source(4);
    DoubleArray copy;
    copy.shareFrom(source);
    // Emptying changes the copy's count only. Sharing again has to restore the count of 4, whether
    // or not the buffer is still the same one.
    copy.setSize(0);
    copy.shareFrom(source);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(std::as_const(copy).data(), std::as_const(source).data());
}

TEST(DoubleArray, SizingZeroedKeepsTheValuesAndZeroesTheRest)
{
    DoubleArray fresh;
    fresh.setSizeZeroed(5);
    EXPECT_EQ(valuesOf(fresh), std::vector<double>(5, 0.0));

    // Values left in the buffer behind the count are zeroed as well.
    DoubleTable reused = tableOf(1, {7, 7, 7, 7});
    reused.setSize(1);
    reused.setSizeZeroed(6);
    EXPECT_EQ(valuesOf(reused), (std::vector<double>{7, 0, 0, 0, 0, 0}));

    DoubleTable source = tableOf(1, {1, 2});
    DoubleArray shared;
    shared.shareFrom(source);
    // The growth gives shared its own buffer, takes over the 1 and 2 and zeroes just the two new
    // places.
    shared.setSizeZeroed(4);
    EXPECT_EQ(valuesOf(shared), (std::vector<double>{1, 2, 0, 0}));
    EXPECT_EQ(valuesOf(source), (std::vector<double>{1, 2}));

    DoubleArray emptied;
    emptied.shareFrom(source);
    // With the count at 0 no old value may be kept, yet the source's values must not be
    // overwritten by the zeros.
    emptied.setSize(0);
    emptied.setSizeZeroed(3);
    EXPECT_EQ(valuesOf(emptied), std::vector<double>(3, 0.0));
    EXPECT_EQ(valuesOf(source), (std::vector<double>{1, 2}));

    // A large buffer, zeroed in slices, over memory that held other values.
    const int large = 3 * 1024 * 1024 + 7;
    {
        DoubleArray dirty;
        dirty.setSize(large);
        // Filled with fives and then released, so that the next large buffer may receive this
        // memory; zeros cannot be taken for granted.
        std::fill(dirty.data(), dirty.data() + large, 5.0);
    }
    DoubleArray big;
    big.setSizeZeroed(large);
    ASSERT_EQ(big.count(), large);
    // Counting the zeros covers the whole buffer, so a slice left out anywhere would lower the
    // number.
    EXPECT_EQ(std::count(std::as_const(big).data(), std::as_const(big).data() + large, 0.0), large);
}

// Buffers of many megabytes are mapped on their own and smaller ones come
// from the heap: every way a buffer crosses that size gives it back the way
// it was taken.
TEST(DoubleArray, BuffersCrossingTheMappedSizeKeepTheirValues)
{
    // Five values more than the mapped size holds, so a buffer of this length lies just above the
    // limit.
    const int big = int(kMappedBufferBytes / sizeof(double)) + 5;
    DoubleArray grown;
    const double v[] = {1, 2, 3};
    // Appending three at a time repeats 1, 2, 3, so the value at index i equals the one at i % 3.
    // The checks below use this instead of a second large array.
    while (grown.count() < big)
        grown.append(v, 3);
    EXPECT_EQ(grown.data()[big - 2], grown.data()[(big - 2) % 3]);

    DoubleArray shared;
    shared.shareFrom(grown);
    // Shrinks to a small buffer while shared still reads the large one, which must therefore not
    // be given back yet.
    grown.setCapacity(4, true);
    EXPECT_EQ(valuesOf(grown), (std::vector<double>{1, 2, 3, 1}));
    EXPECT_EQ(shared.data()[big - 1], shared.data()[(big - 1) % 3]);

    DoubleTable table = tableOf(1, std::vector<double>(size_t(big), 4.0));
    // Row width 1 with a new column at 1 puts a zero behind each value, doubling the count. The
    // last 4.0 is then at 2 * big - 2, and removing column 0 leaves only the zeros.
    table.insertColumns(1, 1);
    EXPECT_EQ(table.count(), 2 * big);
    EXPECT_EQ(table.data()[2 * big - 2], 4.0);
    table.removeColumns(0, 1);
    EXPECT_EQ(valuesOf(table), std::vector<double>(size_t(big), 0.0));
    shared = DoubleArray();
    EXPECT_EQ(shared.count(), 0);
}
