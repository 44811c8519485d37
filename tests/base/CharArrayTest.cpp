/*
 * Checks a growable byte buffer for its sizes, its contents and the sharing of its storage between
 * arrays. The growth table runs single operations on a LongList, so item and byte operations are
 * measured by the same byte counts, and further tests look at the bytes moved by edits and at
 * refused arguments. The later tests cover sharing: shareFrom lets two arrays read one buffer, and
 * the first change through either must part them. Since non-const data() counts as a change,
 * pointers are compared through std::as_const.
 */
#include "base/CharArray.h"
#include "base/ItemLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

using namespace qwk;

namespace {

// A list of the given byte capacity with `size` bytes 0, 1, 2, ... in use.
LongList filled(int capacity, int size)
{
    LongList a;
    a.setCapacity(capacity, false);
    // The whole capacity is put in use first so that every byte gets a known value, including
    // those behind the final size. Lowering the size afterwards leaves the capacity as it is,
    // which the growth cases depend on.
    a.setSize(capacity);
    for (int i = 0; i < capacity; ++i)
        a.data()[i] = static_cast<unsigned char>(i);
    a.setSize(size);
    return a;
}

// The length is passed explicitly, so zero bytes, as in wide strings, stay part of the result. The
// const parameter selects the reading form of data(), which leaves a shared buffer shared.
std::string bytesOf(const CharArray& a)
{
    return std::string(reinterpret_cast<const char*>(a.data()), a.size());
}

const unsigned char kBytes[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
                                  'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};

} // namespace

// Byte operations on a list of 4-byte items, sizes and capacities in bytes.
TEST(CharArray, GrowthPolicy)
{
    struct Case {
        const char* what;
        int startCapacity;
        int startSize;
        // A plain function pointer is enough because the lambdas capture nothing. The two fields
        // after it are the expected size and capacity in bytes once the operation has run.
        void (*op)(LongList&);
        int size;
        int capacity;
    };
    // Adding to the end takes the larger of twice the old capacity and the bytes needed: 8 full
    // plus 1 gives 16, but 2 full plus 10 gives 12, since doubling to 4 is too little. Assigning
    // and setSize allocate just what is needed. swapBytes wants spare room of the swapped length
    // behind the size, so a full array of 6 grows to 12 although its size stays 6.
    const Case cases[] = {
        {"an item added to capacity 0 gives one item's size", 0, 0, [](LongList& a) { a.add(7); }, 4, 4},
        {"an item added to a full capacity doubles it", 8, 8, [](LongList& a) { a.add(7); }, 12, 16},
        {"append to capacity 0 takes what is needed", 0, 0, [](LongList& a) { a.append(kBytes, 3); }, 3, 3},
        {"append to a full capacity doubles it", 8, 8, [](LongList& a) { a.append(kBytes, 1); }, 9, 16},
        {"append beyond double takes what is needed", 2, 2, [](LongList& a) { a.append(kBytes, 10); }, 12,
         12},
        {"append into spare room keeps capacity", 8, 3, [](LongList& a) { a.append(kBytes, 5); }, 8, 8},
        {"append of 0 bytes does nothing", 0, 0, [](LongList& a) { a.append(nullptr, 0); }, 0, 0},
        {"insert into a full array doubles it", 6, 6, [](LongList& a) { a.insertBytes(2, kBytes, 1); }, 7,
         12},
        {"insert at the end does nothing", 6, 6, [](LongList& a) { a.insertBytes(6, kBytes, 1); }, 6, 6},
        {"insert before the start does nothing", 6, 6, [](LongList& a) { a.insertBytes(-1, kBytes, 1); }, 6,
         6},
        {"assign allocates exactly", 4, 4, [](LongList& a) { a.assign(CharArray(10)); }, 10, 10},
        {"assign of an empty array only sets size 0", 4, 4, [](LongList& a) { a.assign(CharArray()); }, 0, 4},
        {"assignBytes allocates exactly", 0, 0, [](LongList& a) { a.assignBytes(kBytes, 7); }, 7, 7},
        {"assignBytes into room keeps capacity", 9, 2, [](LongList& a) { a.assignBytes(kBytes, 7); }, 7, 9},
        {"assignRange allocates exactly", 1, 1, [](LongList& a) { a.assignRange(filled(10, 10), 2, 5); }, 5,
         5},
        {"assignWideString allocates exactly", 0, 0, [](LongList& a) { a.assignWideString(L"abc"); }, 8, 8},
        {"setSize allocates exactly", 2, 2, [](LongList& a) { a.setSize(5); }, 5, 5},
        {"setSize within capacity keeps it", 8, 2, [](LongList& a) { a.setSize(5); }, 5, 8},
        {"negative setSize counts as 0", 8, 2, [](LongList& a) { a.setSize(-4); }, 0, 8},
        {"setCapacity keeping contents clips size", 8, 8, [](LongList& a) { a.setCapacity(3, true); }, 3, 3},
        {"setCapacity without contents empties", 8, 8, [](LongList& a) { a.setCapacity(12, false); }, 0, 12},
        {"setCapacity to the same capacity does nothing", 8, 5, [](LongList& a) { a.setCapacity(8, false); },
         5, 8},
        {"negative setCapacity frees the buffer", 8, 5, [](LongList& a) { a.setCapacity(-1, true); }, 0, 0},
        {"removeBytes past size does nothing", 8, 6, [](LongList& a) { a.removeBytes(4, 3); }, 6, 8},
        {"removeBytes keeps capacity", 8, 6, [](LongList& a) { a.removeBytes(1, 3); }, 3, 8},
        {"shrinkBy stops at 0", 8, 6, [](LongList& a) { a.shrinkBy(10); }, 0, 8},
        {"swapBytes grows by the append rule", 6, 6, [](LongList& a) { a.swapBytes(0, 3, 2); }, 6, 12},
        {"swapBytes with room keeps capacity", 9, 6, [](LongList& a) { a.swapBytes(0, 3, 2); }, 6, 9},
        {"swapBytes of equal offsets does nothing", 6, 6, [](LongList& a) { a.swapBytes(2, 2, 2); }, 6, 6},
        {"LongList::addValues allocates exactly", 16, 16,
         [](LongList& a) {
             // Three 4-byte values need 12 bytes, so 16 grows to 28. Doubling would have given 32,
             // which is how this case tells the two rules apart.
             const int32_t values[3] = {1, 2, 3};
             a.addValues(3, values);
         },
         28, 28},
        {"LongList::addValues into room keeps capacity", 40, 16,
         [](LongList& a) {
             const int32_t values[3] = {1, 2, 3};
             a.addValues(3, values);
         },
         28, 40},
    };
    for (const Case& c : cases) {
        LongList a = filled(c.startCapacity, c.startSize);
        c.op(a);
        EXPECT_EQ(a.size(), c.size) << c.what;
        EXPECT_EQ(a.capacity(), c.capacity) << c.what;
    }
}

TEST(CharArray, ConstructorCountsNegativeAsZero)
{
    // A negative size ends as an empty array without a buffer, shown by the null data pointer.
    CharArray a(-5);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.data(), nullptr);
    CharArray b(5);
    EXPECT_EQ(b.size(), 5);
    EXPECT_EQ(b.capacity(), 5);
}

