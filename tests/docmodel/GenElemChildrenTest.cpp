/*
 * Searches, inserts, copies, swaps, removes and clears the children of an element, and checks what
 * this does to container fields, undo history, modified marks and listeners. Under a parent with a
 * definition, a child's name is looked up in the factory and the parent's definition decides
 * whether it is let in and in which field; the plain search and index tests use parents without
 * one. Listeners write their name and the event number to a log: 4 for an insertion, 5 a removal,
 * 6 a swap, 8 cleared children, 7 the release. Recording is off until a test switches it on.
 */
#include "DocTestVocabulary.h"

#include "base/ItemLists.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace docmodeltest;

namespace {

// The order of the members matters: the document comes after the factory, log and listener, so it
// is destroyed first and can still reach them while its tree is torn down. The scene pointer is
// read from the finished document and is not owned here.
class GenChildrenTest : public ::testing::Test {
  protected:
    GenElem* append(GenElem* parent, int typeId, const wchar_t* name)
    {
        // The four empty texts are the container field, DEF, name and node type; an empty field
        // leaves the choice to the parent's definition.
        return parent->appendChild(typeId, name, L"", L"", L"", L"");
    }

    TestFactory factory;
    std::vector<std::wstring> log;
    LogListener listener{L"L", &log};
    TestDoc doc{&factory, true};
    GenElem* scene = doc.scene();
};

} // namespace

