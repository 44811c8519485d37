/*
 * Exercises element definitions: how they merge repeated declarations, hold defaults, share string
 * attributes, translate XML words, report change flags and choose the field of a parent that takes
 * a given child. The node field tests follow one path: a field is declared with access bits and
 * allowed types, the parent is asked about a child, and the answer is remembered. Several of them
 * therefore change a definition after asking and then ask again, so the order of the calls is part
 * of the test. Definitions built here are released by their holder, while those looked up in a
 * TestFactory stay with the factory.
 */
#include "DocTestVocabulary.h"

#include "base/Points.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

using namespace docmodeltest;

namespace {

// A definition without a factory.
TestDef* looseDef(int typeId, const wchar_t* name)
{
    // The caller owns the result and has to release it. With a null factory the definition cannot
    // turn a bare type id into another definition, which the abstract type test relies on.
    return new TestDef(typeId, name, nullptr);
}

// Owns one definition for the length of a scope and releases it through destroySelf rather than
// delete. The destructor also runs when a failed ASSERT leaves the test early.
struct DefHolder {
    explicit DefHolder(TestDef* d) : def(d) {}
    ~DefHolder() { def->destroySelf(); }
    TestDef* def;
};

} // namespace

// The second declaration of "x" adds only its access: 1 and 2 combine to 3, while flags 1, type
// SFInt32 and version 20 stay as first declared. The repeat also switches modification tracking
// on, which the first declaration alone did not.
TEST(GenElemDef, DeclaringANameTwiceMergesAccessAndTracksModification)
{
    DefHolder h(looseDef(1, L"T"));
    GenAttrDef* first = h.def->addAttrDef(1, kTypeSFInt32, L"x", 1, 20);
    EXPECT_FALSE(h.def->tracksModification());
    GenAttrDef* second = h.def->addAttrDef(2, kTypeSFString, L"x", 2, 30);
    EXPECT_EQ(first, second);
    EXPECT_EQ(h.def->attrDefCount(), 1);
    EXPECT_EQ(h.def->attrNames().count(), 1);
    EXPECT_EQ(first->access(), 3);
    EXPECT_EQ(first->flags(), 1u);
    EXPECT_EQ(first->type(), kTypeSFInt32);
    EXPECT_EQ(first->version(), 20);
    EXPECT_TRUE(h.def->tracksModification());
}

TEST(GenElemDef, DefaultsOfAnotherKindResetToTheTypesInitialValue)
{
    DefHolder h(looseDef(1, L"T"));
    h.def->addAttrDef(1, kTypeSFString, L"s", 0, 0);
    h.def->addAttrDef(1, kTypeSFInt32, L"i", 0, 0);
    ASSERT_TRUE(h.def->setDefaultString(L"s", L"abc"));
    EXPECT_EQ(h.def->attrDefault(L"s")->getString(), L"abc");
    // An int does not fit an SFString attribute, yet the call succeeds: the type stays and the
    // earlier "abc" is dropped for the initial value of the type. Success means that the name is
    // declared, not that the value was stored.
    EXPECT_TRUE(h.def->setDefaultInt(L"s", 5));
    EXPECT_EQ(h.def->attrDefault(L"s")->type(), kTypeSFString);
    EXPECT_EQ(h.def->attrDefault(L"s")->getString(), L"");
    EXPECT_TRUE(h.def->setDefaultInt(L"i", 5));
    EXPECT_EQ(h.def->attrDefault(L"i")->getInt(), 5);
    // An undeclared name is the failing case: the setter returns false, the default is null and
    // the type is 0.
    EXPECT_FALSE(h.def->setDefaultInt(L"missing", 5));
    EXPECT_EQ(h.def->attrDefault(L"missing"), nullptr);
    EXPECT_EQ(h.def->attrType(L"i"), kTypeSFInt32);
    EXPECT_EQ(h.def->attrType(L"missing"), 0);
}

