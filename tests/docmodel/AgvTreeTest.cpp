/*
 * Checks the in-memory element tree: attribute lists, single attributes, elements with their text
 * pieces, and documents with their root. The tests build small objects by hand and read them back
 * through the public members. Two rules recur: an attribute name occurs once in a list, and a
 * definition decides what type an attribute gets. XmlTestFactory supplies the definitions where a
 * test needs them.
 */
#include "XmlTestVocabulary.h"

#include "base/StringList.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvAttrList.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/GenAgvWriter.h"

#include <gtest/gtest.h>

using namespace docmodeltest;
using qwk::AgvAttr;
using qwk::AgvElemDef;
using qwk::kTypeNull;

namespace {

void setInt(AgvAttrList& list, const std::wstring& name, int i)
{
    GenValue v(kTypeSFInt32);
    v.setInt(i);
    list.setValue(name, v);
}

void setString(AgvAttrList& list, const std::wstring& name, const std::wstring& s)
{
    GenValue v(kTypeSFString);
    v.setString(s);
    list.setValue(name, v);
}

} // namespace

// Four calls leave two attributes. The second "a" has the type of the first and replaces 1 with 2
// in place; the integer for "b" meets a string and is dropped.
TEST(AgvAttrList, SetValueReplacesOnlyASameTypedValueInItsPlace)
{
    AgvAttrList list;
    setInt(list, L"a", 1);
    setString(list, L"b", L"x");
    setInt(list, L"a", 2);
    setInt(list, L"b", 3); // another type: the old value stays
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.items()[0]->name, L"a");
    EXPECT_EQ(list.findValue(L"a")->getInt(), 2);
    EXPECT_EQ(list.findValue(L"b")->type(), kTypeSFString);
    EXPECT_EQ(list.findValue(L"b")->getString(), L"x");
    EXPECT_EQ(list.findValue(L"c"), nullptr);
}

// The list a writer lends to a stream names its attributes as AgvAttrList::setValue does,
// never writing into a value it was lent, and holds what it keeps beyond the caller's copies.
TEST(AgvLentAttrList, NamesRepeatAsSetValueAndLentValuesStayTheOwners)
{
    // These values belong to the test and outlive the list's use of them. They are read again at
    // the end to show that the list did not write into them.
    GenValue one(kTypeSFInt32);
    one.setInt(1);
    GenValue text(kTypeSFString);
    text.setString(L"x");
    const std::wstring a = L"a";
    const std::wstring b = L"b";
    qwk::AgvLentAttrList list;
    list.lend(a, one);
    list.lend(b, text);
    {
        GenValue two(kTypeSFInt32);
        two.setInt(2);
        // The list has to switch to a value of its own here: writing 2 through the lent pointer
        // would change one, which must still be 1.
        list.keep(L"a", two); // the same type: the new value, in the first place
        GenValue three(kTypeSFInt32);
        three.setInt(3);
        // This refused value dies at the end of the block, so the list must not go on pointing to
        // it.
        list.lend(b, three); // another type: the old value stays
        // Both the name, a temporary string, and the value are gone when the block ends. Reading
        // "c" and 3 afterwards works only if keep made copies of both.
        list.keep(L"c", three);
    }
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(*list.items()[0].name, L"a");
    EXPECT_EQ(list.items()[0].value->getInt(), 2);
    EXPECT_EQ(one.getInt(), 1);
    EXPECT_EQ(list.items()[1].value->getString(), L"x");
    EXPECT_EQ(text.getString(), L"x");
    EXPECT_EQ(*list.items()[2].name, L"c");
    EXPECT_EQ(list.items()[2].value->getInt(), 3);
    list.clear();
    EXPECT_TRUE(list.items().empty());
}

// An existing attribute comes back as it is even when another type is asked for, so callers cannot
// assume the requested type. Only a missing name makes a new attribute, here a vector with the
// text "0 0 0".
TEST(AgvAttrList, ObtainKeepsAnAttributeOfAnyTypeAndMakesTheDefaultOtherwise)
{
    AgvAttrList list;
    setString(list, L"a", L"x");
    EXPECT_EQ(list.obtain(L"a", kTypeSFInt32), list.find(L"a"));
    EXPECT_EQ(list.find(L"a")->value().type(), kTypeSFString);
    AgvAttr* made = list.obtain(L"n", kTypeSFVec3f);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(made->value().toString(), L"0 0 0");
}

TEST(AgvAttr, SetFromTextTakesTheTypeAndGivesTheParsersResult)
{
    GenValue text(kTypeSFString);
    text.setString(L"x");
    AgvAttr attr(L"a", text);
    EXPECT_EQ(attr.value().getString(), L"x");
    // The attribute held a string until now; parsing changes its type to the one passed in as well
    // as its value.
    EXPECT_TRUE(attr.setFromText(L"12", kTypeSFInt32));
    EXPECT_EQ(attr.value().type(), kTypeSFInt32);
    EXPECT_EQ(attr.value().getInt(), 12);
    // A value is a copy: the source may go away.
    AgvAttr copy(L"b", attr.value());
    // Changes the source after the copy was made: copy must still hold 12.
    attr.setFromText(L"13", kTypeSFInt32);
    EXPECT_EQ(copy.value().getInt(), 12);
}

