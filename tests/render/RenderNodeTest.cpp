/*
 * Checks the life of render nodes from creation to deletion, and how change marks and display
 * lists travel. Releasing the last reference disposes a node and queues it in the RenderMan's
 * dump, and deletion happens later, when the dump is emptied. Several tests therefore look at the
 * queue first and at the deletions afterwards. The change tests clear the flags before marking,
 * because new nodes start with flags set. ProbeNode reports its deletion by name, which makes the
 * order visible.
 */
#include "render/RenderNode.h"

#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/OgRenderer.h"
#include "render/RNodeDump.h"
#include "render/RenderMan.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

// Counts entries instead of looking for one, so that a node queued twice is noticed; deleting the
// queue would otherwise delete it twice.
int timesQueued(RenderMan& man, const RenderNode* node)
{
    const auto& q = man.dump().queued();
    return static_cast<int>(std::count(q.begin(), q.end(), node));
}

// A stand-in owner: render nodes only pass it on to the runtime.
PNode* fakeOwner()
{
    static int token = 0;
    // Only the address has a use: it is not null and can be told from no owner. Nothing may read
    // through it, as an int lies there and not a PNode.
    return reinterpret_cast<PNode*>(&token);
}

} // namespace

TEST(RenderNodeRelease, NeverReferencedNodeIsDisposedAndQueuedAtOnce)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    EXPECT_EQ(node->changeFlags, 0x78u);
    EXPECT_EQ(node->refCount(), 0);

    // The count goes from 0 to −1, so disposal must not depend on reaching exactly 0.
    node->release();
    EXPECT_TRUE(node->isDisposed());
    EXPECT_TRUE(node->isQueued());
    EXPECT_EQ(timesQueued(man, node), 1);
}

TEST(RenderNodeRelease, SecondReleaseAndSecondQueueingChangeNothing)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    node->addRef();
    node->release();
    ASSERT_TRUE(node->isDisposed());
    // The count is 0 here, after one addRef() and one release(). Were the second release() still
    // counted, it would fall to −1.
    const int count = node->refCount();

    node->release();
    man.dump().add(node);
    EXPECT_EQ(node->refCount(), count);
    EXPECT_EQ(man.dump().queued().size(), 1u);
}

TEST(RenderNodeRelease, LiveNodeIsRefusedByTheDump)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    node->addRef();
    // With a count of 1 the node is still in use, and queueing it now would delete it under its
    // holder. The release() below queues it without another add().
    man.dump().add(node);
    EXPECT_TRUE(man.dump().queued().empty());
    node->release();
    EXPECT_EQ(timesQueued(man, node), 1);
}

TEST(RenderNodeRelease, ReferencedNodeStaysUntilTheLastRelease)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    node->addRef();
    node->addRef();
    node->release();
    EXPECT_FALSE(node->isDisposed());
    EXPECT_EQ(node->refCount(), 1);
    node->release();
    EXPECT_TRUE(node->isDisposed());
}

TEST(RenderNodeRelease, CountBelowZeroStaysThere)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    node->release(); // count 0 -> -1, disposed
    ASSERT_EQ(node->refCount(), -1);
    // A disposed node cannot be brought back: if addRef() raised the count to 0, a later release()
    // could start the disposal again.
    node->addRef();
    EXPECT_EQ(node->refCount(), -1);
}