// Each text keeps its one shared attribute whether it was asked last or
// earlier; only the exact text matches; a new default forgets them all.
TEST(GenElemDef, SharedStringAttributeFollowsTheExactTextAskedInAnyOrder)
{
    DefHolder h(looseDef(1, L"T"));
    GenAttrDef* field = h.def->addAttrDef(0, kTypeSFString, L"containerField", 0, 0);
    const GenAttr* children = field->sharedStringAttr(L"children");
    const GenAttr* geometry = field->sharedStringAttr(L"geometry");
    ASSERT_NE(children, nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_NE(children, geometry);
    // "geometry" was asked last, so the sequence covers a repeat of the latest text, a return to
    // an earlier one, an immediate repeat and a switch back.
    const struct {
        const wchar_t* text;
        const GenAttr* shared;
    } asked[] = {
        {L"geometry", geometry}, {L"children", children}, {L"children", children}, {L"geometry", geometry}};
    for (const auto& a : asked)
        EXPECT_EQ(field->sharedStringAttr(a.text), a.shared) << a.text;

    // A text that reads the same up to a 0 unit is another text.
    const std::wstring withNul(L"ab\0c", 4);
    // The explicit length 4 above keeps the units behind the 0. Built from the literal alone, the
    // string would end at "ab" and both questions would carry the same text.
    const GenAttr* ab = field->sharedStringAttr(L"ab");
    const GenAttr* abNul = field->sharedStringAttr(withNul);
    EXPECT_NE(ab, abNul);
    EXPECT_EQ(field->sharedStringAttr(L"ab"), ab);
    EXPECT_EQ(field->sharedStringAttr(withNul), abNul);

    // The pointers fetched before this call are not used after it. What follows compares new
    // answers by their text and with each other.
    field->setDefaultString(L"x");
    const GenAttr* again = field->sharedStringAttr(L"ab");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value().getString(), L"ab");
    EXPECT_EQ(field->sharedStringAttr(L"ab"), again);
    EXPECT_EQ(field->sharedStringAttr(L"geometry")->value().getString(), L"geometry");
}

TEST(GenElemDef, DefaultFromText)
{
    DefHolder h(looseDef(1, L"T"));
    h.def->addAttrDef(1, kTypeSFVec3f, L"size", 0, 0);
    // The three numbers fill x, y and z in order. 3.5 has an exact binary form, so plain equality
    // is enough.
    ASSERT_TRUE(h.def->setDefaultFromText(L"size", L"1 2 3.5"));
    const qwk::Point3D p = h.def->attrDefault(L"size")->getPoint3D();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3.5);
}

TEST(GenElemDef, EnumValues)
{
    // The constructor takes type, name, access, flags and version, whereas addAttrDef takes the
    // access first.
    GenAttrDef d(kTypeSFString, L"e", 1, 0, 0);
    // Three arguments give two values: "@" is left out and the other two keep their order.
    d.addEnumValues(L"@", L"", L"b");
    ASSERT_EQ(d.enumValues().count(), 2);
    EXPECT_EQ(d.enumValues().get(0), L"");
    EXPECT_EQ(d.enumValues().get(1), L"b");
}

TEST(GenElemDef, OutputOnlyNodeFieldIsNeverAContainerField)
{
    TestFactory factory;
    const GenElemDef* box = factory.findDef(L"Box");
    DefHolder h(new TestDef(1, L"Holder", &factory));
    // Access 4 is output only and 2 is input only. Both fields allow Box, but neither can hold a
    // child, so the three lookups below come back empty.
    h.def->addAttrDef(4, kTypeSFNode, L"out", 0, 0)->addAllowedType(kBoxType);
    h.def->addAttrDef(2, kTypeSFNode, L"in", 0, 0)->addAllowedType(kBoxType);
    EXPECT_EQ(h.def->findNodeFieldFor(*box), nullptr);
    EXPECT_EQ(h.def->containerFieldFor(*box), L"");
    EXPECT_EQ(h.def->nodeFieldForTypeId(kBoxType), nullptr);
    // Asking about a field by name goes by its allowed types and not its access, so "out" accepts
    // Box although no lookup would choose it.
    EXPECT_TRUE(h.def->fieldAccepts(L"out", *box));
    // Access 7 includes the bit that the two fields above lack. The same question was just
    // answered with nothing, so this also shows that an empty answer does not outlive a new field.
    h.def->addAttrDef(7, kTypeSFNode, L"geometry", 0, 0)->addAllowedType(kBoxType);
    EXPECT_EQ(h.def->containerFieldFor(*box), L"geometry");
}

