#include "docmodel/HashMap.h"
#include "docmodel/HashKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using qwk::hash_map;

namespace {

unsigned identityHash(const int& key, unsigned buckets)
{
    return static_cast<unsigned>(key) % buckets;
}
bool sameInt(const int& a, const int& b)
{
    return a == b;
}

std::vector<int> keysInOrder(const hash_map<int, int>& map)
{
    std::vector<int> keys;
    for (auto it = map.begin(); !it.atEnd(); it.next())
        keys.push_back(it.key());
    return keys;
}

} // namespace

TEST(HashMap, GrowthPoints)
{
    hash_map<int, int> map(-1, 10, identityHash, sameInt);
    EXPECT_EQ(map.capacity(), 6);
    for (int k = 1; k <= 5; ++k)
        map.insert(k, k * 10);
    EXPECT_EQ(map.bucketCount(), 10);
    map.insert(6, 60); // the sixth new key rebuilds before storing
    EXPECT_EQ(map.bucketCount(), 16);
    EXPECT_EQ(map.capacity(), 11);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(map.lookup(k), k * 10);

    hash_map<int, int> big(0, 450, identityHash, sameInt);
    EXPECT_EQ(big.capacity(), 314);
}

TEST(HashMap, ReserveMakesRoomForThatManyWithoutGrowing)
{
    for (int n = 0; n <= 60; ++n) {
        hash_map<int, int> map(-1, 10, identityHash, sameInt);
        map.insert(100, 0);
        map.reserve(n + 1);
        const int buckets = map.bucketCount();
        for (int k = 0; k < n; ++k)
            map.insert(k, k);
        EXPECT_EQ(map.bucketCount(), buckets) << n;
        std::vector<int> expected{100};
        for (int k = 0; k < n; ++k)
            expected.push_back(k);
        EXPECT_EQ(keysInOrder(map), expected) << n;
    }
}

TEST(HashMap, ExchangeGivesBackTheLiveValueItReplaces)
{
    hash_map<int, int> map(-1, 10, identityHash, sameInt);
    EXPECT_EQ(map.exchange(3, 30), -1) << "absent";
    map.insert(7, 70);
    EXPECT_EQ(map.exchange(3, 31), 30);
    map.erase(3);
    EXPECT_EQ(map.exchange(3, 32), -1) << "an erased entry held nothing live";
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{3, 7})) << "revived in place";
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map.lookup(3), 32);
}

TEST(HashMap, ReinsertingAnErasedKeyKeepsItsFirstPosition)
{
    hash_map<int, int> map(-1, 10, identityHash, sameInt);
    map.insert(3, 1);
    map.insert(7, 2);
    map.insert(13, 3); // same chain as 3
    map.erase(3);
    EXPECT_TRUE(map.find(3) == map.end());
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{7, 13}));
    map.insert(3, 4);
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{3, 7, 13}));
    EXPECT_EQ(map.lookup(3), 4);
}

TEST(HashMap, IterationAfterErasuresAndRebuildKeepsInsertionOrder)
{
    hash_map<int, int> map(-1, 10, identityHash, sameInt);
    const int keys[] = {42, 5, 17, 99, 3};
    for (int k : keys)
        map.insert(k, k);
    map.erase(5);
    map.erase(99);
    for (int k : {8, 1, 77, 64, 12, 30})
        map.insert(k, k);
    EXPECT_GT(map.bucketCount(), 10);
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{42, 17, 3, 8, 1, 77, 64, 12, 30}));
    for (int k : keysInOrder(map))
        EXPECT_EQ(map.lookup(k), k);
}

TEST(HashMap, LookupOfAbsentKeyGivesTheDefault)
{
    hash_map<int, std::wstring> map(L"none", 10, identityHash, sameInt);
    EXPECT_EQ(map.lookup(4), L"none");
    EXPECT_EQ(map.lookup(4, L"other"), L"other");
    map.insert(4, L"four");
    EXPECT_EQ(map.lookup(4), L"four");
    map.clear();
    EXPECT_EQ(map.size(), 0);
    EXPECT_EQ(map.lookup(4), L"none");
}

