// The MFNode editor in field mode and in root mode: its lines, each button's
// change and refusal, the selection after a move, and one undo step per action.
#include "editor/field_values/FdDlgMFNode.h"
#include "editor/field_values/NodeValueEditors.h"
#include "tests/editor/NodeEditScene.h"
#include "tests/editui/DialogDriver.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;
using Lines = std::vector<std::wstring>;

// The same four nodes in a Transform's children (field mode) or among the
// scene's roots (root mode): a Shape "S", a Group holding a Group "Inner",
// a USE of "S" and a USE of "Inner".
struct ListScene {
    // The parameter hides the member of the same name inside the body; both hold the same value
    // once the initializer has run.
    explicit ListScene(bool fieldMode) : fieldMode(fieldMode)
    {
        // In root mode the scene itself stays the holder, so the same calls below create the nodes
        // as roots, and the field member stays default-constructed.
        GenElem* holder = scene;
        if (fieldMode) {
            holder = G3dBase::createNode(scene, L"Transform");
            field = G3dBase::findFieldByName(holder, "children");
        }
        shape = G3dBase::createNode(holder, L"Shape");
        shape->setDEF(L"S");
        // Left without a DEF name, so its line shows the type alone; the rename test later gives
        // it a name.
        GenElem* group = G3dBase::createNode(holder, L"Group");
        inner = G3dBase::createNode(group, L"Group");
        inner->setDEF(L"Inner");
        G3dBase::addUseNode(holder, L"S", L"children");
        G3dBase::addUseNode(holder, L"Inner", L"children");
        // Drops the steps made while building the scene, so that undoAll counts only what the
        // editor did and cannot undo the starting list away.
        doc.clearUndoHistory();
        // From here on, questions for a node type or a named node are answered from the script;
        // the script in use before is kept for the destructor.
        previous = setFieldEditScript(&script);
    }
    // The body runs before the members are destroyed, so the script is uninstalled while it still
    // exists.
    ~ListScene() { setFieldEditScript(previous); }

    // Root mode is asked for by an empty node type together with an unset field; the editor then
    // works on the roots of the scene.
    bool run() { return editMFNodeValue(L"children", fieldMode ? L"Transform" : L"", field, scene); }
    // Undoes everything and returns the number of steps. It also ends when an undo fails, so a
    // step that cannot be undone does not loop forever.
    int undoAll()
    {
        int steps = 0;
        while (doc.canUndo() && doc.undo(nullptr))
            ++steps;
        return steps;
    }

    bool fieldMode;
    // Must stay ahead of the scene pointer, whose initializer calls into the document; members are
    // initialized in the order they are declared.
    vrml::G3dDoc doc{L"/scenes/", nullptr, true};
    GenElem* scene = doc.getScene();
    G3dField field;
    GenElem* shape = nullptr;
    GenElem* inner = nullptr;
    FieldEditScript script;
    FieldEditScript* previous = nullptr;
};

QListWidget* listOf(QWidget* dialog)
{
    return control<QListWidget>(dialog, FdDlgMFNode::kList);
}

Lines linesOf(QWidget* dialog)
{
    // Reads the widget anew on every call, so the result is a snapshot that stays valid after the
    // dialog has closed.
    Lines lines;
    QListWidget* list = listOf(dialog);
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(fromQString(list->item(i)->text()));
    return lines;
}

void selectRow(QWidget* dialog, int row)
{
    listOf(dialog)->setCurrentRow(row);
}

// The starting lines are the same in both modes. A named node shows its name after the type, a USE
// shows the name it refers to, and an unnamed node shows only its type.
const Lines kStart = {L"[ 0] Shape - S", L"[ 1] Group", L"[ 2] USE - S", L"[ 3] USE - Inner"};

// The parameter chooses the mode: true edits the Transform's children, false the roots of the
// scene.
class MFNodeEditor : public testing::TestWithParam<bool> {};

