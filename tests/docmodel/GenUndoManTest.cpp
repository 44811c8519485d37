/*
 * Exercises undo and redo on a small document, from recording edits to replaying them. Edits are
 * recorded as ops in the open group; ending the outermost group pushes it on the undo stack if it
 * holds a significant op, and otherwise leaves it open as an automatic group. Undo and redo replay
 * groups and move them between the two stacks. Here "label" edits are significant and "note" edits
 * are not, which many of the expected counts rest on. An element outside the tree belongs to the
 * op that took it out, so several tests follow that ownership as well.
 */
#include "DocTestVocabulary.h"

#include "base/Points.h"
#include "base/ProgressDlg.h"
#include "docmodel/GenViewBase.h"
#include "docmodel/GenViewState.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace docmodeltest;
using qwk::GenOp;
using qwk::GenViewState;
using qwk::GenViewStateItem;

namespace {

// Keeps the texts and the show and hide calls in order. The numeric calls leave no trace, so a
// test can compare the whole list whatever number of progress steps is reported.
class FakeProgress : public qwk::ProgressDlg {
  public:
    void show() override { calls.push_back(L"show"); }
    void hide() override { calls.push_back(L"hide"); }
    void setMessage(const std::wstring& text) override { calls.push_back(L"message " + text); }
    void setStatusText(const std::wstring& text) override { calls.push_back(L"status " + text); }
    void setProgress(int, int) override {}
    void setSubProgress(int, int, int) override {}
    int addBase(int percent) override { return percent; }
    std::vector<std::wstring> calls;
};

// Throws from its handler on events of one kind while armed.
class Thrower : public GenElemListener {
  public:
    explicit Thrower(int kind) : kind_(kind) {}
    void handleElemEvent(const GenEvent& event) override
    {
        if (armed && event.kind == kind_)
            throw std::runtime_error("listener failed");
    }
    std::wstring listenerName() const override { return L"Thrower"; }
    // Off at first, so a test can attach the listener and choose the moment from which events
    // throw.
    bool armed = false;

  private:
    int kind_;
};

class GenUndoManTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        shape = append(scene, kShapeType, L"Shape");
        // Recording is switched on and the history emptied after the shape is in place, so its
        // insertion cannot be undone and the stack counts start at zero.
        doc.setUndoRecording(true);
        doc.clearUndoHistory();
    }

    GenElem* append(GenElem* parent, int typeId, const wchar_t* name)
    {
        return parent->appendChild(typeId, name, L"", L"", L"", L"");
    }
    // One significant undo step.
    void editLabel(const std::wstring& text)
    {
        doc.beginUndoGroup();
        shape->setAttrString(L"label", text);
        doc.endUndoGroup();
    }
    std::wstring label() const { return shape->getAttrString(L"label"); }
    GenUndoMan& um() { return *doc.undoMan(); }

    TestFactory factory;
    std::vector<std::wstring> log;
    TestDoc doc{&factory, true};
    // Initialised from doc, so it has to be declared after it.
    GenElem* scene = doc.scene();
    GenElem* shape = nullptr;
};

} // namespace

TEST_F(GenUndoManTest, RecordingOffRecordsNothingButEditsStillHappen)
{
    doc.setUndoRecording(false);
    LogListener l(L"L", &log);
    l.GenElemListener::attach(shape);
    // With recording off, begin opens no group and leaves the depth at 0, and the endGroup below
    // must cope with that.
    um().beginGroup();
    EXPECT_EQ(um().openGroup(), nullptr);
    EXPECT_EQ(um().depth(), 0);
    GenValue v(kTypeSFString);
    // With recording off, each of these record calls returns null and changes nothing in the tree.
    EXPECT_EQ(um().recordValueOp(1, shape, L"label", &v, &v, 0, true), nullptr);
    EXPECT_EQ(um().recordAttrOp(2, shape, L"label", shape->findAttr(L"label"), true), nullptr);
    EXPECT_EQ(um().recordChildOp(5, scene, 0, shape, true), nullptr);
    EXPECT_EQ(scene->getChild(0), shape); // not taken
    EXPECT_EQ(um().recordSwapOp(6, scene, scene, 0, 0, true), nullptr);
    shape->setAttrString(L"label", L"x");
    um().endGroup();
    EXPECT_EQ(label(), L"x");
    // Turning recording off stops the history alone: the edit still notifies listeners and marks
    // the shape as modified.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"L:1"}));
    EXPECT_EQ(um().openGroup(), nullptr);
    EXPECT_TRUE(um().undoStack().isEmpty());
    EXPECT_TRUE(shape->isModified());
}

