// The ColorInterpolator dialog from the editor: a scene file opened in the
// frame, "Edit Dialog" on the interpolator chosen in the node tree, a key
// added, OK, Undo and Redo through the frame's commands, and the saved
// X3D classic file read back.
#include "tests/common/TestPaths.h"
#include "tests/editor/EditorFrameFixture.h"
#include "tests/editui/ColorInterpDialogSupport.h"

#include "appframe/GuiTreeItem.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/panes/OvTreeCtrl.h"
#include "view3d/window/DockBarTree.h"

#include <QApplication>

#include <filesystem>

namespace editor::test {
namespace {

using ColorInterpEditDialog = EditorFrameFixture<>;

// Reads the field from the node on every call, so the same helper serves the live node after each
// command and the node found in the reread file.
std::vector<double> keysOf(qwk::GenElem* node)
{
    return editui::test::doubleValues(vrml::ZNode(node), L"key");
}

// Gives only the number of colours. The test uses it to see that keyValue grows and shrinks
// together with key, one colour for each key.
size_t coloursOf(qwk::GenElem* node)
{
    return editui::test::colourValues(vrml::ZNode(node), L"keyValue").size();
}

TEST_F(ColorInterpEditDialog, AKeyAddedIsOneStepThatUndoRedoAndSavingKeep)
{
    const std::filesystem::path corpus =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/background/single_sky_interp.wrl";
    ASSERT_TRUE(doc()->document()->loadFile(corpus.wstring()));
    attachView();
    ASSERT_TRUE(commands().execute(WnMainFrame3DDock::kToggleNodes));
    ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
    auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
    ASSERT_NE(tree, nullptr);
    qwk::GenElem* ci = vrml::G3dBase::findNodeByDef(doc()->getEditScope(), L"CI");
    ASSERT_NE(ci, nullptr);
    // Chooses the node through the tree, because the command works on the frame's selection. If no
    // item stands for the node, the selection check after the loop fails.
    for (const auto& item : tree->items())
        if (item->element == ci)
            tree->setCurrentIndex(tree->indexOf(item.get()));
    ASSERT_EQ(frame->getSelectedNode(), ci);

    RecordingPrompter prompter;
    // Registered before the command runs, since the dialog opens and closes inside execute(). An
    // ASSERT in here leaves only the lambda, not the test.
    whenModalOpens([](QWidget* window) {
        auto* dialog = dynamic_cast<DlgX3D_ColorInterp*>(window);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->keysWorker()->acceptPickedNode(editui::test::tickOf(dialog->keyScale(), 0)));
        editui::test::typeInto(window, 9252, "1");
        dialog->onButtonClicked(8051);
        dialog->onButtonClicked(ADialogBase::kIdOk);
    });
    ASSERT_TRUE(commands().execute(editorcmd::kTreeEditDialog));
    QApplication::processEvents();
    // The scene starts with the keys 0, 0.5 and 1, as the check after Undo shows. The new key 0.25
    // lies halfway between the first two.
    const std::vector<double> four = {0, 0.25, 0.5, 1};
    EXPECT_EQ(keysOf(ci), four);
    EXPECT_EQ(coloursOf(ci), 4u);

    // A single Undo has to take back the key and its colour together, which shows that both fields
    // changed in one step.
    ASSERT_TRUE(commands().execute(editorcmd::kUndo));
    EXPECT_EQ(keysOf(ci), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(coloursOf(ci), 3u);
    ASSERT_TRUE(commands().execute(editorcmd::kRedo));
    EXPECT_EQ(keysOf(ci), four);
    EXPECT_EQ(coloursOf(ci), 4u);

    // Saved as X3D classic 3.2 (format 32) and read back.
    const std::string saved = folder.file("saved.x3dv");
    ASSERT_TRUE(doc()->document()->saveDocument(widen(saved), 32, nullptr));
    // A second document, so the values compared below come from the file and not from the nodes
    // still in memory.
    vrml::G3dDoc reread(widen(saved), nullptr, false);
    ASSERT_TRUE(reread.loadFile(widen(saved)));
    qwk::GenElem* back = vrml::G3dBase::findNodeByDef(reread.getScene(), L"CI");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(keysOf(back), four);
    EXPECT_EQ(coloursOf(back), 4u);
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace editor::test
