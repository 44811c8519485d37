// "Edit Dialog" (6937) end to end over the frame, its Nodes pane and the
// editor's view: enabled only for nodes whose dialog has a runner, OK as one
// undoable step the tree and the view follow, and Cancel leaving the scene saved.
#include "tests/common/TestPaths.h"
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "appframe/GuiTreeItem.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/panes/OvTreeCtrl.h"
#include "editui/NodeDialogRun.h"
#include "editui/NodeDialogs.h"
#include "view3d/View3D.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"

#include <QApplication>
#include <QLabel>

#include <filesystem>

namespace editor::test {
namespace {

using qwk::GenElem;
using vrml::G3dBase;

// Drives the command from the tree selection to the scene. Nodes are looked up in the tree by type
// when needed, so the checks follow the tree as it stands after each edit, Undo or Redo.
class EditDialogCommand : public EditorFrameFixture<> {
  protected:
    // Has to run before the other helpers: they read the tree, which is set here once the Nodes
    // pane is open and refreshed. The box file's first node is the Shape whose dialog the tests
    // run.
    void openBox()
    {
        const auto path =
            std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/geometry/box.wrl";
        ASSERT_TRUE(doc()->document()->loadFile(path.wstring()));
        attachView();
        ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
        ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
        tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
        ASSERT_NE(tree, nullptr);
        shape = G3dBase::firstNodeChild(scene()->getScene());
        ASSERT_EQ(G3dBase::nodeTypeName(shape), L"Shape");
    }
    // Selects the tree's item of the node.
    void select(GenElem* node)
    {
        // Compares element pointers, so the node must come from the scene the tree shows. The
        // frame's selection is checked too, because the command acts on that and not on the tree.
        for (const auto& item : tree->items())
            if (item->element == node) {
                tree->setCurrentIndex(tree->indexOf(item.get()));
                ASSERT_EQ(frame->getSelectedNode(), node);
                return;
            }
        ADD_FAILURE() << "the node has no item in the tree";
    }
    // Returns the first match in the tree's item order, or null if no item has that type. Only
    // nodes with an item in the tree can be found.
    GenElem* nodeOfType(const wchar_t* type)
    {
        for (const auto& item : tree->items())
            if (G3dBase::nodeTypeName(item->element) == type)
                return item->element;
        return nullptr;
    }
    // Finds the Material again on every call rather than keeping a pointer across an edit. Without
    // a Material or the attribute the result is an empty string, which fails the comparisons in
    // the tests.
    std::wstring colour()
    {
        GenElem* material = nodeOfType(L"Material");
        const qwk::GenAttr* attr = material ? material->viewAttr(L"diffuseColor") : nullptr;
        return attr ? attr->value().toString() : L"";
    }
    // A Shape row that runs a test dialog: blue on the copy, then OK or Cancel.
    NodeDialogRunner runner(bool ok)
    {
        // The value of ok is copied into the runner, which is called long after this function has
        // returned. The fixture is captured by pointer and has to outlive the runner.
        return [this, ok](SysApp*, GenElem* node, GenElem*, GenElem*) {
            editui::test::TestNodeDlg dialog(102, log);
            dialog.addRecordingPanel("Shape");
            // The copy turns blue in both cases; only the button differs. A scene still red after
            // Cancel therefore shows that the edited copy was dropped.
            whenModalOpens([&dialog, ok](QWidget*) {
                GenElem* appearance = G3dBase::findField(dialog.copy(), L"appearance").getNode();
                GenElem* material = G3dBase::findField(appearance, L"material").getNode();
                material->obtainAttr(L"diffuseColor")->setValueFromText(L"0 0 1");
                dialog.onButtonClicked(ok ? ADialogBase::kIdOk : ADialogBase::kIdCancel);
            });
            return runNodeDialogOnCopy(dialog, node);
        };
    }