TEST(HashMap, WideStringKeysWithTheLibraryHash)
{
    hash_map<std::wstring, int> map(0, 10, qwk::hashWStringKey, qwk::equalWString);
    const std::wstring names[] = {L"Transform", L"Group", L"Shape", L"Box", L"a", L"b", L"Viewpoint"};
    int n = 0;
    for (const auto& name : names)
        map.insert(name, ++n);
    n = 0;
    for (auto it = map.begin(); !it.atEnd(); it.next())
        EXPECT_EQ(it.key(), names[n++]);
    EXPECT_EQ(map.lookup(L"Shape"), 3);
    EXPECT_EQ(map.lookup(L"shape"), 0); // case-sensitive
}

namespace {

std::vector<std::wstring> namesInOrder(const hash_map<std::wstring, int>& map)
{
    std::vector<std::wstring> keys;
    for (auto it = map.begin(); !it.atEnd(); it.next())
        keys.push_back(it.key());
    return keys;
}

// A value that counts its own deletions.
struct Owned {
    explicit Owned(int* deletions) : deletions(deletions) {}
    ~Owned() { ++*deletions; }
    int* deletions;
};

} // namespace

// The entry array holds bucket count x 0.7 entries, the single-precision 0.7
// multiplied exactly and truncated (so 40 buckets hold 27, not 28), and the
// map grows by 1.6 when the next new key would fill it.
TEST(HashMap, EntryCapacityAndGrowthByBucketCount)
{
    struct Case {
        int buckets;
        int capacity;
        int bucketsAfterGrowth;
        int capacityAfterGrowth;
    };
    const Case cases[] = {
        {10, 6, 16, 11},  {16, 11, 25, 17}, {20, 13, 32, 22},     {25, 17, 40, 27},
        {30, 20, 48, 33}, {50, 34, 80, 55}, {500, 349, 800, 559},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buckets);
        hash_map<int, int> map(-1, c.buckets, identityHash, sameInt);
        EXPECT_EQ(map.capacity(), c.capacity);
        std::vector<int> inserted;
        for (int i = 0; i < c.capacity - 1; ++i) {
            const int key = (i * 7919) % 100003; // scattered, distinct
            map.insert(key, i);
            inserted.push_back(key);
        }
        EXPECT_EQ(map.bucketCount(), c.buckets); // full to one below capacity
        map.insert(-5, -5);
        inserted.push_back(-5);
        EXPECT_EQ(map.bucketCount(), c.bucketsAfterGrowth);
        EXPECT_EQ(map.capacity(), c.capacityAfterGrowth);
        EXPECT_EQ(keysInOrder(map), inserted); // growth keeps the order
        for (int i = 0; i + 1 < static_cast<int>(inserted.size()); ++i)
            EXPECT_EQ(map.lookup(inserted[i]), i);
    }
}

TEST(HashMap, GrowthDropsErasedEntriesAndResetsTheDeletedCount)
{
    hash_map<int, int> map(-1, 10, identityHash, sameInt);
    for (int k = 1; k <= 5; ++k)
        map.insert(k, k);
    map.erase(2);
    map.erase(4);
    EXPECT_EQ(map.size(), 3);
    map.insert(6, 6); // five entries in use: grows, keeping only 1, 3 and 5
    EXPECT_EQ(map.bucketCount(), 16);
    EXPECT_EQ(map.size(), 4); // a deleted count left over would show here
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{1, 3, 5, 6}));
    EXPECT_TRUE(map.find(2) == map.end());

    // Four entries in use of eleven: six more fit before the next growth,
    // which would come two keys earlier had the erased entries stayed.
    for (int k = 7; k <= 12; ++k)
        map.insert(k, k);
    EXPECT_EQ(map.bucketCount(), 16);
    map.insert(13, 13);
    EXPECT_EQ(map.bucketCount(), 25);

    // An erased key inserted after the growth is a new, last entry.
    map.insert(2, 20);
    EXPECT_EQ(keysInOrder(map), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2}));
}

