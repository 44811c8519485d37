// A field table that looks names up through its type's index finds what a
// plain scan of the same entries finds, under every spelling.
#include "runtime/FieldNameIndex.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PNodeDef.h"

#include "docmodel/GenValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vrml::test {
namespace {

// Names whose spellings overlap: the first entry that spells a base wins.
const std::vector<std::wstring> kNames = {L"value_changed", L"set_value", L"value", L"set_x_changed", L"x",
                                          L"set_",          L"enabled"};

const std::vector<std::wstring> kQueries = {
    L"value",   L"set_value",   L"value_changed", L"x",
    L"set_x",   L"x_changed",   L"set_set_x",     L"set_x_changed_changed",
    L"enabled", L"set_enabled", L"missing",       L"",
    L"set_",    L"_changed",    L"added",         L"added_changed"};

void fill(PFieldList& table, const PFieldDefMap& defs, bool reversed)
{
    std::vector<const PFieldDef*> order;
    for (auto it = defs.begin(); !it.atEnd(); it.next())
        order.push_back(it.value());
    if (reversed)
        order.assign(order.rbegin(), order.rend());
    for (const PFieldDef* def : order)
        table.addField(*def, nullptr);
}

// The same fields into both tables; the first one takes the index.
void fillBoth(PFieldList& indexed, PFieldList& scanned, const PFieldDefMap& defs,
              std::shared_ptr<const FieldNameIndex> index, bool reversed)
{
    fill(indexed, defs, reversed);
    fill(scanned, defs, reversed);
    indexed.useNameIndex(std::move(index));
}

void expectSameLookups(const PFieldList& indexed, const PFieldList& scanned)
{
    for (const std::wstring& query : kQueries) {
        SCOPED_TRACE(query);
        const int at = scanned.indexOf(query);
        EXPECT_EQ(indexed.indexOf(query), at);
        PField* found = indexed.getField(query);
        ASSERT_EQ(found != nullptr, at >= 0);
        if (found) {
            EXPECT_EQ(found->nameRef(), scanned.getField(query)->nameRef());
        }
    }
}

class FieldNameIndexTable : public ::testing::Test {
  protected:
    FieldNameIndexTable()
    {
        for (const std::wstring& name : kNames)
            defs.addFieldDef(name, 7, qwk::kTypeSFBool);
    }
    PFieldDefMap defs;
};

TEST_F(FieldNameIndexTable, FindsWhatAScanFindsThroughAppendsAndReplacements)
{
    PFieldList indexed;
    PFieldList scanned;
    fillBoth(indexed, scanned, defs, defs.nameIndex(), false);
    EXPECT_EQ(indexed.indexOf(L"set_value"), 0);
    EXPECT_EQ(indexed.indexOf(L"set_set_x"), 3) << "set_x_changed spells set_x";
    EXPECT_EQ(indexed.indexOf(L"set_x"), 4) << "set_x_changed does not spell x";
    expectSameLookups(indexed, scanned);

    // Entries past the indexed ones, and a replaced entry, in both tables.
    for (PFieldList* table : {&indexed, &scanned}) {
        table->addField(7, qwk::kTypeSFTime, L"added_changed", nullptr);
        table->addField(7, qwk::kTypeSFTime, L"x", nullptr);
    }
    expectSameLookups(indexed, scanned);
    EXPECT_EQ(indexed.getField(L"set_set_x")->type(), qwk::kTypeSFBool);
    EXPECT_EQ(indexed.indexOf(L"x_changed"), 4);
    EXPECT_EQ(indexed.getField(L"x_changed")->type(), qwk::kTypeSFTime) << "replaced in its place";
    EXPECT_EQ(indexed.indexOf(L"added"), static_cast<int>(kNames.size()));
}

TEST_F(FieldNameIndexTable, AnotherOrderIsScannedAndAnOlderIndexServesItsPrefix)
{
    PFieldList reordered;
    PFieldList scanned;
    fillBoth(reordered, scanned, defs, defs.nameIndex(), true);
    expectSameLookups(reordered, scanned);

    // A definition added later: the new index names it, and the older one
    // still serves the entries it names, the rest being scanned.
    const auto older = defs.nameIndex();
    defs.addFieldDef(L"added", 7, qwk::kTypeSFBool);
    PFieldList fresh;
    PFieldList withOlder;
    PFieldList freshScanned;
    fillBoth(fresh, freshScanned, defs, defs.nameIndex(), false);
    fill(withOlder, defs, false);
    withOlder.useNameIndex(older);
    EXPECT_EQ(fresh.indexOf(L"set_added"), static_cast<int>(kNames.size()));
    expectSameLookups(fresh, freshScanned);
    expectSameLookups(withOlder, freshScanned);
}

// Many fields beside the definitions' (a Script's) are found through a table
// of their names rather than a scan: the same entries a scan finds, as fields
// are replaced in place and appended after the table was made.
TEST(FieldNameTable, ManyFieldsBesideTheDefinitionsAreFoundAsAScanFindsThem)
{
    constexpr int kFiller = 40;
    PFieldList few;
    PFieldList many;
    for (int i = 0; i < kFiller; ++i)
        many.addField(7, qwk::kTypeSFInt32, L"f" + std::to_wstring(i), nullptr);
    for (const std::wstring& name : kNames) {
        few.addField(7, qwk::kTypeSFBool, name, nullptr);
        many.addField(7, qwk::kTypeSFBool, name, nullptr);
    }
    const auto expectSameEntries = [&] {
        for (const std::wstring& query : kQueries) {
            SCOPED_TRACE(query);
            const int at = few.indexOf(query);
            EXPECT_EQ(many.indexOf(query), at < 0 ? -1 : at + kFiller);
        }
    };
    expectSameEntries();
    EXPECT_EQ(many.indexOf(L"set_f39"), kFiller - 1);
    for (PFieldList* table : {&few, &many}) {
        table->addField(7, qwk::kTypeSFTime, L"x", nullptr);
        table->addField(7, qwk::kTypeSFTime, L"added_changed", nullptr);
    }
    expectSameEntries();
    EXPECT_EQ(many.getField(L"x_changed")->type(), qwk::kTypeSFTime) << "replaced in its place";
    EXPECT_EQ(many.size(), kFiller + static_cast<int>(kNames.size()) + 1);
}

} // namespace
} // namespace vrml::test
