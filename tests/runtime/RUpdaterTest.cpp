/*
 * Builds worlds from VRML text and checks what RUpdater carries from runtime nodes into render
 * nodes and the RnLayerData records the render manager holds. The usual course is build, a first
 * fullUpdate, then an edit to a field, a render node or the view, then an update whose result is
 * read back. Two routes lead to that second update: setNeedsUpdate asks for it outright, while
 * pollLayerChanges finds change flags that render nodes reported up to their scene. rebuildLayers
 * then does the work and clears the flags it visited, so a flag left standing shows a node that
 * was passed over. Reference counts and disposal are checked along the way, because child lists
 * own a share of their nodes.
 */
#include "WorldFixture.h"

#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "render/EnvironmentNodes.h"
#include "render/GeometryNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RNodePath.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNodePath.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"

#include <numbers>
#include <stdexcept>

namespace vrml::test {
namespace {

// The tests lean on details of this scene. T and A are separate roots, so a change under one can
// be told from a change under the other; SB has no Appearance and BOX no size, which leaves them
// at defaults; FOG starts with the range that keeps it from being drawn.
const char* kScene = R"(
DEF BG Background { }
DEF FOG Fog { visibilityRange 0 }
DEF T Transform { children [
  DEF S Shape {
    appearance DEF AP Appearance { material Material { transparency 0.25 } }
    geometry DEF IFS IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] }
  }
  DEF SB Shape { geometry DEF BOX Box { } }
] }
DEF A Anchor { children [ DEF G1 Group { } DEF G2 Group { } ] }
)";

// The helpers look their objects up again on each call, so they follow records and nodes that an
// update has replaced. They dereference the result unchecked, so a record must exist for the index
// asked for.
class Updater : public ViewWorldTest {
  protected:
    G3dView& element() { return *view->getViewElem(); }
    PLayer* defaultLayer() { return current()->layers().at(0); }
    RnLayerData& record(int i = 0) { return *man().layerAt(i); }
    // Returns a copy of the list, so a result taken before an update does not change with it. The
    // named node must have a grouping render node.
    std::vector<RenderNode*> childrenOf(const wchar_t* name)
    {
        return asRnGrouping(rn(name))->children.nodes;
    }
};

