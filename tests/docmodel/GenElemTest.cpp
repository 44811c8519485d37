#include "DocTestVocabulary.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/ElemTag.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace docmodeltest;

namespace {

class GenElemTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc->setUndoRecording(true);
        prepare();
    }

    // A fresh Shape in the scene, no history, nothing modified, the listener
    // on the shape and on its "label".
    void prepare()
    {
        listener.GenElemListener::detachAll();
        listener.GenAttrListener::detachAll();
        doc->scene()->clearChildren();
        shape = doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
        doc->clearUndoHistory();
        doc->clearModified();
        listener.GenElemListener::attach(shape);
        listener.GenAttrListener::attach(shape->findAttr(L"label"));
        log.clear();
    }

    TestFactory factory;
    std::vector<std::wstring> log;
    LogListener listener{L"L", &log};
    std::unique_ptr<TestDoc> doc = std::make_unique<TestDoc>(&factory, true);
    GenElem* shape = nullptr;
};

std::vector<std::wstring> names(const GenElem& e)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < e.attributeCount(); ++i)
        out.push_back(e.attrAt(i)->getName());
    return out;
}

} // namespace

// What each attribute operation hands on: result, undo records, events, marks.
TEST_F(GenElemTest, WhatEachAttributeOperationHandsOn)
{
    struct Case {
        const char* what;
        std::function<bool(GenElem&)> act;
        bool result;
        int ops;
        std::vector<std::wstring> events;
        bool modified;
        int attrDelta;
    };
    const GenAttrDef* countDef = factory.findDef(L"Shape")->findAttrDef(L"count");
    const Case cases[] = {
        {"setAttrInt of an undeclared name",
         [](GenElem& e) { return e.setAttrInt(L"x", 5); },
         false,
         0,
         {},
         false,
         0},
        {"setAttrInt on an SFString attribute",
         [](GenElem& e) { return e.setAttrInt(L"label", 5); },
         true,
         1,
         {L"L:1", L"L:a1"},
         true,
         0},
        {"setting the value it already has",
         [](GenElem& e) { return e.setAttrString(L"label", L""); },
         true,
         1,
         {L"L:1", L"L:a1"},
         true,
         0},
        {"setting a non-significant value",
         [](GenElem& e) { return e.setAttrString(L"note", L"n"); },
         true,
         1,
         {L"L:1"},
         false,
         0},
        {"obtainAttr of an existing significant attribute",
         [](GenElem& e) { return e.obtainAttr(L"label") != nullptr; },
         true,
         0,
         {},
         true,
         0},
        {"obtainAttr of a declared attribute not yet there",
         [](GenElem& e) { return e.obtainAttr(L"size") != nullptr; },
         true,
         1,
         {L"L:2"},
         true,
         1},
        {"removeAttr of a missing name",
         [](GenElem& e) { return e.removeAttr(L"size"); },
         false,
         0,
         {},
         false,
         0},
        {"removeAttr of a significant attribute",
         [](GenElem& e) { return e.removeAttr(L"label"); },
         true,
         1,
         {L"L:3", L"L:a3"},
         true,
         -1},
        {"removeAttr of a non-significant attribute",
         [](GenElem& e) { return e.removeAttr(L"note"); },
         true,
         1,
         {L"L:3"},
         false,
         -1},
        {"insertAttrCopy",
         [&](GenElem& e) {
             GenAttr count(kTypeSFInt32, L"count", 7, const_cast<GenAttrDef*>(countDef));
             return e.insertAttrCopy(count) != nullptr;
         },
         true,
         0,
         {},
         true,
         0},
        {"deleteAttrNamed",
         [](GenElem& e) {
             e.deleteAttrNamed(L"label");
             return true;
         },
         true,
         0,
         {L"L:a3"},
         false,
         -1},
        {"setDEF",
         [](GenElem& e) {
             e.setDEF(L"D");
             return true;
         },
         true,
         1,
         {L"L:1"},
         true,
         0},
    };
    for (const Case& c : cases) {
        prepare();
        const int attrsBefore = shape->attributeCount();
        EXPECT_EQ(c.act(*shape), c.result) << c.what;
        EXPECT_EQ(recordedOps(*doc->undoMan()), c.ops) << c.what;
        EXPECT_EQ(log, c.events) << c.what;
        EXPECT_EQ(shape->isModified(), c.modified) << c.what;
        EXPECT_EQ(doc->scene()->isModified(), c.modified) << c.what;
        EXPECT_EQ(shape->attributeCount() - attrsBefore, c.attrDelta) << c.what;
    }
}