TEST(HashMap, ReinsertedNameKeepsItsPositionWithTheLibraryHash)
{
    hash_map<std::wstring, int> map(0, 10, qwk::hashWStringKey, qwk::equalWString);
    for (const wchar_t* name : {L"Shape_00001", L"Shape_00002", L"Shape_00003"})
        map.insert(name, 1);
    map.erase(L"Shape_00001");
    EXPECT_EQ(map.size(), 2);
    map.insert(L"Shape_00001", 9);
    EXPECT_EQ(namesInOrder(map), (std::vector<std::wstring>{L"Shape_00001", L"Shape_00002", L"Shape_00003"}));
    EXPECT_EQ(map.lookup(L"Shape_00001"), 9);
}

// The name hash multiplies the sums of the even and odd characters, so a key
// and its two characters swapped share a bucket, and a key of at most one
// character has an odd sum of 0 and lands in bucket 0.
TEST(HashMap, NameHashSharesBucketsAsItsSumsDictate)
{
    for (unsigned buckets : {10u, 16u, 500u}) {
        EXPECT_EQ(qwk::hashWStringKey(L"ab", buckets), qwk::hashWStringKey(L"ba", buckets));
        EXPECT_EQ(qwk::hashWStringKey(L"Zq", buckets), qwk::hashWStringKey(L"qZ", buckets));
        for (const wchar_t* key : {L"", L"a", L"z", L"7", L"\xFF"})
            EXPECT_EQ(qwk::hashWStringKey(key, buckets), 0u) << key;
    }

    // Keys of one bucket share one chain, the latest at its head.
    hash_map<std::wstring, int> map(0, 50, qwk::hashWStringKey, qwk::equalWString);
    map.insert(L"ab", 1);
    map.insert(L"ba", 2);
    EXPECT_EQ(map.find(L"ba").entry()->next, map.find(L"ab").entry());
    map.insert(L"x", 3);
    map.insert(L"y", 4);
    map.insert(L"", 5);
    EXPECT_EQ(map.find(L"").entry()->next, map.find(L"y").entry());
    EXPECT_EQ(map.find(L"y").entry()->next, map.find(L"x").entry());
    EXPECT_EQ(map.lookup(L"x"), 3);
    EXPECT_EQ(map.lookup(L"y"), 4);
    EXPECT_EQ(map.lookup(L"ab"), 1);
    EXPECT_EQ(map.lookup(L"ba"), 2);
}

TEST(HashMap, ClearAndDeleteDeletesTheLiveValuesAndEmptiesTheMap)
{
    int deletions = 0;
    hash_map<std::wstring, Owned*> map(nullptr, 10, qwk::hashWStringKey, qwk::equalWString);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        map.insert(name, new Owned(&deletions));
    map.insert(L"E", nullptr); // a null value is passed over harmlessly
    // An owner erases a value by deleting it first; the erased entry keeps
    // the stale pointer, which clearAndDelete must not delete a second time.
    delete map.lookup(L"B");
    map.erase(L"B");
    EXPECT_EQ(deletions, 1);

    map.clearAndDelete();
    EXPECT_EQ(deletions, 4);
    EXPECT_EQ(map.size(), 0);
    EXPECT_TRUE(map.begin().atEnd());
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
        EXPECT_TRUE(map.find(name) == map.end()) << name;
    EXPECT_EQ(map.bucketCount(), 10);

    // The emptied map takes new entries in a fresh order.
    map.insert(L"C", new Owned(&deletions));
    map.insert(L"A", new Owned(&deletions));
    std::vector<std::wstring> order;
    for (auto it = map.begin(); !it.atEnd(); it.next())
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"C", L"A"}));
    map.clearAndDelete();
    EXPECT_EQ(deletions, 6);
}