// The type an attribute gets from its element, and what parsing text into it does.
TEST(AgvElem, ObtainAttrTypesFromTheDefinition)
{
    XmlTestFactory factory;
    // shape has a definition and plain has none. A name the definition lacks gets the null type
    // and refuses text, while an element without a definition takes any name tried here as a
    // string.
    AgvElem shape(L"Shape", kShapeType, factory.findDef(L"Shape"));
    AgvElem plain(L"Unknown", 0, nullptr);
    struct Case {
        AgvElem* element;
        const wchar_t* name;
        int type;
        bool parses;
        const wchar_t* text;
    } cases[] = {
        {&shape, L"count", kTypeSFInt32, true, L"4"},
        {&shape, L"points", kTypeMFVec3f, true, L"1 2 3, 4 5 6"},
        {&shape, L"bogus", kTypeNull, false, L""},
        {&plain, L"count", kTypeSFString, true, L"4"},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so the check fails if obtainAttr leaves it
        // unset.
        int type = -1;
        AgvAttr* attr = c.element->obtainAttr(c.name, type);
        EXPECT_EQ(type, c.type) << c.name;
        // Asking again must return the same attribute, not add a second one with that name.
        EXPECT_EQ(c.element->obtainAttr(c.name, type), attr) << c.name;
        EXPECT_EQ(attr->setFromText(c.type == kTypeMFVec3f ? L"1 2 3, 4 5 6" : L"4", type), c.parses)
            << c.name;
        EXPECT_EQ(attr->value().type(), c.type) << c.name;
        EXPECT_EQ(attr->value().toString(), c.text) << c.name;
    }
}

// Pieces are counted by call, not by line: two single lines and one list of two lines make three
// text pieces. CDATA is kept in a list of its own.
TEST(AgvElem, EachLineOrLinesMakeOnePiece)
{
    AgvElem e(L"Note", 0, nullptr);
    // An empty line still makes a piece, but one with no lines in it, hence the count of 0 below.
    e.addTextLine(L"");
    e.addTextLine(L"one");
    StringList lines;
    lines.add(L"a");
    lines.add(L"b");
    e.addText(lines);
    e.addCDataLine(L"");
    ASSERT_EQ(e.textPieces.count(), 3);
    EXPECT_EQ(e.textPieces.lists()[0]->count(), 0);
    EXPECT_EQ(e.textPieces.lists()[1]->get(0), L"one");
    EXPECT_TRUE(e.textPieces.lists()[2]->equals(lines));
    ASSERT_EQ(e.cdataPieces.count(), 1);
    EXPECT_EQ(e.cdataPieces.lists()[0]->count(), 0);
}

// Definitions are found by type id first, then by name; the element keeps its type id.
TEST(AgvElem, DefinitionLookup)
{
    XmlTestFactory factory;
    // The expected pointers come from lookups by name alone, so the cases can tell which of the
    // two keys won.
    AgvElemDef* box = factory.findDef(L"Box");
    AgvElemDef* shape = factory.findDef(L"Shape");
    struct Case {
        const wchar_t* name;
        int typeId;
        bool withFactory;
        AgvElemDef* def;
    } cases[] = {
        {L"Box", 0, true, box},
        {L"Shape", kBoxType, true, box},
        {L"Shape", 999, true, shape},
        {L"", 0, true, nullptr},
        {L"Nothing", 0, true, nullptr},
        {L"", kBoxType, true, box},
        {L"Box", kBoxType, false, nullptr},
    };
    // Each case goes through the direct lookup, a new child and a new root, which must agree. With
    // "Shape" and the id of Box, the id wins; with the unknown id 999, the name decides and the
    // child still keeps 999.
    for (const Case& c : cases) {
        // Without a factory no definition can be found, even for a known name and id, and the
        // result is null.
        qwk::AgvElemFactory* f = c.withFactory ? &factory : nullptr;
        EXPECT_EQ(qwk::lookupElemDef(f, c.typeId, c.name), c.def) << c.name << " " << c.typeId;
        AgvElem parent(L"P", 0, nullptr);
        AgvElem* child = parent.addChildByFactory(c.name, c.typeId, f);
        EXPECT_EQ(child->def, c.def);
        EXPECT_EQ(child->typeId, c.typeId);
        AgvDocument doc;
        EXPECT_EQ(doc.newRoot(c.name, c.typeId, f)->def, c.def);
    }
}

TEST(AgvDocument, NewRootReplacesThePreviousOne)
{
    XmlTestFactory factory;
    AgvDocument doc;
    AgvElem* first = doc.newRoot(L"Scene", 0, &factory);
    // Gives the first root a child, so that the empty children of the second show that nothing was
    // carried over.
    first->addChild(L"Shape", kShapeType, nullptr);
    AgvElem* second = doc.newRootWithDef(L"Other", 7, nullptr);
    EXPECT_EQ(doc.root.get(), second);
    EXPECT_EQ(second->name, L"Other");
    EXPECT_EQ(second->typeId, 7);
    EXPECT_TRUE(second->children.empty());
}