TEST_F(GenUndoManTest, NestedGroupsPushOnce)
{
    doc.beginUndoGroup();
    doc.beginUndoGroup();
    EXPECT_EQ(um().depth(), 2);
    shape->setAttrString(L"label", L"a");
    doc.endUndoGroup();
    // The inner end only lowers the depth from 2 to 1. The group is pushed by the end that matches
    // the first begin.
    EXPECT_EQ(um().undoStack().count(), 0);
    EXPECT_NE(um().openGroup(), nullptr);
    doc.endUndoGroup();
    EXPECT_EQ(um().undoStack().count(), 1);
    EXPECT_EQ(um().openGroup(), nullptr);
    EXPECT_EQ(um().depth(), 0);
}

TEST_F(GenUndoManTest, RecordingOutsideAGroupOpensAnAutoGroupPushedByTheNextBegin)
{
    shape->setAttrString(L"label", L"x");
    // The edit had no group to go into, so one was opened for it, and it counts as depth 1.
    ASSERT_NE(um().openGroup(), nullptr);
    EXPECT_TRUE(um().openGroup()->isAutoGroup());
    EXPECT_EQ(um().depth(), 1);
    doc.beginUndoGroup();
    EXPECT_EQ(um().undoStack().count(), 1);
    EXPECT_FALSE(um().openGroup()->isAutoGroup());
    // The automatic group was pushed and replaced by an ordinary one, so the depth is 1 and not 2.
    EXPECT_EQ(um().depth(), 1);
    doc.endUndoGroup(); // empty: stays open as an automatic group, and the next begin drops it
    doc.beginUndoGroup();
    EXPECT_EQ(um().undoStack().count(), 1);
}

TEST_F(GenUndoManTest, NonSignificantGroupStaysOpenAndIsUndoneWithTheNextOlder)
{
    editLabel(L"a");
    doc.beginUndoGroup();
    shape->setAttrString(L"note", L"n1");
    // The group holds no significant op, so it is not pushed; the stack keeps its single "a"
    // group.
    doc.endUndoGroup();
    ASSERT_NE(um().openGroup(), nullptr);
    EXPECT_TRUE(um().openGroup()->isAutoGroup());
    EXPECT_EQ(um().depth(), 1);
    EXPECT_EQ(um().undoStack().count(), 1);
    shape->setAttrString(L"note", L"n2"); // joins the open group
    EXPECT_EQ(um().openGroup()->opCount(), 2);

    // One undo reverts n2 and n1 and, as that was not a significant step, goes on to the "a"
    // group. Two groups therefore end up on the redo stack.
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(label(), L"");
    EXPECT_EQ(shape->getAttrString(L"note"), L"");
    EXPECT_TRUE(um().undoStack().isEmpty());
    EXPECT_EQ(um().redoStack().count(), 2);

    EXPECT_TRUE(doc.redo(nullptr)); // the significant group and the trailing one
    EXPECT_EQ(label(), L"a");
    EXPECT_EQ(shape->getAttrString(L"note"), L"n2");
    EXPECT_TRUE(um().redoStack().isEmpty());
}