TEST_P(MFNodeEditor, EachActionChangesTheListAsOneUndoStep)
{
    ListScene s(GetParam());
    RecordingPrompter prompter;
    struct Step {
        const char* what;
        int row; // selected before the button, -1 to leave the selection
        int button;
        // Queues what the button is going to ask for; null for buttons that ask nothing, such as
        // delete and the moves.
        std::function<void(ListScene&)> answer;
        Lines lines;
        int selected; // afterwards; -2 not checked
    };
    // Answers the type picker with a type name and no node, which creates a new node or, for
    // "NULL", removes the selected one.
    const auto type = [](const wchar_t* name) {
        return [name](ListScene& s) { s.script.addAnswer(NodeTypeChoice{name, nullptr}); };
    };
    // Answers the same picker the other way round, with an empty name and an existing node, which
    // is inserted as a USE. A pointer to member is passed because the node is looked up only when
    // the step runs on its scene.
    const auto named = [](GenElem* ListScene::*node) {
        return [node](ListScene& s) { s.script.addAnswer(NodeTypeChoice{L"", s.*node}); };
    };
    // Add by name asks for a node and not for a type choice, so the answer is queued as a plain
    // GenElem pointer; the template argument keeps the two kinds apart.
    const auto byName = [](GenElem* ListScene::*node) {
        return [node](ListScene& s) { s.script.addAnswer<GenElem*>(s.*node); };
    };
    // The steps run in this order on one list, and the lines of each are the starting point of the
    // next, so moving or dropping a step changes all that follow. The Transform inserted at row 1,
    // for example, slides to row 2 when "Inner" goes in at 0, which is why the NULL step selects
    // row 2.
    const std::vector<Step> steps = {
        {"insert a type",
         1,
         FdDlgMFNode::kInsert,
         type(L"Transform"),
         {L"[ 0] Shape - S", L"[ 1] Transform", L"[ 2] Group", L"[ 3] USE - S", L"[ 4] USE - Inner"},
         -2},
        {"insert a named node",
         0,
         FdDlgMFNode::kInsert,
         named(&ListScene::inner),
         {L"[ 0] USE - Inner", L"[ 1] Shape - S", L"[ 2] Transform", L"[ 3] Group", L"[ 4] USE - S",
          L"[ 5] USE - Inner"},
         -2},
        {"insert NULL removes",
         2,
         FdDlgMFNode::kInsert,
         type(L"NULL"),
         {L"[ 0] USE - Inner", L"[ 1] Shape - S", L"[ 2] Group", L"[ 3] USE - S", L"[ 4] USE - Inner"},
         -2},
        {"add new",
         -1,
         FdDlgMFNode::kAddNew,
         type(L"Switch"),
         {L"[ 0] USE - Inner", L"[ 1] Shape - S", L"[ 2] Group", L"[ 3] USE - S", L"[ 4] USE - Inner",
          L"[ 5] Switch"},
         -2},
        {"delete",
         0,
         FdDlgMFNode::kDelete,
         nullptr,
         {L"[ 0] Shape - S", L"[ 1] Group", L"[ 2] USE - S", L"[ 3] USE - Inner", L"[ 4] Switch"},
         -2},
        {"move down",
         0,
         FdDlgMFNode::kMoveDown,
         nullptr,
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] USE - Inner", L"[ 4] Switch"},
         1},
        {"move up",
         4,
         FdDlgMFNode::kMoveUp,
         nullptr,
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] Switch", L"[ 4] USE - Inner"},
         3},
        {"move up at the top",
         0,
         FdDlgMFNode::kMoveUp,
         nullptr,
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] Switch", L"[ 4] USE - Inner"},
         0},
        {"move down at the end",
         4,
         FdDlgMFNode::kMoveDown,
         nullptr,
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] Switch", L"[ 4] USE - Inner"},
         4},
        {"add by name, listed itself",
         -1,
         FdDlgMFNode::kAddByName,
         byName(&ListScene::shape),
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] Switch", L"[ 4] USE - Inner"},
         -2},
        {"add by name, listed through a USE",
         -1,
         FdDlgMFNode::kAddByName,
         byName(&ListScene::inner),
         {L"[ 0] Group", L"[ 1] Shape - S", L"[ 2] USE - S", L"[ 3] Switch", L"[ 4] USE - Inner",
          L"[ 5] USE - Inner"},
         -2},
    };
    std::vector<Lines> shown;
    Lines start;
    // Registered before run(), because run() does not return until the dialog has closed; all the
    // clicking happens in this callback.
    whenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("MFNode - children"));
        start = linesOf(dialog);
        for (const Step& step : steps) {
            // The answer has to be queued before the click, which asks for it at once.
            if (step.answer)
                step.answer(s);
            if (step.row >= 0)
                selectRow(dialog, step.row);
            click(dialog, step.button);
            EXPECT_EQ(linesOf(dialog), step.lines) << step.what;
            // After a move the selection follows the node, so from row 0 "move down" ends on 1; at
            // either end of the list it stays where it was.
            if (step.selected != -2) {
                EXPECT_EQ(listOf(dialog)->currentRow(), step.selected) << step.what;
            }
        }
        click(dialog, 1);
    });
    EXPECT_TRUE(s.run());
    EXPECT_EQ(start, kStart);
    // Six answers were queued and all were used, the refused Shape included: the refusal comes
    // after the node has been chosen.
    EXPECT_FALSE(s.script.hasAnswersLeft());
    // The Shape is refused because it stands in the list itself, while "Inner" may be added again
    // since the list holds it only through a USE. Moving past an end gives no message.
    EXPECT_EQ(prompter.messages, Lines{L"This node is already in the list."});
    // Three inserts, the append, the delete, two moves and the second USE.
    EXPECT_EQ(s.undoAll(), 8) << "undone after the dialog closed";
    // In root mode the list to check is reached through the scene, since the field member was
    // never set.
    const G3dField list = GetParam() ? s.field : G3dField(s.scene);
    ASSERT_EQ(list.nodeCount(), 4);
    // The same object as at the start, not a copy: pointers to a moved node stay good through the
    // edits and their undoing.
    EXPECT_EQ(list.nodeAt(0), s.shape);
}

