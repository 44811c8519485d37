// Edit > Undo and Redo and the View menu's axes and grid commands, through
// the frame's command registry.
#include "tests/editor/EditorFrameFixture.h"

#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/scene_dialogs/FileDlgProfile.h"
#include "editor/view/DlgGridSetting.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "tests/editui/DialogDriver.h"
#include "view3d/EnvGrid.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <QComboBox>
#include <QListWidget>

namespace editor::test {
namespace {

using namespace editorcmd;
using UndoGridCommands = EditorFrameFixture<>;

// Two undoable edits of one field are stepped back and forth, and the result is read from the
// running world instead of the scene, so a step that changed only the scene's own node would fail
// here.
TEST_F(UndoGridCommands, UndoAndRedoStepThroughTheHistoryAndAreDisabledAtItsEnds)
{
    open("DEF T Transform { }\n");
    EXPECT_FALSE(enabled(kUndo));
    EXPECT_FALSE(enabled(kRedo));
    qwk::GenElem* t = vrml::G3dBase::findNodeByDef(scene()->editScope(), L"T");
    // Each call makes one history step: x starts at 0, the default translation, and goes to 1 and
    // then 2.
    vrml::G3dBase::findField(t, L"translation").setVec3Undoable(qwk::Point3D(1, 0, 0));
    vrml::G3dBase::findField(t, L"translation").setVec3Undoable(qwk::Point3D(2, 0, 0));
    // The node is looked up once and read after each step, so Undo and Redo must change it in
    // place; a world built anew would leave this pointer behind.
    vrml::PNode* runtime = view->locale()->currentWorld()->topScope()->findNamedNode(L"T");
    const auto x = [runtime] {
        return runtime->getFieldOrScriptField(L"translation")->value().getPoint3D().x;
    };
    struct Step {
        int command;
        double x;
        bool undo, redo;
    };
    // Starting from x = 2, the first Undo gives 1 with a step left on either side, the second
    // gives 0 with nothing left to undo, and two Redos lead back to 2.
    const Step steps[] = {
        {kUndo, 1, true, true}, {kUndo, 0, false, true}, {kRedo, 1, true, true}, {kRedo, 2, true, false}};
    for (const Step& step : steps) {
        ASSERT_TRUE(commands().execute(step.command));
        EXPECT_EQ(x(), step.x);
        EXPECT_EQ(enabled(kUndo), step.undo) << "after x = " << step.x;
        EXPECT_EQ(enabled(kRedo), step.redo) << "after x = " << step.x;
    }
    // At the end of the history the command is not just shown as disabled: execute() itself
    // refuses it.
    EXPECT_FALSE(commands().execute(kRedo));
}

TEST_F(UndoGridCommands, ProfilesOkIsTwoStepsThatUndoAndRedoOneByOne)
{
    openX3D("Shape { geometry Box { } }\n");
    qwk::GenElem* root = scene()->getScene();
    vrml::G3dBase::setProfileUndoable(root, L"Interchange");
    // Setting the starting profile is itself undoable. Without the clearing, a third step would
    // remain, and Undo would still be enabled after the second one.
    scene()->clearUndoHistory();
    // The handler has to be in place before the command runs, because execute() returns only once
    // the modal dialog is closed.
    whenModalOpens([](QWidget* dialog) {
        auto* profiles = control<QComboBox>(dialog, FileDlgProfile::kProfileList);
        profiles->setCurrentIndex(profiles->findText(QStringLiteral("Immersive")));
        auto* offered = control<QListWidget>(dialog, FileDlgProfile::kAvailableList);
        const auto nurbs = offered->findItems(QStringLiteral("NURBS (Level 1)"), Qt::MatchExactly);
        // The assertion leaves just this lambda, before front() could be called on an empty list.
        ASSERT_FALSE(nurbs.isEmpty());
        nurbs.front()->setSelected(true);
        click(dialog, FileDlgProfile::kAdd);
        click(dialog, FileDlgProfile::kOk);
    });
    ASSERT_TRUE(commands().execute(kProfile));
    struct Step {
        int command;
        const wchar_t* profile;
        int components;
        bool undo, redo;
    };
    // The components go first and come back last.
    const Step steps[] = {{kUndo, L"Immersive", 0, true, true},
                          {kUndo, L"Interchange", 0, false, true},
                          {kRedo, L"Immersive", 0, true, true},
                          {kRedo, L"Immersive", 1, true, false}};
    // The table starts from Immersive with one component: the first Undo takes the count from 1 to
    // 0 and keeps the profile, the second brings Interchange back.
    ASSERT_EQ(vrml::G3dBase::componentCount(root), 1);
    for (const Step& step : steps) {
        ASSERT_TRUE(commands().execute(step.command));
        EXPECT_EQ(vrml::G3dBase::getProfile(root), step.profile);
        EXPECT_EQ(vrml::G3dBase::componentCount(root), step.components);
        EXPECT_EQ(enabled(kUndo), step.undo);
        EXPECT_EQ(enabled(kRedo), step.redo);
    }
}

TEST_F(UndoGridCommands, AxesToggleAndTheirCheckFollowsAlsoInPreviewMode)
{
    open("Shape { geometry Box { } }\n");
    EXPECT_TRUE(checked(kAxes));
    EXPECT_TRUE(enabled(kAxes));
    ASSERT_TRUE(commands().execute(kAxes));
    EXPECT_FALSE(view->axesVisible());
    EXPECT_FALSE(checked(kAxes));
    ASSERT_TRUE(commands().execute(kAxes));
    EXPECT_TRUE(checked(kAxes));
    // The axes are switched on again before preview, so the state checked there is not left over
    // from the toggle that hid them.
    ASSERT_TRUE(commands().execute(kEnterPreview));
    EXPECT_FALSE(enabled(kAxes));
    // The preview world's layers have no editor environment: nothing is shown.
    EXPECT_EQ(checked(kAxes), view->axesVisible());
    EXPECT_FALSE(commands().execute(kAxes));
}

// The command is enabled when the grid is shown or canShowGrid() holds; canShowGrid() alone turns
// false as soon as the grid is visible.
TEST_F(UndoGridCommands, GridDisplayShowsAndHidesTheGridAndIsOfferedOnlyWhenItCanBeShown)
{
    open("Shape { geometry Box { size 300 300 300 } }\n");
    EXPECT_FALSE(checked(kGridDisplay));
    EXPECT_TRUE(doc()->canShowGrid());
    EXPECT_TRUE(enabled(kGridDisplay));
    ASSERT_TRUE(commands().execute(kGridDisplay));
    EXPECT_TRUE(view->gridVisible());
    EXPECT_TRUE(checked(kGridDisplay));
    EXPECT_FALSE(doc()->canShowGrid()) << "it is shown already";
    EXPECT_TRUE(enabled(kGridDisplay)) << "a shown grid can always be hidden";
    ASSERT_TRUE(commands().execute(kGridDisplay));
    EXPECT_FALSE(view->gridVisible());
    EXPECT_FALSE(checked(kGridDisplay));

    // Preview is entered with the grid hidden, so the rule that a shown grid can be hidden does
    // not keep the command enabled.
    ASSERT_TRUE(commands().execute(kEnterPreview));
    EXPECT_FALSE(doc()->canShowGrid());
    EXPECT_FALSE(enabled(kGridDisplay));
    EXPECT_FALSE(enabled(kGridSetting));
}

TEST_F(UndoGridCommands, GridSettingEditsTheActiveLayersGrid)
{
    open("Shape { geometry Box { } }\n");
    // The pointer is taken before the dialog and read after it, so the dialog must edit this grid
    // and not put another in its place.
    vrml::EnvGrid* grid = view->activeGrid();
    ASSERT_NE(grid, nullptr);
    // Nothing here shows the grid first: its settings can be edited without the display command.
    ASSERT_TRUE(enabled(kGridSetting));
    whenModalOpens([](QWidget* dialog) {
        typeText(dialog, DlgGridSetting::kLineCount, "7");
        click(dialog, 1);
    });
    ASSERT_TRUE(commands().execute(kGridSetting));
    EXPECT_EQ(grid->getGridLineCount(), 7);
}

} // namespace
} // namespace editor::test
