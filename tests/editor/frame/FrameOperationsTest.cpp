// What the document's handlers call on the editor's frame: the preview and
// edit looks, the pane refresh with the status text, and undo and redo of
// the editor document reaching the world through the bridge.
#include "tests/editor/EditorFrameFixture.h"

#include "base/Points.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <QLabel>

namespace editor::test {
namespace {

using FrameOperations = EditorFrameFixture<>;

// The first leavePreviewLook runs on a world that is not in preview mode, and the second
// enterPreviewLook on one that already is. Both repeats have to leave the mode as it was, while
// the calls between them move currentWorld from the main world to the preview world and back.
TEST_F(FrameOperations, TheLooksSwitchTheWorldOnlyWhenItIsNotInThatModeAlready)
{
    open("Shape { geometry Box { } }\n");
    vrml::Locale* world = view->locale();
    frame->leavePreviewLook();
    EXPECT_FALSE(world->isPreviewMode());
    EXPECT_TRUE(frame->isEditMode());
    frame->enterPreviewLook();
    EXPECT_TRUE(world->isPreviewMode());
    EXPECT_EQ(world->currentWorld(), world->previewWorld());
    EXPECT_FALSE(frame->isEditMode());
    frame->enterPreviewLook();
    EXPECT_TRUE(world->isPreviewMode());
    frame->leavePreviewLook();
    EXPECT_EQ(world->currentWorld(), world->mainWorld());
    EXPECT_TRUE(frame->isEditMode());
}

// No scene is opened here, so each call meets a frame without a document. The refreshes report
// that by returning false, and the status label stays empty.
TEST_F(FrameOperations, WithoutADocumentNothingHappens)
{
    frame->enterPreviewLook();
    frame->leavePreviewLook();
    EXPECT_FALSE(frame->refreshPanes(nullptr, nullptr));
    EXPECT_FALSE(frame->refreshPanesKeepSelection());
    frame->updateStatusText();
    EXPECT_TRUE(frame->statusTextLabel()->text().isEmpty());
}

TEST_F(FrameOperations, StatusTextIsTheNavigationDescriptionElseTheViewpoints)
{
    struct Case {
        const char* scene;
        const char* text;
    };
    // The navigation description is the bound viewpoint's description; the
    // viewpoint's own description is its name.
    const Case cases[] = {
        {"DEF B Viewpoint { description \"A\" }\n", "A"},
        {"DEF B Viewpoint { }\n", "B"},
        {"Viewpoint { }\n", ""},
    };
    for (const Case& c : cases) {
        // Taking the fixture down and setting it up by hand gives each scene a fresh frame. The
        // framework's own TearDown after the body then ends the last SetUp.
        TearDown();
        SetUp();
        open(c.scene);
        // With a leftover text in the label, the case that expects an empty text fails if the
        // refresh never writes the label.
        frame->statusTextLabel()->setText(QStringLiteral("old"));
        EXPECT_TRUE(frame->refreshPanes(nullptr, nullptr)) << c.scene;
        EXPECT_EQ(frame->statusTextLabel()->text().toStdString(), c.text) << c.scene;
    }
}

TEST_F(FrameOperations, UndoAndRedoOfATranslationReachTheWorldThroughTheBridge)
{
    open("DEF T Transform { }\n");
    EXPECT_FALSE(doc()->canUndo());
    EXPECT_FALSE(doc()->canRedo());
    // The edit is made on the document's node, while the checks read the runtime node of the same
    // name in the world.
    vrml::G3dBase::findField(vrml::G3dBase::findNodeByDef(scene()->editScope(), L"T"), L"translation")
        .setVec3Undoable(qwk::Point3D(4, 0, 0));
    vrml::PNode* runtime = view->locale()->currentWorld()->topScope()->findNamedNode(L"T");
    ASSERT_NE(runtime, nullptr);
    // The same runtime pointer is read after the edit, the undo and the redo, giving 4, 0 and 4.
    // The bridge therefore has to update this node in place.
    const auto x = [runtime] {
        return runtime->getFieldOrScriptField(L"translation")->value().getPoint3D().x;
    };
    EXPECT_EQ(x(), 4);
    ASSERT_TRUE(doc()->canUndo());
    EXPECT_TRUE(doc()->undo());
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(doc()->canUndo());
    ASSERT_TRUE(doc()->canRedo());
    EXPECT_TRUE(doc()->redo());
    EXPECT_EQ(x(), 4);
}

} // namespace
} // namespace editor::test