TEST(GenElemChildren, SearchesByTypeAndName)
{
    // Without a definition the parent takes children of whatever type and name it is given, so the
    // types below can be plain numbers.
    GenElem parent(0, L"P", nullptr);
    const std::pair<int, const wchar_t*> kids[] = {{1, L"a"}, {2, L"b"}, {1, L"c"}, {3, L"d"}};
    for (const auto& [type, name] : kids)
        parent.createChild(type, name)->setAttrString(L"tag", name);
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // A miss has two forms. The first, next and by-name searches answer the child count, 4 here,
    // while the nth and attribute searches and indexOfChild answer -1, so a caller must test for
    // the right one. A next search begins after the index given, which must be that of a child:
    // from 0 it passes type 2 and finds type 1 at index 2, but from -1 it answers 4 although index
    // 0 would match.
    const Case cases[] = {
        {"first of type", parent.findChildIndexByType(1), 0},
        {"first of a missing type", parent.findChildIndexByType(9), 4},
        {"next after 0", parent.findNextChildIndexByType(1, 0), 2},
        {"next after the last match", parent.findNextChildIndexByType(1, 2), 4},
        {"next after -1", parent.findNextChildIndexByType(1, -1), 4},
        {"next after the last index", parent.findNextChildIndexByType(3, 3), 4},
        {"nth 1", parent.findNthChildIndexByType(1, 1), 2},
        {"nth beyond", parent.findNthChildIndexByType(1, 2), -1},
        {"count of type", parent.countChildrenOfType(1), 2},
        {"by name", parent.findChildIndexByName(L"c"), 2},
        {"by missing name", parent.findChildIndexByName(L"z"), 4},
        {"count named", parent.countChildrenNamed(L"b"), 1},
        {"by attribute", parent.findChildIndexByAttr(1, L"tag", L"c"), 2},
        {"by attribute of another type", parent.findChildIndexByAttr(2, L"tag", L"c"), -1},
        {"index of child", parent.indexOfChild(parent.getChild(3)), 3},
        {"index of a stranger", parent.indexOfChild(&parent), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(parent.findChildByType(3), parent.getChild(3));
    EXPECT_EQ(parent.findChildByType(9), nullptr);
    EXPECT_EQ(parent.findChildByName(L"z"), nullptr);
    // An index outside the children gives null on either side, so getChild can be handed the child
    // count that a failed search returns.
    EXPECT_EQ(parent.getChild(4), nullptr);
    EXPECT_EQ(parent.getChild(-1), nullptr);
    EXPECT_EQ(parent.firstChild(), parent.getChild(0));
}

TEST(GenElemChildren, ContainerFieldQueries)
{
    GenElem parent(0, L"P", nullptr);
    parent.createChild(0, L"a")->setContainerField(L"children");
    parent.createChild(0, L"b")->setContainerField(L"");
    parent.createChild(0, L"c"); // no containerField attribute at all
    parent.createChild(0, L"d")->setContainerField(L"children");
    // The fields by index are "children", "", none and "children". The child without the attribute
    // is where the queries part: childIsInField and countChildrenInField do not take it as "",
    // whereas the nth search further down does.
    EXPECT_EQ(parent.findChildIndexInField(L""), 1);
    EXPECT_FALSE(parent.childIsInField(2, L""));
    EXPECT_TRUE(parent.childIsInField(1, L""));
    EXPECT_FALSE(parent.childIsInField(9, L""));
    EXPECT_EQ(parent.countChildrenInField(L""), 1);
    EXPECT_EQ(parent.countChildrenInField(L"children"), 2);
    // Starting after 0, the search passes indexes 1 and 2 and stops at 3; after 3 nothing is left,
    // so it answers the count, 4.
    EXPECT_EQ(parent.findNextChildIndexInField(L"children", 0), 3);
    EXPECT_EQ(parent.findNextChildIndexInField(L"children", 3), 4);
    EXPECT_EQ(parent.findNthChildIndexInField(L"", 1), 2); // the search counts a missing attribute as ""
    EXPECT_EQ(parent.findNthChildIndexInField(L"x", 0), -1);
    EXPECT_EQ(parent.findChildInField(L""), parent.getChild(1));
    EXPECT_EQ(parent.findChildInField(L"x"), nullptr);
}

TEST(GenElemChildren, CreateChildAtIndexes)
{
    GenElem parent(0, L"P", nullptr);
    parent.createChild(0, L"a");
    GenElem* end = parent.createChildAt(0, L"end", 1); // at the count: appended
    EXPECT_EQ(parent.getChild(1), end);
    GenElem* front = parent.createChildAt(0, L"front", 0);
    EXPECT_EQ(parent.getChild(0), front);
    // The children are now front, a, end. A negative index appends just as the count does, so neg
    // lands at 3.
    GenElem* neg = parent.createChildAt(0, L"neg", -1);
    EXPECT_EQ(parent.getChild(3), neg);
    EXPECT_EQ(parent.getChild(1)->getName(), L"a");
    EXPECT_EQ(parent.getChild(2)->parent(), &parent);
}

TEST_F(GenChildrenTest, NewChildGetsItsContainerFieldAndTheUndoManager)
{
    GenElem* shape = append(scene, kShapeType, L"Shape");
    ASSERT_NE(shape, nullptr);
    // No field was given, so this is the one resolved by the parent's definition; the Box below
    // gets another because its parent is a Shape.
    EXPECT_EQ(shape->getContainerField(), L"children");
    EXPECT_EQ(shape->undoMan(), doc.undoMan());
    EXPECT_EQ(shape->parent(), scene);
    GenElem* box = shape->appendChild(0, L"Box", L"", L"", L"", L""); // type 0 takes the definition's id
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->typeId(), kBoxType);
    EXPECT_EQ(box->getContainerField(), L"geometry");
    // No node field of the scene accepts a Box.
    EXPECT_EQ(scene->createChild(kBoxType, L"Box"), nullptr);
    // A name the factory has no definition for is refused too, as long as the parent's definition
    // does not accept unknown children.
    EXPECT_EQ(scene->createChild(0, L"Mystery"), nullptr);
}

TEST_F(GenChildrenTest, ResolverLeavingHashesSetsThemAsContainerField)
{
    // The flag lets in a Box that the Scene otherwise refuses, with its field left open as "##".
    // It sits on the definition, which the factory shares out, so it is put back right after the
    // one call that needs it.
    factory.testDef(L"Scene")->leaveHashes = true;
    GenElem* box = scene->createChild(kBoxType, L"Box");
    factory.testDef(L"Scene")->leaveHashes = false;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContainerField(), L"##");
}

