// The frame pass and the change marks on render nodes that real runtime
// nodes own, in a world built from a scene file.
#include "tests/runtime/WorldFixture.h"

#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/GroupingNodes.h"
#include "render/OgRenderer.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"

namespace vrml::test {
namespace {

class OwnedPass : public WorldTest {
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        view = locale->attachView(nullptr, false);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        view->getRenderMan()->afterFrame();
        WorldTest::TearDown();
    }
    RenderMan& man() { return *view->getRenderMan(); }
    void update()
    {
        view->requestUpdate();
        view->getRUpdater()->rebuildLayers();
    }
    RenderNode* rn(const wchar_t* name)
    {
        PNode* node = named(name);
        return node ? node->renderNode() : nullptr;
    }

    View3D* view = nullptr;
};

const char* kScene = R"(
DEF T Transform { children [
  DEF G Group { children [
    DEF S Shape { appearance Appearance { } geometry Box { } }
  ] }
] }
)";

TEST_F(OwnedPass, ChangesMarkTheAncestorsUpToTheSceneRoot)
{
    build(kScene);
    update();
    struct Case {
        uint32_t bits;
        uint32_t ancestors;
    };
    for (const Case c : {Case{0x01, 0x40}, Case{0x78, 0x44}}) {
        SCOPED_TRACE(c.bits);
        for (const wchar_t* name : {L"T", L"G", L"S"})
            rn(name)->clearChangeFlags();
        RnScene* scene = man().layerAt(0)->sceneRoot();
        scene->clearChangeFlags();
        rn(L"G")->displayList = 7;
        rn(L"S")->setChanged(c.bits);
        EXPECT_EQ(rn(L"G")->changeFlags, c.ancestors);
        EXPECT_EQ(rn(L"T")->changeFlags, c.ancestors);
        EXPECT_EQ(rn(L"G")->displayList, 0u) << "invalidation drops the parents' display lists";
    }
    const auto& queue = man().renderer().displayListQueue();
    EXPECT_NE(std::find(queue.begin(), queue.end(), 7u), queue.end());
}

TEST_F(OwnedPass, PassMirrorsTheUpdatedSceneAndAnInlineWaitsForItsContent)
{
    build(std::string(kScene) + "DEF I Inline { url \"missing.wrl\" }\n");
    update();
    man().draw();
    ErGroup& root = *man().passOutput().layers.at(0)->layoutGroups.at(0)->rootGroup;
    ASSERT_EQ(root.groups().size(), 2u);
    ErGroup& transform = *root.groups()[0];
    ASSERT_EQ(transform.groups().size(), 1u);
    EXPECT_EQ(transform.groups()[0]->shapes().size(), 1u);
    EXPECT_EQ(root.groups()[1]->renderNode(), rn(L"I"));
    EXPECT_FALSE(root.groups()[1]->isReady());
    EXPECT_FALSE(root.isReady());
    EXPECT_TRUE(transform.isReady());
}

} // namespace
} // namespace vrml::test
