// The frame's node-edit commands over a shown tree and Fields pane: each
// row's enabling rule, the removal question, what the tree and the Fields
// pane show afterwards, and Go To DEF on a corpus scene.
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvTreeCtrl.h"
#include "editor/view/OvlView.h"
#include "tests/appframe/core/RecordingApp.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiCtrlFields.h"
#include "appframe/WnCDocument.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/frame/AppFactories.h"
#include "editui/FieldEditScript.h"
#include "runtime/Locale.h"
#include "view3d/window/DockBarFields.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace editorcmd;
using appframe::test::Log;
using appframe::test::RecordingSysView;
using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

// The tests address nodes by position. Root 0 is T, whose children are S at 0 and a Group at 1;
// root 1 is the USE of S; root 2 is a Shape without a DEF name or geometry. So rootCount() starts
// at 3.
const char* const kScene = R"(#VRML V2.0 utf8
DEF T Transform { children [ DEF S Shape { geometry Box { } } Group { } ] }
USE S
Shape { }
)";

// Compared as a whole string, so the missing question mark is part of what is expected.
const std::wstring kQuestion = L"Do you want to remove this node and all its children";

// The editor frame over one scene, its Nodes and Fields panes shown, and a
// field-edit script answering the node pickers.
class NodeEditCommands : public ::testing::Test {
  protected:
    // Call this once per test. The panes are toggled on before the refresh that fills them, and a
    // second call would toggle them again and save this fixture's own script as the previous one.
    void open(vrml::G3dDoc* scene)
    {
        doc()->setRoot(scene);
        frame->setActiveDocument(&document);
        frame->resize(800, 600);
        frame->show();
        frame->onToggleNodes();
        frame->onToggleFields();
        frame->refreshPanes(nullptr, nullptr);
        previous = setFieldEditScript(&script);
    }
    // Reads the scene from memory; the path only names it. Clearing the history last matters,
    // because the undo checks count steps and must meet only those of the test itself.
    void openText(const char* text)
    {
        const std::wstring path = L"/scenes/edit.wrl";
        auto* scene = new vrml::G3dDoc(path, doc()->getErrorHandler(), true);
        testsupport::RecordingErrors errors;
        EXPECT_TRUE(scene->readClassicFile(text, std::strlen(text), path, &errors, true)) << errors.joined();
        G3dBase::fixContainerFieldsRecursive(scene->getScene());
        scene->clearUndoHistory();
        open(scene);
    }
    // The earlier script is put back while the script member still exists. The frame is deleted
    // here because the document it shows is a member, which is destroyed only after TearDown.
    void TearDown() override
    {
        setFieldEditScript(previous);
        delete frame;
    }

