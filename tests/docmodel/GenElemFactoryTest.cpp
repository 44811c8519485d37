/*
 * Tests the factory that maps element names and type ids to definitions and builds elements from
 * them. Ids lead to names and names to definitions, so replacing or clearing a name also changes
 * what its ids find. The vocabulary is registered on first use, and counters in TestFactory show
 * when that happens and how often lookups by name run. A registered definition belongs to the
 * factory for as long as its name leads to it; a replaced one must be released by the test.
 */
#include "DocTestVocabulary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace docmodeltest;

namespace {

// A factory without a vocabulary of its own, so its tables hold just what a test registers.
// registerAll still has to mark the registration as done.
class BareFactory : public GenElemFactory {
  public:
    explicit BareFactory(int expected) : GenElemFactory(expected) {}
    void registerAll() override { setRegistered(); }
    void createRootContent(GenElem&) override {}
};

} // namespace

TEST(GenElemFactory, RegistersLazilyOnceOnFirstLookup)
{
    TestFactory factory;
    EXPECT_EQ(factory.registerCalls, 0);
    EXPECT_NE(factory.findDef(L"Shape"), nullptr);
    EXPECT_EQ(factory.registerCalls, 1);
    // Each way of asking is tried once more after the first lookup. The new element belongs to the
    // caller, hence the delete.
    factory.findDefById(kBoxType);
    factory.typeIdOf(L"Box");
    factory.nameOfTypeId(kBoxType);
    delete factory.newElement(L"Box");
    EXPECT_EQ(factory.registerCalls, 1);
}

TEST(GenElemFactory, RegisterDefRegistersTheVocabularyFirst)
{
    TestFactory factory;
    // Registering counts as first use: the vocabulary goes in before "Extra", and the later
    // lookups do not register it again.
    factory.registerDef(new TestDef(70, L"Extra", &factory));
    EXPECT_EQ(factory.registerCalls, 1);
    EXPECT_EQ(factory.typeIdOf(L"Extra"), 70);
    EXPECT_EQ(factory.typeIdOf(L"Shape"), kShapeType);
    EXPECT_EQ(factory.registerCalls, 1);
}

TEST(GenElemFactory, BucketCountFromExpectedCount)
{
    // The table gets one and a half times the expected count: 300 gives 450 and 20 gives 30.
    EXPECT_EQ(BareFactory(300).bucketCount(), 450);
    EXPECT_EQ(BareFactory(20).bucketCount(), 30);
}

TEST(GenElemFactory, UnknownIdGivesNullWithoutAskingByName)
{
    TestFactory factory;
    factory.findDef(L"Shape");
    // The counter is compared rather than reset, because the lookup above has already raised it.
    const int callsBefore = factory.findDefCalls;
    EXPECT_EQ(factory.findDefById(999), nullptr);
    EXPECT_EQ(factory.findDefCalls, callsBefore);
    EXPECT_EQ(factory.nameOfTypeId(999), L"");
    EXPECT_EQ(factory.typeIdOf(L"Nothing"), 0);

    // A known id goes through its name.
    EXPECT_EQ(factory.findDefById(kShapeType), factory.findDef(L"Shape"));
    EXPECT_GT(factory.findDefCalls, callsBefore);
}

TEST(GenElemFactory, SecondDefinitionUnderOneNameReplacesTheFirst)
{
    TestFactory factory;
    auto* first = new TestDef(60, L"Twin", &factory);
    auto* second = new TestDef(61, L"Twin", &factory);
    factory.registerDef(first);
    // Ids 60 and 61 now both lead to the name "Twin", and that name leads to the second
    // definition. Asking for 60 therefore returns a definition whose own id is 61.
    factory.registerDef(second);
    EXPECT_EQ(factory.findDef(L"Twin"), second);
    EXPECT_EQ(factory.findDefById(60), second); // through the name
    EXPECT_EQ(factory.findDefById(61), second);
    // The replaced definition is no longer reachable, so the factory does not release it.
    first->destroySelf();
}

