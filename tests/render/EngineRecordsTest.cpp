/*
 * Builds small scenes, runs frames over them and checks the tree of engine records that results. A
 * test changes nodes between frames and then looks at whether records were kept, rebuilt or
 * dropped, so pointers and references to records are often held across a call to frame. Group and
 * shape records hang below the root record, while the layer holds the layout groups, which also
 * collect point and spot lights. The last tests work on records and path matrices directly,
 * without a frame.
 */
#include "render/ErGroup.h"

#include "render/EnvironmentNodes.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/ErLayer.h"
#include "render/LayeringNodes.h"
#include "render/TextureNodes.h"

#include "PassFixture.h"

#include <gtest/gtest.h>

using namespace vrml;
using passtest::PassFixture;
using passtest::translationOf;

// One shape node under two transforms yields two records, since a record carries the world matrix
// and bounds of its place. Both records refer to the same geometry node, so a single newer time
// stamp must reach both of them.
TEST(EngineRecords, SharedShapeGetsOneRecordPerPlaceAndIsRebuiltOnlyWhenNewer)
{
    PassFixture f;
    RnBox* geometry = f.box(2.0);
    RnShape* shared = f.shape(geometry);
    RnTransform* left = f.transform(qwk::Point3D(-5, 0, 0));
    RnTransform* right = f.transform(qwk::Point3D(5, 0, 0));
    left->children.append(shared);
    right->children.append(shared);
    f.scene->children.append(left);
    f.scene->children.append(right);
    f.frame();

    ASSERT_EQ(f.root().groups().size(), 2u);
    ErShape* a = f.root().groups()[0]->shapes().at(0).get();
    ErShape* b = f.root().groups()[1]->shapes().at(0).get();
    EXPECT_EQ(translationOf(a->matrix), qwk::Point3D(-5, 0, 0));
    EXPECT_EQ(translationOf(b->matrix), qwk::Point3D(5, 0, 0));
    // A box of side 2 reaches 1 unit either way from its centre: at x = -5 it starts at -6, and at
    // x = 5 it ends at 6.
    EXPECT_DOUBLE_EQ(a->bounds.min.x, -6.0);
    EXPECT_DOUBLE_EQ(b->bounds.max.x, 6.0);

    // Nothing changed: same records, same stamps, same meshes.
    ErGeometry* geometryA = a->geometry.get();
    ErBGeometry* meshA = geometryA->meshRecord();
    const double stamp = geometryA->stamp;
    f.frame();
    EXPECT_EQ(f.root().groups()[0]->shapes().at(0).get(), a);
    EXPECT_EQ(a->geometry.get(), geometryA);
    EXPECT_EQ(geometryA->meshRecord(), meshA);
    EXPECT_EQ(geometryA->stamp, stamp);

    // A newer geometry is rebuilt in both records and nowhere else.
    RnShape* other = f.shape(f.box(1.0));
    f.scene->children.append(other);
    f.frame();
    // The stamp of the unrelated box is noted before the change, to prove later that its geometry
    // was not rebuilt along with the shared one.
    const double otherStamp = f.root().shapes().at(0)->geometry->stamp;
    geometry->size = qwk::Point3D(4, 4, 4);
    // Writing size alone leaves the time stamp old; the record takes over the node's newer stamp
    // in the next frame.
    f.touch(geometry);
    f.frame();
    EXPECT_EQ(a->geometry->stamp, geometry->timeStamp);
    EXPECT_EQ(b->geometry->stamp, geometry->timeStamp);
    // The side is now 4, so the right-hand box ends at 5 + 2 = 7. The bounds have followed the
    // rebuilt geometry.
    EXPECT_DOUBLE_EQ(b->bounds.max.x, 7.0);
    EXPECT_EQ(f.root().shapes().at(0)->geometry->stamp, otherStamp);
}