TEST_F(GenChildrenTest, AcceptsUnknownChildrenLetsAnUnknownNameIn)
{
    factory.testDef(L"Scene")->setAcceptsUnknownChildren(true);
    GenElem* unknown = scene->createChild(0, L"Mystery");
    factory.testDef(L"Scene")->setAcceptsUnknownChildren(false);
    ASSERT_NE(unknown, nullptr);
    // The child is let in under its own name but gets no definition, so code walking the tree has
    // to expect a null def().
    EXPECT_EQ(unknown->def(), nullptr);
    EXPECT_EQ(unknown->getName(), L"Mystery");
    EXPECT_EQ(unknown->parent(), scene);
}

// A child is made from the definition of its name even when the id given
// belongs to another type.
TEST_F(GenChildrenTest, TheNameDecidesTheDefinitionWhenTheIdDisagrees)
{
    GenElem* shape = scene->createChild(kGroupType, L"Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->def(), factory.findDef(L"Shape"));
    EXPECT_EQ(shape->getName(), L"Shape");
    // The reverse does not work: a known id cannot stand in for a name without a definition.
    EXPECT_EQ(scene->createChild(kShapeType, L"Mystery"), nullptr);
}

TEST_F(GenChildrenTest, InsertionSetsGivenTextsAndAnnounces)
{
    doc.setUndoRecording(true);
    listener.GenElemListener::attach(scene);
    GenElem* shape = scene->appendChild(kShapeType, L"Shape", L"", L"D", L"N", L"T");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getDEF(), L"D");
    EXPECT_EQ(shape->getNameAttr(), L"N");
    EXPECT_EQ(shape->getNodeType(), L"T");
    // DEF, name and node type are filled in without events of their own, so the listener hears the
    // whole insertion as one event 4.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:4"}));
    EXPECT_TRUE(scene->isModified());
    // The children's field variants; an empty name is refused by insertChildInField.
    EXPECT_EQ(scene->insertChildInField(L"children", 0, kGroupType, L""), nullptr);
    GenElem* group = scene->insertChildInField(L"children", 0, kGroupType, L"Group");
    EXPECT_EQ(scene->getChild(0), group);
    // A field that is given is kept as it is, even though the Scene's definition would have chosen
    // "children" for a Group.
    EXPECT_EQ(scene->appendChildInField(L"other", kGroupType, L"Group")->getContainerField(), L"other");
}

TEST_F(GenChildrenTest, CopiesAtTheEnd)
{
    GenElem* shape = append(scene, kShapeType, L"Shape");
    shape->setDEF(L"S");
    GenElem* copy = scene->insertCopyAt(scene->childCount(), shape);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(scene->getChild(1), copy);
    EXPECT_EQ(copy->getDEF(), L"S");
    const int before = scene->childCount();
    // The child count is a good place to insert a copy but not to replace one, since no child
    // stands there. The call is refused and changes nothing, as it is for a null source.
    EXPECT_EQ(scene->replaceChildWithCopy(scene->childCount(), shape), nullptr);
    EXPECT_EQ(scene->childCount(), before);
    EXPECT_EQ(scene->replaceChildWithCopy(0, nullptr), nullptr);

    // The replaced Group is freed, so its address may come back for the copy:
    // the check looks at what the slot holds, never at the old pointer.
    append(scene, kGroupType, L"Group");
    GenElem* replaced = scene->replaceChildWithCopy(2, shape);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(scene->childCount(), 3);
    EXPECT_EQ(scene->getChild(2), replaced);
    EXPECT_EQ(replaced->typeId(), kShapeType);
    EXPECT_EQ(replaced->getDEF(), L"S");
    // The search answers the child count, its sign for a miss: the Group in slot 2 is gone and was
    // not pushed aside.
    EXPECT_EQ(scene->findChildIndexByType(kGroupType), scene->childCount());
}

