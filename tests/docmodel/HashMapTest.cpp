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