TEST(GenElemDef, ParentsOfOneTypeIdKeepTheirOwnNodeFields)
{
    // The remembered answers are placed by the two type ids: three parents
    // of one id asked in turn for the same child share a place that holds
    // two, and each still finds its own field.
    TestFactory factory;
    const GenElemDef* box = factory.findDef(L"Box");
    DefHolder a(new TestDef(1, L"A", &factory));
    DefHolder b(new TestDef(1, L"B", &factory));
    DefHolder c(new TestDef(1, L"C", &factory));
    a.def->addAttrDef(7, kTypeSFNode, L"geometry", 0, 0)->addAllowedType(kBoxType);
    b.def->addAttrDef(7, kTypeSFNode, L"shape", 0, 0)->addAllowedType(kBoxType);
    // From the second round on, each parent asks after the two others have used the shared place.
    // A mixed-up entry would give A the field "shape", or give C a field although it declares
    // none.
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(a.def->findNodeFieldFor(*box), nullptr);
        EXPECT_EQ(a.def->findNodeFieldFor(*box)->name(), L"geometry");
        ASSERT_NE(b.def->findNodeFieldFor(*box), nullptr);
        EXPECT_EQ(b.def->findNodeFieldFor(*box)->name(), L"shape");
        EXPECT_EQ(c.def->findNodeFieldFor(*box), nullptr);
    }
}

TEST(GenElemDef, AbstractTypesCountOnlyThroughAFactory)
{
    TestFactory factory;
    const GenElemDef* box = factory.findDef(L"Box"); // implements kGeometryNode
    DefHolder withFactory(new TestDef(1, L"P", &factory));
    DefHolder withoutFactory(looseDef(2, L"Q"));
    // Both parents get the same field, so the factory is the only thing that can make their
    // answers differ.
    for (TestDef* d : {withFactory.def, withoutFactory.def})
        d->addAttrDef(7, kTypeSFNode, L"geometry", 0, 0)->addAllowedType(kGeometryNode);

    // Only the number of Box is passed in. The factory leads from it to the definition of Box,
    // whose abstract type kGeometryNode is what the field allows.
    ASSERT_NE(withFactory.def->nodeFieldForTypeId(kBoxType), nullptr);
    EXPECT_EQ(withFactory.def->nodeFieldForTypeId(kBoxType)->name(), L"geometry");
    EXPECT_EQ(withFactory.def->nodeFieldForTypeId(999), nullptr); // not registered
    EXPECT_EQ(withoutFactory.def->nodeFieldForTypeId(kBoxType), nullptr);
    // The definition itself is still accepted through its abstract type.
    EXPECT_NE(withoutFactory.def->findNodeFieldFor(*box), nullptr);

    // Without a factory an accept-any field or a listed id is found.
    withoutFactory.def->addAttrDef(7, kTypeMFNode, L"any", GenAttrDef::kAcceptsAnyNode, 0);
    // "geometry" lists only the abstract id, which does not equal kBoxType, so the lookup passes
    // over it and takes "any".
    ASSERT_NE(withoutFactory.def->nodeFieldForTypeId(kBoxType), nullptr);
    EXPECT_EQ(withoutFactory.def->nodeFieldForTypeId(kBoxType)->name(), L"any");
}

TEST(GenElemDef, IsOfTypeAndAcceptsDef)
{
    TestFactory factory;
    const GenElemDef* shape = factory.findDef(L"Shape");
    // A definition is of its own type id and of each abstract type it implements.
    EXPECT_TRUE(shape->isOfType(kShapeType));
    EXPECT_TRUE(shape->isOfType(kChildNode));
    EXPECT_FALSE(shape->isOfType(kGeometryNode));
    GenAttrDef any(kTypeMFNode, L"any", 7, GenAttrDef::kAcceptsAnyNode, 0);
    // With neither the accept-any flag nor an allowed type a node field accepts nothing. One
    // matching abstract type is enough to change that.
    GenAttrDef none(kTypeMFNode, L"none", 7, 0, 0);
    EXPECT_TRUE(any.acceptsDef(*shape));
    EXPECT_FALSE(none.acceptsDef(*shape));
    none.addAllowedType(kChildNode);
    EXPECT_TRUE(none.acceptsDef(*shape));
}

