#include "render/RenderMan.h"

#include "base/Colors.h"
#include "render/DrawingSurface.h"
#include "render/FontMan.h"
#include "render/GroupingNodes.h"
#include "render/OgRenderer.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

class NullSurface : public DrawingSurface {
  public:
    bool makeCurrent() override { return false; }
    bool isCurrent() override { return false; }
    void doneCurrent() override {}
    void swapBuffers() override {}
    int width() const override { return 0; }
    int height() const override { return 0; }
    void* getProcAddress(const char*) const override { return nullptr; }
};

} // namespace

TEST(RenderManShell, OwnsItsDumpFontsAndRendererWithOrWithoutASurface)
{
    NullSurface surface;
    for (DrawingSurface* s :
         {static_cast<DrawingSurface*>(nullptr), static_cast<DrawingSurface*>(&surface)}) {
        RenderMan man(s, true, true);
        EXPECT_EQ(man.dump().renderer(), &man.renderer());
        // The default font needs no context: it is made when first asked for.
        EXPECT_NE(man.fontMan().defaultFont(), nullptr);
        EXPECT_TRUE(man.defaultFontFlag());
        EXPECT_FALSE(man.renderer().isClosing());
        RenderMan plain(s, false, true);
        EXPECT_TRUE(plain.fontMan().fonts().empty());
    }
}

TEST(RenderManShell, BackgroundColourIsTheRenderersClearColour)
{
    RenderMan man;
    man.setBackgroundColor(qwk::Color3F(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(man.renderer().clearColor(), qwk::Color3F(0.25f, 0.5f, 0.75f));
    man.renderer().setClearColor(qwk::Color3F(1, 0, 0));
    EXPECT_EQ(man.getBackgroundColor(), qwk::Color3F(1, 0, 0));
}

TEST(RenderManShell, AfterFrameEmptiesTheDumpWithoutADrawing)
{
    std::vector<std::string> deleted;
    RenderMan man;
    auto* node = new ProbeNode(&man, &deleted, "released");
    node->displayList = 9;
    node->release();
    man.afterFrame();
    EXPECT_TRUE(man.dump().queued().empty());
    EXPECT_EQ(deleted, std::vector<std::string>{"released"});
    // No context exists to delete the list on, so its name stays queued.
    EXPECT_EQ(man.renderer().displayListQueue(), std::vector<uint32_t>{9});
}

// Each node of the chain is released only by the destructor of the one
// before it, so the last ones outlive the renderer's teardown; their display
// lists must not reach a deleted renderer.
TEST(RenderManShell, DestructionDeletesWhatIsStillQueued)
{
    std::vector<std::string> deleted;
    {
        RenderMan man;
        std::vector<ProbeNode*> chain;
        for (int i = 0; i < 6; ++i) {
            chain.push_back(new ProbeNode(&man, &deleted, std::to_string(i)));
            chain.back()->displayList = static_cast<uint32_t>(10 + i);
        }
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            chain[i + 1]->addRef();
            chain[i]->holdUntilDeleted(chain[i + 1]);
            chain[i + 1]->release();
        }
        chain.front()->release();
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
}
