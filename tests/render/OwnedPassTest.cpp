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
#include "runtime/PField.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <algorithm>
#include <functional>

namespace vrml::test {
namespace {

// Works on the output of the frame pass: rootRecord takes the first layout group of the first
// layer, so a pass must have filled the output before it is called.
class OwnedPass : public ViewWorldTest {
  protected:
    ErGroup& rootRecord() { return *man().passOutput().layers.at(0)->layoutGroups.at(0)->rootGroup; }
};

// Two grouping nodes stand above the one Shape, so a change in S has to climb more than one level.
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
    fullUpdate();
    // The bits go into setChanged on the Shape; ancestors is the exact flag value that both G and
    // T must hold afterwards.
    struct Case {
        uint32_t bits;
        uint32_t ancestors;
    };
    // 0x01 on the Shape gives 0x40 on both ancestors, and 0x78 gives 0x44. The 0x04 in it is not
    // among the Shape's bits, so ancestors get flags of their own rather than a copy.
    for (const Case c : {Case{0x01, 0x40}, Case{0x78, 0x44}}) {
        SCOPED_TRACE(c.bits);
        for (const wchar_t* name : {L"T", L"G", L"S"})
            rn(name)->clearChangeFlags();
        RnScene* scene = man().layerAt(0)->sceneRoot();
        scene->clearChangeFlags();
        // Any nonzero id serves; it must be gone from G after the change and turn up in the
        // renderer's deletion queue.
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
    // Nothing here writes missing.wrl, so the Inline has no content; standing after T, it becomes
    // the second group under the root.
    build(std::string(kScene) + "DEF I Inline { url \"missing.wrl\" }\n");
    fullUpdate();
    man().draw();
    ErGroup& root = *man().passOutput().layers.at(0)->layoutGroups.at(0)->rootGroup;
    ASSERT_EQ(root.groups().size(), 2u);
    ErGroup& transform = *root.groups()[0];
    ASSERT_EQ(transform.groups().size(), 1u);
    EXPECT_EQ(transform.groups()[0]->shapes().size(), 1u);
    EXPECT_EQ(root.groups()[1]->renderNode(), rn(L"I"));
    EXPECT_FALSE(root.groups()[1]->isReady());
    // Not being ready passes from the Inline's record up to the root, but not sideways to the
    // Transform's.
    EXPECT_FALSE(root.isReady());
    EXPECT_TRUE(transform.isReady());
}

TEST_F(OwnedPass, TheFramePassLoadsAPendingInline)
{
    build("DEF I Inline { url \"inner.wrl\" }\n");
    fullUpdate();
    man().draw();
    PNode* inl = named(L"I");
    ASSERT_EQ(rootRecord().groups().size(), 1u);
    EXPECT_FALSE(rootRecord().groups()[0]->isReady());

    // The file appears and the Inline asks for a new attempt; no update has
    // run since, so only the pass can load it.
    write("inner.wrl", "DEF IN Transform { children Shape { geometry Box { } } }");
    inl->getField(L"load")->value().setBool(true);
    inl->urlLoadAttempted = false;
    // Without this check, a load by something before the draw would pass for the work of the frame
    // pass.
    ASSERT_FALSE(inl->urlLoaded);

    man().draw();
    EXPECT_TRUE(inl->urlLoaded);
    EXPECT_TRUE(rootRecord().groups()[0]->isReady());

    fullUpdate();
    man().draw();
    ErGroup& inlineRecord = *rootRecord().groups().at(0);
    EXPECT_EQ(inlineRecord.renderNode(), rn(L"I"));
    ASSERT_EQ(inlineRecord.groups().size(), 1u) << "the loaded content is walked";
    EXPECT_EQ(inlineRecord.groups()[0]->shapes().size(), 1u);
    EXPECT_TRUE(inlineRecord.isReady());
}

// "load" FALSE means not loaded: the world build leaves such an Inline empty
// and the frame pass does not load it. Setting "load" through the document or
// by an event loads (TRUE) and unloads (FALSE) the content, and the frame pass
// keeps an unloaded Inline empty.
TEST_F(OwnedPass, AnInlineFollowsItsLoadField)
{
    // Written before the build, so that load FALSE and not an absent file is what keeps the Inline
    // empty.
    write("inner.wrl", "DEF IN Transform { children Shape { geometry Box { } } }");
    build("DEF I Inline { url \"inner.wrl\" load FALSE }\n", true);
    PNode* inl = named(L"I");
    EXPECT_EQ(inl->bodyScope(), nullptr) << "the world build loads nothing";
    fullUpdate();
    man().draw();
    EXPECT_EQ(inl->bodyScope(), nullptr) << "nor does the frame pass";
    EXPECT_FALSE(inl->urlLoaded);

    // Uses rebuildLayers in place of a full update; the draw comes last so that the pass walks the
    // rebuilt nodes.
    const auto frame = [&] {
        updater().setNeedsUpdate();
        updater().rebuildLayers();
        man().draw();
    };
    // Compares two views of the same content: the node named IN in the runtime body scope, and a
    // group below the Inline's record. Both lookups allow for absence, since an unloaded Inline
    // has no body scope. The result also needs urlLoaded.
    const auto loaded = [&] {
        PScope* body = inl->bodyScope();
        const bool content = body && body->findNamedNode(L"IN");
        const bool walked = !rootRecord().groups().empty() && !rootRecord().groups()[0]->groups().empty();
        EXPECT_EQ(content, walked) << "the pass walks what the Inline holds";
        return content && inl->urlLoaded;
    };
    // A handle found through the document's edit scope, whereas inl is the runtime node, so the
    // first way below reaches the Inline through the document.
    G3dField load = G3dBase::findField(G3dBase::findNodeByDef(doc->editScope(), L"I"), L"load");
    const struct {
        const char* how;
        std::function<void(bool)> set;
    } ways[] = {
        {"document edit", [&](bool on) { load.setBoolUndoable(on); }},
        {"event", [&](bool on) { inl->receiveBool(L"set_load", on, nullptr); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.set(true);
        frame();
        EXPECT_TRUE(loaded());
        way.set(false);
        EXPECT_EQ(inl->bodyScope(), nullptr) << "unloaded at once";
        frame();
        frame();
        EXPECT_FALSE(loaded()) << "the frame pass does not load it again";
        EXPECT_FALSE(inl->getField(L"load")->value().getBool());
    }
}

// Every shape record under the group, depth first, in drawing order.
void collectShapes(const ErGroup& group, std::vector<const ErShape*>& out)
{
    // A group's own shapes come before those of its subgroups. The pointers are borrowed from the
    // records and last no longer than they do.
    for (const auto& shape : group.shapes())
        out.push_back(shape.get());
    for (const auto& sub : group.groups())
        collectShapes(*sub, out);
}

TEST_F(OwnedPass, AFullRebuildMirrorsEveryShapeOfTheScene)
{
    build(R"(
DEF A Transform { translation 10 0 0 children [
  DEF S Shape { geometry Box { size 2 4 6 } }
  Sound { source AudioClip { } }
  ProximitySensor { size 100 100 100 }
  VisibilitySensor { size 100 100 100 }
] }
DEF B Transform { translation 0 -5 0 scale 2 2 2 children USE S }
DEF C Transform { children [
  Transform { children Shape { geometry Sphere { } } }
  Shape { }
] }
)");
    view->getRUpdater()->setNeedsFullRebuild();
    fullUpdate();
    man().draw();

    std::vector<const ErShape*> shapes;
    collectShapes(rootRecord(), shapes);
    // The three are S under A, S again under B, and the Sphere in C's inner Transform. The Sound,
    // the sensors and the Shape without geometry add none.
    ASSERT_EQ(shapes.size(), 3u) << "one record per reached shape with geometry";
    ASSERT_EQ(rootRecord().groups().size(), 3u);
    EXPECT_EQ(rootRecord().groups()[0]->renderNode(), rn(L"A"));
    EXPECT_EQ(rootRecord().groups()[2]->renderNode(), rn(L"C"));
    EXPECT_EQ(rootRecord().groups()[2]->shapes().size(), 0u) << "a Shape without geometry has no record";
    EXPECT_EQ(shapes[0]->renderNode(), shapes[1]->renderNode()) << "a USEd shape keeps one render node";
    // Separate records are needed, as each holds the matrix and bounds of one use.
    EXPECT_NE(shapes[0], shapes[1]);
    // Each record carries its Transform's matrix: A moves the box, B moves
    // and doubles it.
    struct Placed {
        qwk::Point3D origin;
        double factor;
    };
    const Placed placed[] = {{qwk::Point3D(10, 0, 0), 1.0}, {qwk::Point3D(0, -5, 0), 2.0}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ErShape* shape = shapes[i];
        EXPECT_EQ(shape->matrix.transformPoint(qwk::Point3D()), placed[i].origin);
        // Taking away the origin leaves only the scale: B maps (1, 1, 1) to (2, -3, 2), and less
        // (0, -5, 0) that is (2, 2, 2).
        EXPECT_EQ(shape->matrix.transformPoint(qwk::Point3D(1, 1, 1)) - placed[i].origin,
                  qwk::Point3D(placed[i].factor, placed[i].factor, placed[i].factor));
        ASSERT_TRUE(shape->bounds.valid);
        // The bounds include the Transform: the 2 x 4 x 6 box measures 4 x 8 x 12 under B, with y
        // from -9 to -1 and so centred on -5.
        EXPECT_DOUBLE_EQ(shape->bounds.max.x - shape->bounds.min.x, 2.0 * placed[i].factor);
        EXPECT_DOUBLE_EQ(shape->bounds.max.y - shape->bounds.min.y, 4.0 * placed[i].factor);
        EXPECT_DOUBLE_EQ(shape->bounds.max.z - shape->bounds.min.z, 6.0 * placed[i].factor);
        EXPECT_DOUBLE_EQ((shape->bounds.max.x + shape->bounds.min.x) / 2, placed[i].origin.x);
        EXPECT_DOUBLE_EQ((shape->bounds.max.y + shape->bounds.min.y) / 2, placed[i].origin.y);
    }
}

TEST_F(OwnedPass, TheLodLevelTheFrameChoosesIsDrawnAndKeptInPlace)
{
    // The viewer stands 10 away from the centre: past the one range, so the
    // second level is chosen.
    build(R"(
DEF L LOD { range [ 5 ] children [
  DEF NEAR Shape { geometry Box { } }
  DEF FAR Shape { geometry Sphere { } }
] }
)");
    view->getRUpdater()->setNeedsFullRebuild();
    fullUpdate();
    man().draw();

    std::vector<const ErShape*> shapes;
    collectShapes(rootRecord(), shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->renderNode(), rn(L"FAR"));
    auto* lod = asRnLOD(rn(L"L"));
    ASSERT_EQ(lod->levelUsed.count(), 2);
    // Levels count from 0, so entry 1 is FAR.
    EXPECT_TRUE(lod->levelUsed.get(1));

    // The next update keeps the chosen level at its position.
    lod->setChanged(kChangedValues);
    fullUpdate();
    // The null holds the place of NEAR, so index 1 still means FAR; a list without it would make
    // FAR level 0.
    EXPECT_EQ(lod->children.nodes, (std::vector<RenderNode*>{nullptr, rn(L"FAR")}));
}

} // namespace
} // namespace vrml::test