TEST_F(GenElemTest, SetAttrIntOnAStringStoresTheEmptyString)
{
    shape->setAttrString(L"label", L"abc");
    doc->clearUndoHistory();
    EXPECT_TRUE(shape->setAttrInt(L"label", 5));
    EXPECT_EQ(shape->getAttrString(L"label"), L"");
    const qwk::GenOp* op = doc->undoMan()->openGroup()->opAt(0);
    EXPECT_EQ(op->kind(), 1);
    EXPECT_EQ(op->oldValue()->getString(), L"abc");
    EXPECT_EQ(op->newValue()->getString(), L"");
}

TEST_F(GenElemTest, SetDefTellsTheOwnDefinitionWithoutListeners)
{
    listener.GenElemListener::detachAll();
    TestDef* shapeDef = factory.testDef(L"Shape");
    shapeDef->attrEvents.clear();
    shape->setDEF(L"D");
    shape->setNodeType(L"T");
    EXPECT_EQ(shapeDef->attrEvents, (std::vector<std::wstring>{L"DEF", L"nodeType"}));
    EXPECT_EQ(shape->getDEF(), L"D");
    EXPECT_EQ(shape->getNodeType(), L"T");
}

// Default attributes read their definition's default until written; a write
// into one never reaches the definition, another element or a copy.
TEST_F(GenElemTest, WritingADefaultAttributeLeavesTheDefinitionAndOtherElementsAlone)
{
    const GenAttrDef* labelDef = factory.findDef(L"Shape")->findAttrDef(L"label");
    GenElem* other = doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    GenAttr* otherLabel = other->findAttr(L"label");
    ASSERT_NE(otherLabel, nullptr);
    GenAttr copy(*otherLabel);
    doc->clearUndoHistory();

    EXPECT_TRUE(shape->setAttrString(L"label", L"mine"));
    EXPECT_TRUE(copy.setString(L"copy"));
    other->findAttr(L"count")->setInt(3);

    EXPECT_EQ(shape->getAttrString(L"label"), L"mine");
    EXPECT_EQ(copy.value().getString(), L"copy");
    EXPECT_EQ(other->getAttrString(L"label"), L"");
    EXPECT_EQ(labelDef->defaultValue().getString(), L"");
    EXPECT_EQ(shape->getAttrInt(L"count"), 0);
    EXPECT_EQ(factory.findDef(L"Shape")->findAttrDef(L"count")->defaultValue().getInt(), 0);
    // The undo record holds the default as the old value.
    const qwk::GenOp* op = doc->undoMan()->openGroup()->opAt(0);
    EXPECT_EQ(op->oldValue()->getString(), L"");
    EXPECT_EQ(op->newValue()->getString(), L"mine");
}

