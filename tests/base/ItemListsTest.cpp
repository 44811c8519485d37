/*
 * Fixes the behaviour of the typed lists, which keep their items as raw records in one byte
 * buffer. Many records carry reserved words or padding beside their values, and the operations
 * treat these differently: add stores them, get leaves them out, set keeps what was stored, and
 * equals compares them. The tests therefore look at data() as well as at the returned items.
 * Editing, scaling and extreme values are checked on top of that layout.
 */
#include "base/ItemLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

using namespace qwk;

TEST(ItemLists, ConstructorCountAndHeapCreators)
{
    Point3DList sized(5);
    EXPECT_EQ(sized.count(), 5);
    // size() counts bytes, not items: a Point3D record takes 32, and the Matrix4D record below
    // takes 136, which is 16 doubles and 8 more bytes.
    EXPECT_EQ(sized.size(), 5 * 32);
    EXPECT_EQ(Matrix4DList(2).size(), 2 * 136);
    // A negative count is taken as 0.
    EXPECT_EQ(BoolList(-3).count(), 0);

    // A failed ASSERT inside the lambda leaves only the lambda, so the remaining list types are
    // still checked.
    auto expectEmpty = [](const auto& list) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->capacity(), 0);
    };
    expectEmpty(LongList::create());
    expectEmpty(FloatList::create());
    expectEmpty(newDoubleList());
    expectEmpty(BoolList::create());
    expectEmpty(Point2DList::create());
    expectEmpty(Point3DList::create());
    expectEmpty(newPoint4DList());
    expectEmpty(Point2FList::create());
    expectEmpty(Point3FList::create());
    expectEmpty(Color3FList::create());
    expectEmpty(newColor4FList());
    expectEmpty(Rotation3DList::create());
}

TEST(ItemLists, AddStoresTheWholeRecordAndGetBuildsAFreshOne)
{
    Point3D p(1, 2, 3);
    p.reserved = 0xAABBCCDD;
    p.padding = 7;
    Point3DList list;
    list.add(p);
    uint32_t stored[2];
    // The words are copied out because the buffer is plain bytes; reading it through a uint32_t
    // pointer would rely on alignment and aliasing.
    std::memcpy(stored, list.data(), sizeof stored);
    EXPECT_EQ(stored[0], 0xAABBCCDDu);
    EXPECT_EQ(stored[1], 7u);

    Point3D got = list.get(0);
    EXPECT_EQ(got, Point3D(1, 2, 3));
    // get fills in only the coordinates, so copying items by get and add loses the stored reserved
    // words.
    EXPECT_EQ(got.reserved, 0u);
    EXPECT_EQ(got.padding, 0u);
}

TEST(ItemLists, SetKeepsTheStoredReservedWords)
{
    Rotation3D r(Point3D(0, 1, 0), 0.5);
    r.reserved = 11;
    r.axis.reserved = 22;
    Rotation3DList list;
    list.add(r);
    // set writes the value fields alone. The reserved word of the rotation and the one inside its
    // axis both keep what add stored.
    list.set(0, Rotation3D(Point3D(0, 0, 1), 2.0));
    Rotation3D stored;
    std::memcpy(&stored, list.data(), sizeof stored);
    EXPECT_EQ(stored.reserved, 11u);
    EXPECT_EQ(stored.axis.reserved, 22u);
    // Equal although the axis still holds 22 as its reserved word: comparing points ignores it.
    EXPECT_EQ(stored.axis, Point3D(0, 0, 1));
    EXPECT_EQ(stored.angle, 2.0);

    Color3I c(1, 2, 3);
    c.reserved = 5;
    c.padding = 9;
    Color3IList colors;
    colors.add(c);
    colors.set(0, Color3I(40, 50, 60));
    // The stored 5 lies in little-endian order, then come the new colours, and the last byte is
    // the old padding value 9.
    const unsigned char expected[8] = {5, 0, 0, 0, 40, 50, 60, 9};
    EXPECT_EQ(std::memcmp(colors.data(), expected, 8), 0);
}

TEST(ItemLists, EqualsSeesReservedWordsAndPadding)
{
    Point3DList a, b;
    a.add(Point3D(1, 2, 3));
    b.add(Point3D(1, 2, 3));
    EXPECT_TRUE(a.equals(b));
    Point3D marked(1, 2, 3);
    marked.padding = 1;
    b.clear();
    b.add(marked);
    // The points read back as equal, yet the lists differ, because equals sees the padding word
    // that get does not return.
    EXPECT_EQ(a.get(0), b.get(0));
    EXPECT_FALSE(a.equals(b));
}

TEST(ItemLists, ItemEditsMoveWholeItems)
{
    Color4FList list;
    for (int i = 0; i < 4; ++i)
        list.add(Color4F(i, 0, 0, 1));
    // Followed by first component: 0 1 2 3 becomes 0 9 1 2 3, removing index 3 leaves 0 9 1 3, and
    // the swap gives 3 9 1 0.
    list.insertAt(1, Color4F(9, 9, 9, 9));
    list.removeAt(3);
    list.swap(0, 3);
    list.insertAt(list.count(), Color4F(5, 5, 5, 5)); // at the end: nothing
    list.removeAt(7);                                 // beyond the end: nothing
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.get(0), Color4F(3, 0, 0, 1));
    EXPECT_EQ(list.get(1), Color4F(9, 9, 9, 9));
    EXPECT_EQ(list.get(2), Color4F(1, 0, 0, 1));
    EXPECT_EQ(list.get(3), Color4F(0, 0, 0, 1));
    list.removeLast();
    EXPECT_EQ(list.count(), 3);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // clear drops the items but keeps the memory for reuse.
    EXPECT_GT(list.capacity(), 0);
}

