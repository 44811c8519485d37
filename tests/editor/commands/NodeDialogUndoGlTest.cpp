// "Edit Dialog" in the program's own window, then Undo: the edited node stays
// selected throughout, and Undo leaves the main view's camera where the user
// put it, in a scene with a Viewpoint and in one framed on its box.
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editor/FogDialogSteps.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "base/Points.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/view/OvlView.h"
#include "editui/DlgX3D_Fog.h"
#include "view3d/View3D.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace {

using namespace editorcmd;
using vrml::G3dBase;

qwk::GenElem* firstRootOfType(EditedProgram& p, int typeId)
{
    const vrml::G3dField roots(p.doc()->getEditScope());
    for (int i = 0; i < roots.nodeCount(); ++i)
        if (G3dBase::typeId(roots.nodeAt(i)) == typeId)
            return roots.nodeAt(i);
    return nullptr;
}

double visibilityRange(qwk::GenElem* fog)
{
    return G3dBase::findField(fog, L"visibilityRange").value()->getDouble();
}

// The wheel moves the viewer back, as the user does.
void wheelBack(EditedProgram& p, int notches)
{
    const QPointF centre(p.program->view->width() / 2.0, p.program->view->height() / 2.0);
    for (int notch = 0; notch < notches; ++notch) {
        QWheelEvent back(centre, p.program->view->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.program->view, &back);
    }
}

enum class UndoBy { Command, CtrlZInTheView };

// Edits the scene's first root Fog through its dialog, moves the viewer
// back, then undoes the edit.
void editFogThenUndo(const std::filesystem::path& scene, UndoBy undoBy)
{
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    ASSERT_TRUE(p.openWithKeys(p.path, prompter));
    vrml::View3D* view3d = p.doc()->editorView()->view3d();
    qwk::GenElem* fog = firstRootOfType(p, DlgX3D_Fog::kFogType);
    ASSERT_NE(fog, nullptr);
    const double range = visibilityRange(fog);
    p.select(fog);
    ASSERT_EQ(p.frame()->getSelectedNode(), fog);

    ASSERT_TRUE(okFogVisibilityRangeInDialog(p, QStringLiteral("50")));
    ASSERT_EQ(visibilityRange(fog), 50);
    settledPicture(p);
    EXPECT_EQ(p.frame()->getSelectedNode(), fog) << "after OK";
    EXPECT_EQ(fieldsPaneText(p, L"visibilityRange"), L"50");

    // The user moves away from where OK left the viewer; Undo keeps the viewer there.
    wheelBack(p, 4);
    settledPicture(p);
    const qwk::Point3D moved = view3d->getUserNavPosition();
    if (undoBy == UndoBy::Command) {
        ASSERT_TRUE(p.frame()->commands().execute(kUndo));
    } else {
        p.program->view->setFocus();
        QTest::keyClick(p.program->view, Qt::Key_Z, Qt::ControlModifier);
    }
    settledPicture(p);
    EXPECT_EQ(visibilityRange(fog), range);
    const qwk::Point3D after = view3d->getUserNavPosition();
    EXPECT_NEAR(after.x, moved.x, 1e-6);
    EXPECT_NEAR(after.y, moved.y, 1e-6);
    EXPECT_NEAR(after.z, moved.z, 1e-6);
    EXPECT_EQ(p.frame()->getSelectedNode(), fog) << "after Undo";
}

TEST(NodeDialogUndo, TheEditedNodeStaysSelectedAndUndoKeepsTheCamera)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene =
        std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/Appearance/linear_fog.wrl";
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    editFogThenUndo(scene, UndoBy::Command);
}

// Without a Viewpoint the view is framed on the scene's box when the scene
// opens; Ctrl+Z typed in the view takes the same path as the command.
TEST(NodeDialogUndo, UndoKeepsTheCameraOfASceneFramedOnItsBox)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string scene =
        folder.write("fog-without-viewpoint.wrl", "#VRML V2.0 utf8\n"
                                                  "Fog { visibilityRange 10 }\n"
                                                  "Transform { translation 3 1 -2 children Shape {\n"
                                                  "  appearance Appearance { material Material {} }\n"
                                                  "  geometry Box {} } }\n");
    editFogThenUndo(scene, UndoBy::CtrlZInTheView);
}

} // namespace