// An untouched default has no attribute object: reading shows the
// definition's, asking for the attribute makes it, and a copy of the element
// leaves untouched what was untouched while keeping what was written.
TEST_F(GenElemTest, UntouchedDefaultsAreMadeOnlyWhenAskedFor)
{
    doc->setUndoRecording(false); // as while a file is read
    GenElem* fresh = doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    const std::vector<std::wstring> declared = names(*shape); // makes every attribute of shape
    ASSERT_EQ(fresh->attributeCount(), static_cast<int>(declared.size()));
    for (int i = 0; i < fresh->attributeCount(); ++i) {
        SCOPED_TRACE(declared[static_cast<size_t>(i)]);
        // Its place in the scene is written into the child as it is made.
        EXPECT_EQ(fresh->isUntouchedAt(i), declared[static_cast<size_t>(i)] != L"containerField");
        EXPECT_EQ(fresh->viewAttrAt(i)->getName(), declared[static_cast<size_t>(i)]);
        EXPECT_TRUE(fresh->viewAttrAt(i)->value().equals(shape->attrAt(i)->value()));
    }
    EXPECT_EQ(fresh->getAttrString(L"label"), L"");
    EXPECT_EQ(fresh->countFieldAttrs(), shape->countFieldAttrs());
    EXPECT_TRUE(fresh->isUntouchedAt(1));

    GenAttr* count = fresh->findAttr(L"count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->owner(), fresh);
    EXPECT_EQ(fresh->findAttr(L"count"), count); // made once
    count->setInt(4);
    EXPECT_EQ(fresh->getAttrInt(L"count"), 4);

    GenElem* copy = doc->scene()->appendCopy(fresh);
    ASSERT_NE(copy, nullptr);
    auto untouched = [](const GenElem* e, const std::wstring& name) {
        for (int i = 0; i < e->attributeCount(); ++i)
            if (e->viewAttrAt(i)->getName() == name)
                return e->isUntouchedAt(i);
        return false;
    };
    EXPECT_TRUE(untouched(copy, L"label"));
    EXPECT_TRUE(untouched(copy, L"note"));
    EXPECT_FALSE(untouched(copy, L"count"));
    EXPECT_EQ(copy->getAttrInt(L"count"), 4);

    // The field a new child stands in is one text its definition shares
    // while no history is kept; the child that changes it gets its own attribute.
    const GenAttr* place = fresh->viewAttr(L"containerField");
    EXPECT_EQ(place->value().getString(), L"children");
    EXPECT_EQ(copy->viewAttr(L"containerField"), place);
    copy->setContainerField(L"other");
    EXPECT_EQ(copy->getContainerField(), L"other");
    EXPECT_EQ(fresh->getContainerField(), L"children");
    EXPECT_EQ(fresh->viewAttr(L"containerField"), place);
}

// Elements of one type showing only defaults share one block of slots with
// their definition: a change in one of them (a containerField set while a
// file is read, an attribute made, one removed or added) never shows in
// another, nor in an element made later.
TEST_F(GenElemTest, ElementsSharingTheirDefaultsChangeOneByOne)
{
    doc->setUndoRecording(false); // as while a file is read
    std::vector<GenElem*> shapes;
    for (int i = 0; i < 5; ++i)
        shapes.push_back(doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L""));
    const std::vector<std::wstring> declared = names(*shape);
    shapes[1]->setContainerField(L"other");
    shapes[2]->findAttr(L"count")->setInt(7);
    ASSERT_TRUE(shapes[3]->removeAttr(L"note"));
    shapes[4]->addNewAttr(kTypeSFString, L"extra", nullptr)->setString(L"x");
    GenElem* later = doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");

    for (GenElem* e : {shapes[0], shapes[1], shapes[2], later}) {
        EXPECT_EQ(e->attributeCount(), static_cast<int>(declared.size()));
        EXPECT_EQ(e->getContainerField(), e == shapes[1] ? L"other" : L"children");
        EXPECT_EQ(e->getAttrInt(L"count"), e == shapes[2] ? 7 : 0);
        EXPECT_EQ(e->viewAttr(L"extra"), nullptr);
        for (int i = 0; i < e->attributeCount(); ++i)
            EXPECT_EQ(e->isUntouchedAt(i), e->viewAttrAt(i)->getName() != L"containerField" &&
                                               !(e == shapes[2] && e->viewAttrAt(i)->getName() == L"count"));
    }
    EXPECT_EQ(shapes[3]->viewAttr(L"note"), nullptr);
    EXPECT_EQ(shapes[3]->attributeCount(), static_cast<int>(declared.size()) - 1);
    EXPECT_EQ(shapes[4]->getAttrString(L"extra"), L"x");
    // An attribute made in the sharing element is its own, and later changes stay there.
    GenAttr* label = shapes[1]->findAttr(L"label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->owner(), shapes[1]);
    label->setString(L"one");
    shapes[1]->setContainerField(L"third");
    EXPECT_EQ(shapes[1]->getAttrString(L"label"), L"one");
    EXPECT_EQ(shapes[1]->getContainerField(), L"third");
    EXPECT_EQ(shapes[0]->getAttrString(L"label"), L"");
    EXPECT_EQ(later->getContainerField(), L"children");
}

// A value moved in is recorded, announced and undone like a copied one.
TEST_F(GenElemTest, TakeValueMovesTheListInAndStaysUndoable)
{
    GenAttr* points = shape->obtainAttr(L"points");
    ASSERT_NE(points, nullptr);
    doc->clearUndoHistory();
    log.clear();
    GenValue list(kTypeMFVec3f);
    for (int i = 0; i < 3; ++i)
        list.getPoint3DList()->add(qwk::Point3D(i, 2 * i, 3 * i));

    EXPECT_TRUE(points->takeValue(list));
    ASSERT_EQ(points->value().getPoint3DList()->count(), 3);
    EXPECT_EQ(points->value().getPoint3DList()->get(2).z, 6);
    EXPECT_EQ(list.getPoint3DList()->count(), 0); // it holds the previous, empty value
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:1"}));
    EXPECT_TRUE(doc->scene()->isModified());

    EXPECT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(shape->findAttr(L"points")->value().getPoint3DList()->count(), 0);
    EXPECT_TRUE(doc->redo(nullptr));
    EXPECT_EQ(shape->findAttr(L"points")->value().getPoint3DList()->count(), 3);

    // Free-standing, the value is simply exchanged.
    GenAttr loose(kTypeSFInt32, L"n", 0, nullptr);
    GenValue seven(kTypeSFInt32);
    seven.setInt(7);
    EXPECT_TRUE(loose.takeValue(seven));
    EXPECT_EQ(loose.value().getInt(), 7);
}

// An attribute's first own value: a value of its code replaces the
// definition's default outright, one of another code leaves that default (set)
// or the code's initial value (taken) in place, and a value taken as about to
// be destroyed gives up its storage.
TEST_F(GenElemTest, FirstOwnValueOfAnAttributeStillShowingItsDefault)
{
    factory.findDef(L"Shape")->findAttrDef(L"count")->setDefaultInt(5);
    GenValue text(kTypeSFString);
    text.setString(L"x");
    GenValue seven(kTypeSFInt32);
    seven.setInt(7);

    prepare();
    ASSERT_EQ(shape->getAttrInt(L"count"), 5);
    EXPECT_TRUE(shape->setAttrValue(*shape->findAttr(L"count"), text));
    EXPECT_EQ(shape->getAttrInt(L"count"), 5);
    EXPECT_TRUE(shape->setAttrValue(*shape->findAttr(L"count"), seven));
    EXPECT_EQ(shape->getAttrInt(L"count"), 7);

    prepare();
    EXPECT_TRUE(shape->takeAttrValue(*shape->findAttr(L"count"), std::move(text)));
    EXPECT_EQ(shape->getAttrInt(L"count"), 0);
    EXPECT_EQ(text.getString(), L"x"); // another code: nothing exchanged

    prepare();
    EXPECT_TRUE(shape->takeAttrValue(*shape->findAttr(L"count"), std::move(seven)));
    EXPECT_EQ(shape->getAttrInt(L"count"), 7);
    EXPECT_EQ(seven.getInt(), 0); // holds no storage
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:1"}));
    EXPECT_TRUE(doc->scene()->isModified());
    EXPECT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(shape->getAttrInt(L"count"), 5);
    EXPECT_TRUE(doc->redo(nullptr));
    EXPECT_EQ(shape->getAttrInt(L"count"), 7);
}

// Found by name, by the definition's slot or taken by index, an attribute
// is the one of that name wherever it stands: after another went, in an
// element of the definition laid out otherwise, and when the text of the
// very string asked with changes.
TEST_F(GenElemTest, AttributesAreFoundByIndexWhereverTheyStand)
{
    GenElem* other = doc->scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    ASSERT_TRUE(other->removeAttr(L"name")); // the later attributes move down one place
    const auto walked = [](const GenElem& e, const std::wstring& n) {
        for (int i = 0; i < e.attributeCount(); ++i)
            if (e.viewAttrAt(i)->getName() == n)
                return i;
        return -1;
    };
    const GenElemDef& def = *shape->def();
    std::wstring name;
    for (const wchar_t* text : {L"label", L"count", L"name", L"DEF", L"label", L"size", L"count"}) {
        name = text;
        for (GenElem* e : {shape, other, shape, other}) {
            SCOPED_TRACE(name + (e == other ? L" in the other" : L""));
            const int at = e->attrIndexOf(name);
            EXPECT_EQ(at, walked(*e, name));
            EXPECT_EQ(e->viewAttrAt(at), e->viewAttr(name));
            const int slot = def.defaultSlotOf(name);
            if (slot >= 0)
                EXPECT_EQ(e->defaultAttrIndex(slot), at);
            else
                EXPECT_EQ(at, -1); // "size" is made only when set
        }
    }
    EXPECT_EQ(shape->defaultAttrIndex(-1), -1);
    EXPECT_EQ(shape->defaultAttrIndex(static_cast<int>(def.createdByDefault().size())), -1);
    EXPECT_EQ(GenElem(0, L"Loose", nullptr).defaultAttrIndex(0), -1);

    GenValue seven(kTypeSFInt32);
    seven.setInt(7);
    EXPECT_FALSE(shape->takeAttrValueAt(-1, seven));
    EXPECT_FALSE(shape->takeAttrValueAt(shape->attributeCount(), seven));
    EXPECT_EQ(seven.getInt(), 7);
    doc->clearUndoHistory();
    doc->clearModified();
    log.clear();
    EXPECT_TRUE(shape->takeAttrValueAt(shape->attrIndexOf(L"count"), seven));
    EXPECT_EQ(shape->getAttrInt(L"count"), 7);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:1"}));
    EXPECT_TRUE(doc->scene()->isModified());
    EXPECT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(shape->getAttrInt(L"count"), 0);
}

TEST_F(GenElemTest, ElementWithoutDefinitionNeverRaisesItsOwnFlag)
{
    factory.testDef(L"Scene")->setAcceptsUnknownChildren(true);
    GenElem* plain = doc->scene()->createChild(0, L"Loose");
    factory.testDef(L"Scene")->setAcceptsUnknownChildren(false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->def(), nullptr);
    plain->setModified(true);
    EXPECT_FALSE(plain->isModified());
    EXPECT_TRUE(doc->scene()->isModified());
    EXPECT_TRUE(doc->isModified());
    doc->setModified(false);
    EXPECT_FALSE(doc->scene()->isModified());
}

TEST(GenElem, InsertAttrCopyKeepsDeclarationOrder)
{
    auto* def = new TestDef(1, L"Abc", nullptr);
    {
        GenElem e(1, L"Abc", def);
        const auto put = [&e](const wchar_t* name) {
            e.insertAttrCopy(GenAttr(kTypeSFString, name, 0, nullptr));
        };
        put(L"x");
        put(L"a");
        for (const wchar_t* n : {L"a", L"b", L"c"})
            def->addAttrDef(0, kTypeSFString, n, 0, 0);
        put(L"b"); // x is not declared and stays where it was
        EXPECT_EQ(names(e), (std::vector<std::wstring>{L"b", L"x", L"a"}));

        GenElem f(1, L"Abc", def);
        const auto putF = [&f](const wchar_t* name) {
            f.insertAttrCopy(GenAttr(kTypeSFString, name, 0, nullptr));
        };
        putF(L"a");
        putF(L"c");
        putF(L"b");
        EXPECT_EQ(names(f), (std::vector<std::wstring>{L"a", L"b", L"c"}));
        putF(L"a"); // replaces the attribute of that name
        EXPECT_EQ(names(f), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    }
    def->destroySelf();
}

TEST(GenElem, ContainerFieldIsFoundWhereverItsAttributeStands)
{
    // containerField is made by default second; the element's attributes
    // shift as others go and come, and the lookup must follow them.
    auto* def = new TestDef(1, L"Holder", nullptr);
    def->addAttrDef(0, kTypeSFString, L"note", kDefault, 0);
    def->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
    {
        GenElem e(1, L"Holder", def);
        const auto field = [&e] {
            const GenAttr* viewed = e.viewContainerField();
            EXPECT_EQ(viewed, e.viewAttr(L"containerField"));
            return viewed ? e.getContainerField() : std::wstring(L"(none)");
        };
        e.setContainerField(L"children");
        EXPECT_EQ(field(), L"children");

        ASSERT_TRUE(e.removeAttr(L"note")); // now first of one
        EXPECT_EQ(field(), L"children");
        e.addNewAttr(kTypeSFString, L"extra", nullptr); // undeclared: placed last, at the old index
        EXPECT_EQ(field(), L"children");
        e.setContainerField(L"geometry");
        EXPECT_EQ(field(), L"geometry");

        ASSERT_TRUE(e.removeAttr(L"containerField"));
        EXPECT_EQ(field(), L"(none)");
        EXPECT_EQ(e.getContainerField(), L"");
        e.setContainerField(L"shape"); // made again where it is declared
        EXPECT_EQ(field(), L"shape");
        EXPECT_EQ(e.attrAt(0)->getName(), L"containerField");
    }
    // Declared after the element was made: the element holds none yet.
    auto* late = new TestDef(2, L"Late", nullptr);
    {
        GenElem e(2, L"Late", late);
        late->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        EXPECT_EQ(e.viewContainerField(), nullptr);
        e.insertAttrCopy(GenAttr(kTypeSFString, L"containerField", 0, nullptr));
        ASSERT_NE(e.viewContainerField(), nullptr);
        EXPECT_EQ(e.viewContainerField(), e.viewAttr(L"containerField"));
    }
    late->destroySelf();
    def->destroySelf();
}

TEST(GenElem, WithoutDefinitionSameNamedAttributesAccumulate)
{
    GenElem e(0, L"Loose", nullptr);
    GenAttr* first = e.addNewAttr(kTypeSFString, L"n", nullptr);
    first->setString(L"1");
    e.addNewAttr(kTypeSFString, L"n", nullptr);
    EXPECT_EQ(e.attributeCount(), 2);
    EXPECT_EQ(e.findAttr(L"n"), first);
    EXPECT_EQ(e.getAttrString(L"n"), L"1");
    // Without a definition obtainAttr makes a plain string attribute.
    GenAttr* made = e.obtainAttr(L"m");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), kTypeSFString);
    EXPECT_EQ(made->access(), 0);
}