TEST(CharArray, EditsMoveTheRightBytes)
{
    CharArray a;
    a.assignBytes(kBytes, 6); // abcdef
    a.insertBytes(2, "XY", 2);
    EXPECT_EQ(bytesOf(a), "abXYcdef");
    // Takes out "bXY" and returns the new size, 8 - 3 = 5.
    EXPECT_EQ(a.removeBytes(1, 3), 5);
    EXPECT_EQ(bytesOf(a), "acdef");
    // Exchanges the two bytes at offset 0 with the two at offset 3: "ac" and "ef" change places
    // around the "d", which stays.
    a.swapBytes(0, 3, 2);
    EXPECT_EQ(bytesOf(a), "efdac");
    a.setCapacity(3, true);
    EXPECT_EQ(bytesOf(a), "efd");
    // Source and target are the same array, so the range "fd" has to be read before the contents
    // are replaced.
    a.assignRange(a, 1, 2);
    EXPECT_EQ(bytesOf(a), "fd");
}

TEST(CharArray, AppendOfItsOwnBytesSurvivesTheReallocation)
{
    CharArray a;
    a.assignBytes(kBytes, 4);
    // The array is full, so this append must move to a buffer of 8 while its argument still points
    // into the old one. The old bytes have to stay readable until they are copied.
    a.append(a.data(), a.size());
    EXPECT_EQ(bytesOf(a), "abcdabcd");
    EXPECT_EQ(a.capacity(), 8);
}

