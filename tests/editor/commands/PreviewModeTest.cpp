// Preview mode through the frame's commands: entering and leaving switch
// worlds and empty the undo history, the running scene never reaches the
// document, and the world controls follow one table of states.
#include "tests/editor/EditorFrameFixture.h"

#include "base/Points.h"
#include "docmodel/GenUndoMan.h"
#include "editor/commands/EditorCommandIds.h"
#include "render/RnScene.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <array>

namespace editor::test {
namespace {

using namespace editorcmd;

// A clock driving a Transform's translation.
const char* const kAnimated = "DEF T Transform { children Shape { geometry Box { } } }\n"
                              "DEF C TimeSensor { cycleInterval 2 loop TRUE }\n"
                              "DEF P PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 0 5 0 ] }\n"
                              "ROUTE C.fraction_changed TO P.set_fraction\n"
                              "ROUTE P.value_changed TO T.set_translation\n";

// The document and the running worlds each hold their own node named T. The helpers reach the
// document's copy through scene() and the runtime copies through the view's Locale, so a test can
// change one side and see whether the other follows.
class PreviewMode : public EditorFrameFixture<> {
  protected:
    vrml::Locale* world() const { return view->locale(); }
    qwk::GenElem* element(const wchar_t* name) const
    {
        return vrml::G3dBase::findNodeByDef(scene()->editScope(), name);
    }
    // Writes the document's T and never touches a runtime node, so a changed runtime value proves
    // that the bridge carried the edit. While the history is recording, the edit can also be
    // undone, which the tests use to have a step to lose or to undo.
    void translate(double x) const
    {
        vrml::G3dBase::findField(element(L"T"), L"translation").setVec3Undoable(qwk::Point3D(x, 0, 0));
    }
    // The caller names the world because the main and the preview world each have a T. A world
    // without one gives -1, a value no test here writes, so a missing node cannot pass for a
    // translated one.
    double runtimeX(vrml::PWorld* in) const
    {
        vrml::PNode* node = in->topScope()->findNamedNode(L"T");
        return node ? node->getFieldOrScriptField(L"translation")->value().getPoint3D().x : -1;
    }
};

TEST_F(PreviewMode, EnteringBuildsThePreviewWorldWithoutTheBridgeAndStartsIt)
{
    open(kAnimated);
    // This edit gives the history a step to lose, and it moves T away from its default x of 0, so
    // that the 1 read from the preview world later can only come from the edited document.
    translate(1);
    ASSERT_TRUE(enabled(kUndo));
    ASSERT_TRUE(commands().execute(kEnterPreview));

    EXPECT_TRUE(world()->isPreviewMode());
    EXPECT_EQ(world()->currentWorld(), world()->previewWorld());
    EXPECT_FALSE(scene()->canUndo()) << "the history is emptied";
    EXPECT_FALSE(scene()->undoMan()->isRecording());
    EXPECT_TRUE(world()->isRunning());
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());
    // The interpolator sends points with x 0 at both keys, so the value stays 1 only until the
    // first clock tick is routed to T. Anything that runs frames before this check would turn it
    // into 0.
    EXPECT_EQ(runtimeX(world()->previewWorld()), 1) << "built from the document";
    EXPECT_FALSE(frame->isEditMode());
    EXPECT_FALSE(enabled(kUndo));
    EXPECT_FALSE(enabled(kEnterPreview));