TEST(GenElemDef, XmlAttributeTranslation)
{
    DefHolder field(looseDef(310, L"field"));
    DefHolder fieldValue(looseDef(311, L"fieldValue"));
    DefHolder other(looseDef(312, L"other"));
    // All three declare the same attributes, so any difference in translation comes from the
    // definition asked and not from its fields.
    for (TestDef* d : {field.def, fieldValue.def, other.def}) {
        d->addAttrDef(0, kTypeSFString, L"accessType", 0, 0);
        d->addAttrDef(0, kTypeSFString, L"type", 0, 0);
        d->addAttrDef(0, kTypeSFString, L"name", 0, 0);
    }
    struct Case {
        TestDef* def;
        const wchar_t* attr;
        const wchar_t* xml;
        const wchar_t* stored;
    };
    // Words are matched with their case: "inputOnly" becomes "2", but "InputOnly" is unknown and
    // becomes "0", as does "sfbool". Only accessType and type of field and fieldValue are
    // translated; other attributes and other definitions hand the text back unchanged.
    const Case cases[] = {
        {field.def, L"accessType", L"InputOnly", L"0"},
        {field.def, L"accessType", L"inputOnly", L"2"},
        {field.def, L"accessType", L"inputOutput", L"7"},
        {fieldValue.def, L"accessType", L"outputOnly", L"4"},
        {other.def, L"accessType", L"InputOnly", L"InputOnly"},
        {field.def, L"type", L"SFVec4f", L"35"},
        {field.def, L"type", L"SFBool", L"1"},
        {field.def, L"type", L"sfbool", L"0"},
        {other.def, L"type", L"SFBool", L"SFBool"},
        {field.def, L"name", L"inputOnly", L"inputOnly"},
        {field.def, L"undeclared", L"inputOnly", L"inputOnly"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.def->decodeXmlAttr(c.attr, c.xml), c.stored) << c.attr << " " << c.xml;

    EXPECT_EQ(field.def->encodeXmlAttr(L"type", L"35"), L"SFVec4f");
    EXPECT_EQ(field.def->encodeXmlAttr(L"accessType", L"7"), L"inputOutput");
    // No access word stands for 3, so encoding gives an empty text, unlike decoding, where an
    // unknown word gives "0".
    EXPECT_EQ(field.def->encodeXmlAttr(L"accessType", L"3"), L"");
    EXPECT_EQ(other.def->encodeXmlAttr(L"accessType", L"3"), L"3");
}

TEST(GenElemDef, ChangeFlagsLookTheNameUpAsGivenFirst)
{
    DefHolder h(looseDef(1, L"IndexedQuadSet"));
    h.def->addAttrDef(2, kTypeMFInt32, L"set_index", GenAttrDef::kChangeClass1, 0);
    h.def->addAttrDef(1, kTypeMFInt32, L"index", GenAttrDef::kChangeClass2, 0);
    h.def->addAttrDef(4, kTypeSFInt32, L"value_changed", GenAttrDef::kChangeClass2, 0);
    h.def->addAttrDef(7, kTypeSFVec3f, L"translation", GenAttrDef::kChangeClass1, 0);
    struct Case {
        const wchar_t* name;
        bool flag1;
        bool flag2;
    };
    // The rows depend on the exact name being tried before any affix is removed. For
    // "set_index_changed" nothing matches as given, and both affixes go at once: the result is
    // "index" with class 2. Removing only "_changed" would have found "set_index" with class 1.
    const Case cases[] = {
        {L"set_index", true, false}, // its own flags, not those of "index"
        {L"index", false, true},
        {L"value_changed", false, true},   // declared with the affix
        {L"set_translation", true, false}, // stripped only because nothing matched
        {L"translation_changed", true, false},
        {L"set_index_changed", false, true}, // stripped to "index"
        {L"missing", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.def->fieldChangeFlag1(c.name), c.flag1) << c.name;
        EXPECT_EQ(h.def->fieldChangeFlag2(c.name), c.flag2) << c.name;
    }
}

TEST(GenElemDef, CreateAttrForTakesTheDeclaredAccess)
{
    TestFactory factory;
    std::unique_ptr<GenElem> shape(factory.newElement(L"Shape"));
    // A new Shape already has "label", so it is deleted first and the attribute checked below is a
    // newly made one.
    shape->deleteAttrNamed(L"label");
    GenAttr* attr = factory.findDef(L"Shape")->createAttrFor(*shape, L"label");
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->access(), 7);
    EXPECT_EQ(attr->def(), factory.findDef(L"Shape")->findAttrDef(L"label"));
    EXPECT_EQ(factory.findDef(L"Shape")->createAttrFor(*shape, L"missing"), nullptr);
}