TEST(RenderNodeRelease, SubtreeIsDisposedInOneCallAndDeletedInQueueOrder)
{
    // Declared ahead of the RenderMan so that it outlives it: the RenderMan's destructor deletes
    // what is still queued, and probes write their names here when deleted.
    std::vector<std::string> deleted;
    {
        RenderMan man;
        auto* root = new RnGroup(nullptr, &man);
        auto* inner = new RnTransform(nullptr, &man);
        auto* leafA = new ProbeNode(&man, &deleted, "a");
        auto* leafB = new ProbeNode(&man, &deleted, "b");
        auto* leafC = new ProbeNode(&man, &deleted, "c");
        inner->children.append(leafA);
        inner->children.append(leafB);
        root->children.append(inner);
        root->children.append(leafC);
        // The root needs a reference of its own; the other nodes are held by the lists they were
        // appended to.
        root->addRef();

        root->release();
        // Children are released while their parent is disposed, before the
        // parent itself is appended.
        const std::vector<RenderNode*> expected = {leafA, leafB, inner, leafC, root};
        // Disposing root releases inner first, which releases a and b and is then queued itself;
        // leafC follows and root comes last.
        EXPECT_EQ(man.dump().queued(), expected);
        for (RenderNode* node : expected)
            EXPECT_TRUE(node->isDisposed());

        man.dump().deleteQueued();
        // Only the probes report, so inner and root are missing from the names although they are
        // deleted too.
        EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(man.dump().queued().empty());
    }
}

TEST(RenderNodeRelease, NodeReleasedByADestructorWaitsForTheNextEmptying)
{
    std::vector<std::string> deleted;
    RenderMan man;
    auto* holder = new ProbeNode(&man, &deleted, "holder");
    auto* held = new ProbeNode(&man, &deleted, "held");
    // This is the test's own reference. The holder has to add a second one, or the release() below
    // would dispose the node at once.
    held->addRef();
    holder->holdUntilDeleted(held);
    held->release(); // the holder's reference keeps it alive

    holder->release();
    // The holder's destructor drops the last reference while the queue is being emptied. The node
    // it releases joins the queue but is not deleted in the same run, so a chain of such nodes
    // needs one call for each link.
    man.dump().deleteQueued();
    EXPECT_EQ(deleted, std::vector<std::string>{"holder"});
    ASSERT_EQ(man.dump().queued().size(), 1u);
    EXPECT_EQ(man.dump().queued().front(), held);

    man.dump().deleteQueued();
    EXPECT_EQ(deleted, (std::vector<std::string>{"holder", "held"}));
}

TEST(RenderNodeRelease, QueuedNodeHandsItsDisplayListOverOnceAndLosesItsOwner)
{
    RenderMan man;
    auto* node = new RnGroup(fakeOwner(), &man);
    node->displayList = 17;
    node->addRef();
    node->release();
    // A repeated add() must not hand the list name over again, or the renderer would delete list
    // 17 twice.
    man.dump().add(node);

    EXPECT_EQ(man.renderer().displayListQueue(), std::vector<uint32_t>{17});
    // Zero stands for having no display list, so nothing is left on the node to hand over later.
    EXPECT_EQ(node->displayList, 0u);
    EXPECT_EQ(node->owner(), nullptr);
}

TEST(RenderNodeMatrix, IdentityRemovesAndOtherMatricesKeepTheirInverse)
{
    RenderMan man;
    auto* transform = new RnTransform(nullptr, &man);
    RnTransform& node = *transform;
    qwk::Matrix4D identity;
    identity.setIdentity();

    // An identity matrix is stored as null, so code that reads matrix() must take null as no
    // transform.
    node.setMatrix(identity);
    EXPECT_EQ(node.matrix(), nullptr);
    EXPECT_EQ(node.inverseMatrix(), nullptr);

    // Translation, turn and uneven scale together need a true inverse: the transpose, which is
    // enough for a pure turn, would fail the product check.
    qwk::Matrix4D m;
    m.setIdentity();
    m.translate(qwk::Point3D(1, -2, 3));
    m.rotate(qwk::Rotation3D(qwk::Point3D(0.3, 1, 0.2), 0.7));
    m.scale(qwk::Point3D(2, 0.5, 4));
    node.setMatrix(m);
    ASSERT_NE(node.matrix(), nullptr);
    ASSERT_NE(node.inverseMatrix(), nullptr);
    EXPECT_EQ(*node.matrix(), m);
    // The inverse is computed in floating point, so the product is compared with a tolerance,
    // while the matrix itself must be kept exactly.
    const qwk::Matrix4D product = *node.matrix() * *node.inverseMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], identity.m[i], 1e-9) << "element " << i;

    // Repeated now that a matrix is stored: both pointers must be dropped, or a stale inverse
    // would remain.
    node.setMatrix(identity);
    EXPECT_EQ(node.matrix(), nullptr);
    EXPECT_EQ(node.inverseMatrix(), nullptr);
    node.release();
}