    OvDoc* doc() { return static_cast<OvDoc*>(document.appDoc()); }
    GenElem* scope() { return doc()->getEditScope(); }
    GenElem* root(int n) { return G3dField(scope()).nodeAt(n); }
    int rootCount() { return G3dField(scope()).nodeCount(); }
    // Returns the n-th node of a field. A single-node field uses index 0, and an emptied one gives
    // null.
    GenElem* child(GenElem* node, const char* field, int n = 0)
    {
        return G3dBase::findFieldByName(node, field).nodeAt(n);
    }
    // The tree is given the containing field along with the node, as a row stands for both. A
    // failed assertion here ends only this helper, so the calling test goes on and reports its own
    // failures too.
    void select(GenElem* node)
    {
        frame->treePane()->selectNode(fieldPartOf(G3dBase::getContainingField(node)), node);
        ASSERT_EQ(frame->getSelectedNode(), node);
    }
    // The enabled state is stored in the action, so the command's rule has to be run again first;
    // otherwise the answer could date from an earlier selection.
    bool enabled(int id)
    {
        frame->commands().update(id);
        return frame->commands().action(id)->isEnabled();
    }
    GenElem* paneNode() { return frame->fieldsPane()->grid()->element(); }
    std::wstring selectedLabel()
    {
        return nodeTreeLabel(frame->getSelectedNode(), frame->getSelectedNodeField());
    }
    // The index counts in the order of nodeFieldNames, which is also the offset from
    // kTreeChildFieldFirst. An unknown name gives the number of names, one past the last field.
    int childFieldIndex(GenElem* node, const wchar_t* name)
    {
        std::vector<std::wstring> names;
        OvTreeCtrl::nodeFieldNames(node, names);
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // Held by a plain pointer so that TearDown can choose the moment of deletion.
    CMainFrame* frame = new CMainFrame;
    WnCDocument document{createAppDoc};
    FieldEditScript script;
    FieldEditScript* previous = nullptr;
};

TEST_F(NodeEditCommands, EnablingRulesFollowTheSelectionAndTheClipboard)
{
    openText(kScene);
    GenElem* t = root(0);
    GenElem* s = child(t, "children");
    GenElem* use = root(1);
    GenElem* shape = root(2);
    struct Case {
        // The copy column also stands for Cut and Name, which follow the same rule in these cases.
        const char* what;
        GenElem* node;
        bool removeRoot, removeNode, copy, goToDef;
    };
    // A node is removed either as a root or as a child, never both: S sits in T's children, so
    // only Remove Node applies to it. Go To DEF needs a USE, and being a root does not matter for
    // it.
    const Case cases[] = {
        {"root", t, true, false, true, false},
        {"child", s, false, true, true, false},
        {"USE root", use, true, false, true, true},
    };
    for (const Case& c : cases) {
        select(c.node);
        EXPECT_EQ(enabled(kTreeRemoveRoot), c.removeRoot) << c.what;
        EXPECT_EQ(enabled(kTreeRemoveNode), c.removeNode) << c.what;
        for (int id : {kTreeCopy, kTreeCut, kTreeName})
            EXPECT_EQ(enabled(id), c.copy) << c.what << " " << id;
        EXPECT_EQ(enabled(kTreeGoToDef), c.goToDef) << c.what;
        // This holds only because nothing has been copied yet, so the loop has to come before the
        // Copy below.
        EXPECT_FALSE(enabled(kTreePaste)) << c.what << ": nothing to paste";
        EXPECT_FALSE(enabled(kTreePasteToRoot)) << c.what;
        for (int id : {kTreeAddRoot, kTreeChildFieldFirst, kTreeChildFieldLast, kAddRoot})
            EXPECT_TRUE(enabled(id)) << c.what << " " << id;
    }
    // Refreshing with no node clears the selection, which must disable the commands that act on a
    // selected node.
    frame->refreshPanes(nullptr, nullptr);
    for (int id : {kTreeRemoveRoot, kTreeRemoveNode, kTreeCopy, kTreeGoToDef})
        EXPECT_FALSE(enabled(id)) << "nothing selected: " << id;

    // The tree's commands have no keys: Ctrl+C, Ctrl+X and Ctrl+V stay the Edit menu's.
    for (int id : {kTreeCopy, kTreeCut, kTreePaste, kTreePasteToRoot})
        EXPECT_TRUE(frame->commands().action(id)->shortcut().isEmpty()) << id;

    // With a Shape on the clipboard, pasting to the root is possible, while pasting onto a node
    // depends on whether one of its fields accepts a Shape.
    select(s);
    ASSERT_TRUE(frame->commands().execute(kTreeCopy));
    EXPECT_TRUE(enabled(kTreePasteToRoot));
    select(t);
    EXPECT_TRUE(enabled(kTreePaste)) << "a Transform takes a Shape";
    select(shape);
    EXPECT_FALSE(enabled(kTreePaste)) << "a Shape takes no Shape";
}

TEST_F(NodeEditCommands, RemovalsAskFirstAndCancelChangesNothing)
{
    openText(kScene);
    RecordingPrompter prompter;
    GenElem* t = root(0);
    // These pointers are taken before the first removal and stay valid, since that removal
    // concerns root 2 and not T's subtree.
    GenElem* group = child(t, "children", 1);
    // The reply is queued before the command because the question is asked and answered inside
    // execute.
    prompter.addButtonReply(qwk::Prompter::Button::Cancel);
    select(root(2));
    ASSERT_TRUE(frame->commands().execute(kTreeRemoveRoot));
    EXPECT_EQ(rootCount(), 3);
    prompter.addButtonReply(qwk::Prompter::Button::Ok);
    // No new selection is made here: after Cancel the same node must still be selected, so that
    // the second try can remove it.
    ASSERT_TRUE(frame->commands().execute(kTreeRemoveRoot));
    EXPECT_EQ(rootCount(), 2);
    EXPECT_EQ(frame->getSelectedNode(), nullptr) << "the tree shows the scope with nothing selected";
    EXPECT_EQ(paneNode(), nullptr);

    select(group);
    prompter.addButtonReply(qwk::Prompter::Button::Cancel);
    ASSERT_TRUE(frame->commands().execute(kTreeRemoveNode));
    // Cancel leaves both children in place; only the Ok below takes the count from 2 to 1.
    EXPECT_EQ(G3dBase::findFieldByName(t, "children").nodeCount(), 2);
    prompter.addButtonReply(qwk::Prompter::Button::Ok);
    ASSERT_TRUE(frame->commands().execute(kTreeRemoveNode));
    EXPECT_EQ(G3dBase::findFieldByName(t, "children").nodeCount(), 1);
    EXPECT_EQ(frame->getSelectedNode(), nullptr);
    // Two cancelled and two confirmed removals each asked once, which makes four identical
    // questions.
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>(4, kQuestion)));
    EXPECT_EQ(prompter.titles[0], L"OrvelX3D");

    // The steps come back in reverse order, first the Group and then the root. Two undos restore
    // both, so the cancelled removals left no steps of their own.
    ASSERT_TRUE(doc()->undo());
    ASSERT_TRUE(doc()->undo());
    EXPECT_EQ(rootCount(), 3);
    EXPECT_EQ(G3dBase::findFieldByName(t, "children").nodeCount(), 2);
}