TEST(ItemLists, BuiltInLists)
{
    BoolList flags;
    flags.add(true);
    flags.add(false);
    flags.data()[1] = 2; // a byte from a foreign file still reads as a bool
    EXPECT_TRUE(flags.get(0));
    EXPECT_TRUE(flags.get(1));
    flags.set(0, false);
    EXPECT_EQ(flags.data()[0], 0);

    DoubleList d;
    d.add(1.5);
    d.add(-2);
    // The order matters: 1.5 becomes 2.5 and then 5, while -2 becomes -1 and then -2 again.
    d.addToAll(1);
    d.multiplyAll(2);
    EXPECT_EQ(d.get(0), 5.0);
    EXPECT_EQ(d.get(1), -2.0);

    LongList longs;
    const int32_t values[] = {3, -1, 7};
    longs.addValues(3, values);
    // With a count of 0 the pointer is not read, so null is allowed.
    longs.addValues(0, nullptr);
    EXPECT_FALSE(longs.hasDuplicates());
    // The second 3 is not next to the first, so a check of neighbours alone would miss it.
    longs.add(3);
    EXPECT_TRUE(longs.hasDuplicates());
    EXPECT_EQ(longs.get(1), -1);
    EXPECT_FALSE(LongList().hasDuplicates());
}

TEST(ItemLists, Point3DListScalingAndExtremes)
{
    Point3DList list;
    // The argument is the starting value, and an empty list returns it unchanged.
    EXPECT_EQ(list.minY(4.0), 4.0);
    EXPECT_EQ(list.maxZ(-4.0), -4.0);
    Point3D marked(1, 2, 3);
    marked.reserved = 3;
    list.add(marked);
    list.add(Point3D(-1, 5, -2));
    // (1, 2, 3) becomes (2, 6, 12) and, after halving, (1, 3, 6). Scaling works on the stored
    // records, so the reserved word survives.
    list.scaleComponents(Point3D(2, 3, 4));
    list.scaleAll(0.5);
    EXPECT_EQ(list.get(0), Point3D(1, 3, 6));
    EXPECT_EQ(list.get(1), Point3D(-1, 7.5, -4));
    uint32_t reserved;
    std::memcpy(&reserved, list.data(), 4);
    EXPECT_EQ(reserved, 3u);
    EXPECT_EQ(list.minY(10), 3);
    // The largest y is 7.5, so the starting value 10 wins.
    EXPECT_EQ(list.maxY(10), 10);
    EXPECT_EQ(list.minZ(0), -4);
    EXPECT_EQ(list.maxZ(0), 6);
}

namespace {

// Adds a, overwrites it with b and reads it back; the stored reserved word
// (the first four bytes of every record) must survive the overwrite.
template <class List, class T> void expectSetAndGet(const T& a, const T& b)
{
    List list;
    list.add(a);
    // Marks the low byte of the reserved word directly in the buffer.
    list.data()[0] = 0x5A;
    list.set(0, b);
    T got = list.get(0);
    // Compares whole records, so b must have zero in its reserved words: get does not return the
    // mark.
    EXPECT_EQ(std::memcmp(&got, &b, sizeof(T)), 0) << typeid(List).name();
    EXPECT_EQ(list.data()[0], 0x5A) << typeid(List).name();
}

} // namespace

TEST(ItemLists, EveryRecordListReadsBackWhatWasSet)
{
    expectSetAndGet<Point2DList>(Point2D(1, 2), Point2D(3, 4));
    expectSetAndGet<Point3DList>(Point3D(1, 2, 3), Point3D(4, 5, 6));
    expectSetAndGet<Point4DList>(Point4D(1, 2, 3, 4), Point4D(5, 6, 7, 8));
    expectSetAndGet<Point2FList>(Point2F(1, 2), Point2F(3, 4));
    expectSetAndGet<Point3FList>(Point3F(1, 2, 3), Point3F(4, 5, 6));
    expectSetAndGet<Color3FList>(Color3F(0.1f, 0.2f, 0.3f), Color3F(0.4f, 0.5f, 0.6f));
    expectSetAndGet<Color4FList>(Color4F(0.1f, 0.2f, 0.3f, 1), Color4F(0.4f, 0.5f, 0.6f, 0));
    expectSetAndGet<Color3IList>(Color3I(1, 2, 3), Color3I(4, 5, 6));
    expectSetAndGet<Rotation3DList>(Rotation3D(), Rotation3D(Point3D(0, 1, 0), 1.5));
    Matrix3D m3;
    // One changed element tells the new matrix from the default one, so a set that stored nothing
    // would be noticed.
    m3.m[8] = 2;
    expectSetAndGet<Matrix3DList>(Matrix3D(), m3);
    Matrix4D m4;
    m4.at(0, 3) = 7;
    expectSetAndGet<Matrix4DList>(Matrix4D(), m4);
}