TEST(RenderNodeChange, FlagsWithoutOwners)
{
    RenderMan man;
    auto* parent = new RnGroup(nullptr, &man);
    auto* child = new RnGroup(nullptr, &man);
    parent->children.append(child);
    // Appending and construction leave flags behind, so both nodes are cleared to make the later
    // zeros meaningful.
    parent->clearChangeFlags();
    child->clearChangeFlags();
    EXPECT_EQ(child->changeFlags, 0u);

    child->displayList = 5;
    parent->displayList = 6;
    // A change with no flags still drops the node's own display list, which goes to the renderer's
    // queue. The parent keeps list 6, and neither node gains a flag.
    child->setChanged(0);
    EXPECT_EQ(child->displayList, 0u);
    EXPECT_EQ(parent->displayList, 6u);
    EXPECT_EQ(man.renderer().displayListQueue(), std::vector<uint32_t>{5});
    EXPECT_EQ(child->changeFlags, 0u);
    EXPECT_EQ(parent->changeFlags, 0u);

    // Without an owner there are no ancestors to mark.
    child->setChanged(0x78);
    EXPECT_EQ(child->changeFlags, 0x78u);
    EXPECT_EQ(parent->changeFlags, 0u);
    // Releases the child as well, whose only reference is the one in the parent's list.
    parent->release();
}

TEST(RenderNodeChange, DisposedNodeIgnoresChanges)
{
    RenderMan man;
    auto* node = new RnGroup(nullptr, &man);
    // A new node already carries 0x78, the very value set below, so without clearing the test
    // could not tell an ignored change from an applied one.
    node->clearChangeFlags();
    node->release();
    node->setChanged(0x78);
    node->markSubtree(0x79);
    EXPECT_EQ(node->changeFlags, 0u);
}