TEST(CharArray, AssignRangeOutsideTheSourceChangesNothing)
{
    CharArray src;
    src.assignBytes(kBytes, 4);
    CharArray a;
    a.assignBytes(kBytes + 8, 2);
    // Start 3 with 2 bytes would end at 5, past the 4 in the source. This call, the negative start
    // and the negative count are each refused as a whole, with nothing clipped.
    a.assignRange(src, 3, 2);
    a.assignRange(src, -1, 2);
    a.assignRange(src, 0, -1);
    EXPECT_EQ(bytesOf(a), "ij");
    // Start 4 with no bytes lies just within the source, so it is a legal empty range and does
    // empty the target.
    a.assignRange(src, 4, 0);
    EXPECT_EQ(a.size(), 0);
}

TEST(CharArray, AssignWideStringWritesOneUnitPerCharacterAndATerminator)
{
    CharArray a;
    // The result counts the text without its terminator: two characters of 2 bytes give 4, while
    // the size is 6. Each unit is stored low byte first. An empty string therefore returns 0 but
    // still leaves 2 bytes in use.
    EXPECT_EQ(a.assignWideString(L"A\u00e9"), 4);
    const unsigned char expected[] = {'A', 0, 0xE9, 0, 0, 0};
    ASSERT_EQ(a.size(), 6);
    EXPECT_EQ(std::memcmp(a.data(), expected, 6), 0);
    EXPECT_EQ(a.assignWideString(L""), 0);
    EXPECT_EQ(a.size(), 2);
}

TEST(CharArray, EqualsComparesEveryByteInUse)
{
    CharArray a, b;
    EXPECT_TRUE(a.equals(b));
    a.assignBytes(kBytes, 4);
    b.assignBytes(kBytes, 4);
    // Makes the capacities differ while the bytes in use stay equal; spare room must not count in
    // the comparison.
    b.setCapacity(40, true);
    EXPECT_TRUE(a.equals(b));
    b.data()[3] = 'x';
    EXPECT_FALSE(a.equals(b));
    // Drops the changed byte, so the remaining three match and only the length differs.
    b.shrinkBy(1);
    EXPECT_FALSE(a.equals(b));
}

TEST(CharArray, CopiesNeverShareTheBuffer)
{
    CharArray a;
    a.assignBytes(kBytes, 4);
    CharArray b = a;
    b.data()[0] = 'z';
    EXPECT_EQ(bytesOf(a), "abcd");
    EXPECT_EQ(b.capacity(), 4);
    a = b;
    EXPECT_EQ(bytesOf(a), "zbcd");
    // The source of the move is not read afterwards; only the new owner's bytes are checked.
    CharArray moved = std::move(a);
    EXPECT_EQ(bytesOf(moved), "zbcd");
}

