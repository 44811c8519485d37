// End to end in the program's own window: a corpus Background and a corpus
// Fog edited through "Edit Dialog" of the node tree, saved as VRML 97 and
// undone, with the drawn frame and the Fields pane checked.
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editor/FogDialogSteps.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "editor/commands/EditorCommandIds.h"
#include "editui/DlgX3D_Background.h"
#include "editui/DlgX3D_Fog.h"
#include "editui/PnFog.h"
#include "runtime/Locale.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace editorcmd;
using vrml::G3dBase;

std::filesystem::path corpusScene(const char* relative)
{
    return std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest" / relative;
}

// Selects the node's item in the Nodes pane.
void selectInTree(EditedProgram& p, qwk::GenElem* node)
{
    for (const auto& item : p.tree()->items())
        if (item->element == node)
            p.tree()->setCurrentIndex(p.tree()->indexOf(item.get()));
    QApplication::processEvents();
}

qwk::GenElem* firstRootOfType(EditedProgram& p, int typeId)
{
    const vrml::G3dField roots(p.doc()->getEditScope());
    for (int i = 0; i < roots.nodeCount(); ++i)
        if (G3dBase::typeId(roots.nodeAt(i)) == typeId)
            return roots.nodeAt(i);
    return nullptr;
}

int listCount(qwk::GenElem* node, const wchar_t* name)
{
    const qwk::GenValue* value = G3dBase::findField(node, name).value();
    if (!value)
        return -1;
    if (const qwk::DoubleList* list = value->getDoubleList())
        return list->count();
    if (const qwk::Color3FList* list = value->getColor3FList())
        return list->count();
    return -1;
}

qwk::GenElem* firstOfType(vrml::G3dDoc& doc, int typeId)
{
    const vrml::G3dField roots(doc.getScene());
    for (int i = 0; i < roots.nodeCount(); ++i)
        if (G3dBase::typeId(roots.nodeAt(i)) == typeId)
            return roots.nodeAt(i);
    return nullptr;
}

bool differ(const QImage& a, const QImage& b, int rows)
{
    for (int y = 0; y < rows && y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y) != b.pixelColor(x, y))
                return true;
    return false;
}

// Opens the copied corpus scene through File Open; false when the window has no GL.
bool openScene(EditedProgram& p, qwk::ScriptedPrompter& prompter)
{
    if (!p.drawing())
        return false;
    EXPECT_TRUE(p.openWithKeys(p.path, prompter));
    return true;
}

// The main view binds a Background only while the world runs: the picture is
// taken in the preview, which is left again for the editing commands.
QImage previewPicture(EditedProgram& p)
{
    EXPECT_TRUE(p.frame()->commands().execute(kEnterPreview));
    const QImage picture = settledPicture(p);
    EXPECT_TRUE(p.frame()->commands().execute(kExitPreview));
    QApplication::processEvents();
    // Leaving the preview rebuilds the tree, with nothing selected, at the
    // next drawn frame: a node selected before it would lose its selection.
    p.panesSettled();
    return picture;
}

TEST(BackgroundFogEditEndToEnd, ThreeSkyColorsReachTheViewTheFileAndUndo)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene = corpusScene("background/multi_sky.wrl");
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!openScene(p, prompter))
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    qwk::GenElem* background = firstRootOfType(p, DlgX3D_Background::kBackgroundType);
    ASSERT_NE(background, nullptr);
    const QImage before = previewPicture(p);

    // Three Sky Colors and OK: the sky is drawn anew and the Fields pane shows the lists.
    const auto threeSkyColors = [&p, background] {
        p.select(background);
        whenModalOpens([](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Background*>(window);
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(shownControl<QPushButton>(window, 8056), Qt::LeftButton);
            dialog->onButtonClicked(ADialogBase::kIdOk);
        });
        ASSERT_TRUE(p.frame()->commands().execute(kTreeEditDialog));
    };
    threeSkyColors();
    p.select(background);
    EXPECT_EQ(fieldsPaneText(p, L"skyColor"), L"3 colors");
    EXPECT_EQ(fieldsPaneText(p, L"skyAngle"), L"2 items");

    // One Undo gives the old lists back. It runs through the window's command
    // (the one Ctrl+Z is bound to): with several test windows on one display,
    // a key press can go to another window.
    ASSERT_TRUE(p.frame()->commands().execute(kUndo));
    EXPECT_EQ(listCount(background, L"skyColor"), 2);
    EXPECT_EQ(listCount(background, L"skyAngle"), 1);

    // Edited again, the running world draws the new sky (the preview's round
    // trip ends the undo history, so it comes after the Undo).
    threeSkyColors();
    const QImage after = previewPicture(p);
    EXPECT_TRUE(differ(before, after, after.height() / 4)) << "the sky is drawn anew";

    // Saving as VRML 97 writes the edited lists.
    const std::string saved = p.folder.file("saved.wrl");
    prompter.addFileNameReply(qwk::toWide(saved));
    EXPECT_TRUE(p.frame()->commands().execute(kSaveAsVrml20));
    auto reread = readSavedScene(saved);
    qwk::GenElem* savedBackground = firstOfType(*reread, DlgX3D_Background::kBackgroundType);
    ASSERT_NE(savedBackground, nullptr);
    EXPECT_EQ(listCount(savedBackground, L"skyColor"), 3);
    EXPECT_EQ(listCount(savedBackground, L"skyAngle"), 2);
}

TEST(BackgroundFogEditEndToEnd, AFogVisibilityReachesTheSavedFile)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto scene = corpusScene("Appearance/linear_fog.wrl");
    if (!std::filesystem::exists(scene))
        ORVEL_ENV_MISSING() << "no corpus";
    EditedProgram p(scene);
    RecordingPrompter prompter;
    if (!openScene(p, prompter))
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    qwk::GenElem* fog = firstRootOfType(p, DlgX3D_Fog::kFogType);
    ASSERT_NE(fog, nullptr);
    selectInTree(p, fog);
    ASSERT_EQ(p.frame()->getSelectedNode(), fog);
    ASSERT_TRUE(okFogVisibilityRangeInDialog(p, QStringLiteral("50")));
    selectInTree(p, fog);
    EXPECT_EQ(fieldsPaneText(p, L"visibilityRange"), L"50");

    const std::string saved = p.folder.file("saved.wrl");
    prompter.addFileNameReply(qwk::toWide(saved));
    EXPECT_TRUE(p.frame()->commands().execute(kSaveAsVrml20));
    auto reread = readSavedScene(saved);
    qwk::GenElem* savedFog = firstOfType(*reread, DlgX3D_Fog::kFogType);
    ASSERT_NE(savedFog, nullptr);
    EXPECT_DOUBLE_EQ(G3dBase::findField(savedFog, L"visibilityRange").value()->getDouble(), 50);
}

} // namespace