    editui::test::Log log;
    OvTreeCtrl* tree = nullptr;
    GenElem* shape = nullptr;
};

TEST_F(EditDialogCommand, EnabledForTheNodesOfADialogThatHasItsRunner)
{
    openBox();
    // One runner decides for all four types, since a Shape's dialog also edits the appearance,
    // material and geometry inside it.
    const wchar_t* const types[] = {L"Shape", L"Appearance", L"Material", L"Box"};
    {
        // An empty runner stands for a dialog that cannot be run. The inner block ends its scope
        // before the working runner is registered.
        ScopedNodeDialogRunner none(NodeDialogKind::Shape, NodeDialogRunner{});
        for (const wchar_t* type : types) {
            select(nodeOfType(type));
            EXPECT_FALSE(enabled(editorcmd::kTreeEditDialog)) << std::string(type, type + wcslen(type));
        }
    }
    ScopedNodeDialogRunner row(NodeDialogKind::Shape, runner(true));
    for (const wchar_t* type : types) {
        select(nodeOfType(type));
        EXPECT_TRUE(enabled(editorcmd::kTreeEditDialog)) << std::string(type, type + wcslen(type));
    }
}

TEST_F(EditDialogCommand, OkIsOneStepTheTreeAndTheViewFollow)
{
    openBox();
    ScopedNodeDialogRunner row(NodeDialogKind::Shape, runner(true));
    const size_t items = tree->items().size();
    // Remembers the viewpoint's position and then moves the user away from it, so that the return
    // after OK can be told from never having moved.
    const qwk::Point3D bound = view->view3d()->getUserNavPosition();
    view->view3d()->setUserNavPosition(qwk::Point3D(4, 5, 6));
    select(nodeOfType(L"Material"));
    ASSERT_TRUE(commands().execute(editorcmd::kTreeEditDialog));
    // Lets events posted by the command be handled before the tree and the view are checked.
    QApplication::processEvents();
    EXPECT_EQ(colour(), L"0 0 1");
    EXPECT_LT(view->view3d()->getUserNavPosition().distance(bound), 1e-6) << "back at the bound viewpoint";
    EXPECT_EQ(tree->root(), doc()->getEditScope());
    EXPECT_EQ(tree->items().size(), items) << "the expanded items are kept";

    ASSERT_TRUE(commands().execute(editorcmd::kUndo));
    // Red is the colour in the box file. One Undo is enough to bring it back.
    EXPECT_EQ(colour(), L"1 0 0");
    ASSERT_TRUE(commands().execute(editorcmd::kRedo));
    EXPECT_EQ(colour(), L"0 0 1");

    // Saved as VRML 97, the file reads back blue.
    const std::string saved = folder.file("blue.wrl");
    ASSERT_TRUE(scene()->saveToFile(widen(saved), 20));
    vrml::G3dDoc reread(L"", nullptr, false);
    ASSERT_TRUE(reread.loadFile(widen(saved)));
    // The reread document has no tree, so the material is reached through the fields: Shape,
    // appearance, material.
    GenElem* appearance =
        G3dBase::findField(G3dBase::firstNodeChild(reread.getScene()), L"appearance").getNode();
    GenElem* material = G3dBase::findField(appearance, L"material").getNode();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->viewAttr(L"diffuseColor")->value().toString(), L"0 0 1");
}

TEST_F(EditDialogCommand, CancelLeavesASavedSceneUnmodified)
{
    openBox();
    ScopedNodeDialogRunner row(NodeDialogKind::Shape, runner(false));
    // Saving first gives an unmodified scene, without which the check after Cancel would prove
    // nothing.
    ASSERT_TRUE(scene()->saveToFile(widen(folder.file("saved.wrl")), 20));
    ASSERT_FALSE(scene()->isModified());
    select(shape);
    ASSERT_TRUE(commands().execute(editorcmd::kTreeEditDialog));
    // Without a sign that the dialog ran, the unchanged scene could also mean that the command did
    // nothing.
    EXPECT_FALSE(log.empty()) << "the dialog ran";
    EXPECT_EQ(colour(), L"1 0 0");
    EXPECT_FALSE(scene()->isModified()) << "New would ask no save question";
    EXPECT_FALSE(scene()->canUndo());
}

TEST_F(EditDialogCommand, APreviewWithItsOwnEditorDocumentLeavesTheMainWindowAlone)
{
    openBox();
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    frame->updateStatusText();
    // The size is changed directly, before the title, status text, undo steps and modified flag
    // are recorded, so the later comparison sees only what the preview does.
    G3dBase::findField(nodeOfType(L"Box"), L"size").attr()->setValueFromText(L"1 1 1");
    const QString title = frame->windowTitle();
    const QString status = frame->statusTextLabel() ? frame->statusTextLabel()->text() : QString();
    const int steps = editui::test::undoSteps(*scene());
    const bool modified = scene()->isModified();

    editui::test::TestNodeDlg dialog(102, log, 3, 0);
    dialog.addRecordingPanel("Shape");
    whenModalOpens([&](QWidget*) {
        // The preview has an editor document of its own. It is told to update the main frame's
        // status, which must leave the window's title and status text as they were.
        auto* previewDoc = dynamic_cast<OvDoc*>(dialog.preview().document());
        EXPECT_NE(previewDoc, nullptr) << "view flag 0: an editor document";
        if (previewDoc)
            previewDoc->updateFrameStatus(frame.get());
        dialog.onButtonClicked(ADialogBase::kIdCancel);
    });
    // Cancel makes the run return false, and the main scene must show neither a new undo step nor
    // a changed modified flag.
    EXPECT_FALSE(runNodeDialogOnCopy(dialog, shape));
    EXPECT_EQ(frame->windowTitle(), title);
    if (frame->statusTextLabel()) {
        EXPECT_EQ(frame->statusTextLabel()->text(), status);
    }
    EXPECT_EQ(editui::test::undoSteps(*scene()), steps);
    EXPECT_EQ(scene()->isModified(), modified);
}

} // namespace
} // namespace editor::test