TEST_F(GenChildrenTest, AppendCopiesOfTypeTakesExactlyThoseChildren)
{
    GenElem* src = append(scene, kGroupType, L"Group");
    append(src, kShapeType, L"Shape")->setDEF(L"1");
    append(src, kGroupType, L"Group");
    append(src, kShapeType, L"Shape")->setDEF(L"2");
    GenElem* target = append(scene, kGroupType, L"Group");
    append(target, kGroupType, L"Group");
    // The Group already in the target stays in front, and the two Shapes follow in the order of
    // the source, whose own Group is passed over: 1 + 2 = 3 children.
    EXPECT_TRUE(target->appendCopiesOfType(kShapeType, src));
    ASSERT_EQ(target->childCount(), 3);
    EXPECT_EQ(target->getChild(0)->typeId(), kGroupType);
    EXPECT_EQ(target->getChild(1)->getDEF(), L"1");
    EXPECT_EQ(target->getChild(2)->getDEF(), L"2");
}

TEST_F(GenChildrenTest, SwapChild)
{
    GenElem* a = append(scene, kShapeType, L"Shape");
    GenElem* b = append(scene, kGroupType, L"Group");
    GenElem* inner = append(b, kShapeType, L"Shape");
    doc.setUndoRecording(true);
    // Starts from an empty history, so that the operations counted below are those of the swaps.
    doc.clearUndoHistory();
    listener.GenElemListener::attach(scene);

    // Swapping a child with itself succeeds but is no change, so nothing is recorded or announced.
    EXPECT_TRUE(scene->swapChild(1, scene, 1));
    EXPECT_EQ(recordedOps(*doc.undoMan()), 0);
    EXPECT_TRUE(log.empty());
    // The scene has children 0 and 1 and b has only child 0, so an index past the end is refused
    // on either side of the swap.
    EXPECT_FALSE(scene->swapChild(2, scene, 0));
    EXPECT_FALSE(scene->swapChild(0, b, 1));

    EXPECT_TRUE(scene->swapChild(0, b, 0)); // between two parents
    EXPECT_EQ(scene->getChild(0), inner);
    EXPECT_EQ(inner->parent(), scene);
    EXPECT_EQ(b->getChild(0), a);
    EXPECT_EQ(a->parent(), b);
    // The exchange is recorded as a single operation although two parents change, so one undo step
    // covers both halves.
    EXPECT_EQ(recordedOps(*doc.undoMan()), 1);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:6"}));

    GenElem* c = append(scene, kGroupType, L"Group"); // scene: inner, b, c
    // The swap by element finds both places itself: inner, b, c becomes c, b, inner.
    EXPECT_TRUE(inner->swapWith(c));
    EXPECT_EQ(scene->getChild(0), c);
    EXPECT_EQ(scene->getChild(2), inner);
    EXPECT_FALSE(doc.swapWith(a)); // the document has no parent
}

TEST_F(GenChildrenTest, RemovalsAndTheirEvents)
{
    // Makes Shape, Group, Shape, so that the removal by type has to step over a child it must
    // keep.
    for (int i = 0; i < 3; ++i)
        append(scene, i == 1 ? kGroupType : kShapeType, i == 1 ? L"Group" : L"Shape");
    listener.GenElemListener::attach(scene);
    EXPECT_FALSE(scene->removeChildAt(3));
    EXPECT_TRUE(scene->removeChildrenOfType(kShapeType));
    EXPECT_EQ(scene->childCount(), 1);
    // One event 5 for each of the two Shapes; the refused removal at index 3 was not announced.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:5", L"L:5"}));
    EXPECT_EQ(scene->takeChildAt(1), nullptr);
    // takeChildAt hands the child over with its parent cleared, and from then on the caller must
    // delete it, here through the unique_ptr. Past the end it gives null.
    std::unique_ptr<GenElem> taken(scene->takeChildAt(0));
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(scene->childCount(), 0);
    EXPECT_FALSE(scene->deleteChildAt(0));
}