TEST(GenElem, StripEventAffixes)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"set_translation", L"translation"},
        {L"translation_changed", L"translation"},
        {L"set_translation_changed", L"translation"},
        {L"set_", L""},
        {L"_changed", L""},
        {L"a_changed_changed", L"a_changed_changed"},
        {L"settle", L"settle"},
        {L"Set_x", L"Set_x"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(qwk::stripEventAffixes(in), out) << in;
        EXPECT_TRUE(qwk::eventNameIs(in, out)) << in;
    }
    EXPECT_FALSE(qwk::eventNameIs(L"set_translation", L"translatio"));
}

TEST(GenElem, TypedReadingAndFieldAttributes)
{
    TestFactory factory;
    std::unique_ptr<GenElem> shape(factory.newElement(L"Shape"));
    shape->setAttrInt(L"count", 7);
    shape->setAttrPoint3D(L"size", qwk::Point3D(1, 2, 3));
    EXPECT_EQ(shape->getAttrInt(L"count"), 7);
    EXPECT_EQ(shape->getAttrInt(L"label"), 0); // another type
    EXPECT_EQ(shape->getAttrPoint3D(L"size").z, 3);
    EXPECT_EQ(shape->getAttrPoint3D(L"missing").x, 0);
    EXPECT_FALSE(shape->getAttrBool(L"count"));
    EXPECT_EQ(shape->getAttrStringList(L"label"), nullptr);

    // Fields are the attributes with a definition and non-zero access.
    ASSERT_EQ(shape->countFieldAttrs(), 4); // note, label, count, size
    EXPECT_EQ(shape->nthFieldAttr(0)->getName(), L"note");
    EXPECT_EQ(shape->nthFieldAttr(3)->getName(), L"size");
    EXPECT_EQ(shape->nthFieldAttr(4), nullptr);

    GenElem loose(0, L"Loose", nullptr);
    qwk::StringList list;
    list.add(L"a");
    list.add(L"b c");
    loose.addNewAttr(qwk::kTypeMFString, L"url", nullptr)->setStringList(list);
    qwk::StringList out;
    out.add(L"first");
    loose.appendAttrStrings(L"url", out);
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.get(2), L"b c");
    ASSERT_NE(loose.getAttrStringList(L"url"), nullptr);
    EXPECT_EQ(loose.getAttrStringList(L"url")->count(), 2);
}