// Which nodes a subtree mark from the root reaches.
TEST(RenderNodeChange, MarkSubtreeDescendsByTypeCode)
{
    RenderMan man;
    struct Case {
        const char* name;
        // Fills the nodes that must carry the mark and those that must not, and returns the root
        // from which the marking starts.
        std::function<RenderNode*(std::vector<RenderNode*>& reached, std::vector<RenderNode*>& untouched)>
            build;
    };
    // A probe placed below a node shows whether the mark went on past that node or ended there.
    auto leaf = [&man]() { return new ProbeNode(&man); };
    const Case cases[] = {
        {"scene root",
         [&](auto& reached, auto&) {
             // The probe sits two levels down, so the mark has to pass through the scene and then
             // the group.
             auto* scene = new RnScene(nullptr, &man);
             auto* group = new RnGroup(nullptr, &man);
             auto* deep = leaf();
             group->children.append(deep);
             scene->children.append(group);
             reached = {scene, group, deep};
             return scene;
         }},
        {"grouping codes",
         [&](auto& reached, auto&) {
             auto* root = new RnGroup(nullptr, &man);
             reached = {root};
             RnGrouping* groups[] = {new RnAnchor(nullptr, &man),      new RnSwitch(nullptr, &man),
                                     new RnLOD(nullptr, &man),         new RnBillboard(nullptr, &man),
                                     new RnGeoLocation(nullptr, &man), new RnTransform(nullptr, &man),
                                     new RnHAnimJoint(nullptr, &man),  new RnHAnimSite(nullptr, &man),
                                     new RnCollision(nullptr, &man),   new RnGeoLOD(nullptr, &man)};
             for (RnGrouping* g : groups) {
                 // Each group gets a probe of its own, so a type code that fails to pass the mark
                 // on is found even when its neighbours work.
                 auto* child = leaf();
                 g->children.append(child);
                 root->children.append(g);
                 reached.push_back(g);
                 reached.push_back(child);
             }
             return root;
         }},
        {"humanoid's two lists",
         [&](auto& reached, auto&) {
             auto* humanoid = new RnHAnimHumanoid(nullptr, &man);
             auto* joint = leaf();
             auto* skin = leaf();
             // The two lists are filled separately; a descent through children alone would miss
             // the skin.
             humanoid->children.append(joint);
             humanoid->skin.append(skin);
             reached = {humanoid, joint, skin};
             return humanoid;
         }},
        {"appearance to its texture only",
         [&](auto& reached, auto& untouched) {
             auto* appearance = new RnAppearance(nullptr, &man);
             auto* texture = new RnTexture(nullptr, &man);
             auto* transform = new RnTextureTransform(nullptr, &man);
             appearance->setTexture(texture);
             appearance->setTextureTransform(transform);
             reached = {appearance, texture};
             // The texture transform hangs on the same appearance but must stay at 0, so a descent
             // into everything the appearance holds would fail here.
             untouched = {transform};
             return appearance;
         }},
        {"shape to appearance, then geometry",
         [&](auto& reached, auto& untouched) {
             auto* shape = new RnShape(nullptr, &man);
             auto* appearance = new RnAppearance(nullptr, &man);
             auto* texture = new RnTexture(nullptr, &man);
             auto* geometry = leaf();
             appearance->setTexture(texture);
             // The mark must go through the appearance to its texture and also reach the geometry,
             // which is a separate branch of the shape.
             shape->setChildren(appearance, geometry);
             reached = {shape, appearance, texture, geometry};
             return shape;
         }},
        {"layering codes stop",
         [&](auto& reached, auto& untouched) {
             auto* root = new RnGroup(nullptr, &man);
             reached = {root};
             RnGrouping* stops[] = {new RnLayer(nullptr, &man),       new RnLayerSet(nullptr, &man),
                                    new RnViewport(nullptr, &man),    new RnLayoutGroup(nullptr, &man),
                                    new RnLayoutLayer(nullptr, &man), new RnScreenGroup(nullptr, &man),
                                    new RnInline(nullptr, &man)};
             for (RnGrouping* s : stops) {
                 auto* child = leaf();
                 s->children.append(child);
                 root->children.append(s);
                 // The stopping node itself is marked; only what lies below it stays untouched. A
                 // change to such content therefore cannot count on a mark from above.
                 reached.push_back(s);
                 untouched.push_back(child);
             }
             return root;
         }},
        {"disposed nodes stop",
         [&](auto& reached, auto& untouched) {
             auto* root = new RnGroup(nullptr, &man);
             auto* disposed = new RnGroup(nullptr, &man);
             auto* below = leaf();
             disposed->children.append(below);
             root->children.append(disposed);
             // The later root->release() reaches this node again through the list, which is
             // harmless because a disposed node ignores further releases.
             disposed->release(); // the list's reference is gone: disposed, still listed
             reached = {root};
             untouched = {disposed};
             return root;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RenderNode*> reached;
        std::vector<RenderNode*> untouched;
        RenderNode* root = c.build(reached, untouched);
        // The flags are cleared only after the build, since construction and appending may set
        // them.
        for (RenderNode* n : reached)
            n->clearChangeFlags();
        for (RenderNode* n : untouched)
            n->clearChangeFlags();
        // 0x79 is the initial 0x78 with the lowest bit added, so the value expected below cannot
        // be left over from construction.
        root->markSubtree(0x79);
        for (RenderNode* n : reached)
            EXPECT_EQ(n->changeFlags, 0x79u) << "type " << n->typeCode();
        for (RenderNode* n : untouched)
            EXPECT_EQ(n->changeFlags, 0u) << "type " << n->typeCode();
        // No one else holds the root, so this disposes the whole tree, and afterFrame() then
        // deletes it before the next case builds its own with the same RenderMan.
        root->release();
        man.afterFrame();
    }
}