TEST_F(NodeEditCommands, ChildFieldsReachTheNthFieldAndTheTreeFollows)
{
    openText(kScene);
    GenElem* t = root(0);
    GenElem* s = child(t, "children");
    select(s);
    script.addAnswer(NodeTypeChoice{L"Sphere", nullptr});
    // The menu has one command for each field, numbered from kTreeChildFieldFirst, so adding the
    // field's index gives the command for geometry.
    ASSERT_TRUE(frame->commands().execute(kTreeChildFieldFirst + childFieldIndex(s, L"geometry")));
    // Read again from the field, because the command put a new Sphere where the Box was.
    GenElem* sphere = child(s, "geometry");
    EXPECT_EQ(G3dBase::getNodeTypeName(sphere), L"Sphere");
    EXPECT_EQ(frame->getSelectedNode(), sphere);
    EXPECT_EQ(selectedLabel(), L" (geometry) Sphere");
    EXPECT_EQ(paneNode(), sphere);

    // An MFNode field: the list editor, then the same node selected again.
    select(t);
    // The callback is set up before the command, since a modal dialog keeps execute from returning
    // until it is closed.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("MFNode - children"));
        click(dialog, 1);
    });
    ASSERT_TRUE(frame->commands().execute(kTreeChildFieldFirst + childFieldIndex(t, L"children")));
    EXPECT_EQ(frame->getSelectedNode(), t);

    // Past the node's fields nothing happens.
    select(s);
    // The last command of the range lies beyond the number of fields a Shape has. It still counts
    // as executed, but it opens no picker and keeps the selection.
    ASSERT_TRUE(frame->commands().execute(kTreeChildFieldLast));
    // The one queued answer was used for the Sphere.
    EXPECT_FALSE(script.hasAnswersLeft());
    EXPECT_EQ(frame->getSelectedNode(), s);
}

TEST_F(NodeEditCommands, CopyPasteToRootNameAndGoToDef)
{
    openText(kScene);
    GenElem* t = root(0);
    select(t);
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, 7106, "RedThing");
        click(dialog, 1);
    });
    // The name is typed in by the callback above while this call waits on the dialog.
    ASSERT_TRUE(frame->commands().execute(kTreeName));
    EXPECT_EQ(nodeTreeLabel(t, nullptr), L"Transform: Name=RedThing");

    select(t);
    ASSERT_TRUE(frame->commands().execute(kTreeCopy));
    // The copied node has a DEF name that exists in the scene, so the paste adds a USE of it and
    // not a second Transform. It is appended, which makes it root 3 of 4.
    ASSERT_TRUE(frame->commands().execute(kTreePasteToRoot));
    ASSERT_EQ(rootCount(), 4);
    GenElem* use = root(3);
    EXPECT_EQ(nodeTreeLabel(use, nullptr), L"USE RedThing");
    EXPECT_EQ(nodeTreeImage(use), 130);

    select(use);
    // Go To DEF leads from the USE back to the node that carries the name, and the Fields pane
    // moves with it.
    ASSERT_TRUE(frame->commands().execute(kTreeGoToDef));
    EXPECT_EQ(frame->getSelectedNode(), t);
    EXPECT_EQ(paneNode(), t);

    // A USE whose name names nothing leaves the selection alone.
    use->setDEF(L"Gone");
    // The earlier jump moved the selection to T, so the USE has to be selected again.
    select(use);
    ASSERT_TRUE(frame->commands().execute(kTreeGoToDef));
    EXPECT_EQ(frame->getSelectedNode(), use);
}