TEST_F(GenUndoManTest, RedoTakesTheFollowingNonSignificantGroupsUpToTheNextStep)
{
    editLabel(L"a");
    doc.beginUndoGroup();
    shape->setAttrString(L"note", L"n1");
    doc.endUndoGroup();
    editLabel(L"b"); // pushes the open non-significant group first
    // From oldest to newest: "a", the note, "b".
    ASSERT_EQ(um().undoStack().count(), 3);

    // "b" is significant, so this undo stops after it and leaves the note alone.
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(label(), L"a");
    EXPECT_EQ(shape->getAttrString(L"note"), L"n1");
    EXPECT_TRUE(doc.undo(nullptr)); // the non-significant group goes with the older step
    EXPECT_EQ(label(), L"");
    EXPECT_EQ(shape->getAttrString(L"note"), L"");
    EXPECT_EQ(um().redoStack().count(), 3);

    EXPECT_TRUE(doc.redo(nullptr)); // "a", then the non-significant group; "b" waits
    EXPECT_EQ(label(), L"a");
    EXPECT_EQ(shape->getAttrString(L"note"), L"n1");
    EXPECT_EQ(um().redoStack().count(), 1);
    EXPECT_TRUE(doc.redo(nullptr));
    EXPECT_EQ(label(), L"b");
    EXPECT_TRUE(um().redoStack().isEmpty());
}

TEST_F(GenUndoManTest, OnlySignificantOpsEmptyTheRedoStack)
{
    editLabel(L"a");
    doc.undo(nullptr);
    EXPECT_TRUE(doc.canRedo());
    shape->setAttrString(L"note", L"n");
    EXPECT_TRUE(doc.canRedo());
    // The redo stack is emptied as soon as the significant op is recorded, while its group is
    // still open.
    shape->setAttrString(L"label", L"b");
    EXPECT_FALSE(doc.canRedo());
}

TEST_F(GenUndoManTest, PendingNonSignificantOpsCannotUndoYetUndoRevertsThem)
{
    shape->setAttrString(L"note", L"n");
    // canUndo asks for a significant step, so a pending note does not count, although undo reverts
    // it.
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(shape->getAttrString(L"note"), L"");
    shape->setAttrString(L"label", L"x");
    EXPECT_TRUE(doc.canUndo());
    doc.setUndoRecording(false);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.undo(nullptr)); // works with recording off too
    EXPECT_EQ(label(), L"");
    // Undo leaves the recording flag as it found it, here off.
    EXPECT_FALSE(um().isRecording());
}

TEST_F(GenUndoManTest, EmptyStacksChangeNothingAndKeepTheRecordingFlag)
{
    for (bool on : {true, false}) {
        doc.setUndoRecording(on);
        // Having nothing to undo counts as success; false is kept for an element without a
        // manager, as below.
        EXPECT_TRUE(doc.undo(nullptr));
        EXPECT_EQ(um().isRecording(), on);
        EXPECT_TRUE(doc.redo(nullptr));
        EXPECT_EQ(um().isRecording(), on);
    }
    GenElem loose(0, L"Loose", nullptr);
    EXPECT_FALSE(loose.undo(nullptr)); // no manager
    EXPECT_FALSE(loose.canUndo());
    EXPECT_FALSE(loose.setUndoRecording(true));
}

TEST_F(GenUndoManTest, EveryOpKindReplaysBothWays)
{
    GenElem* group = append(scene, kGroupType, L"Group");
    append(group, kShapeType, L"Shape");
    // The DEF sets this shape apart from its otherwise equal sibling, of which one is removed and
    // the other swapped below.
    append(group, kShapeType, L"Shape")->setDEF(L"second");
    doc.clearUndoHistory();
    const std::wstring before = dump(doc);

    doc.beginUndoGroup();
    // The numbers at the line ends are the op kinds. The attribute is created first and then given
    // a value, so undo must take the two in reverse order.
    shape->obtainAttr(L"size");                            // 2
    shape->setAttrPoint3D(L"size", qwk::Point3D(1, 2, 3)); // 1
    shape->removeAttr(L"note");                            // 3
    shape->setAttrString(L"label", L"x");                  // 1
    append(shape, kBoxType, L"Box");                       // 4
    group->removeChildAt(0);                               // 5
    // After the removal, the group's child 0 is the shape named "second"; it trades places with
    // the edited shape at the scene's index 0.
    group->swapChild(0, scene, 0);                         // 6
    doc.endUndoGroup();
    const std::wstring after = dump(doc);
    // If the dump did not show the edits, the comparisons below would hold without proving
    // anything.
    ASSERT_NE(before, after);

    // The second round replays ops that have already gone both ways once, so state left over from
    // the first round would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(doc.undo(nullptr));
        EXPECT_EQ(dump(doc), before);
        EXPECT_TRUE(doc.redo(nullptr));
        EXPECT_EQ(dump(doc), after);
    }
}