// The answer is remembered per child definition: each change of the parent's
// fields or of the child's abstract types must show in the next answer.
TEST(GenElemDef, RememberedNodeFieldFollowsDefinitionChanges)
{
    TestFactory factory;
    DefHolder holder(new TestDef(1, L"Holder", &factory));
    DefHolder child(looseDef(50, L"Child"));
    // Asks anew at each call, so every check below sees the definitions as they are at that
    // moment.
    const auto answer = [&] { return holder.def->containerFieldFor(*child.def); };

    holder.def->addAttrDef(2, kTypeSFNode, L"in", 0, 0)->addAllowedType(50);
    EXPECT_EQ(answer(), L"");
    holder.def->addAttrDef(7, kTypeMFNode, L"any", GenAttrDef::kAcceptsAnyNode, 0);
    EXPECT_EQ(answer(), L"any"); // a field added
    // Declaring "in" again adds 1 to its access 2, giving 3, and keeps its allowed type 50. A
    // field that lists the child's type then wins over one that accepts any node.
    holder.def->addAttrDef(1, kTypeSFNode, L"in", 0, 0);
    EXPECT_EQ(answer(), L"in"); // inputOnly became writable at creation

    DefHolder other(looseDef(51, L"Other"));
    const auto otherAnswer = [&] { return holder.def->containerFieldFor(*other.def); };
    // "slot" allows no type yet, and once it allows 60 the child is still not of that type. The
    // answer changes only when both sides agree.
    GenAttrDef* slot = holder.def->addAttrDef(7, kTypeSFNode, L"slot", 0, 0);
    EXPECT_EQ(otherAnswer(), L"any");
    slot->addAllowedType(60);
    EXPECT_EQ(otherAnswer(), L"any");
    other.def->addAbstractType(60); // the child's side changes
    EXPECT_EQ(otherAnswer(), L"slot");
    // As a string field "slot" can no longer hold a node, although 60 was added to its allowed
    // types, so the answer falls back to "any".
    slot->changeType(kTypeSFString);
    EXPECT_EQ(otherAnswer(), L"any");
    EXPECT_EQ(answer(), L"in");
}

// Each thread keeps the answers it was given: a change made on another thread
// must show in its next answer all the same.
TEST(GenElemDef, NodeFieldAnswerOnAThreadFollowsChangesMadeElsewhere)
{
    TestFactory factory;
    DefHolder holder(new TestDef(1, L"Holder", &factory));
    DefHolder child(looseDef(50, L"Child"));
    holder.def->addAttrDef(7, kTypeMFNode, L"any", GenAttrDef::kAcceptsAnyNode, 0);
    // The two promises fix the order: the reader asks, this thread changes the definition, the
    // reader asks again. They also keep the change from overlapping with either question.
    std::promise<void> asked;
    std::promise<void> changed;
    std::wstring first;
    std::wstring second;
    // Both questions must come from this one thread, since a new thread would have no earlier
    // answer to get wrong.
    std::thread reader([&] {
        first = holder.def->containerFieldFor(*child.def);
        asked.set_value();
        changed.get_future().wait();
        second = holder.def->containerFieldFor(*child.def);
    });
    asked.get_future().wait();
    holder.def->addAttrDef(7, kTypeSFNode, L"slot", 0, 0)->addAllowedType(50);
    changed.set_value();
    // The strings are written by the reader, so they may be read only after the join.
    reader.join();
    EXPECT_EQ(first, L"any");
    EXPECT_EQ(second, L"slot");
}