TEST_F(NodeEditCommands, CutAndPasteOntoANode)
{
    openText(kScene);
    GenElem* t = root(0);
    // The Group has no DEF name, so it comes back from the clipboard as a Group and not as a USE.
    select(child(t, "children", 1));
    ASSERT_TRUE(frame->commands().execute(kTreeCut));
    EXPECT_EQ(G3dBase::findFieldByName(t, "children").nodeCount(), 1);
    // Paste acts on the selected node, so the target has to be chosen after the cut.
    select(t);
    ASSERT_TRUE(frame->commands().execute(kTreePaste));
    // The count goes from 2 to 1 with the cut and back to 2 with the paste, which appends the
    // Group at index 1.
    ASSERT_EQ(G3dBase::findFieldByName(t, "children").nodeCount(), 2);
    EXPECT_EQ(G3dBase::getNodeTypeName(child(t, "children", 1)), L"Group");
}

TEST_F(NodeEditCommands, AddRootFromTheTreeAndTheEditMenuSelectsTheNewRoot)
{
    openText(kScene);
    for (int id : {kTreeAddRoot, kAddRoot}) {
        script.addAnswer(NodeTypeChoice{L"Group", nullptr});
        ASSERT_TRUE(frame->commands().execute(id));
        // A new root is added at the end, so the last index finds it after each command. The count
        // grows from 3 to 4 and then to 5.
        GenElem* added = root(rootCount() - 1);
        EXPECT_EQ(G3dBase::getNodeTypeName(added), L"Group") << id;
        EXPECT_EQ(frame->getSelectedNode(), added) << id;
        EXPECT_EQ(paneNode(), added) << id;
    }
    // A cancelled picker adds nothing, so the count stays at 5, but the Group that was selected
    // before loses the selection.
    script.addCancel();
    ASSERT_TRUE(frame->commands().execute(kAddRoot));
    EXPECT_EQ(rootCount(), 5);
    EXPECT_EQ(frame->getSelectedNode(), nullptr) << "nothing added, nothing selected";
}

// The Fields pane's node cells run the same entry functions.
TEST_F(NodeEditCommands, FieldsPaneNodeCells)
{
    openText(kScene);
    GenElem* t = root(0);
    GenElem* s = child(t, "children");
    GuiCtrlFields* grid = frame->fieldsPane()->grid();
    // A missing row is reported as a failure and 0 is returned, so the test runs on. The row is
    // searched on each call because the grid changes with the selected node.
    const auto rowOf = [grid](const wchar_t* name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->getRowField(row).getName() == name)
                return row;
        ADD_FAILURE() << "no row";
        return 0;
    };
    select(s);
    script.addAnswer(NodeTypeChoice{L"Sphere", nullptr});
    grid->editInDialog(rowOf(L"geometry"), 1);
    GenElem* sphere = child(s, "geometry");
    EXPECT_EQ(G3dBase::getNodeTypeName(sphere), L"Sphere");
    EXPECT_EQ(frame->getSelectedNode(), sphere);
    EXPECT_EQ(paneNode(), sphere);

    // Replacing the geometry moved the selection to the Sphere, so the Shape is selected again to
    // get its geometry row back.
    select(s);
    script.addAnswer(NodeTypeChoice{L"NULL", nullptr});
    grid->editInDialog(rowOf(L"geometry"), 1);
    EXPECT_EQ(child(s, "geometry"), nullptr);
    EXPECT_EQ(frame->getSelectedNode(), s);
    EXPECT_EQ(paneNode(), s);

    select(t);
    // Set up before editInDialog, which does not return until the dialog is closed.
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("MFNode - children"));
        click(dialog, 1);
    });
    grid->editInDialog(rowOf(L"children"), 1);
    EXPECT_EQ(frame->getSelectedNode(), t);
    EXPECT_EQ(paneNode(), t);
    EXPECT_EQ(doc()->canUndo(), true);
    // The first undo turns the empty field back into the Sphere, and the second turns the Sphere
    // back into the Box. Closing the list editor without a change must therefore have added no
    // step.
    ASSERT_TRUE(doc()->undo());
    ASSERT_TRUE(doc()->undo());
    EXPECT_EQ(G3dBase::getNodeTypeName(child(s, "geometry")), L"Box") << "two undo steps";
}