TEST_F(GenUndoManTest, UndoOfARemovalPutsTheSameChildBack)
{
    append(scene, kGroupType, L"Group");
    // The victim sits at index 2 of 4, between two groups, so putting it back at the end would be
    // noticed. Its four texts differ from each other to show a mix-up.
    GenElem* victim = scene->appendChild(kShapeType, L"Shape", L"custom", L"V", L"N", L"T");
    append(scene, kGroupType, L"Group");
    doc.clearUndoHistory();
    LogListener onScene(L"S", &log), onVictim(L"V", &log);
    onScene.GenElemListener::attach(scene);
    onVictim.GenElemListener::attach(victim);

    doc.beginUndoGroup();
    EXPECT_TRUE(scene->removeChildAt(2));
    doc.endUndoGroup();
    // The scene hears the removal (5), and the victim's listener is then released (7). That is why
    // the victim logs nothing in the undo below.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"S:5", L"V:7"}));
    EXPECT_EQ(scene->indexOfChild(victim), -1);
    EXPECT_EQ(victim->parent(), nullptr);
    EXPECT_EQ(victim->undoMan(), nullptr);
    // The op is looked at again after the undo and the redo: the same op object moves between the
    // stacks, and its ownership flips each time.
    const GenOp* op = um().undoStack().top()->opAt(0);
    EXPECT_EQ(op->kind(), 5);
    EXPECT_EQ(op->child(), victim);
    EXPECT_TRUE(op->ownsChild());

    log.clear();
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(scene->getChild(2), victim);
    EXPECT_EQ(victim->parent(), scene);
    // Back in the tree, the victim finds the document's manager again, which it had lost on
    // removal.
    EXPECT_EQ(victim->undoMan(), doc.undoMan());
    EXPECT_EQ(victim->getContainerField(), L"custom");
    EXPECT_EQ(victim->getDEF(), L"V");
    EXPECT_EQ(victim->getNameAttr(), L"N");
    EXPECT_EQ(victim->getNodeType(), L"T");
    // The scene's "undoState" marks come before and after the re-insertion.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"S:1", L"S:4", L"S:1"}));
    EXPECT_FALSE(op->ownsChild());

    EXPECT_TRUE(doc.redo(nullptr));
    EXPECT_EQ(scene->indexOfChild(victim), -1);
    EXPECT_EQ(scene->childCount(), 3);
    EXPECT_TRUE(op->ownsChild());
}

TEST_F(GenUndoManTest, SwapReplaysIdenticallyBothWays)
{
    GenElem* a = append(scene, kGroupType, L"Group");
    GenElem* b = append(scene, kGroupType, L"Group");
    GenElem* inner = append(b, kShapeType, L"Shape");
    doc.clearUndoHistory();
    doc.beginUndoGroup();
    scene->swapChild(0, scene, 2); // shape, a, b -> b, a, shape
    // After the first swap, a stands at the scene's index 1. This swap crosses parents, so a's
    // parent changes as well as the order.
    scene->swapChild(1, b, 0);     // a <-> inner
    doc.endUndoGroup();
    const auto order = [&] {
        return std::vector<GenElem*>{scene->getChild(0), scene->getChild(1), scene->getChild(2),
                                     b->getChild(0)};
    };
    const std::vector<GenElem*> swapped = {b, inner, shape, a};
    const std::vector<GenElem*> original = {shape, a, b, inner};
    EXPECT_EQ(order(), swapped);
    for (int round = 0; round < 2; ++round) {
        doc.undo(nullptr);
        EXPECT_EQ(order(), original);
        EXPECT_EQ(a->parent(), scene);
        doc.redo(nullptr);
        EXPECT_EQ(order(), swapped);
        EXPECT_EQ(a->parent(), b);
    }
}