    // An edit of the document now reaches neither the preview world nor the history.
    translate(3);
    EXPECT_EQ(runtimeX(world()->previewWorld()), 1);
    EXPECT_FALSE(scene()->canUndo());
}

TEST_F(PreviewMode, LeavingRebuildsTheMainWorldWithTheBridgeAndEditsBeforeCannotBeUndone)
{
    open(kAnimated);
    translate(1);
    ASSERT_TRUE(commands().execute(kEnterPreview));
    ASSERT_TRUE(commands().execute(kExitPreview));

    EXPECT_FALSE(world()->isPreviewMode());
    EXPECT_EQ(world()->currentWorld(), world()->mainWorld());
    EXPECT_TRUE(frame->isEditMode());
    EXPECT_FALSE(enabled(kUndo)) << "undo never crosses a mode change";
    EXPECT_TRUE(scene()->undoMan()->isRecording());
    EXPECT_TRUE(view->view3d()->isRenderingEnabled());
    EXPECT_EQ(runtimeX(world()->mainWorld()), 1);
    translate(2);
    // The main world follows the document again. The Undo below returns x from 2 to 1 and leaves
    // nothing more to undo, so the edit to 1 made before the preview is not in the history.
    EXPECT_EQ(runtimeX(world()->mainWorld()), 2) << "the bridge is back";
    EXPECT_TRUE(enabled(kUndo));
    ASSERT_TRUE(commands().execute(kUndo));
    EXPECT_EQ(runtimeX(world()->mainWorld()), 1);
    EXPECT_FALSE(enabled(kUndo));
}

TEST_F(PreviewMode, LeavingGivesThePreviewWorldsNodesAndRenderDataBack)
{
    open(kAnimated);
    ASSERT_TRUE(commands().execute(kEnterPreview));
    // The render data of the preview, as its first frame brings it up to date.
    view->view3d()->requestUpdate();
    view->view3d()->getRUpdater()->rebuildLayers();
    vrml::FullPScope* previewTop = world()->previewWorld()->topScope();
    vrml::PNode* held = previewTop->findNamedNode(L"T");
    ASSERT_NE(held, nullptr);
    // The test's own reference keeps the node alive after the preview world lets go of it, so the
    // count can still be read. A count of 1 after leaving means that only this reference remains,
    // and the unref below gives it up.
    held->addRef();
    const int heldBefore = held->refCount();
    // The scene must hold something at this point, or the check that it is empty after leaving
    // would pass without proving anything.
    ASSERT_FALSE(previewTop->renderScene()->children.nodes.empty()) << "the preview was drawn";

    ASSERT_TRUE(commands().execute(kExitPreview));
    EXPECT_EQ(held->refCount(), 1) << "the preview world held it " << heldBefore - 1 << " times";
    held->unref();
    EXPECT_EQ(previewTop->rootField()->value().mfNode()->count(), 0);
    EXPECT_TRUE(previewTop->renderScene()->children.nodes.empty());
    // The edit world is as before, with the bridge.
    EXPECT_EQ(world()->mainWorld()->topScope()->rootField()->value().mfNode()->count(), 3);
    translate(2);
    EXPECT_EQ(runtimeX(world()->mainWorld()), 2);
}

TEST_F(PreviewMode, WorldControlsFollowTheWorldsState)
{
    open(kAnimated);
    constexpr std::array<int, 7> ids = {kEnterPreview, kExitPreview, kPlay,      kPause,
                                        kResume,       kReset,       kStartScene};
    struct Case {
        const char* state;
        int command; // what leads to the state, 0 for nothing

        // Entry i belongs to ids[i]: in the "paused" row entry 4 is true, so kResume must be
        // enabled, while entry 3, kPause, must not.
        std::array<bool, 7> on;
    };
    // The rows run in order on one frame, each command starting from the state the row before it
    // left: Pause acts on the running world and Reset on the paused one. A new row has to fit into
    // that chain.
    const Case cases[] = {
        {"edit mode", 0, {true, false, false, false, false, false, false}},
        {"running", kEnterPreview, {false, true, false, true, false, true, false}},
        {"paused", kPause, {false, true, false, false, true, true, true}},
        {"stopped after Reset", kReset, {false, true, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        if (c.command != 0) {
            ASSERT_TRUE(commands().execute(c.command)) << c.state;
        }
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(enabled(ids[i]), c.on[i]) << c.state << ", command " << ids[i];
    }
    // Start Scene on the stopped world starts it; after Pause it resumes.
    ASSERT_TRUE(commands().execute(kStartScene));
    EXPECT_TRUE(world()->isRunning());
    EXPECT_FALSE(world()->isPaused());
    ASSERT_TRUE(commands().execute(kPause));
    EXPECT_TRUE(world()->isPaused());
    ASSERT_TRUE(commands().execute(kStartScene));
    EXPECT_TRUE(world()->isRunning());
    EXPECT_FALSE(world()->isPaused());
    ASSERT_TRUE(commands().execute(kPause));
    ASSERT_TRUE(commands().execute(kResume));
    EXPECT_FALSE(world()->isPaused());
}

} // namespace
} // namespace editor::test