TEST(GenElem, FreeStandingAttributeSetsSilently)
{
    GenAttr attr(kTypeSFInt32, L"n", 7, nullptr);
    EXPECT_TRUE(attr.setInt(4));
    EXPECT_EQ(attr.value().getInt(), 4);
    EXPECT_TRUE(attr.setString(L"s")); // SFInt32 does not take a string: back to 0
    EXPECT_EQ(attr.value().getInt(), 0);
    GenValue text(kTypeSFString);
    text.setString(L"t");
    attr.setValue(text); // the type follows the value
    EXPECT_EQ(attr.type(), kTypeSFString);
    EXPECT_EQ(attr.value().getString(), L"t");
    EXPECT_TRUE(attr.setValueFromText(L"\"quoted\""));
    EXPECT_EQ(attr.type(), kTypeSFString);
}

TEST(GenElem, MarkTypesUsed)
{
    TestFactory factory;
    TestDoc doc(&factory, false);
    doc.scene()->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
    char flags[64] = {};
    doc.markTypesUsed(64, flags);
    EXPECT_EQ(flags[kDocType], 1);
    EXPECT_EQ(flags[kSceneType], 1);
    EXPECT_EQ(flags[kShapeType], 1);
    EXPECT_EQ(flags[kBoxType], 0);
}