TEST_F(GenUndoManTest, TwentyOneGroupsTrimToTheNewestTenBeforeTheEleventhOpens)
{
    for (int i = 0; i < 21; ++i)
        editLabel(std::to_wstring(i));
    // The stack grows past ten without being cut: the last begin in the loop met 20 groups and
    // dropped none.
    EXPECT_EQ(um().undoStack().count(), 21);
    doc.beginUndoGroup();
    EXPECT_EQ(um().undoStack().count(), 10);
    // The labels run from "0" to "20", so the newest ten are "11" to "20", and at(0) is the oldest
    // of them.
    EXPECT_EQ(um().undoStack().at(0)->opAt(0)->newValue()->getString(), L"11");
    shape->setAttrString(L"label", L"new");
    doc.endUndoGroup();
    EXPECT_EQ(um().undoStack().count(), 11);
}

TEST_F(GenUndoManTest, TheFourthBigGroupLimitsTheKeptCount)
{
    // Oldest first; positions counted from the newest: 1, 3, 5 and 6 are big.
    for (int i = 0; i < 8; ++i) {
        doc.beginUndoGroup();
        // Step i ends up 7 - i places from the newest, so steps 6, 4, 2 and 1 are the positions 1,
        // 3, 5 and 6. The flag is set on the open group, so it must come after the begin.
        um().openGroup()->setBig(i == 1 || i == 2 || i == 4 || i == 6);
        shape->setAttrString(L"label", std::to_wstring(i));
        doc.endUndoGroup();
    }
    doc.beginUndoGroup();
    ASSERT_EQ(um().undoStack().count(), 6); // the newest six, up to the fourth big group
    // Steps 2 to 7 remain, with three big groups among them. Eight groups alone would be within
    // the limit of ten, so the loss of "0" and "1" is due to the big ones.
    EXPECT_EQ(um().undoStack().at(0)->opAt(0)->newValue()->getString(), L"2");
    doc.endUndoGroup();
}

TEST_F(GenUndoManTest, RedoDiscardsAPendingOpenGroup)
{
    editLabel(L"a");
    doc.undo(nullptr);
    shape->setAttrString(L"note", L"n"); // pending, and not significant: the redo stack stays
    ASSERT_NE(um().openGroup(), nullptr);
    // The pending group is dropped, not pushed. Its edit stays in the document, but the history no
    // longer knows about it.
    EXPECT_TRUE(doc.redo(nullptr));
    EXPECT_EQ(um().openGroup(), nullptr);
    EXPECT_EQ(label(), L"a");
    EXPECT_EQ(shape->getAttrString(L"note"), L"n");
    doc.undo(nullptr);
    EXPECT_EQ(label(), L"");
    EXPECT_EQ(shape->getAttrString(L"note"), L"n"); // its edit can no longer be undone
}

TEST_F(GenUndoManTest, MarkTouchedSetsUndoStateWhereItExists)
{
    GenElem* box = append(shape, kBoxType, L"Box");
    // Leaves the insertion of the box out of the history, so the group below is the only step.
    doc.clearUndoHistory();
    std::vector<std::wstring> states;
    LogListener l(L"L", &log);
    l.onAttrEvent = [&](const GenAttrEvent& e) { states.push_back(e.attr->value().getString()); };
    // The shape has an "undoState" attribute and the box has none; both are edited below to cover
    // the two cases.
    ASSERT_TRUE(l.attachToAttr(shape, L"undoState"));
    doc.beginUndoGroup();
    shape->setAttrString(L"label", L"x");
    box->setAttrPoint3D(L"size", qwk::Point3D(1, 1, 1));
    doc.endUndoGroup();
    doc.undo(nullptr);
    doc.redo(nullptr);
    // Each replay writes a start mark before the ops and an end mark after them, even though the
    // shape's label is just one of two ops.
    EXPECT_EQ(states, (std::vector<std::wstring>{L"undoStart", L"undoEnd", L"redoStart", L"redoEnd"}));
    EXPECT_EQ(box->findAttr(L"undoState"), nullptr);
    EXPECT_EQ(um().undoStack().count(), 1); // the marks themselves were not recorded
    // The two ops are the shape's label and the box's size.
    EXPECT_EQ(um().undoStack().top()->opCount(), 2);
}