TEST_F(GenChildrenTest, CopyFromMakesAnIndependentDeepCopy)
{
    GenElem* src = append(scene, kGroupType, L"Group");
    src->setDEF(L"G");
    GenElem* shape = append(src, kShapeType, L"Shape");
    shape->setAttrString(L"label", L"original");
    append(shape, kBoxType, L"Box");
    factory.testDef(L"Group")->setAcceptsUnknownChildren(true);
    // Only possible while the Group's definition accepts unknown children. The copy has to carry
    // this child along even though no definition describes it.
    GenElem* loose = src->createChild(0, L"Loose"); // a child without definition
    factory.testDef(L"Group")->setAcceptsUnknownChildren(false);
    ASSERT_NE(loose, nullptr);
    loose->setAttrString(L"x", L"1");

    GenElem copy;
    copy.copyFrom(*src, nullptr, false);
    EXPECT_EQ(dump(copy), dump(*src));
    EXPECT_EQ(copy.def(), src->def());
    // The copy stands outside the document: it does not take over the source's undo manager, so
    // changes to it do not enter the document's history.
    EXPECT_EQ(copy.undoMan(), nullptr);
    EXPECT_EQ(copy.getChild(0)->parent(), &copy);
    // Changing the copy and then reading the source shows that the two do not share their
    // attribute objects.
    copy.getChild(0)->setAttrString(L"label", L"changed");
    EXPECT_EQ(shape->getAttrString(L"label"), L"original");
    EXPECT_NE(copy.getChild(0)->findAttr(L"label"), shape->findAttr(L"label"));
}

// A copied list reads the source's items until either side changes them, so
// that a document copied whole (as an opened file is) holds its large lists once.
TEST_F(GenChildrenTest, CopyFromSharesListItemsUntilOneSideChangesThem)
{
    GenElem* src = append(scene, kShapeType, L"Shape");
    GenAttr* index = src->addNewAttr(qwk::kTypeMFInt32, L"index", nullptr);
    ASSERT_NE(index, nullptr);
    qwk::GenValue items(qwk::kTypeMFInt32);
    for (int i = 0; i < 1000; ++i)
        items.getLongList()->add(i);
    src->takeAttrValue(*index, items);

    GenElem copy;
    copy.copyFrom(*src, nullptr, false);
    GenAttr* copied = copy.findAttr(L"index");
    ASSERT_NE(copied, nullptr);
    // Gives the address of the list's items, read through a const list so that no writable access
    // is asked for. Equal addresses mean that both attributes read the same items.
    const auto bytesOf = [](const GenAttr* attr) {
        return std::as_const(*attr->value().getLongList()).data();
    };
    EXPECT_EQ(bytesOf(copied), bytesOf(index));

    qwk::GenValue changed(qwk::kTypeMFInt32);
    // The new value starts from the copy's items and is changed at index 0 before it is set. That
    // must leave the source alone: its item 0 is still 0 and it still counts 1000.
    changed.assign(copied->value());
    changed.getLongList()->set(0, -5);
    copy.setAttrValue(*copied, changed);
    EXPECT_NE(bytesOf(copied), bytesOf(index));
    EXPECT_EQ(copied->value().getLongList()->get(0), -5);
    EXPECT_EQ(index->value().getLongList()->get(0), 0);
    EXPECT_EQ(index->value().getLongList()->count(), 1000);
}