// The tag is the definition alone while the element carries its name; a
// name of its own, given or handed back, keeps the definition beside it.
TEST(ElemTag, KeepsANameOfItsOwnOnlyWhileItDiffersFromTheDefinitions)
{
    TestFactory factory;
    GenElemDef* shape = factory.findDef(L"Shape");
    ASSERT_NE(shape, nullptr);
    qwk::ElemTag tag;
    EXPECT_EQ(tag.name(), L"");
    EXPECT_EQ(tag.def(), nullptr);
    tag.set(L"Shape", shape);
    EXPECT_EQ(&tag.name(), &shape->name());
    EXPECT_EQ(tag.def(), shape);
    tag.set(L"Other", shape);
    EXPECT_EQ(tag.name(), L"Other");
    EXPECT_EQ(tag.def(), shape);
    tag.set(tag.name(), shape); // its own copy handed back
    EXPECT_EQ(tag.name(), L"Other");
    tag.set(L"Third", nullptr);
    EXPECT_EQ(tag.name(), L"Third");
    EXPECT_EQ(tag.def(), nullptr);
    tag.set(std::wstring(L"Shape"), shape); // equal text: the copy goes
    EXPECT_EQ(&tag.name(), &shape->name());
    tag.set(L"Fourth", shape); // a copy again, freed with the tag
    EXPECT_EQ(tag.name(), L"Fourth");
}

