// The scene root's list of changed children: each listed once, only current
// children handed out, and a listed node that went away never read again.
#include "render/RenderMan.h"
#include "render/RnScene.h"
#include "runtime/RenderChildren.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

struct SceneWithTwo {
    SceneWithTwo()
    {
        scene->addRef();
        syncRenderChildren(scene->children.nodes, {a, b});
        scene->childrenRelinked();
        scene->endUpdate();
    }
    ~SceneWithTwo()
    {
        scene->release();
        man.afterFrame();
    }
    std::vector<RenderNode*> take()
    {
        std::vector<RenderNode*> out{nullptr};
        scene->takeChangedChildren(out);
        return out;
    }

    RenderMan man;
    RnScene* scene = new RnScene(nullptr, &man);
    RenderNode* a = new ProbeNode(&man);
    RenderNode* b = new ProbeNode(&man);
};

} // namespace

TEST(SceneChangedChildren, EachChildListedOnceInReportOrderAndTheListEmptiedByTaking)
{
    SceneWithTwo t;
    EXPECT_FALSE(t.scene->allChildrenChanged());
    t.scene->childChanged(t.b);
    t.scene->childChanged(t.a);
    t.scene->childChanged(t.b);
    EXPECT_EQ(t.take(), (std::vector<RenderNode*>{t.b, t.a}));
    EXPECT_TRUE(t.take().empty());
    // Listed again after taking: the set forgot it too.
    t.scene->childChanged(t.b);
    EXPECT_EQ(t.take(), (std::vector<RenderNode*>{t.b}));
}

TEST(SceneChangedChildren, FullMarkAndRelinkAskForEveryChild)
{
    SceneWithTwo t;
    t.scene->markSubtree(kChangedValues);
    EXPECT_TRUE(t.scene->allChildrenChanged());
    t.scene->endUpdate();
    syncRenderChildren(t.scene->children.nodes, {t.b});
    t.scene->childrenRelinked();
    EXPECT_TRUE(t.scene->allChildrenChanged());
}

TEST(SceneChangedChildren, NodesThatAreNotChildrenAreNeverHandedOut)
{
    SceneWithTwo t;
    // Reported before it is linked, and never linked (a backdrop): deleted
    // while the scene may still remember its address.
    auto* stranger = new ProbeNode(&t.man);
    t.scene->childChanged(stranger);
    stranger->release();
    t.man.afterFrame();
    EXPECT_TRUE(t.take().empty());
}

TEST(SceneChangedChildren, ChildRemovedWhileListedIsDroppedUnread)
{
    SceneWithTwo t;
    t.scene->childChanged(t.a);
    t.scene->childChanged(t.b);
    // The relink releases the removed child; the frame deletes it.
    syncRenderChildren(t.scene->children.nodes, {t.b});
    t.scene->childrenRelinked();
    t.man.afterFrame();
    EXPECT_EQ(t.take(), (std::vector<RenderNode*>{t.b}));
}

TEST(SceneChangedChildren, ReleasedChildrenLeaveNothingListed)
{
    SceneWithTwo t;
    t.scene->childChanged(t.a);
    t.scene->releaseChildren();
    t.man.afterFrame();
    EXPECT_TRUE(t.take().empty());
    EXPECT_TRUE(t.scene->allChildrenChanged());
}

TEST(SceneChangedChildren, EndOfUpdateKeepsOnlyChildrenStillFlagged)
{
    SceneWithTwo t;
    t.scene->childChanged(t.a);
    t.scene->childChanged(t.b);
    t.a->clearChangeFlags();
    t.b->changeFlags = kChangedValues;
    t.scene->endUpdate();
    EXPECT_EQ(t.take(), (std::vector<RenderNode*>{t.b}));
    // A dropped child can be listed again.
    t.scene->childChanged(t.a);
    EXPECT_EQ(t.take(), (std::vector<RenderNode*>{t.a}));
}