TEST_P(MFNodeEditor, SetNameRefillsTheListWhateverTheRenameDialogAnswers)
{
    ListScene s(GetParam());
    Lines renamed, cancelled;
    whenModalOpens([&](QWidget* dialog) {
        selectRow(dialog, 1);
        // Registered before the click on Set Name, which opens the rename dialog on top of the
        // editor and waits for it.
        whenModalOpens([](QWidget* rename) {
            typeText(rename, 7106, "Grp");
            click(rename, 1);
        });
        click(dialog, FdDlgMFNode::kSetName);
        renamed = linesOf(dialog);
        // Selected again because the list has been refilled since, and the test makes no claim
        // about the selection after that.
        selectRow(dialog, 1);
        whenModalOpens([](QWidget* rename) { click(rename, 2); });
        click(dialog, FdDlgMFNode::kSetName);
        cancelled = linesOf(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(s.run()) << "Escape only closes; the changes are made";
    EXPECT_EQ(renamed[1], L"[ 1] Group - Grp");
    EXPECT_EQ(cancelled, renamed);
    // Only the accepted rename leaves an undo step; the cancelled one and closing the editor add
    // none.
    EXPECT_EQ(s.undoAll(), 1);
}

// testing::Bool runs each test for false and true; the function makes their names end in Root and
// Field.
INSTANTIATE_TEST_SUITE_P(Modes, MFNodeEditor, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Field" : "Root";
});

TEST(MFNodeEditorLines, PositionsArePaddedToTwoCharacters)
{
    NodeEditScene s;
    for (int i = 0; i < 9; ++i)
        s.children().appendNewNode(L"Group");
    Lines lines;
    whenModalOpens([&](QWidget* dialog) {
        lines = linesOf(dialog);
        click(dialog, 1);
    });
    EXPECT_TRUE(editMFNodeValue(L"children", L"Transform", s.children(), s.scene));
    // The scene starts with three children and nine are added, which takes the positions past 9,
    // where the padding blank gives way to a second digit.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[9], L"[ 9] Group");
    EXPECT_EQ(lines[10], L"[10] Group");
    EXPECT_EQ(lines[11], L"[11] Group");
}

TEST(MFNodeEditorLines, AnEmptyFieldAsksForASelectionAndStillTakesANewNode)
{
    NodeEditScene s;
    RecordingPrompter prompter;
    const G3dField empty = NodeEditScene::field(s.children().nodeAt(1), "children");
    // One answer for six clicks: the five refused buttons must not ask for a type, or none would
    // be left for Add New.
    s.answerType(L"Shape");
    Lines after;
    whenModalOpens([&](QWidget* dialog) {
        // The order of these buttons is the order of the expected messages below; both moves give
        // the same one.
        for (int id : {FdDlgMFNode::kInsert, FdDlgMFNode::kDelete, FdDlgMFNode::kMoveUp,
                       FdDlgMFNode::kMoveDown, FdDlgMFNode::kSetName})
            click(dialog, id);
        click(dialog, FdDlgMFNode::kAddNew);
        after = linesOf(dialog);
        // Closing the window counts like the button: the editor still returns true, as its changes
        // are already made.
        dialog->close();
    });
    EXPECT_TRUE(editMFNodeValue(L"children", L"Group", empty, s.scene));
    EXPECT_EQ(prompter.messages,
              (Lines{L"Please select a position for insertion.", L"Please select an item to delete.",
                     L"Please select a position to move.", L"Please select a position to move.",
                     L"Please select a node."}));
    EXPECT_EQ(after, Lines{L"[ 0] Shape"});
    EXPECT_EQ(s.undoAll(), 1);
}

} // namespace