// Every change of either array, by any operation, gives it a buffer of its
// own and leaves the other's bytes as they were; reads share one buffer, also
// after the source is gone.
TEST(CharArray, SharedBytesPartOnTheFirstChange)
{
    using Change = void (*)(CharArray&);
    // Each entry starts from "abcd" and gives the text expected in whichever array was changed.
    // The wide string entry passes its length, as its zero bytes would otherwise end the text
    // early.
    const struct {
        const char* what;
        Change change;
        std::string changed;
    } cases[] = {
        {"write", [](CharArray& a) { a.data()[0] = 'z'; }, "zbcd"},
        {"append own bytes", [](CharArray& a) { a.append(std::as_const(a).data() + 2, 2); }, "abcdcd"},
        {"append in room", [](CharArray& a) { a.append("x", 1); }, "abcdx"},
        {"insert", [](CharArray& a) { a.insertBytes(1, "x", 1); }, "axbcd"},
        {"remove", [](CharArray& a) { a.removeBytes(0, 1); }, "bcd"},
        {"swap", [](CharArray& a) { a.swapBytes(0, 2, 1); }, "cbad"},
        {"assign", [](CharArray& a) { a.assignBytes(kBytes + 4, 2); }, "ef"},
        {"assign own range", [](CharArray& a) { a.assignRange(a, 1, 2); }, "bc"},
        {"assign array", [](CharArray& a) { a.assign(CharArray(1)), a.data()[0] = 'q'; }, "q"},
        {"wide string", [](CharArray& a) { a.assignWideString(L"A"); }, std::string("A\0\0\0", 4)},
        {"move", [](CharArray& a) { a = CharArray(); }, ""},
    };
    for (const auto& c : cases) {
        for (bool changeTheCopy : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (changeTheCopy ? " on the copy" : " on the source"));
            CharArray source;
            // Leaves four spare bytes, so short additions would fit into the shared buffer.
            // Parting must then follow from the sharing and not from a lack of room.
            source.setCapacity(8, false);
            source.assignBytes(kBytes, 4);
            CharArray copy;
            copy.shareFrom(source);
            // Without std::as_const the non-const data() would be chosen, and asking for the
            // pointer would itself end the sharing.
            EXPECT_EQ(std::as_const(copy).data(), std::as_const(source).data());
            c.change(changeTheCopy ? copy : source);
            EXPECT_EQ(bytesOf(changeTheCopy ? copy : source), c.changed);
            EXPECT_EQ(bytesOf(changeTheCopy ? source : copy), "abcd");
            EXPECT_NE(std::as_const(copy).data(), std::as_const(source).data());
        }
    }
    // Assigning the bytes it already reads keeps the sharing: nothing is copied.
    CharArray source;
    source.assignBytes(kBytes, 4);
    CharArray copy;
    copy.shareFrom(source);
    copy.assign(source);
    EXPECT_EQ(std::as_const(copy).data(), std::as_const(source).data());
    copy.data()[0] = 'z';
    EXPECT_EQ(bytesOf(source), "abcd");
    EXPECT_EQ(bytesOf(copy), "zbcd");
    // Declared outside the block so that it still reads the buffer after first is destroyed.
    CharArray last;
    {
        CharArray first;
        first.assignBytes(kBytes, 2);
        last.shareFrom(first);
    }
    EXPECT_EQ(bytesOf(last), "ab");
    // Taken through the const form before the write, to show that a sole remaining user needs no
    // new buffer.
    const unsigned char* before = std::as_const(last).data();
    last.data()[0] = 'y'; // the last one changes it in place
    EXPECT_EQ(std::as_const(last).data(), before);
    EXPECT_EQ(bytesOf(last), "yb");
}

// An array emptied while it shares a buffer, then shared again from the
// array it shares with, reads all of that array's bytes again.
TEST(CharArray, SharingAgainAfterEmptyingTakesTheSourceSize)
{
    CharArray source;
    source.assignBytes(reinterpret_cast<const unsigned char*>("abcd"), 4);
    CharArray copy;
    copy.shareFrom(source);
    // The copy now has size 0. Sharing again must take over the size 4 even if both arrays still
    // refer to the same buffer.
    copy.setSize(0);
    copy.shareFrom(source);
    EXPECT_EQ(copy.size(), 4);
    EXPECT_TRUE(copy.sharesWith(source));
}