// An attribute names itself through its definition while the texts agree; a
// name of its own, given or copied, keeps the definition and its default.
TEST(GenAttr, ANameOfItsOwnKeepsTheDefinition)
{
    TestFactory factory;
    GenAttrDef* count = factory.findDef(L"Shape")->findAttrDef(L"count");
    ASSERT_NE(count, nullptr);

    GenAttr attr(*count);
    EXPECT_EQ(&attr.getName(), &count->name());
    attr.assignFrom(GenAttr(kTypeSFInt32, L"other", 0, nullptr));
    EXPECT_EQ(attr.getName(), L"other");
    EXPECT_EQ(attr.def(), count);
    attr.assignFromDef(*count); // the same text again: the definition's name is shared
    EXPECT_EQ(&attr.getName(), &count->name());
    EXPECT_EQ(attr.value().getInt(), count->defaultValue().getInt());

    const GenAttr renamed(kTypeSFInt32, L"renamed", 7, count);
    const GenAttr copy(renamed);
    for (const GenAttr* a : {&renamed, &copy}) {
        EXPECT_EQ(a->getName(), L"renamed");
        EXPECT_EQ(a->def(), count);
        EXPECT_EQ(a->access(), 7);
        EXPECT_TRUE(a->isField());
    }
    const GenAttr loose(kTypeSFInt32, L"", 0, nullptr);
    EXPECT_EQ(loose.getName(), L"");
    EXPECT_EQ(loose.def(), nullptr);
    EXPECT_FALSE(loose.isField());
}

