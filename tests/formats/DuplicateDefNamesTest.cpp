// The per-scope table of DEF names a reader keeps: renaming of names given
// twice, the node of each stored name's latest DEF, and names that differ
// only in units beyond ASCII.
#include "formats/DuplicateDefNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrml::DuplicateDefNames;

// Stand-ins for nodes: the table only keeps and compares their addresses.
qwk::GenElem* fakeNode(int n)
{
    static char nodes[8];
    return reinterpret_cast<qwk::GenElem*>(&nodes[n]);
}

TEST(DuplicateDefNames, NamesDifferingBeyondAsciiStayApart)
{
    // Pairs that a table narrowing units to bytes, or dropping the high
    // ones, would take for one name.
    const std::vector<std::pair<std::wstring, std::wstring>> pairs = {
        {L"\u0141", L"A"},                // 0x141 and 0x41
        {L"N\u00e9", L"N\u00c3\u00a9"},   // one unit and its UTF-8 bytes
        {L"x\u00ff", L"x\u00ff\u00ff"},   // the packing's escape unit
        {std::wstring(L"a\0b", 3), L"a"}, // a zero unit inside the name
        {L"\U0001F600", L"\u00f0\u009f"}, // a unit above 16 bits
    };
    for (const auto& [first, second] : pairs) {
        DuplicateDefNames names(nullptr);
        EXPECT_EQ(names.define(first, fakeNode(0)), first);
        EXPECT_EQ(names.define(second, fakeNode(1)), second);
        EXPECT_EQ(names.latestNode(first), fakeNode(0));
        EXPECT_EQ(names.latestNode(second), fakeNode(1));
    }
}

TEST(DuplicateDefNames, RenamedNamesKeepTheirNodesUntilForgotten)
{
    DuplicateDefNames names(nullptr);
    EXPECT_EQ(names.define(L"A", fakeNode(0)), L"A");
    // A name the file itself uses later is taken when the renaming needs it.
    EXPECT_EQ(names.define(L"A_1", fakeNode(1)), L"A_1");
    EXPECT_EQ(names.define(L"A", fakeNode(2)), L"A_2");
    EXPECT_EQ(names.resolve(L"A"), L"A_2");
    EXPECT_EQ(names.latestNode(L"A"), fakeNode(0));
    EXPECT_EQ(names.latestNode(L"A_2"), fakeNode(2));
    EXPECT_EQ(names.latestNode(L"B"), nullptr);

    names.forgetNodes([](const qwk::GenElem* node) { return node == fakeNode(2); });
    EXPECT_EQ(names.latestNode(L"A_2"), nullptr);
    EXPECT_EQ(names.latestNode(L"A"), fakeNode(0));
    // A forgotten node's name stays taken.
    EXPECT_EQ(names.define(L"A", nullptr), L"A_3");
}

TEST(DuplicateDefNames, KeptNamesFollowTheLatestNode)
{
    DuplicateDefNames names(nullptr);
    names.keep(L"A", fakeNode(0));
    names.keep(L"A", fakeNode(1));
    EXPECT_EQ(names.latestNode(L"A"), fakeNode(1));
    EXPECT_EQ(names.resolve(L"A"), L"A");
}

} // namespace
