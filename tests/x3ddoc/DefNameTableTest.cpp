#include "x3ddoc/DefNameTable.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"
#include "x3ddoc/NamedNodeStack.h"
#include "x3ddoc/NnNodeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrml;

namespace {

// The table beside the hash map started as the document's table used to be:
// each step is done to both, and the names must be listed in the same order.
// The table owns the lists; the reference only points at them.
struct Pair {
    DefNameTable table;
    qwk::hash_map<std::wstring, NnNodeList*> reference{nullptr, 50, defNameHash, qwk::equalWString};

    ~Pair() { table.clearAndDelete(); }
    void give(const std::wstring& name)
    {
        auto* list = new NnNodeList;
        NnNodeList* replaced = reference.exchange(name, list);
        EXPECT_EQ(table.exchange(name, list), replaced) << name;
        delete replaced;
    }
    void obtain(const std::wstring& name)
    {
        NnNodeList* held = reference.lookup(name, nullptr);
        NnNodeList* got = table.obtain(name);
        if (held)
            EXPECT_EQ(got, held) << name;
        else
            reference.insert(name, got);
    }
    void take(const std::wstring& name)
    {
        NnNodeList* expected = reference.lookup(name, nullptr);
        if (expected) {
            reference.insert(name, nullptr);
            reference.erase(name);
        }
        EXPECT_EQ(table.take(name), expected) << name;
        delete expected;
    }
    void clear()
    {
        table.clearAndDelete();
        reference.clear();
    }
    void expectSameOrder() const
    {
        std::vector<std::wstring> listed;
        table.forEach([&listed](const std::wstring& name, const NnNodeList*) { listed.push_back(name); });
        std::vector<std::wstring> expected;
        for (auto it = reference.begin(); !it.atEnd(); it.next())
            expected.push_back(it.key());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(table.size(), reference.size());
    }
};

std::wstring nameOf(int i)
{
    return L"N" + std::to_wstring(i);
}

// A name taken out and given again keeps its place until the table grows,
// and goes to the end after: the growth points decide the order, across
// several of them, and stay where they were once the table is emptied.
TEST(DefNameTable, ListsNamesInTheOrderOfTheHashMapItReplaces)
{
    Pair p;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 600; ++i) {
            p.give(nameOf(i));
            if (i % 7 == 3)
                p.take(nameOf(i - 2));
            if (i % 11 == 5)
                p.give(nameOf(i - 4)); // back in place, or last once the table grew
            if (i % 17 == 8)
                p.obtain(nameOf(i - 6)); // a new list only for a name without one
            if (i % 13 == 0)
                p.give(nameOf(i / 2)); // a live name given a new list
            if (i % 50 == 49)
                p.expectSameOrder();
        }
        p.take(L"absent");
        p.expectSameOrder();
        p.clear();
    }
}

TEST(DefNameTable, FindsLiveNamesOnly)
{
    DefNameTable table;
    NnNodeList first;
    NnNodeList second;
    EXPECT_EQ(table.find(L"A"), nullptr);
    EXPECT_EQ(table.exchange(L"A", &first), nullptr);
    EXPECT_EQ(table.find(L"A"), &first);
    EXPECT_EQ(table.exchange(L"A", &second), &first);
    EXPECT_EQ(table.take(L"A"), &second);
    EXPECT_EQ(table.find(L"A"), nullptr);
    EXPECT_EQ(table.take(L"A"), nullptr);
    EXPECT_EQ(table.exchange(L"A", &first), nullptr); // an erased name comes back as new
    EXPECT_EQ(table.size(), 1);
}

// Names are kept packed into bytes: every unit, whatever its value, comes
// back as it was given, and names that differ in one unit stay apart.
TEST(DefNameTable, KeepsNamesOfAnyUnitsApartAndListsThemBack)
{
    const std::vector<std::wstring> names{
        L"Box", L"A_much_longer_name_than_fifteen_units", std::wstring{L'x', wchar_t(0xC3), wchar_t(0xA9)},
        L"xy",  std::wstring{L'x', wchar_t(0xFF)},        std::wstring{L'x', wchar_t(0x263A)},
        L""};
    DefNameTable table;
    std::vector<NnNodeList> lists(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.exchange(names[i], &lists[i]), nullptr) << i;
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.find(names[i]), &lists[i]) << i;
    std::vector<std::wstring> listed;
    table.forEach([&listed](const std::wstring& name, const NnNodeList*) { listed.push_back(name); });
    EXPECT_EQ(listed, names);
}

} // namespace