// The tree's Add Root releases the view's mouse capture before its picker
// opens; the Edit menu's does not, and is disabled in preview mode.
TEST_F(NodeEditCommands, CaptureAndPreviewMode)
{
    openText(kScene);
    Log log;
    // Writes the calls it receives into the same log as the picker, so their order can be
    // compared.
    RecordingSysView sysView{log};
    AppView* view = createAppView(3, &sysView, &sysView, nullptr, doc()->root(), doc()->getErrorHandler());
    doc()->setView(view);
    // Runs at the point where the picker would open and answers it with a Group, so its place in
    // the log marks that moment.
    const auto pickGroup = [&log](NodeTypeChoice& choice) {
        log.push_back("picker");
        choice.name = L"Group";
    };
    for (int id : {kTreeAddRoot, kAddRoot}) {
        // Emptied for each command, so calls made while creating the view or running the previous
        // command are not counted.
        log.clear();
        script.addEdit<NodeTypeChoice>(pickGroup);
        ASSERT_TRUE(frame->commands().execute(id));
        // Other view calls are dropped, as only the order of the capture release and the picker
        // matters here.
        std::erase_if(log,
                      [](const std::string& line) { return line != "picker" && line != "releaseMouse"; });
        EXPECT_EQ(log, id == kTreeAddRoot ? (Log{"releaseMouse", "picker"}) : Log{"picker"}) << id;
    }
    // Three roots from the scene and one Group from each of the two commands.
    EXPECT_EQ(rootCount(), 5);

    static_cast<OvlView*>(view)->locale()->setPreviewMode(true);
    // Preview mode blocks only the Edit menu's command; the tree's own Add Root stays enabled, and
    // leaving the mode enables the other again.
    EXPECT_FALSE(enabled(kAddRoot));
    EXPECT_TRUE(enabled(kTreeAddRoot));
    static_cast<OvlView*>(view)->locale()->setPreviewMode(false);
    EXPECT_TRUE(enabled(kAddRoot));
    // The document lets go of the view before it is released, so it never holds a pointer to a
    // view that is gone.
    doc()->setView(nullptr);
    view->release();
}

TEST_F(NodeEditCommands, ViewFieldsShowsAHiddenFieldsPane)
{
    openText(kScene);
    select(root(0));
    // The command is offered only while the pane is hidden. Running it shows the pane again, with
    // the node that is still selected.
    EXPECT_FALSE(enabled(kTreeViewFields));
    frame->fieldsPane()->hide();
    EXPECT_TRUE(enabled(kTreeViewFields));
    ASSERT_TRUE(frame->commands().execute(kTreeViewFields));
    EXPECT_FALSE(frame->fieldsPane()->isHidden());
    EXPECT_EQ(paneNode(), root(0));
}

TEST_F(NodeEditCommands, GoToDefSelectsTheNamedShapeOfACorpusScene)
{
    const auto path = std::filesystem::path(ORVEL_CORPUS_DIR) / "openvrml-tests/models/snoman.wrl";
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus";
    auto* scene = new vrml::G3dDoc(qwk::toWide(path.string()), doc()->getErrorHandler(), true);
    ASSERT_TRUE(scene->loadFile(qwk::toWide(path.string())));
    open(scene);
    GenElem* ball = G3dBase::findNodeByDef(scope(), L"Ball");
    ASSERT_NE(ball, nullptr);
    GenElem* bottom = G3dBase::findNodeByDef(scope(), L"Bottom");
    // Ball sits inside Bottom and is not a root, which the label check at the end relies on.
    ASSERT_EQ(G3dBase::getContainingField(ball).holder(), bottom);
    // The first USE of "Ball" met below the roots.
    std::vector<GenElem*> pending{scope()};
    GenElem* use = nullptr;
    // Walks the tree depth first with an explicit stack and stops at the first match, or when
    // nothing is left, in which case use stays null.
    while (!use && !pending.empty()) {
        GenElem* e = pending.back();
        pending.pop_back();
        // For a USE, getDef gives the name it refers to, so isUse is needed to tell it from the
        // node that defines Ball.
        if (G3dBase::isUse(e) && G3dBase::getDef(e) == L"Ball")
            use = e;
        // Children are pushed from last to first, so they are taken off the stack in document
        // order.
        for (int i = e->childCount() - 1; i >= 0; --i)
            pending.push_back(e->getChild(i));
    }
    ASSERT_NE(use, nullptr);
    // Selects the USE through the frame's refresh, passing the field that holds it so the tree can
    // find the row.
    frame->refreshPanes(fieldPartOf(G3dBase::getContainingField(use)), use);
    ASSERT_EQ(frame->getSelectedNode(), use);
    ASSERT_TRUE(frame->commands().execute(kTreeGoToDef));
    EXPECT_EQ(frame->getSelectedNode(), ball);
    // The label shows the defining Shape in its parent's children field, so the jump reached the
    // node itself and not another USE.
    EXPECT_EQ(selectedLabel(), L" (children) Shape: Name=Ball");
    EXPECT_EQ(paneNode(), ball);
}

} // namespace