TEST_F(Updater, FullRebuildFillsOneRecordWithTheSceneAndItsShapes)
{
    build(kScene);
    fullUpdate();
    // An assertion and not an expectation, because the lines below dereference record 0.
    ASSERT_EQ(man().layerCount(), current()->layers().count());
    EXPECT_EQ(record().key(), defaultLayer());
    EXPECT_FALSE(updater().needsUpdate());
    EXPECT_FALSE(updater().needsFullRebuild());

    RnScene* scene = record().sceneRoot();
    ASSERT_EQ(scene, current()->renderScene());
    // BG and FOG are root nodes in the text too; what remains keeps the order of the file.
    EXPECT_EQ(scene->children.nodes, (std::vector<RenderNode*>{rn(L"T"), rn(L"A")}))
        << "backgrounds and fogs are not drawn as children";
    EXPECT_EQ(scene->changeFlags, 0u);
    EXPECT_EQ(childrenOf(L"T"), (std::vector<RenderNode*>{rn(L"S"), rn(L"SB")}))
        << "a Transform links its children through its render node alone";

    auto* shape = asRnShape(rn(L"S"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->appearance.get(), rn(L"AP"));
    EXPECT_EQ(shape->geometry.get(), rn(L"IFS"));
    // Alpha is one minus the material's transparency: 1 - 0.25 = 0.75. Being below 1, it also
    // makes the shape transparent, while SB, with no material, stays opaque.
    EXPECT_DOUBLE_EQ(shape->alpha, 0.75);
    EXPECT_TRUE(shape->transparent);
    EXPECT_EQ(shape->changeFlags, 0u);
    EXPECT_EQ(rn(L"IFS")->changeFlags, 0u);
    EXPECT_TRUE(asRnBGeometry(rn(L"IFS"))->trianglesBuilt) << "built through the geometry data";
    EXPECT_FALSE(asRnShape(rn(L"SB"))->transparent);
    EXPECT_GT(asRnBox(rn(L"BOX"))->size.x, 0.0) << "the primitive took its field values";
}

// The root list is edited directly, so the test asks for the update itself before calling
// rebuildLayers. A new root goes to the end of the scene's children, and a removal leaves the
// others in their order.
TEST_F(Updater, RootNodesAddedOrRemovedAreLinkedAtTheNextUpdate)
{
    build(kScene);
    fullUpdate();
    PNode* added = make(L"Group");
    updater().setNeedsUpdate();
    updater().rebuildLayers();
    EXPECT_EQ(record().sceneRoot()->children.nodes,
              (std::vector<RenderNode*>{rn(L"T"), rn(L"A"), added->renderNode()}));
    current()->rootField()->removeNode(named(L"A"), nullptr);
    updater().setNeedsUpdate();
    updater().rebuildLayers();
    EXPECT_EQ(record().sceneRoot()->children.nodes,
              (std::vector<RenderNode*>{rn(L"T"), added->renderNode()}));
}

TEST_F(Updater, AChangeBelowOneRootVisitsThatRootAloneAndAFullRebuildVisitsAll)
{
    build(kScene);
    fullUpdate();
    // A flag set without reaching the scene is seen by full walks only.
    rn(L"A")->changeFlags |= kChangedValues;
    // The new field value stays on the runtime node until an update copies it, so the render
    // node's size is read only after rebuildLayers.
    named(L"BOX")->getField(L"size")->setVec3(qwk::Point3D(3, 3, 3));
    // Reporting the same change twice before an update must do no harm: one rebuild still reaches
    // BOX through T and clears both.
    rn(L"BOX")->setChanged(kChangedValues);
    rn(L"BOX")->setChanged(kChangedValues);
    EXPECT_TRUE(updater().pollLayerChanges());
    updater().rebuildLayers();
    EXPECT_DOUBLE_EQ(asRnBox(rn(L"BOX"))->size.x, 3.0);
    EXPECT_EQ(rn(L"T")->changeFlags, 0u);
    EXPECT_EQ(rn(L"BOX")->changeFlags, 0u);
    // The flag on A was written straight into the member, so nothing told the scene about it. It
    // survives this update, and the full walk below clears it.
    EXPECT_NE(rn(L"A")->changeFlags, 0u) << "an unchanged root is not visited";
    fullUpdate();
    EXPECT_EQ(rn(L"A")->changeFlags, 0u);
}

// The order is the point here: A reports a change first and is taken out of the root list
// afterwards, so the updater meets a pending change for a root that is gone.
TEST_F(Updater, ARootRemovedAfterItsChangeIsReleasedAndNeverVisited)
{
    build(kScene);
    fullUpdate();
    PNode* anchor = named(L"A");
    anchor->renderNode()->setChanged(kChangedValues);
    current()->rootField()->removeNode(anchor, nullptr);
    updater().setNeedsUpdate();
    updater().rebuildLayers();
    EXPECT_EQ(record().sceneRoot()->children.nodes, (std::vector<RenderNode*>{rn(L"T")}));
    man().afterFrame();
    // The next small change walks the list the removal left.
    rn(L"BOX")->setChanged(kChangedValues);
    // This update takes the small route, following BOX's change up to T. It would run into A if
    // the removal had left a trace of it among the changed roots.
    updater().pollLayerChanges();
    updater().rebuildLayers();
    EXPECT_EQ(rn(L"BOX")->changeFlags, 0u);
}

// Binding alone does not put a fog into the record. With a range of 0 the record's pointer stays
// null; once the range is 0.5 the fog appears without being bound again, so the range is judged at
// update time.
TEST_F(Updater, BoundFogNeedsAVisibilityRange)
{
    build(kScene);
    bindMan()->setBind(named(L"FOG"), true, false);
    fullUpdate();
    EXPECT_EQ(record().fog, nullptr) << "visibilityRange 0";
    field(L"FOG", L"visibilityRange")->setDouble(0.5);
    updater().setNeedsUpdate();
    updater().rebuildLayers();
    EXPECT_EQ(record().fog, rn(L"FOG"));
    bindMan()->setBind(named(L"BG"), true, false);
    updater().setNeedsUpdate();
    updater().rebuildLayers();
    // The cast brings the record's more specific pointer to the type rn returns, so that the two
    // can be compared.
    EXPECT_EQ(static_cast<RenderNode*>(record().background), rn(L"BG"));
}

// A background is not drawn as a child of its parents, so the record has to carry their combined
// matrix separately. At the top of the scene there are no parents and the matrix is the identity.
TEST_F(Updater, BoundBackgroundCarriesItsParentsMatrix)
{
    build("DEF T Transform { translation 1 2 3 children Group { children DEF BG Background { } } }\n"
          "DEF TOP Background { }");
    // The quarter turn below goes through sine and cosine, which leave small rounding errors, so
    // points are compared by distance and not for equality.
    auto near = [](const qwk::Point3D& a, const qwk::Point3D& b) { return (a - b).length() < 1e-9; };
    bindMan()->setBind(named(L"TOP"), true, false);
    fullUpdate();
    EXPECT_TRUE(record().backgroundParents.isIdentity()) << "a background at the top";

    bindMan()->setBind(named(L"BG"), true, false);
    fullUpdate();
    ASSERT_EQ(static_cast<RenderNode*>(record().background), rn(L"BG"));
    // This is a reference into the record, not a copy. The check after the rotation reads the new
    // matrix through it, which works only while the update refreshes the same record in place.
    const qwk::Matrix4D& parents = record().backgroundParents;
    // The origin shows the translation alone: (0, 0, 0) goes to (1, 2, 3), and the plain Group
    // between T and BG adds nothing.
    EXPECT_TRUE(near(parents.transformPoint(qwk::Point3D()), qwk::Point3D(1, 2, 3)));

    field(L"T", L"rotation")->setRotation(qwk::Rotation3D(qwk::Point3D(0, 1, 0), std::numbers::pi / 2));
    EXPECT_TRUE(updater().pollLayerChanges()) << "a turning parent asks for an update";
    updater().rebuildLayers();
    // A quarter turn about the y axis takes (1, 0, 0) to (0, 0, -1), and the translation then
    // gives (1, 2, 3 - 1) = (1, 2, 2).
    EXPECT_TRUE(near(parents.transformPoint(qwk::Point3D(1, 0, 0)), qwk::Point3D(1, 2, 2)));
}

// Three kinds of holder count here: the runtime node, the scene's root list and the anchor's list.
// An update must add or drop exactly the anchor's share, so the expected counts follow from where
// a node is listed.
TEST_F(Updater, AnchorChildrenFollowEditsWithBalancedReferences)
{
    // G2 is also a root node, so that taking it out of the anchor keeps it in the scene.
    build(std::string(kScene) + "DEF G3 Group { }\nUSE G2\n");
    fullUpdate();
    RenderNode* g1 = rn(L"G1");
    RenderNode* g2 = rn(L"G2");
    RenderNode* g3 = rn(L"G3");
    PNode* n2 = named(L"G2");
    PNode* n3 = named(L"G3");
    EXPECT_EQ(g1->refCount(), 2) << "its node and the anchor's list";
    EXPECT_EQ(g2->refCount(), 3) << "its node, the scene and the anchor";

    PField* children = field(L"A", L"children");
    // The anchor was the only place that listed G1, so removing it takes the node out of the scene
    // as well and both of its references go.
    children->removeNode(named(L"G1"), nullptr);
    fullUpdate();
    EXPECT_EQ(childrenOf(L"A"), (std::vector<RenderNode*>{g2}));
    EXPECT_EQ(g1->refCount(), 0) << "released by the anchor and by its node, which left the scene";
    // The pointer is read after its count reached zero, so disposal has to mark the object and
    // leave its memory in place for the time being.
    EXPECT_TRUE(g1->isDisposed());

    children->addNode(n3, nullptr);
    fullUpdate();
    EXPECT_EQ(childrenOf(L"A"), (std::vector<RenderNode*>{g2, g3}));
    // G3 was a root node already, held by its node and the scene; the anchor's list adds the third
    // reference.
    EXPECT_EQ(g3->refCount(), 3);

    // Both edits happen before the next update, which therefore sees only the final order, G3 then
    // G2. The lists hold the same nodes as before, so the counts must stay at 3.
    children->removeNode(n2, nullptr);
    children->addNode(n2, nullptr);
    fullUpdate();
    EXPECT_EQ(childrenOf(L"A"), (std::vector<RenderNode*>{g3, g2})) << "reordered";
    EXPECT_EQ(g3->refCount(), 3);
    EXPECT_EQ(g2->refCount(), 3);
}

// A prototype instance has a render node of its own that works as a group, and the update gives it
// the render node of its body's root as child. The body's own children must be updated as well, or
// the instance would draw an empty group.
TEST_F(Updater, PrototypeInstancesHoldTheirBodyRoots)
{
    build(R"(
PROTO Boxed [ ] { Group { children [ Shape { geometry Box { } } ] } }
PROTO Backdrop [ ] { Background { } }
DEF I Boxed { }
DEF E Backdrop { }
)");
    fullUpdate();
    PNode* bodyRoot = named(L"I")->protoBodyRoot();
    ASSERT_NE(bodyRoot, nullptr);
    EXPECT_EQ(childrenOf(L"I"), (std::vector<RenderNode*>{bodyRoot->renderNode()}));
    EXPECT_FALSE(asRnGrouping(bodyRoot->renderNode())->children.nodes.empty()) << "the body is updated too";

    // A body that yields no render node leaves the list as it was.
    RenderNode* kept = rn(L"I");
    // The node is put in by hand as a marker, behind the back of the fields. The Background in E's
    // body is not drawn as a child, so the update finds nothing to list and must not clear what is
    // there.
    asRnGrouping(rn(L"E"))->children.append(kept);
    fullUpdate();
    EXPECT_EQ(childrenOf(L"E"), (std::vector<RenderNode*>{kept}));
}

// An instance in a Shape's geometry field draws as its body's first node,
// and a change that reaches that node through the instance's field redraws it.
TEST_F(Updater, AnInstanceAsGeometryDrawsAsItsBodysFirstNode)
{
    build(R"(
PROTO Sized [ exposedField SFVec3f size 2 2 2 ] { Box { size IS size } Group { } }
DEF S Shape { geometry DEF I Sized { } }
)");
    fullUpdate();
    PNode* box = named(L"I")->protoBodyRoot();
    ASSERT_NE(box, nullptr);
    auto* shape = asRnShape(rn(L"S"));
    ASSERT_NE(shape, nullptr);
    // The shape links straight to the Box's render node and not to the instance's. The Group that
    // follows in the body plays no part as geometry.
    EXPECT_EQ(shape->geometry.get(), box->renderNode());
    ASSERT_NE(asRnBox(box->renderNode()), nullptr);
    EXPECT_DOUBLE_EQ(asRnBox(box->renderNode())->size.x, 2.0);

    // The value is set on the instance, and IS passes it to the Box inside the body. No setChanged
    // call is needed here: the poll below has to find the change through the shape that uses the
    // Box.
    named(L"I")->getField(L"size")->setVec3(qwk::Point3D(4, 4, 4));
    EXPECT_TRUE(updater().pollLayerChanges());
    updater().rebuildLayers();
    EXPECT_DOUBLE_EQ(asRnBox(box->renderNode())->size.x, 4.0);
    EXPECT_EQ(shape->changeFlags, 0u);
}

// An instance in a Shape's appearance field stands for its body's Appearance.
TEST_F(Updater, AnInstanceAsAppearanceLinksItsBodysFirstNode)
{
    build(R"(
PROTO Red [ ] { Appearance { material Material { diffuseColor 1 0 0 } } }
DEF S Shape { appearance DEF I Red { } geometry Box { } }
)");
    fullUpdate();
    PNode* appearance = named(L"I")->protoBodyRoot();
    ASSERT_NE(appearance, nullptr);
    auto* shape = asRnShape(rn(L"S"));
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(appearance->renderNode(), nullptr);
    // The field holds a prototype instance, yet the link must reach the Appearance inside its
    // body, since that is where the material hangs.
    EXPECT_EQ(shape->appearance.get(), appearance->renderNode());
}

// A LayerSet's order can list a layer twice: its render children then hold
// it twice, and going back to one or another layer must keep the counts right.
TEST_F(Updater, LayerSetOrderListingALayerTwice)
{
    build(R"(
DEF SET LayerSet { layers [ DEF L1 Layer { } DEF L2 Layer { } ] order [ 1 ] }
)");
    PNode* set = named(L"SET");
    ASSERT_NE(set, nullptr);
    RenderNode* l1 = rn(L"L1");
    RenderNode* l2 = rn(L"L2");
    struct Step {
        std::vector<int32_t> order;
        std::vector<RenderNode*> children;
    };
    // Entries of order count from 1, so {1} means L1 and {2} means L2. Going from {1, 1} to {2}
    // has to give back two references to L1, and the last step takes it up again; one release too
    // many would have disposed it by then.
    for (const Step& step : {Step{{1}, {l1}}, Step{{1, 1}, {l1, l1}}, Step{{2}, {l2}}, Step{{1}, {l1}}}) {
        qwk::LongList order;
        for (int32_t k : step.order)
            order.add(k);
        set->getField(L"order")->setIntList(order);
        fullUpdate();
        EXPECT_EQ(childrenOf(L"SET"), step.children) << "order of " << step.order.size();
    }
    EXPECT_FALSE(l1->isDisposed());
    // The render node keeps its own copy of the order, and the last step left one entry in it.
    EXPECT_EQ(dynamic_cast<RnLayerSet*>(rn(L"SET"))->order.count(), 1);
}

// refreshLayers is called without setNeedsUpdate: a layer that has no record yet is reason enough
// to rebuild. Existing records are matched by layer, so a pointer to the default layer's record
// stays valid while the second is added.
TEST_F(Updater, NewLayerNodeMakesTheNextRefreshRebuildEveryRecord)
{
    build(kScene);
    fullUpdate();
    ASSERT_EQ(man().layerCount(), 1);
    RnLayerData* first = &record();
    PNode* layer = make(L"Layer");
    current()->layers().addLayerForNode(layer, locale.get());
    updater().refreshLayers();
    ASSERT_EQ(man().layerCount(), 2);
    EXPECT_EQ(&record(0), first) << "the default layer keeps its record";
    EXPECT_EQ(record(1).layerRoot(), layer->renderNode());
    EXPECT_EQ(man().drawOrder.size(), 2u);

    // The view answers through the records.
    qwk::Point2D size(5, 5);
    view->getLayerViewportSize(size, current()->layers().at(1));
    EXPECT_EQ(size.x, 0.0) << "a layer with a record";
    view->getLayerViewportSize(size, nullptr);
    EXPECT_EQ(size.x, 1.0) << "a key without a record";
}

// The matrix is set on T's render node while its translation field stays untouched, so a path that
// read the fields would return the identity. The null entry in the middle must be skipped, and G
// adds no transform.
TEST_F(Updater, NodePathMatrixComesFromTheRenderNodes)
{
    build("DEF T Transform { children [ DEF G Group { } ] }\n");
    qwk::Matrix4D moved;
    moved.setTranslation(qwk::Point3D(1, 2, 3));
    rn(L"T")->setMatrix(moved);
    PNodePath path;
    path.nodes = {named(L"T"), nullptr, named(L"G")};
    qwk::Matrix4D result;
    path.toMatrix(result);
    EXPECT_EQ(result, moved);
}

// Throws for the first layer it is given and behaves like RUpdater from then on. Since
// rebuildLayers calls the virtual method once for a layer, the counter also tells how many layers
// were tried.
class FailingFirstLayer : public RUpdater {
  public:
    using RUpdater::RUpdater;
    void updateLayerContent(PLayer* layer, RnLayerData& record) override
    {
        if (++calls == 1)
            throw std::runtime_error("staged");
        RUpdater::updateLayerContent(layer, record);
    }
    int calls = 0;
};

TEST_F(Updater, AFailingLayerKeepsTheUpdatePendingAndTheNextLayerIsUpdated)
{
    build(kScene);
    PNode* layer = make(L"Layer");
    current()->layers().addLayerForNode(layer, locale.get());
    // A second updater over the same view and render manager, so its results can be read through
    // the fixture's records.
    FailingFirstLayer failing(&element(), locale.get(), &man());
    failing.rebuildLayers();
    // Two calls show that the loop went on after the exception. The update stays pending so that
    // the failed layer gets another try, and the failure itself is reported as a single warning.
    EXPECT_EQ(failing.calls, 2);
    EXPECT_TRUE(failing.needsUpdate());
    EXPECT_EQ(man().layerAt(1)->layerRoot(), layer->renderNode());
    EXPECT_EQ(errors.warnings.size(), 1u);
}

TEST_F(Updater, WireframeMarksOnlyGeometryThatLacksTheModesTables)
{
    build(kScene);
    fullUpdate();
    RenderNode* mesh = rn(L"IFS");
    RenderNode* box = rn(L"BOX");
    // The bits expected right after refreshItems, before rebuildLayers clears them. The two steps
    // depend on their order, since the second needs the lines the first one built.
    struct Step {
        bool wireframe;
        uint32_t meshBits;
        uint32_t boxBits;
    };
    // Switching off after a wireframe update: the mesh still holds its triangles.
    for (const Step& s : {Step{true, 0x10, 0x10}, Step{false, 0, 0x20}}) {
        updater().refreshItems(s.wireframe);
        EXPECT_EQ(mesh->changeFlags, s.meshBits) << "wireframe " << s.wireframe;
        EXPECT_EQ(box->changeFlags, s.boxBits) << "wireframe " << s.wireframe;
        // The appearance is marked on both switches, whether or not the geometry has to build
        // anything.
        EXPECT_EQ(rn(L"AP")->changeFlags & kChangedValues, kChangedValues);
        EXPECT_EQ(asRnGeometry(box)->drawAsLines, s.wireframe);
        EXPECT_TRUE(updater().pollLayerChanges()) << "the marks reach the scene";
        updater().rebuildLayers();
        EXPECT_EQ(mesh->changeFlags, 0u);
        EXPECT_EQ(asRnBGeometry(mesh)->linesBuilt, s.wireframe) << "lines are built for wireframe only";
    }
    // Setting the switch on the view is enough to reach the geometry; neither refreshItems nor an
    // update is called here.
    element().setWireframeOn(true);
    EXPECT_TRUE(asRnGeometry(box)->drawAsLines) << "the view's switch reaches the shapes";
}

// Navigation and scene changes arrive by different routes. A navigation setter marks the updater
// at once, while a changed render node is noticed only when pollLayerChanges looks.
TEST_F(Updater, NavigationAndSceneChangesAskForAnUpdate)
{
    build(kScene);
    fullUpdate();
    ASSERT_FALSE(updater().needsUpdate());
    EXPECT_FALSE(updater().pollLayerChanges());
    G3dUserNav* nav = defaultLayer()->g3dUserNav();
    nav->setPosition(qwk::Point3D(0, 0, 42));
    EXPECT_TRUE(updater().needsUpdate()) << "userNavPos";
    // Clears the request, so that the next check can only pass because of the axis change.
    updater().rebuildLayers();
    nav->setZAxis(qwk::Point3D(0, 1, 0));
    EXPECT_TRUE(updater().needsUpdate()) << "curZAxis";
    updater().rebuildLayers();

    rn(L"G1")->setChanged(kChangedValues);
    EXPECT_TRUE(updater().pollLayerChanges());
    updater().rebuildLayers();
    EXPECT_FALSE(updater().pollLayerChanges());
    updater().setNeedsUpdate();
    EXPECT_TRUE(updater().pollLayerChanges()) << "an update already asked for stays asked for";
}

// updateLayerViewData gathers the view's switches, the layer's navigation and the bound
// NavigationInfo into one RMData. It runs here on a local object before the first fullUpdate, and
// again on the same object to show that later values replace earlier ones.
TEST_F(Updater, ViewDataFollowsTheViewAndTheLayersNavigation)
{
    build(R"(
DEF NI NavigationInfo { avatarSize [ 0.5 2 1 ] headlight FALSE }
DEF T2 Transform { children [ DEF PL PointLight { } ] }
)");
    element().setLightingOn(false);
    element().setTextureOn(false);
    G3dUserNav* nav = defaultLayer()->g3dUserNav();
    nav->setFieldOfView(0.7);
    nav->headlight = false;
    qwk::Matrix4D moved;
    moved.setTranslation(qwk::Point3D(1, 2, 3));
    nav->setViewerToGlobal(moved);

    RMData data;
    updater().updateLayerViewData(defaultLayer(), data);
    EXPECT_FALSE(data.lightingOn);
    EXPECT_FALSE(data.texturesOn);
    EXPECT_DOUBLE_EQ(data.fieldOfView, 0.7);
    EXPECT_FALSE(data.headlightOn);
    EXPECT_EQ(data.viewerToGlobal, moved);
    EXPECT_EQ(data.globalToViewer, nav->getGlobalToViewerMatrix());
    // The scene's NavigationInfo says 2 but is not bound yet, so the default height of 1.6
    // applies.
    EXPECT_EQ(data.avatarSize[1], 1.6) << "no NavigationInfo bound yet";
    EXPECT_EQ(data.visibilityLimit, 0.0);

    element().setPreviewMode(true);
    bindMan()->setBind(named(L"NI"), true, false);
    updater().updateLayerViewData(defaultLayer(), data);
    // The view's own lighting switch is still off from the start of the test; preview mode
    // overrides it.
    EXPECT_TRUE(data.lightingOn) << "forced on in preview mode";
    EXPECT_EQ(data.avatarSize[1], 2.0);
    EXPECT_EQ(data.avatarSize[2], 1.0);

    fullUpdate();
    ASSERT_EQ(bindMan()->lightPaths.count(), 1);
    ASSERT_EQ(record().lightPaths.count(), 1);
    // The runtime path to the light is turned into a path of render nodes, from the root T2 down
    // to the light itself, so that the transforms above the light can be applied.
    EXPECT_EQ(record().lightPaths.get(0)->nodes, (std::vector<RenderNode*>{rn(L"T2"), rn(L"PL")}));
}

} // namespace
} // namespace vrml::test