// Listeners and a name of the attribute's own share the part of it few
// attributes have: renaming it to and from its definition's name keeps the
// listeners, and they hear the attribute go, with or without a definition.
TEST(GenAttr, ListenersStayThroughRenamesAndHearTheAttributeGo)
{
    TestFactory factory;
    GenAttrDef* count = factory.findDef(L"Shape")->findAttrDef(L"count");
    ASSERT_NE(count, nullptr);
    std::vector<std::wstring> log;
    LogListener a(L"A", &log), b(L"B", &log);

    auto attr = std::make_unique<GenAttr>(*count);
    a.GenAttrListener::attach(attr.get());
    attr->assignFrom(GenAttr(kTypeSFInt32, L"other", 0, nullptr));
    EXPECT_EQ(attr->getName(), L"other");
    attr->assignFromDef(*count);
    EXPECT_EQ(&attr->getName(), &count->name());
    EXPECT_EQ(attr->def(), count);
    b.GenAttrListener::attach(attr.get());
    EXPECT_EQ(attr->listeners(), (std::vector<GenAttrListener*>{&a, &b}));

    auto loose = std::make_unique<GenAttr>(kTypeSFInt32, L"loose", 0, nullptr);
    a.GenAttrListener::attach(loose.get());
    EXPECT_EQ(loose->getName(), L"loose");
    loose->removeListener(&a);
    EXPECT_TRUE(loose->listeners().empty());
    EXPECT_EQ(loose->getName(), L"loose");
    a.GenAttrListener::attach(loose.get());

    attr.reset();
    loose.reset();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A:a3", L"B:a3", L"A:a3"}));
    EXPECT_TRUE(a.GenAttrListener::sources().empty());
    EXPECT_TRUE(b.GenAttrListener::sources().empty());
}