TEST_F(GenUndoManTest, BigGroupsShowProgress)
{
    FakeProgress progress;
    editLabel(L"small");
    // This group is not marked big, so the dialog passed in is never touched.
    doc.undo(&progress);
    doc.redo(&progress);
    EXPECT_TRUE(progress.calls.empty());

    doc.beginUndoGroup();
    um().openGroup()->setBig(true);
    shape->setAttrString(L"label", L"big");
    doc.endUndoGroup();
    doc.undo(&progress);
    doc.redo(&progress);
    // Each of the two replays shows the dialog once and hides it once at the end.
    EXPECT_EQ(progress.calls, (std::vector<std::wstring>{
                                  L"show", L"message Undoing last operation ...", L"status ", L"hide",
                                  L"show", L"message Redoing last operation ...", L"status ", L"hide"}));
}

namespace {

class FakeItem : public GenViewStateItem {
  public:
    FakeItem(GenElem* e, int id) : GenViewStateItem(e), id(id) {}
    // A negative id stands for an item that cannot be cloned and answers with null, which a
    // copying state has to leave out.
    GenViewStateItem* clone() const override { return id < 0 ? nullptr : new FakeItem(element(), id); }
    // The item deletes itself, so it must have been created with new.
    void destroy() override { delete this; }
    void assignFrom(const GenViewStateItem& other) override { id = static_cast<const FakeItem&>(other).id; }
    int id;
};

class FakeView : public qwk::GenViewBase {
  public:
    GenViewState* snapshotViewState() override
    {
        auto* state = new GenViewState;
        // Each state carries the running number of its snapshot, so a later restore tells which
        // one was used.
        state->addItem(new FakeItem(nullptr, ++snapshots));
        return state;
    }
    void restoreViewState(GenViewState* state) override
    {
        // Reads item 0 as a FakeItem, so it works only with states made by snapshotViewState
        // above.
        restored.push_back(static_cast<FakeItem*>(state->at(0))->id);
    }
    int snapshots = 0;
    std::vector<int> restored;
};

} // namespace

TEST_F(GenUndoManTest, ViewStateTravelsWithTheGroups)
{
    FakeView view;
    um().setViewProvider(&view);
    editLabel(L"x"); // snapshot 1 when it opens, 2 when it is pushed
    doc.undo(nullptr);
    doc.redo(nullptr);
    // The view is a local object, so the manager is detached from it before the test ends.
    um().setViewProvider(nullptr);
    EXPECT_EQ(view.snapshots, 2);
    // Undo restores the view from when the group opened (1), redo the view from when it was pushed
    // (2).
    EXPECT_EQ(view.restored, (std::vector<int>{1, 2}));
}

TEST(GenViewState, CopiesAssignsFindsAndRemoves)
{
    GenElem a, b;
    GenViewState state;
    state.addItem(new FakeItem(&a, 1));
    state.addItem(new FakeItem(&b, 2));
    state.addItem(new FakeItem(&a, -1)); // cannot be cloned
    GenViewState copy(state);
    EXPECT_EQ(copy.count(), 2);
    // The id is changed before the assignment, so the 10 found in state below shows that the data
    // was carried over.
    static_cast<FakeItem*>(copy.at(0))->id = 10;
    state.assignFrom(copy);
    EXPECT_EQ(static_cast<FakeItem*>(state.at(0))->id, 10);
    EXPECT_EQ(state.findItemFor(&b), state.at(1));
    // Removes whatever items belong to a, which leaves the one for b.
    state.removeItemsFor(&a);
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(state.findItemFor(&a), nullptr);
}

