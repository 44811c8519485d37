/*
 * Checks how container nodes hold, hand out and let go of the nodes linked to them. The first test
 * runs a table of containers through one cycle: collect the children, drop the test's references,
 * call releaseChildren, then compare the render manager's queue with the expected order. The
 * counts rest on this: a new node starts at 0, a link or a collection adds one, and a node that
 * falls to 0 is queued. Later tests cover switches, output vectors already in use, links limited
 * to one class, and change flags.
 */
#include "render/EnvironmentNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RnLayout.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

// A container filled with held nodes, and the order in which releaseChildren
// and collectChildren must hand them.
struct Filled {
    RenderNode* container = nullptr;
    // Also covers links that collectChildren leaves out, such as a proxy, viewport or layout, so
    // it can be longer than collected.
    std::vector<RenderNode*> releaseOrder;
    std::vector<RenderNode*> collected;
};

// Returns a probe node with a count of 1 and records it in keep, whose entries the caller must
// release once each.
RenderNode* held(RenderMan& man, std::vector<RenderNode*>& keep)
{
    auto* n = new ProbeNode(&man);
    n->addRef(); // the test's own reference, so that a release only queues when the count reaches 0
    keep.push_back(n);
    return n;
}

} // namespace

TEST(ContainerNodes, ReleaseAndCollectChildrenByClass)
{
    RenderMan man;
    struct Case {
        const char* name;
        // A function, not a finished container, so that a case's nodes exist only from its own
        // turn on. It puts in keep the nodes on which the test holds a reference.
        std::function<Filled(std::vector<RenderNode*>&)> fill;
    };
    auto grouping = [&man](RnGrouping* g, std::vector<RenderNode*>& keep) {
        Filled f{g, {}, {}};
        for (int i = 0; i < 2; ++i) {
            RenderNode* c = held(man, keep);
            g->children.append(c);
            f.releaseOrder.push_back(c);
            f.collected.push_back(c);
        }
        return f;
    };
    // LayoutGroup and LayoutLayer: two children, then a layout and a viewport.
    auto layoutContainer = [&](auto* g, std::vector<RenderNode*>& keep) {
        Filled f = grouping(g, keep);
        auto* layout = new RnLayout(nullptr, &man);
        auto* vp = new RnViewport(nullptr, &man);
        layout->addRef();
        vp->addRef();
        keep.push_back(layout);
        keep.push_back(vp);
        // The viewport is linked before the layout but expected after it, so the release order
        // can't come from the order of linking. Neither goes into collected: collectChildren hands
        // out the two children alone.
        g->setViewport(vp);
        g->setLayout(layout);
        f.releaseOrder.push_back(layout);
        f.releaseOrder.push_back(vp);
        return f;
    };
    const Case cases[] = {
        {"Group", [&](auto& keep) { return grouping(new RnGroup(nullptr, &man), keep); }},
        {"Transform", [&](auto& keep) { return grouping(new RnTransform(nullptr, &man), keep); }},
        {"ScreenGroup", [&](auto& keep) { return grouping(new RnScreenGroup(nullptr, &man), keep); }},
        {"Collision: children, then proxy",
         [&](auto& keep) {
             auto* c = new RnCollision(nullptr, &man);
             Filled f = grouping(c, keep);
             // The proxy is released after the children but not collected, so collected stays at
             // the two children from grouping.
             RenderNode* proxy = held(man, keep);
             c->setProxy(proxy);
             f.releaseOrder.push_back(proxy);
             return f;
         }},
        {"Layer: children, then viewport",
         [&](auto& keep) {
             auto* l = new RnLayer(nullptr, &man);
             Filled f = grouping(l, keep);
             auto* vp = new RnViewport(nullptr, &man);
             vp->addRef();
             keep.push_back(vp);
             l->setViewport(vp);
             f.releaseOrder.push_back(vp);
             return f;
         }},
        {"LayoutGroup: children, layout, viewport",
         [&](auto& keep) { return layoutContainer(new RnLayoutGroup(nullptr, &man), keep); }},
        {"LayoutLayer: children, layout, viewport",
         [&](auto& keep) { return layoutContainer(new RnLayoutLayer(nullptr, &man), keep); }},
        {"HAnimHumanoid: both lists, skeleton collected",
         [&](auto& keep) {
             auto* h = new RnHAnimHumanoid(nullptr, &man);
             Filled f = grouping(h, keep);
             RenderNode* skin = held(man, keep);
             h->skin.append(skin);
             f.releaseOrder.push_back(skin);
             return f;
         }},
        {"Shape: appearance, geometry",
         [&](auto& keep) {
             auto* s = new RnShape(nullptr, &man);
             RenderNode* a = held(man, keep);
             RenderNode* g = held(man, keep);
             s->setChildren(a, g);
             return Filled{s, {a, g}, {a, g}};
         }},
        {"Appearance: texture, transform, multi-texture, multi-transform",
         [&](auto& keep) {
             auto* a = new RnAppearance(nullptr, &man);
             RenderNode* links[] = {new RnTexture(nullptr, &man), new RnTextureTransform(nullptr, &man),
                                    new RnMultiTexture(nullptr, &man),
                                    new RnMultiTextureTransform(nullptr, &man)};
             for (RenderNode* l : links) {
                 l->addRef();
                 keep.push_back(l);
             }
             // Linked in another order than released.
             a->setMultiTextureTransform(links[3]);
             a->setTextureTransform(links[1]);
             a->setMultiTexture(links[2]);
             a->setTexture(links[0]);
             return Filled{
                 a, {links[0], links[1], links[2], links[3]}, {links[0], links[1], links[2], links[3]}};
         }},
        {"MultiTexture: every texture",
         [&](auto& keep) {
             auto* m = new RnMultiTexture(nullptr, &man);
             RenderNode* t1 = held(man, keep);
             RenderNode* t2 = held(man, keep);
             m->textures.append(t1);
             // An empty slot must be passed over in both lists; a null in the output would be
             // dereferenced by the refCount loop below.
             m->textures.append(nullptr);
             m->textures.append(t2);
             return Filled{m, {t1, t2}, {t1, t2}};
         }},
        {"Background: six face textures, then six face multi-textures",
         [&](auto& keep) {
             auto* b = new RnBackground(nullptr, &man, 6);
             Filled f{b, {}, {}};
             std::vector<RenderNode*> multis;
             // Linked from face 5 down to 0, with texture and multi-texture alternating, while the
             // expected order ascends and puts the textures first. The result must therefore
             // follow the face index, not the order of linking.
             for (int face = 5; face >= 0; --face) {
                 auto* t = new RnTexture(nullptr, &man);
                 auto* m = new RnMultiTexture(nullptr, &man);
                 t->addRef();
                 m->addRef();
                 keep.push_back(t);
                 keep.push_back(m);
                 b->setSideTexture(face, t);
                 b->setSecondSideTexture(face, m);
             }
             for (int face = 0; face < 6; ++face)
                 f.releaseOrder.push_back(b->sideTexture(face));
             for (int face = 0; face < 6; ++face)
                 f.releaseOrder.push_back(b->secondSideTexture(face));
             f.collected = f.releaseOrder;
             return f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RenderNode*> keep;
        Filled f = c.fill(keep);
        std::vector<RenderNode*> out;
        // Collecting takes one reference on each node: a held node goes from 1 to 2 when linked
        // and to 3 here.
        f.container->collectChildren(out, 0);
        EXPECT_EQ(out, f.collected);
        for (RenderNode* n : out)
            EXPECT_EQ(n->refCount(), 3); // test, container, collection
        // Gives back the collection's references, 3 to 2; otherwise these nodes could not reach 0
        // in releaseChildren and would be missing from the queue.
        releaseRenderNodes(out);

        // Drop the test's references: each node is then held by the container
        // alone and is queued the moment the container lets it go.
        for (RenderNode* n : keep)
            n->release();
        f.container->releaseChildren();
        EXPECT_EQ(man.dump().queued(), f.releaseOrder);
        std::vector<RenderNode*> again;
        f.container->collectChildren(again, 0);
        EXPECT_TRUE(again.empty()) << "every link is cleared";

        f.container->release();
        // The manager is shared by all cases, so its queue has to be emptied here; leftovers would
        // show up in the next case's comparison.
        man.afterFrame();
    }
}

TEST(ContainerNodes, SwitchCollectsOnlyAChosenPresentChild)
{
    RenderMan man;
    struct Case {
        int32_t whichChoice;
        bool withChild;
        bool collects;
    };
    // The child sits at index 0 in the list, yet choice 2 collects it, so the choice does not act
    // as an index into children here. Choice -1 collects nothing even with a child, and choice 0
    // with an empty list must not add a null entry.
    const Case cases[] = {{-1, true, false}, {0, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichChoice);
        auto* sw = new RnSwitch(nullptr, &man);
        sw->whichChoice = c.whichChoice;
        RenderNode* child = nullptr;
        if (c.withChild) {
            child = new ProbeNode(&man);
            sw->children.append(child);
        }
        std::vector<RenderNode*> out;
        sw->collectChildren(out, 0);
        EXPECT_EQ(out, c.collects ? std::vector<RenderNode*>{child} : std::vector<RenderNode*>{});
        releaseRenderNodes(out);
        sw->release();
        man.afterFrame();
    }
}

TEST(ContainerNodes, SceneEmptiesTheOutputFirstAndGroupsAppend)
{
    RenderMan man;
    auto* earlier = new ProbeNode(&man);
    auto* scene = new RnScene(nullptr, &man);
    auto* group = new RnGroup(nullptr, &man);
    auto* a = new ProbeNode(&man);
    auto* b = new ProbeNode(&man);
    scene->children.append(a);
    group->children.append(b);
    // earlier is linked to no container, so this is its only reference; the entry in out adds
    // none.
    earlier->addRef();

    std::vector<RenderNode*> out{earlier};
    group->collectChildren(out, 0);
    EXPECT_EQ(out, (std::vector<RenderNode*>{earlier, b}));
    // out still holds earlier and b here. The scene empties the vector without releasing what was
    // in it, which is why b needs its own release below.
    scene->collectChildren(out, 0);
    EXPECT_EQ(out, std::vector<RenderNode*>{a});

    releaseRenderNodes(out);
    b->release(); // the reference the group's collection added
    earlier->release();
    scene->release();
    group->release();
}

TEST(ContainerNodes, ViewportAndLayoutLinksTakeOnlyTheirOwnClass)
{
    RenderMan man;
    auto* layer = new RnLayer(nullptr, &man);
    auto* layoutLayer = new RnLayoutLayer(nullptr, &man);
    auto* layoutGroup = new RnLayoutGroup(nullptr, &man);
    auto* viewport = new RnViewport(nullptr, &man);
    auto* layout = new RnLayout(nullptr, &man);
    auto* other = new RnGroup(nullptr, &man);
    for (RenderNode* n : std::initializer_list<RenderNode*>{viewport, layout, other})
        n->addRef();

    layer->setViewport(viewport);
    layoutLayer->setViewport(viewport);
    layoutLayer->setLayout(layout);
    layoutGroup->setViewport(viewport);
    layoutGroup->setLayout(layout);
    // One reference from the test plus three links gives 4; the layout has two links and so 3.
    EXPECT_EQ(viewport->refCount(), 4);
    EXPECT_EQ(layout->refCount(), 3);

    // A node of the wrong class unlinks what was there and links nothing.
    layer->setViewport(layout);
    layoutLayer->setViewport(other);
    layoutLayer->setLayout(viewport);
    layoutGroup->setViewport(layout);
    layoutGroup->setLayout(other);
    EXPECT_EQ(layer->viewport(), nullptr);
    EXPECT_EQ(layoutLayer->viewport(), nullptr);
    EXPECT_EQ(layoutLayer->layout(), nullptr);
    EXPECT_EQ(layoutGroup->viewport(), nullptr);
    EXPECT_EQ(layoutGroup->layout(), nullptr);
    // Back to the test's reference alone: the viewport lost three links and the layout two, and
    // offering a node to the wrong link added nothing to its count.
    EXPECT_EQ(viewport->refCount(), 1);
    EXPECT_EQ(layout->refCount(), 1);
    EXPECT_EQ(other->refCount(), 1);

    for (RenderNode* n :
         std::initializer_list<RenderNode*>{layer, layoutLayer, layoutGroup, viewport, layout, other})
        n->release();
}

// Linking the node already linked changes nothing; a new node gains one
// reference and the change flags of its kind of link.
TEST(ContainerNodes, LinkingSetsCountsAndFlags)
{
    RenderMan man;
    auto* collision = new RnCollision(nullptr, &man);
    auto* shape = new RnShape(nullptr, &man);
    auto* background = new RnBackground(nullptr, &man, 6);
    struct Case {
        const char* name;
        std::function<void(RenderNode*)> link;
        std::function<RenderNode*()> make;
        // The exact value of changeFlags after linking, not a subset of bits; 0x79 is 0x78 with
        // bit 0x01 added.
        uint32_t flags;
    };
    // setChildren sets both links of the shape at once, so the appearance and geometry cases pass
    // the other link back unchanged and only the one under test changes.
    const Case cases[] = {
        {"proxy", [&](RenderNode* n) { collision->setProxy(n); }, [&] { return new RnGroup(nullptr, &man); },
         0x79},
        {"appearance", [&](RenderNode* n) { shape->setChildren(n, shape->geometry.get()); },
         [&] { return new RnAppearance(nullptr, &man); }, 0x79},
        {"geometry", [&](RenderNode* n) { shape->setChildren(shape->appearance.get(), n); },
         [&] { return new ProbeNode(&man); }, 0x78},
        {"face texture", [&](RenderNode* n) { background->setSideTexture(3, asRnTexture(n)); },
         [&] { return new RnTexture(nullptr, &man); }, 0x78},
        {"face multi-texture",
         [&](RenderNode* n) { background->setSecondSideTexture(3, dynamic_cast<RnMultiTexture*>(n)); },
         [&] { return new RnMultiTexture(nullptr, &man); }, 0x78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderNode* first = c.make();
        first->addRef();
        // Clears whatever flags the node already has, so that the value read after linking comes
        // from the link alone.
        first->clearChangeFlags();
        c.link(first);
        EXPECT_EQ(first->refCount(), 2);
        EXPECT_EQ(first->changeFlags, c.flags);

        first->clearChangeFlags();
        // The flags were cleared just before, so a relink that set them again would show. The
        // count must stay at 2.
        c.link(first);
        EXPECT_EQ(first->refCount(), 2);
        EXPECT_EQ(first->changeFlags, 0u);

        RenderNode* second = c.make();
        second->addRef();
        second->clearChangeFlags();
        c.link(second);
        EXPECT_EQ(first->refCount(), 1);
        EXPECT_EQ(second->refCount(), 2);
        EXPECT_EQ(second->changeFlags, c.flags);
        // first falls to 0 here, while second keeps the container's reference, so the geometry
        // case still finds a live appearance to pass back.
        first->release();
        second->release();
    }
    // Out-of-range faces do nothing.
    auto* texture = new RnTexture(nullptr, &man);
    texture->addRef();
    background->setSideTexture(6, texture);
    background->setSideTexture(-1, texture);
    background->releaseSideTexture(7);
    // Faces run from 0 to 5, so 6 is the first index past the end. A link made by either call
    // would have raised the count to 2.
    EXPECT_EQ(texture->refCount(), 1);
    texture->release();

    collision->release();
    shape->release();
    background->release();
}