TEST(GenElemFactory, RepeatedLookupsFollowEveryChangeOfTheTables)
{
    BareFactory factory(20);
    // Same length, first and last character: looked up in turn, each finds its own.
    auto* shape = new TestDef(1, L"Shape", &factory);
    auto* scope = new TestDef(2, L"Scope", &factory);
    factory.registerDef(shape);
    factory.registerDef(scope);
    // The second round repeats each question after the other names were asked, including "Spare",
    // which must stay unknown.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(factory.findDef(std::wstring(L"Shape")), shape);
        EXPECT_EQ(factory.findDef(L"Scope"), scope);
        EXPECT_EQ(factory.findDef(L"Spare"), nullptr);
    }
    // A later definition under the name answers from then on.
    auto* again = new TestDef(3, L"Shape", &factory);
    factory.registerDef(again);
    EXPECT_EQ(factory.findDef(L"Shape"), again);
    shape->destroySelf(); // no longer reachable: the factory does not release it
    // Cleared tables answer nothing, though the name was just found.
    factory.clearDefs();
    EXPECT_EQ(factory.findDef(L"Shape"), nullptr);
    EXPECT_EQ(factory.findDef(L"Scope"), nullptr);

    // Another factory answers from its own tables.
    BareFactory other(20);
    // The same name is registered in a second factory while the first is empty, so an answer
    // carried over between them would show in either check.
    auto* its = new TestDef(4, L"Scope", &other);
    other.registerDef(its);
    EXPECT_EQ(other.findDef(L"Scope"), its);
    EXPECT_EQ(factory.findDef(L"Scope"), nullptr);
}

TEST(GenElemFactory, NewElement)
{
    TestFactory factory;
    // An unknown name still gives an element: it keeps the name but has type id 0, no definition
    // and no attributes.
    std::unique_ptr<GenElem> unknown(factory.newElement(L"Mystery"));
    EXPECT_EQ(unknown->typeId(), 0);
    EXPECT_EQ(unknown->getName(), L"Mystery");
    EXPECT_EQ(unknown->def(), nullptr);
    EXPECT_EQ(unknown->attributeCount(), 0);
    EXPECT_EQ(unknown->parent(), nullptr);

    std::unique_ptr<GenElem> box(factory.newElement(L"Box"));
    EXPECT_EQ(box->typeId(), kBoxType);
    EXPECT_EQ(box->def(), factory.findDef(L"Box"));
    ASSERT_EQ(box->attributeCount(), 2); // the attributes created by default
    EXPECT_EQ(box->attrAt(0)->getName(), L"containerField");
    EXPECT_EQ(box->attrAt(1)->getName(), L"size");
}

TEST(GenElemFactory, ClearDefsEmptiesBothMaps)
{
    TestFactory factory;
    factory.findDef(L"Shape");
    // The vocabulary is not registered a second time after clearing, so even its own names stay
    // unknown.
    factory.clearDefs();
    EXPECT_EQ(factory.findDef(L"Shape"), nullptr);
    EXPECT_EQ(factory.nameOfTypeId(kShapeType), L"");
}

TEST(GenElemFactory, DefinitionsWalkInRegistrationOrder)
{
    TestFactory factory;
    std::vector<std::wstring> names;
    // Nothing was looked up before, so asking for the list is itself what triggers the
    // registration.
    for (const GenElemDef* def : factory.definitions())
        names.push_back(def->getName());
    EXPECT_EQ(factory.registerCalls, 1);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Doc", L"Scene", L"Shape", L"Box", L"Group", L"Plain"}));

    // Past a growth of the name table the order of first registration holds.
    BareFactory grown(2);
    // Twenty definitions go into a factory told to expect 2. Ids run from 100 for "E0" to 119 for
    // "E19", so position i must hold id 100 + i.
    for (int i = 0; i < 20; ++i)
        grown.registerDef(new TestDef(100 + i, L"E" + std::to_wstring(i), &grown));
    const std::vector<GenElemDef*> defs = grown.definitions();
    ASSERT_EQ(defs.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(defs[static_cast<size_t>(i)]->typeId(), 100 + i);
}