// A failure thrown while a group is replayed leaves that group half
// replayed: it leaves the history with the redo stack (everything edited after
// it), while the groups before it can still be undone. No element leaks or is
// deleted twice, recording is restored, the progress is hidden and the failure
// goes on to the caller, which reports it.
TEST_F(GenUndoManTest, FailureDuringUndoKeepsTheHistoryBeforeIt)
{
    GenElem* victim = append(scene, kShapeType, L"Shape");
    doc.clearUndoHistory();
    editLabel(L"old"); // the history before the failing group
    doc.beginUndoGroup();
    // Marked big so that the failing undo shows the dialog and has to hide it again.
    um().openGroup()->setBig(true);
    scene->removeChildAt(scene->indexOfChild(victim)); // the op keeps the victim
    doc.endUndoGroup();
    doc.beginUndoGroup();
    append(scene, kGroupType, L"Group");
    doc.endUndoGroup();
    editLabel(L"x");
    doc.undo(nullptr);
    doc.undo(nullptr); // the inserted group now lives in an op on the redo stack
    ASSERT_EQ(um().redoStack().count(), 2);
    // Two groups are left to undo, "old" and the removal. The failing one is lost, so one is
    // expected to remain.
    const int before = um().undoStack().count() - 1; // all but the victim's removal

    // Undoing a removal inserts the child again, so that event is the one to fail on.
    Thrower thrower(GenEvent::kChildInserted);
    thrower.attach(scene);
    thrower.armed = true;
    FakeProgress progress;
    EXPECT_THROW(doc.undo(&progress), std::runtime_error); // putting the victim back throws
    EXPECT_EQ(progress.calls.back(), L"hide");
    EXPECT_TRUE(um().isRecording());
    EXPECT_EQ(um().openGroup(), nullptr);
    EXPECT_EQ(um().undoStack().count(), before);
    EXPECT_TRUE(um().redoStack().isEmpty());
    EXPECT_FALSE(doc.canRedo());
    // The victim is in the tree when the listener throws, so the op may no longer own it; dropping
    // the group would otherwise delete a child the scene still holds.
    EXPECT_EQ(victim->parent(), scene); // back in the tree before the failure, so not deleted
    thrower.armed = false;
    ASSERT_TRUE(doc.canUndo());
    EXPECT_EQ(label(), L"old");
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(label(), L"") << "the group before the failing one is still undone";
}

TEST_F(GenUndoManTest, FailureDuringRedoKeepsTheHistoryBeforeIt)
{
    editLabel(L"old");
    doc.beginUndoGroup();
    GenElem* added = append(scene, kGroupType, L"Group");
    doc.endUndoGroup();
    editLabel(L"x");
    doc.undo(nullptr);
    doc.undo(nullptr);
    // The group is out of the tree now and is kept alive by its op on the redo stack.
    ASSERT_EQ(scene->indexOfChild(added), -1);

    Thrower thrower(GenEvent::kChildInserted);
    thrower.attach(scene);
    thrower.armed = true;
    // Recording is off this time, to show that the failure brings back the earlier setting and
    // does not simply switch recording on.
    doc.setUndoRecording(false);
    EXPECT_THROW(doc.redo(nullptr), std::runtime_error);
    EXPECT_FALSE(um().isRecording());
    EXPECT_EQ(added->parent(), scene);
    EXPECT_EQ(label(), L"old"); // the group after it was never replayed
    // Just "old" is left: the group that failed halfway is not pushed as if it had been redone.
    EXPECT_EQ(um().undoStack().count(), 1);
    EXPECT_TRUE(um().redoStack().isEmpty()) << "what came after the failing group goes with it";
    thrower.armed = false;
    doc.setUndoRecording(true);
    EXPECT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(label(), L"");
}