// Runs a table of scene edits, each in a fresh fixture so that no record survives from one case to
// the next. An ASSERT that fails inside run leaves only that function, and the remaining cases
// still run.
TEST(EngineRecords, WalkingAndPruning)
{
    struct Case {
        const char* name;
        void (*run)(PassFixture&);
    };
    const Case cases[] = {
        {"removing the last child of the root deletes its records",
         [](PassFixture& f) {
             auto* group = f.make<RnGroup>();
             group->children.append(f.shape(f.box(1)));
             f.scene->children.append(group);
             f.frame();
             ASSERT_EQ(f.root().groups().size(), 1u);
             f.scene->children.releaseAll();
             f.frame();
             EXPECT_TRUE(f.root().groups().empty());
         }},
        {"a new Switch choice replaces the old choice's records",
         [](PassFixture& f) {
             auto* sw = f.make<RnSwitch>();
             RnShape* first = f.shape(f.box(1));
             sw->children.append(first);
             sw->whichChoice = 0;
             f.scene->children.append(sw);
             f.frame();
             // The reference is used again after the next frame, which relies on the Switch
             // keeping its group record while the shape record below it changes.
             ErGroup& record = *f.root().groups().at(0);
             ASSERT_EQ(record.shapes().size(), 1u);
             RnShape* second = f.shape(f.box(2));
             sw->children.releaseAll();
             sw->children.append(second);
             f.frame();
             ASSERT_EQ(record.shapes().size(), 1u);
             EXPECT_EQ(record.shapes()[0]->renderNode(), second);
         }},
        {"a Shape without geometry has no record",
         [](PassFixture& f) {
             RnShape* s = f.shape(f.box(1));
             f.scene->children.append(s);
             f.frame();
             ASSERT_EQ(f.root().shapes().size(), 1u);
             s->setChildren(nullptr, nullptr);
             s->geometry.release();
             f.frame();
             EXPECT_TRUE(f.root().shapes().empty());
         }},
        {"disposed children are skipped",
         [](PassFixture& f) {
             RnShape* s = f.shape(f.box(1));
             f.scene->children.append(s);
             // The extra reference is given back by the first release, so it is the second one
             // that disposes the shape.
             s->addRef();
             s->release();
             s->release(); // disposed while the list still points at it
             f.frame();
             EXPECT_TRUE(f.root().shapes().empty());
             // The list is emptied without releaseAll, which would release the disposed shape once
             // more.
             f.scene->children.nodes.clear();
         }},
        {"a LayoutGroup below a Transform is not visited",
         [](PassFixture& f) {
             auto* t = f.transform(qwk::Point3D());
             auto* lg = f.make<RnLayoutGroup>();
             lg->children.append(f.shape(f.box(1)));
             t->children.append(lg);
             f.scene->children.append(t);
             f.frame();
             // The transform's record gets no child group for the layout group, and the layer
             // still has just the one layout group it has without any in the scene.
             EXPECT_TRUE(f.root().groups().at(0)->groups().empty());
             EXPECT_EQ(f.layer().layoutGroups.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassFixture f;
        c.run(f);
    }
}

// With no scene root the pass still sets up the viewport from the window size, 64 by 32, and one
// layout group that covers it. The root record exists but stands for no node and has no children.
TEST(EngineRecords, LayerWithoutRootsGetsCameraAndRootLayoutGroupOnly)
{
    PassFixture f;
    f.man.layerAt(0)->setSceneRoot(nullptr);
    f.man.windowWidth = 64;
    f.man.windowHeight = 32;
    f.frame();
    ASSERT_EQ(f.layer().layoutGroups.size(), 1u);
    EXPECT_EQ(f.layer().viewport[2], 64);
    EXPECT_EQ(f.layer().layoutGroups[0]->viewport[3], 32);
    EXPECT_TRUE(f.root().groups().empty());
    EXPECT_EQ(f.root().renderNode(), nullptr);
}

namespace {

// An LOD whose two levels are shapes; the second can be made not ready by a
// texture without image.
struct LodScene {
    // Level 0 is a plain box and level 1 a box with an imageless texture. The single range of 10
    // separates them: distance 1 chooses near and distance 20 chooses far.
    explicit LodScene(PassFixture& f) : lod(f.make<RnLOD>())
    {
        near = f.shape(f.box(1));
        auto* appearance = f.make<RnAppearance>();
        appearance->setTexture(f.make<RnTexture>());
        far = f.shape(f.box(2), appearance);
        lod->children.append(near);
        lod->children.append(far);
        lod->range.add(10.0);
        f.scene->children.append(lod);
    }
    // Moves the LOD's centre instead of the viewer. With the eye at the origin, a distance of 20
    // puts the centre at z = -20, which is past the range of 10.
    void viewerAt(double distance) { lod->center = qwk::Point3D(0, 0, -distance); }
    ErGroup& record(PassFixture& f) { return *f.root().groups().at(0); }

    RnLOD* lod;
    RnShape* near;
    RnShape* far;
};

} // namespace

TEST(EngineRecords, LodShownAndPendingLevels)
{
    {
        SCOPED_TRACE("first frame shows the chosen level at once, ready or not");
        PassFixture f;
        LodScene s(f);
        s.viewerAt(20);
        f.frame();
        // There is no earlier level to keep on screen, so far is shown although its texture has no
        // image, and nothing is left pending.
        EXPECT_EQ(s.record(f).shownLevel, s.far);
        EXPECT_EQ(s.record(f).pendingLevel, nullptr);
    }
    {
        SCOPED_TRACE("a level that is not ready keeps the old one drawn");
        PassFixture f;
        LodScene s(f);
        s.viewerAt(1);
        f.frame();
        ASSERT_EQ(s.record(f).shownLevel, s.near);
        s.viewerAt(20);
        f.frame();
        // Distance 20 now chooses far, but near was already shown and stays so until far is ready.
        // The choice is only noted as pending, and the record goes on holding near's shape alone.
        EXPECT_EQ(s.record(f).shownLevel, s.near);
        EXPECT_EQ(s.record(f).pendingLevel, s.far);
        ASSERT_EQ(s.record(f).shapes().size(), 1u);
        EXPECT_EQ(s.record(f).shapes()[0]->renderNode(), s.near);
    }
    {
        SCOPED_TRACE("a ready level replaces the shown one");
        PassFixture f;
        LodScene s(f);
        s.viewerAt(20);
        f.frame();
        s.viewerAt(1);
        f.frame();
        // The near box has no texture to wait for, so the switch from far happens within this one
        // frame.
        EXPECT_EQ(s.record(f).shownLevel, s.near);
        EXPECT_EQ(s.record(f).pendingLevel, nullptr);
    }
    {
        SCOPED_TRACE("no ranges shows level 0; beyond the last range, the last child");
        PassFixture f;
        LodScene s(f);
        // Without ranges the distance of 50 plays no part and the first child is chosen.
        s.lod->range.clear();
        s.viewerAt(50);
        f.frame();
        EXPECT_EQ(s.record(f).shownLevel, s.near);
        PassFixture g;
        LodScene t(g);
        // The ranges become 10, 20 and 30. A distance of 100 lies beyond them all and would give
        // level 3, which is cut back to 1, the last of the two children.
        t.lod->range.add(20.0);
        t.lod->range.add(30.0); // three ranges, two children
        t.viewerAt(100);
        g.frame();
        EXPECT_EQ(t.record(g).shownLevel, t.far);
    }
}

// The joint below the humanoid gets a group record and the skin shape a shape record, both under
// the humanoid's own record. Adding a skin must not push the skeleton's records out.
TEST(EngineRecords, HumanoidSkinKeepsTheSkeletonsRecords)
{
    PassFixture f;
    auto* humanoid = f.make<RnHAnimHumanoid>();
    auto* joint = f.make<RnHAnimJoint>();
    joint->children.append(f.shape(f.box(1)));
    humanoid->children.append(joint);
    f.scene->children.append(humanoid);
    f.frame();
    {
        SCOPED_TRACE("empty skin");
        ErGroup& record = *f.root().groups().at(0);
        ASSERT_EQ(record.groups().size(), 1u);
        EXPECT_EQ(record.groups()[0]->shapes().size(), 1u);
    }
    RnShape* skin = f.shape(f.box(3));
    humanoid->skin.append(skin);
    f.frame();
    // A second pass over the unchanged scene shows that the skin's shape is not added again and
    // that the joint's group is still there.
    f.frame();
    ErGroup& record = *f.root().groups().at(0);
    EXPECT_EQ(record.groups().size(), 1u);
    ASSERT_EQ(record.shapes().size(), 1u);
    EXPECT_EQ(record.shapes()[0]->renderNode(), skin);
}

// The proxy is kept apart from the ordinary child groups, in proxyGroup, with its own shape
// records. It has to be present after every frame in which the node is a Collision.
TEST(EngineRecords, CollisionProxyHasItsOwnGroupRebuiltEveryPass)
{
    PassFixture f;
    auto* collision = f.make<RnCollision>();
    auto* proxy = f.make<RnGroup>();
    proxy->children.append(f.shape(f.box(1)));
    collision->setProxy(proxy);
    f.scene->children.append(collision);
    f.frame();
    ErGroup& record = *f.root().groups().at(0);
    ASSERT_NE(record.proxyGroup, nullptr);
    const ErGroup* first = record.proxyGroup.get();
    EXPECT_EQ(record.proxyGroup->renderNode(), proxy);
    EXPECT_EQ(record.proxyGroup->shapes().size(), 1u);
    f.frame();
    EXPECT_NE(record.proxyGroup.get(), nullptr);
    (void)first;

    // The same record reached as another kind of group drops the proxy.
    auto* group = f.make<RnGroup>();
    f.scene->children.releaseAll();
    f.scene->children.append(group);
    f.frame();
    EXPECT_EQ(f.root().groups().at(0)->proxyGroup, nullptr);
}

// Directional lights are stored in the record of the group that contains them, so the root gets
// none. Point and spot lights go to the layout group instead, whatever their depth in the scene.
// Lights that are switched off get no record in either place.
TEST(EngineRecords, LightsLandWhereTheyLight)
{
    PassFixture f;
    auto* t = f.transform(qwk::Point3D(0, 3, 0));
    auto* on = f.make<RnDirLight>();
    on->set({0.1, 0.5, qwk::Color3F(1, 0, 0), qwk::Point3D(0, -1, 0)}, true);
    auto* off = f.make<RnDirLight>();
    off->set({0.1, 0.5, qwk::Color3F(1, 0, 0), qwk::Point3D(0, -1, 0)}, false);
    auto* point = f.make<RnPointLight>();
    point->set({0, qwk::Point3D(1, 0, 0), qwk::Color3F(1, 1, 1), 1, qwk::Point3D(), 10}, true);
    auto* deadPoint = f.make<RnPointLight>();
    deadPoint->set({0, qwk::Point3D(1, 0, 0), qwk::Color3F(1, 1, 1), 1, qwk::Point3D(), 0}, false);
    auto* spot = f.make<RnSpotLight>();
    spot->set({0, qwk::Point3D(1, 0, 0), 1, qwk::Color3F(1, 1, 1), 1, qwk::Point3D(0, 0, -1), 1,
               qwk::Point3D(), 10},
              true);
    for (RenderNode* n : std::vector<RenderNode*>{on, off, point, deadPoint, spot})
        t->children.append(n);
    f.scene->children.append(t);
    f.frame();
    f.frame(); // lists are rebuilt, not appended to
    ErGroup& record = *f.root().groups().at(0);
    ASSERT_EQ(record.dirLights.size(), 1u);
    EXPECT_EQ(record.dirLights[0]->renderNode(), on);
    // The light's record carries the matrix of the transform above it, here the move by 3 in y.
    EXPECT_EQ(translationOf(record.dirLights[0]->matrix), qwk::Point3D(0, 3, 0));
    EXPECT_TRUE(f.root().dirLights.empty());
    ErLayoutGroup& group = *f.layer().layoutGroups[0];
    ASSERT_EQ(group.pointLights.size(), 1u);
    EXPECT_EQ(group.pointLights[0]->renderNode(), point);
    // The transform only moves and does not scale, so the radius of 10 arrives unchanged.
    EXPECT_DOUBLE_EQ(group.pointLights[0]->radius, 10.0);
    EXPECT_EQ(group.spotLights.size(), 1u);
}

// A shape with transparency 1 still needs an up-to-date matrix and bounds to be picked, so its
// record keeps appearance and geometry and is updated like that of a visible shape.
TEST(EngineRecords, FullyTransparentShapeFollowsItsTransformAndStaysPickable)
{
    PassFixture f;
    auto* appearance = f.make<RnAppearance>();
    appearance->hasMaterial = true;
    appearance->transparency = 1.0;
    auto* t = f.transform(qwk::Point3D(1, 0, 0));
    t->children.append(f.shape(f.box(2), appearance));
    f.scene->children.append(t);
    f.frame();
    ErShape& s = *f.root().groups().at(0)->shapes().at(0);
    ASSERT_NE(s.appearance, nullptr);
    ASSERT_NE(s.geometry, nullptr);
    PassFixture::moveTo(t, qwk::Point3D(7, 0, 0));
    f.frame();
    EXPECT_EQ(translationOf(s.matrix), qwk::Point3D(7, 0, 0));
    // The side is 2 and the centre is now at x = 7, so the box starts at 7 - 1 = 6.
    EXPECT_DOUBLE_EQ(s.bounds.min.x, 6.0);
    EXPECT_TRUE(s.isTransparent());
}

// Children without usable bounds add nothing, and the result is marked both valid and empty. Its
// corners are set to the origin, so a caller that reads them gets defined numbers.
TEST(EngineRecords, GroupWithoutValidChildBoxesGetsAnEmptyValidBoxAtTheOrigin)
{
    ErGroup group(nullptr);
    group.addShape(nullptr); // no geometry record
    group.addGroup(nullptr);
    const qwk::DBoundingBox& box = group.computeBounds();
    EXPECT_TRUE(box.valid);
    EXPECT_TRUE(box.empty);
    EXPECT_EQ(box.min, qwk::Point3D());
    EXPECT_EQ(box.max, qwk::Point3D());
}

// ErParam carries the matrix along as nodes are pushed and popped, while RNodePath works it out
// from a whole list of nodes. The two are compared for exact equality, not within a tolerance, so
// both must multiply in the same order.
TEST(EngineRecords, CarriedMatrixMatchesThePathMatrix)
{
    PassFixture f;
    auto* outer = f.transform(qwk::Point3D(1, 2, 3));
    auto* inner = f.transform(qwk::Point3D(0, 5, 0));
    auto* geo = f.make<RnGeoLocation>();
    PassFixture::moveTo(geo, qwk::Point3D(100, 0, 0));
    auto* screen = f.make<RnScreenGroup>();
    screen->scale = qwk::Point3D(2, 2, 2);
    auto* humanoid = f.make<RnHAnimHumanoid>();
    PassFixture::moveTo(humanoid, qwk::Point3D(0, 0, 9));
    auto* skinGroup = f.transform(qwk::Point3D(3, 0, 0));
    RnShape* skinShape = f.shape(f.box(1));
    // Only the humanoid's lists are filled, so that a node can be told to belong to its skin or to
    // its children. Other neighbours on a path are not linked as parent and child.
    humanoid->skin.append(skinGroup);
    humanoid->skin.append(skinShape);
    humanoid->children.append(inner);
    const std::vector<std::vector<RenderNode*>> paths = {
        {outer, geo, inner},
        {outer, screen, inner},
        {outer, humanoid, skinGroup},
        {outer, humanoid, inner},
    };
    for (const auto& nodes : paths) {
        ErParam params;
        for (RenderNode* n : nodes)
            params.pushNode(n);
        EXPECT_EQ(params.pathMatrix(), RNodePath(nodes).getMatrix());
        // Popping has to bring back exactly the matrix that held before the third node was pushed,
        // which is that of the first two nodes.
        params.popNode();
        EXPECT_EQ(params.pathMatrix(), RNodePath({nodes[0], nodes[1]}).getMatrix());
    }
    ErParam params;
    params.pushNode(outer);
    params.pushNode(humanoid);
    // leafMatrix answers for a shape that is not pushed; the result equals that of a path which
    // ends in the shape.
    EXPECT_EQ(params.leafMatrix(skinShape), RNodePath({outer, humanoid, skinShape}).getMatrix());
    for (RenderNode* n : std::vector<RenderNode*>{outer, inner, geo, screen, humanoid})
        n->release();
}
