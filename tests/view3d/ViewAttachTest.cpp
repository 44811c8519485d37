/*
 * Checks a view attached to a locale without a drawing surface: nodes made afterwards are tied to
 * its render manager, preview mode and state snapshots bring earlier attributes back, and world
 * events change the view element. The fixture attaches the view once the runtime fixture has made
 * the locale, and each test reaches the attributes through the view's element. The tests set
 * attributes, call the locale or the view, and read the result back without ticking or drawing a
 * frame.
 */
#include "../runtime/RuntimeFixture.h"

#include "base/Points.h"
#include "docmodel/GenViewState.h"
#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "render/RnScene.h"
#include "runtime/NodeContainers.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"

#include <algorithm>

namespace vrml::test {
namespace {

class ViewAttach : public RuntimeTest {
  protected:
    // The base fixture comes first because it provides the locale the view is attached to.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        view = locale->attachView(nullptr, false);
        ASSERT_NE(view, nullptr);
    }
    G3dView& element() { return *view->getViewElem(); }
    View3D* view = nullptr;
};

TEST_F(ViewAttach, NewNodesAndScopesDrawThroughTheViewsManager)
{
    EXPECT_EQ(locale->attachView(nullptr, false), view) << "made once";
    PNode* t = make(L"Transform");
    ASSERT_NE(t->renderNode(), nullptr);
    EXPECT_EQ(t->renderNode()->renderMan(), view->getRenderMan());
    RnScene* scene = top()->renderScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->typeCode(), kRnScene);
    EXPECT_EQ(top()->renderScene(), scene);

    // The address is kept for comparison only. Once the holder lets the Transform go, neither t
    // nor its render node may be dereferenced, so the dump's queue is searched by pointer.
    RenderNode* render = t->renderNode();
    PNodeList holder;
    holder.add(t);
    locale->resetWorld();
    holder.clearList();
    const auto& queued = view->getRenderMan()->dump().queued();
    EXPECT_NE(std::find(queued.begin(), queued.end(), render), queued.end()) << "released into the dump";
    view->getRenderMan()->afterFrame();
    EXPECT_TRUE(view->getRenderMan()->dump().queued().empty());
}

TEST_F(ViewAttach, PreviewModeKeepsAndRestoresTheMainWorldsViewAttributes)
{
    EXPECT_FALSE(element().isPreviewMode());
    EXPECT_TRUE(element().isLightingOn());
    EXPECT_EQ(element().getWinDim().x, 100.0);
    element().setWireframeOn(true);
    element().setTextureOn(false);

    locale->setPreviewMode(true);
    EXPECT_TRUE(locale->isPreviewMode());
    EXPECT_EQ(locale->currentWorld(), locale->previewWorld());
    EXPECT_TRUE(element().isWireframeOn()) << "entering keeps the attributes";
    // Both attributes are flipped inside the preview, so the checks after leaving it pass only if
    // the earlier values, wireframe on and texture off, came back.
    element().setWireframeOn(false);
    element().setTextureOn(true);

    locale->setPreviewMode(false);
    EXPECT_EQ(locale->currentWorld(), locale->mainWorld());
    EXPECT_TRUE(element().isWireframeOn());
    EXPECT_FALSE(element().isTextureOn());
}

TEST_F(ViewAttach, ViewStateSnapshotsRoundTrip)
{
    locale->saveViewState(&element());
    std::unique_ptr<qwk::GenViewState> before(locale->snapshotViewState());
    ASSERT_EQ(before->count(), 1);
    // Saving again with lighting off makes the locale's latest state differ from the snapshot, so
    // lighting can only come back on from the snapshot taken before.
    element().setLightingOn(false);
    locale->saveViewState(&element());
    locale->restoreViewState(before.get());
    world()->applyViewState(&element());
    EXPECT_TRUE(element().isLightingOn());

    G3dViewState state(&element());
    state.lightingOn = false;
    std::unique_ptr<qwk::GenViewStateItem> copy(state.clone());
    state.lightingOn = true;
    EXPECT_FALSE(static_cast<G3dViewState*>(copy.get())->lightingOn) << "an independent copy";
}

TEST_F(ViewAttach, WorldEventsAndRuntimeQueriesReachTheView)
{
    element().setNewView(false);
    locale->finishWorldLoad(false);
    EXPECT_TRUE(element().isNewView()) << "a changed world is a new view";
    // Both flags start true, so finding them false shows that the call wrote them.
    bool blocked = true, stopped = true;
    qwk::Point3D motion(1, 0, 0);
    EXPECT_TRUE(view->collide(qwk::Point3D(), motion, false, false, blocked, stopped, nullptr));
    EXPECT_FALSE(blocked || stopped);
    qwk::Point2D size;
    view->getLayerViewportSize(size, nullptr);
    EXPECT_EQ(size.x, 1.0);
    element().setWireframeOn(true);
    view->releaseRenderData();
    EXPECT_FALSE(element().isWireframeOn());
}

} // namespace
} // namespace vrml::test