TEST_F(GenUndoManTest, FailureWhileTakingAChildBackLeavesItInTheTree)
{
    doc.beginUndoGroup();
    GenElem* added = append(scene, kGroupType, L"Group");
    doc.endUndoGroup();
    // Undoing an insertion removes the child, so here the failure comes from the removal event.
    Thrower thrower(GenEvent::kChildRemoved);
    thrower.attach(scene);
    thrower.armed = true;
    EXPECT_THROW(doc.undo(nullptr), std::runtime_error);
    // The removal did not complete, so the child stays with the scene and the op must not claim
    // it.
    EXPECT_EQ(added->parent(), scene);
    // The failing group was the only one, and it is gone from the history.
    EXPECT_TRUE(um().undoStack().isEmpty());
}

TEST_F(GenUndoManTest, DeletingOpsDeletesExactlyTheChildrenOutOfTheTree)
{
    GenElem* victim = append(scene, kShapeType, L"Shape");
    GenElem* kept2 = append(scene, kShapeType, L"Shape");
    doc.clearUndoHistory();

    doc.beginUndoGroup();
    GenElem* kept1 = append(scene, kShapeType, L"Shape"); // done insertion: in the tree
    doc.endUndoGroup();
    doc.beginUndoGroup();
    scene->removeChildAt(scene->indexOfChild(victim)); // done removal: held
    doc.endUndoGroup();
    doc.beginUndoGroup();
    scene->removeChildAt(scene->indexOfChild(kept2)); // undone below: back in the tree
    doc.endUndoGroup();
    doc.beginUndoGroup();
    GenElem* added = append(scene, kGroupType, L"Group"); // undone below: held
    doc.endUndoGroup();
    // The two undos take back the insertion of added and the removal of kept2. The history then
    // covers both kinds of op, each in its done and its undone state.
    doc.undo(nullptr);
    doc.undo(nullptr);
    ASSERT_EQ(scene->indexOfChild(added), -1);
    ASSERT_NE(scene->indexOfChild(kept2), -1);

    // Attached after the undos, because leaving the tree releases an element's listeners.
    LogListener onVictim(L"victim", &log), onAdded(L"added", &log), onKept1(L"kept1", &log),
        onKept2(L"kept2", &log);
    onVictim.GenElemListener::attach(victim);
    onAdded.GenElemListener::attach(added);
    onKept1.GenElemListener::attach(kept1);
    onKept2.GenElemListener::attach(kept2);
    doc.clearUndoHistory();
    // Deleting an element sends 8 and then 7. The undo stack's victim comes before the redo
    // stack's added, and the kept shapes, still owned by the scene, log nothing.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"victim:8", L"victim:7", L"added:8", L"added:7"}));
    EXPECT_EQ(kept1->parent(), scene);
    EXPECT_EQ(kept2->parent(), scene);
}

TEST_F(GenUndoManTest, TrimAndClearingLeakNothing)
{
    // Each group inserts a shape and removes it again, so each holds one child.
    for (int i = 0; i < 21; ++i) {
        doc.beginUndoGroup();
        append(scene, kShapeType, L"Shape");
        // Two ops now refer to the same child. The removal owns it and the insertion does not, so
        // trimming the group deletes it once.
        scene->removeChildAt(scene->childCount() - 1);
        doc.endUndoGroup();
    }
    doc.beginUndoGroup(); // trims to ten
    EXPECT_EQ(um().undoStack().count(), 10);
    doc.endUndoGroup();
    // Undoing the group puts the child back and takes it out again through the insertion op, which
    // then owns it. So the stacks hold their children through different ops.
    doc.undo(nullptr);
    doc.undo(nullptr);
    // Clearing the scene's children also empties both stacks, whose ops refer to that scene.
    scene->clearChildren();
    EXPECT_TRUE(um().undoStack().isEmpty());
    EXPECT_TRUE(um().redoStack().isEmpty());
}