TEST_F(GenChildrenTest, AssignContentRecordsAndAnnouncesEveryStep)
{
    GenElem* src = append(scene, kGroupType, L"Group");
    src->setDEF(L"G");
    append(src, kShapeType, L"Shape")->setAttrString(L"label", L"x");
    append(src, kShapeType, L"Shape")->setAttrInt(L"count", 3);

    GenElem* target = append(scene, kGroupType, L"Group");
    append(target, kGroupType, L"Group");
    doc.setUndoRecording(true);
    listener.GenElemListener::attach(target);
    // Holds one count for each event heard, so that entry i belongs to log[i]. Entry 0 is the
    // clearing, which drops the history instead of recording, and so the check at the end starts
    // at 1.
    std::vector<int> opsAtEvent;
    listener.onElemEvent = [&](const GenEvent&) { opsAtEvent.push_back(recordedOps(*doc.undoMan())); };

    target->assignContent(*src, scene, true);
    EXPECT_EQ(dump(*target), dump(*src));
    EXPECT_EQ(target->undoMan(), doc.undoMan());
    EXPECT_EQ(target->getChild(1)->undoMan(), doc.undoMan());
    // Heard: children cleared, attributes added and set, children inserted...
    const std::vector<std::wstring> expectedStart = {L"L:8", L"L:2", L"L:1", L"L:2", L"L:1"};
    ASSERT_GE(log.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::wstring>(log.begin(), log.begin() + 5), expectedStart);
    EXPECT_EQ(std::count(log.begin(), log.end(), L"L:4"), 2);
    // ... and every step was recorded when it was announced.
    for (size_t i = 1; i < opsAtEvent.size(); ++i)
        EXPECT_GT(opsAtEvent[i], 0) << log[i];
    // The function refers to opsAtEvent, which ends with this test, while the listener stays
    // attached until the fixture's document is torn down. Left in place, it would write to a dead
    // vector when the target announces its end.
    listener.onElemEvent = nullptr;
}

TEST_F(GenChildrenTest, ClearChildrenDiscardsTheHistory)
{
    doc.setUndoRecording(true);
    append(scene, kShapeType, L"Shape");
    EXPECT_TRUE(doc.canUndo());
    GenElem* group = append(scene, kGroupType, L"Group");
    append(group, kShapeType, L"Shape");
    // Wipes the marks left by the insertions, so that the one found below comes from the clearing.
    doc.clearModified();
    group->clearChildren();
    // The clearing is not an undoable step, and the insertions recorded before it can no longer be
    // undone either.
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(group->isModified());
    EXPECT_EQ(group->childCount(), 0);
}

// A child dying childless does what clearing its children always did: its
// tracked ancestors are marked, the shared history is dropped and a listener
// hears the clearing, then the release.
TEST(GenElemChildren, DeletingALeafMarksDropsTheHistoryAndTellsItsListener)
{
    for (const bool withUndo : {false, true})
        for (const bool heard : {false, true}) {
            SCOPED_TRACE(testing::Message() << "undo " << withUndo << ", listener " << heard);
            TestFactory factory;
            TestDoc doc(&factory, withUndo);
            doc.setUndoRecording(withUndo);
            GenElem* group = doc.scene()->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
            GenElem* leaf = group->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
            std::vector<std::wstring> log;
            LogListener listener(L"L", &log);
            if (heard)
                listener.GenElemListener::attach(leaf);
            // The insertions have marked the tree; without this the check after the deletion would
            // pass whatever the deletion did.
            doc.clearModified();
            // With undo on, the two insertions are there to be undone, so the later check really
            // sees a history vanish; without undo there is none to start with.
            ASSERT_EQ(doc.canUndo(), withUndo);

            EXPECT_TRUE(group->deleteChildAt(0));
            EXPECT_TRUE(group->isModified());
            EXPECT_FALSE(doc.canUndo());
            const std::vector<std::wstring> heardEvents = {L"L:8", L"L:7"};
            EXPECT_EQ(log, heard ? heardEvents : std::vector<std::wstring>());
            EXPECT_TRUE(listener.GenElemListener::sources().empty());
        }
}

// Clearing a parent reaches every child that can tell: heard children hear
// in the same order, and a childless, unheard child that shares the history
// still drops it in its turn.
TEST(GenElemChildren, ClearingChildrenReachesHeardLeavesInOrder)
{
    for (const bool withUndo : {false, true}) {
        SCOPED_TRACE(testing::Message() << "undo " << withUndo);
        TestFactory factory;
        TestDoc doc(&factory, withUndo);
        doc.setUndoRecording(withUndo);
        GenElem* parent = doc.scene()->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
        parent->appendChild(kShapeType, L"Shape", L"", L"", L"", L""); // childless, unheard
        GenElem* a = parent->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
        GenElem* c = parent->appendChild(kGroupType, L"Group", L"", L"", L"", L"");
        GenElem* d = c->appendChild(kShapeType, L"Shape", L"", L"", L"", L"");
        std::vector<std::wstring> log;
        std::vector<bool> undoable;
        LogListener la(L"A", &log);
        LogListener lc(L"C", &log);
        LogListener ld(L"D", &log);
        // Notes at each event whether an undo is still possible, which shows that the history went
        // before the first listener was told.
        for (LogListener* l : {&la, &lc, &ld})
            l->onElemEvent = [&](const GenEvent&) { undoable.push_back(doc.canUndo()); };
        la.GenElemListener::attach(a);
        lc.GenElemListener::attach(c);
        ld.GenElemListener::attach(d);
        ASSERT_EQ(doc.canUndo(), withUndo);

        parent->clearChildren();
        // Event 8 first goes down through A, C and D. Then D hears its own 8 and 7 as C's content
        // is deleted, and last A and C hear theirs as the parent deletes them in order.
        const std::vector<std::wstring> expected = {L"A:8", L"C:8", L"D:8", L"D:8", L"D:7",
                                                    L"A:8", L"A:7", L"C:8", L"C:7"};
        EXPECT_EQ(log, expected);
        // The unheard first child shares the history: it is dropped there, before anyone hears.
        EXPECT_EQ(undoable, std::vector<bool>(expected.size(), false));
        EXPECT_EQ(parent->childCount(), 0);
    }
}

// An insertion decides the child's field once: the one given, else the one
// its parent's definition resolves; undo and redo bring the same back.
TEST_F(GenChildrenTest, InsertedChildStandsInTheFieldDecidedForIt)
{
    struct Case {
        const wchar_t* given;
        bool recording;
        bool leaveHashes;
        const wchar_t* field;
    };
    const Case cases[] = {
        {L"", false, false, L"children"},   {L"", true, false, L"children"},
        {L"other", false, false, L"other"}, {L"other", true, false, L"other"},
        {L"", false, true, L"children"}, // the definitions find the field the resolver left open
        {L"other", true, true, L"other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.given) + (c.recording ? L" recording" : L"") +
                     (c.leaveHashes ? L" hashes" : L""));
        // Each case starts from an empty scene, history and set of marks, so that the marks
        // checked below come from its own insertion.
        scene->clearChildren();
        doc.clearUndoHistory();
        doc.clearModified();
        doc.setUndoRecording(c.recording);
        factory.testDef(L"Scene")->leaveHashes = c.leaveHashes;
        GenElem* group = scene->appendChild(kGroupType, L"Group", c.given, L"", L"", L"");
        factory.testDef(L"Scene")->leaveHashes = false;
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getContainerField(), c.field);
        EXPECT_TRUE(scene->isModified());
        EXPECT_TRUE(doc.isModified());
        // Without recording the insertion left nothing to undo, so the rest would fail for these
        // cases.
        if (!c.recording)
            continue;
        ASSERT_TRUE(doc.undo(nullptr));
        EXPECT_EQ(scene->childCount(), 0);
        ASSERT_TRUE(doc.redo(nullptr));
        ASSERT_EQ(scene->childCount(), 1);
        // The child is fetched from the scene again, since the undo took the first one out. Its
        // field has to come back as decided: for a given "other", resolving anew would yield
        // "children".
        EXPECT_EQ(scene->getChild(0)->getContainerField(), c.field);
    }
    // Where no definition finds one, the resolver's own answer stays.
    factory.testDef(L"Scene")->leaveHashes = true;
    // A Box has no place in the Scene's fields, so unlike the Group above it keeps the open answer
    // "##".
    GenElem* box = scene->appendChild(kBoxType, L"Box", L"", L"", L"", L"");
    factory.testDef(L"Scene")->leaveHashes = false;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContainerField(), L"##");
}
