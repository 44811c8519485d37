// Building worlds from scene files: nodes and names, routes, USE sharing,
// copied fields, prototypes, Inline content and content that contains itself.
#include "WorldFixture.h"

#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "runtime/EventMan.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <set>
#include <vector>

namespace vrml::test {
namespace {

// Refers to the field's own list and not to a copy, so it shows later changes. Neither the node
// nor the field is checked for null; a caller must know that both exist and that the field holds
// nodes.
const PNodeList& children(PNode* node, const wchar_t* name = L"children")
{
    return *node->getField(name)->value().mfNode();
}

// Every runtime node reachable from the roots, each once.
int countNodes(PScope* scope)
{
    std::vector<PNode*> open(scope->rootField()->value().mfNode()->items());
    std::set<PNode*> seen;
    while (!open.empty()) {
        PNode* n = open.back();
        open.pop_back();
        // insert reports false for a node met before, so shared nodes count once and a graph that
        // contains itself still ends the loop.
        if (!n || !seen.insert(n).second)
            continue;
        // Appends to the same vector that the loop is emptying, which makes it the stack of a
        // depth-first walk.
        n->collectChildNodes(open);
    }
    return static_cast<int>(seen.size());
}

using WorldBuild = WorldTest;

TEST_F(WorldBuild, OneNodePerElementNamesRoutesAndSharing)
{
    build("DEF G Group { children [ DEF T Transform { translation 1 2 3 } USE T Shape { } ] }\n"
          "ROUTE T.translation_changed TO L.set_location\n"
          "DEF L PointLight { }\n"
          "USE G\n");
    PNode* group = named(L"G");
    ASSERT_NE(group, nullptr);
    // The USE inside the same children field adds nothing; the root USE is the DEF'd node, held once.
    EXPECT_EQ(children(group).count(), 2);
    EXPECT_EQ(children(group).at(0), named(L"T"));
    // G and L are the roots; USE G names a node already there.
    EXPECT_EQ(rootCount(), 2);
    // G, T, the Shape and L: the two further uses of T and G create nothing.
    EXPECT_EQ(countNodes(current()), 4);
    EXPECT_EQ(field(L"T", L"translation")->value().getPoint3D().y, 2);
    // The route names a node defined after it.
    EXPECT_EQ(field(L"T", L"translation")->routeCount(), 1);
}

TEST_F(WorldBuild, EventNamedFieldsAreNotCopiedAndScriptFieldsGetTheirTypes)
{
    build("DEF S Script { field SFInt32 count 7 eventIn SFBool go field SFNode peer NULL }\n");
    PField* count = field(L"S", L"count");
    ASSERT_NE(count, nullptr);
    // The 7 is copied from the scene, whereas for the eventIn below only the field itself is
    // expected.
    EXPECT_EQ(count->value().getInt(), 7);
    EXPECT_NE(field(L"S", L"go"), nullptr);
    // The type comes from the declaration, as the NULL default holds no node to tell it from.
    EXPECT_EQ(field(L"S", L"peer")->type(), qwk::kTypeSFNode);
}

TEST_F(WorldBuild, BuildingLeavesUndoRecordingAndModifiedFlagAlone)
{
    write("inner.wrl", "Shape { }\n");
    open("main.wrl", "Inline { url \"inner.wrl\" }\n");
    doc->setUndoRecording(true);
    // Both states are read after recording is switched on, so any difference found later comes
    // from the build, including its loading of the Inline.
    const bool modified = doc->isModified();
    const bool canUndo = doc->canUndo();
    buildWorldFromDocument(doc.get(), locale.get(), true);
    EXPECT_EQ(doc->isModified(), modified);
    EXPECT_EQ(doc->canUndo(), canUndo);
    // The returned value tells that recording was still on when the build had finished.
    EXPECT_TRUE(doc->setUndoRecording(true));
}

TEST_F(WorldBuild, MissingPiecesAreSkippedSilently)
{
    write("lib.wrl", "PROTO Lib [ ] { Group { } }\n");
    build("EXTERNPROTO Gone [ ] [ \"missing.wrl\" ]\n"
          "EXTERNPROTO Lib [ ] [ \"lib.wrl#Lib\" ]\n"
          "Gone { }\n"
          "Lib { }\n"
          "Transform { }\n");
    EXPECT_EQ(current()->findNodeDef(L"Gone"), nullptr);
    ASSERT_NE(current()->findNodeDef(L"Lib"), nullptr);
    // Lib and the Transform remain. The instance of Gone is left out, and its failure does not
    // stop the nodes after it.
    EXPECT_EQ(rootCount(), 2);
}

TEST_F(WorldBuild, PrototypeInstancesHaveTheirOwnBodies)
{
    build("PROTO P [ exposedField SFVec3f pos 0 0 0 ] {\n"
          "  Group { children [ Transform { translation IS pos } Transform { translation IS pos } ] } }\n"
          "DEF A P { } DEF B P { }\n"
          "DEF M Transform { translation 5 5 5 }\n"
          "ROUTE M.translation TO B.pos\n");
    PNode* a = named(L"A");
    PNode* b = named(L"B");
    ASSERT_TRUE(a && b && a->bodyScope() && b->bodyScope());
    ASSERT_NE(a->bodyScope(), b->bodyScope());
    PNode* aGroup = a->bodyScope()->firstRootNode();
    PNode* bGroup = b->bodyScope()->firstRootNode();
    ASSERT_NE(aGroup, bGroup);
    // Both Transforms in A's body are linked to pos, so one write must reach the two of them.
    a->getField(L"pos")->setVec3(qwk::Point3D(1, 2, 3));
    for (PNode* t : children(aGroup).items())
        EXPECT_EQ(t->getField(L"translation")->value().getPoint3D().x, 1);
    // B still reads 0: A's write stays in A's body, and M's initial 5 5 5 is not sent along the
    // route by building it.
    for (PNode* t : children(bGroup).items())
        EXPECT_EQ(t->getField(L"translation")->value().getPoint3D().x, 0);
    // A route into B's interface field reaches its body.
    run();
    field(L"M", L"translation")->setVec3(qwk::Point3D(7, 0, 0));
    EXPECT_EQ(children(bGroup).at(0)->getField(L"translation")->value().getPoint3D().x, 7);
}

TEST_F(WorldBuild, NodeValuedInterfaceDefaultsAreFreshAndAGivenValueReplacesThem)
{
    build("PROTO P [ field MFNode kids [ Shape { geometry Box { } } ] ] { Group { children IS kids } }\n"
          "DEF A P { kids [ Shape { geometry Sphere { } } ] }\n"
          "DEF B P { } DEF C P { }\n");
    // Joins the geometry type names of all Shapes in the instance's group. A default left beside
    // the given value would show as an extra name, such as "Sphere Box ".
    auto geometryOf = [&](const wchar_t* name) {
        PNode* group = named(name)->bodyScope()->firstRootNode();
        std::wstring out;
        for (PNode* shape : children(group).items())
            out += shape->getField(L"geometry")->value().sfNode()->typeName() + L" ";
        return out;
    };
    EXPECT_EQ(geometryOf(L"A"), L"Sphere ");
    EXPECT_EQ(geometryOf(L"B"), L"Box ");
    // Two instances that both keep the default must not share its Shape, or a change in one would
    // show in the other.
    EXPECT_NE(children(named(L"B")->bodyScope()->firstRootNode()).at(0),
              children(named(L"C")->bodyScope()->firstRootNode()).at(0));
}

// A built world's time sensors are those its roots reach, each once, with no
// refiling after the build: an Inline's and a prototype body's are filed, an
// interface default that the scene replaced is not, and a later refiling or
// start finds the sets as they should be.
TEST_F(WorldBuild, TheBuildFilesTheTimeSensorsTheRootsReach)
{
    write("inner.wrl", "DEF Inner TimeSensor { }\n");
    const struct {
        const char* name;
        std::string scene;
        // The expected size of the set. In the first scene A is used twice but filed once, which
        // with B gives 2; in the replaced default only Given is left of three sensors, which gives
        // 1.
        int timeSensors;
    } cases[] = {
        {"roots and nested", "DEF A TimeSensor { } Group { children [ DEF B TimeSensor { } USE A ] }\n", 2},
        {"inline", "Inline { url \"inner.wrl\" }\n", 1},
        {"replaced default",
         "PROTO P [ field MFNode kids [ TimeSensor { } TimeSensor { } ] ] { Group { children IS kids } }\n"
         "P { kids [ DEF Given TimeSensor { } ] }\n",
         1},
        {"kept default",
         "PROTO P [ field MFNode kids [ TimeSensor { } TimeSensor { } ] ] { Group { children IS kids } }\n"
         "P { }\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filing must not depend on whether the document stays connected to the world.
        for (const bool withBridge : {false, true}) {
            build(c.scene, withBridge);
            // Fetched after each build, since it belongs to the world that is current then.
            EventMan* events = locale->currentWorld()->eventMan();
            EXPECT_EQ(events->timeSensors.count(), c.timeSensors);
            // Only the scene with the replaced default defines Given; elsewhere the lookup gives
            // null and the check is passed over.
            if (PNode* given = named(L"Given")) {
                EXPECT_TRUE(events->timeSensors.contains(given));
            }
            // Forgetting that the roots are filed makes the call below walk them all again, so the
            // count from the build is compared with one made from scratch.
            locale->currentWorld()->eventMan()->forgetRootsFiled();
            locale->reregisterNodes();
            EXPECT_EQ(events->timeSensors.count(), c.timeSensors) << "a full refiling agrees";
        }
    }
}

TEST_F(WorldBuild, InlineContentIsBuiltIntoTheBodyScopeAndFilesItsTimeSensors)
{
    write("inner.wrl", "DEF Clock TimeSensor { }\nShape { }\n");
    build("DEF In Inline { url \"inner.wrl\" }\nDEF Bad Inline { url \"nowhere.wrl\" }\n");
    PNode* in = named(L"In");
    ASSERT_TRUE(in && in->bodyScope());
    PNode* clock = in->bodyScope()->findNamedNode(L"Clock");
    ASSERT_NE(clock, nullptr);
    // The scene was built without the bridge, and that holds for the content of its Inline too.
    EXPECT_EQ(clock->bridges().size(), 0u);
    locale->reregisterNodes();
    EXPECT_TRUE(locale->currentWorld()->eventMan()->timeSensors.contains(clock));
    PNode* bad = named(L"Bad");
    // A failed Inline may have no body scope or an empty one; either will do.
    EXPECT_TRUE(!bad->bodyScope() || bad->bodyScope()->firstRootNode() == nullptr);
}

TEST_F(WorldBuild, ContentThatContainsItselfIsBuiltOnce)
{
    // The refused Inline is reported by the world builder, then once by its
    // first load at run time, which the URL handed out at start triggers.
    const struct {
        const char* name;
        // Name and content of each file. main.wrl has to be the last entry, because the content
        // opened below is taken from the back of the list.
        std::vector<std::pair<std::string, std::string>> files;
        int messages;
    } cases[] = {
        {"an inline of itself", {{"main.wrl", "Inline { url \"main.wrl\" }\n"}}, 2},
        {"a to b to a",
         {{"b.wrl", "Inline { url \"main.wrl\" }\n"}, {"main.wrl", "Inline { url \"b.wrl\" }\n"}},
         2},
        {"a prototype holding itself",
         {{"main.wrl", "PROTO A [ ] { Group { children [ A { } ] } }\nA { }\n"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collector outlives each round, so the messages of the previous case would be counted
        // again without this.
        errors.errors.clear();
        for (const auto& [name, body] : c.files)
            write(name, body);
        open("main.wrl", c.files.back().second);
        buildWorldFromDocument(doc.get(), locale.get(), false);
        preview();
        locale->start();
        // A few steps let the Inline's run-time load happen, so that its message is in the count.
        for (int i = 0; i < 3; ++i)
            locale->step();
        int refused = 0;
        for (const std::wstring& e : errors.errors)
            refused += e.find(L"Could not load inline") != std::wstring::npos;
        EXPECT_EQ(refused, c.messages);
        // A generous bound: these scenes need only a handful of nodes, while content unfolding
        // into itself would soon pass it.
        EXPECT_LT(countNodes(current()), 40);
        // Undoes preview() so that the next case builds from the same state as the first.
        locale->setPreviewMode(false);
    }
}

TEST_F(WorldBuild, AUseMetBeforeItsDefSharesOneNode)
{
    build("DEF H HAnimHumanoid {\n"
          "  skeleton [ DEF J HAnimJoint { children [ DEF K HAnimJoint { } ] } ]\n"
          "  joints [ USE J USE K ] }\n"
          "DEF TB TextureBackground { frontTexture DEF Tex ImageTexture { } backTexture USE Tex }\n"
          "DEF Mover Transform { }\n"
          "ROUTE Mover.rotation TO K.set_rotation\n");
    PNode* h = named(L"H");
    ASSERT_NE(h, nullptr);
    PNode* j = named(L"J");
    // The identity checks hold whichever field is built first, skeleton or joints: the first to
    // need J creates it and the other has to share it.
    EXPECT_EQ(children(h, L"skeleton").at(0), j);
    EXPECT_EQ(children(h, L"joints").at(0), j);
    // K is nested inside J, so the USE in joints must match a node found one level further down in
    // the skeleton.
    EXPECT_EQ(children(h, L"joints").at(1), children(j).at(0));
    PNode* tb = named(L"TB");
    EXPECT_EQ(tb->getField(L"frontTexture")->value().sfNode(),
              tb->getField(L"backTexture")->value().sfNode());
    EXPECT_EQ(named(L"Tex"), tb->getField(L"backTexture")->value().sfNode());
    run();
    field(L"Mover", L"rotation")->setRotation(qwk::Rotation3D(qwk::Point3D(0, 1, 0), 1));
    // Read through J's children and not by name, which shows that the route ends at the shared K
    // and not at a second copy.
    EXPECT_DOUBLE_EQ(children(j).at(0)->getField(L"rotation")->value().getRotation().angle, 1);
}

TEST_F(WorldBuild, ARootUseMetBeforeItsDefBuildsTheNodeAtTheRoot)
{
    // The document's order holds: the root USE comes first, so the node is
    // the first root, and the DEF further on shares it.
    build("PROTO Tile [ exposedField SFVec3f size 1 1 1 ] { Shape { geometry Box { size IS size } } }\n"
          "USE N\n"
          "Group { children [ DEF N Tile { size 2 1 1 } ] }\n",
          true);
    ASSERT_EQ(rootCount(), 2);
    PNode* tile = named(L"N");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(current()->rootField()->value().mfNode()->at(0), tile);
    EXPECT_EQ(children(current()->rootField()->value().mfNode()->at(1)).at(0), tile);
    // The size is the 2 1 1 of the DEF'd element and not the interface default 1 1 1, although the
    // node was built at the USE.
    EXPECT_EQ(field(L"N", L"size")->value().getPoint3D().x, 2);
    // The bridge links the DEF'd element to the node built at the USE.
    qwk::GenElem* element = G3dBase::findNodeByDef(doc->editScope(), L"N");
    ASSERT_NE(element, nullptr);
    G3dBase::findField(element, L"size").setVec3(qwk::Point3D(4, 1, 1));
    EXPECT_EQ(field(L"N", L"size")->value().getPoint3D().x, 4);
}

TEST_F(WorldBuild, WithoutTheBridgeLaterEditsDoNotReachTheWorld)
{
    build("DEF T Transform { }\n");
    qwk::GenElem* element = G3dBase::findNodeByDef(doc->editScope(), L"T");
    ASSERT_NE(element, nullptr);
    // These are the listener names under which the bridge would hang on an element and on the
    // scene; with neither present, the edit below changes only the document.
    EXPECT_EQ(G3dBase::findListenerByName(element, L"OvrNode"), nullptr);
    EXPECT_EQ(G3dBase::findListenerByName(doc->editScope(), L"OvrScene"), nullptr);
    G3dBase::findField(element, L"translation").setVec3(qwk::Point3D(4, 0, 0));
    EXPECT_EQ(field(L"T", L"translation")->value().getPoint3D().x, 0);
}

// The names of the element's attributes made into objects.
std::set<std::wstring> madeAttrs(const qwk::GenElem* element)
{
    std::set<std::wstring> made;
    // A slot whose attribute has not been made into an object gives null from made() and is left
    // out. The result is a set, so two snapshots compare equal whatever the slot order.
    for (const qwk::GenAttrSlot& slot : element->attrSlots())
        if (const qwk::GenAttr* attr = slot.made())
            made.insert(attr->getName());
    return made;
}

TEST_F(WorldBuild, TheBuildReadsDefaultsWithoutMakingAttributes)
{
    open("main.wrl", "DEF S Shape { geometry DEF B Box { size 1 2 3 } }\n"
                     "DEF T Transform { scale 2 2 2 }\n");
    qwk::GenElem* scope = doc->editScope();
    qwk::GenElem* shape = G3dBase::findNodeByDef(scope, L"S");
    // A copy of the names before the build, to compare with the same element afterwards.
    const std::set<std::wstring> box = madeAttrs(G3dBase::findNodeByDef(scope, L"B"));
    buildWorldFromDocument(doc.get(), locale.get(), true);
    // What the reader made stays all that is made, but for a node field holding a node.
    EXPECT_EQ(madeAttrs(G3dBase::findNodeByDef(scope, L"B")), box);
    // Only what the scene text wrote is there; translation, which the world also needs, was read
    // without making its attribute.
    EXPECT_EQ(madeAttrs(G3dBase::findNodeByDef(scope, L"T")), (std::set<std::wstring>{L"DEF", L"scale"}));
    // The Shape is checked name by name and not as a whole, because its geometry field holds a
    // node and is the exception named above.
    EXPECT_EQ(madeAttrs(shape).count(L"appearance"), 0U);
    EXPECT_EQ(madeAttrs(shape).count(L"bboxSize"), 0U);
    // The untouched defaults still reach the world, and so do later edits.
    EXPECT_EQ(field(L"B", L"size")->value().getPoint3D().y, 2);
    // The scene never writes solid, so the TRUE can only be the default.
    EXPECT_TRUE(field(L"B", L"solid")->value().getBool());
    EXPECT_EQ(field(L"T", L"scale")->value().getPoint3D().z, 2);
    EXPECT_EQ(field(L"S", L"geometry")->value().sfNode(), named(L"B"));
    // The translation attribute did not exist when the world was built, yet an edit to it must
    // still arrive through the bridge.
    G3dBase::findField(G3dBase::findNodeByDef(scope, L"T"), L"translation").setVec3(qwk::Point3D(4, 0, 0));
    EXPECT_EQ(field(L"T", L"translation")->value().getPoint3D().x, 4);
}

TEST_F(WorldBuild, ResetHistoryEmptiesTheUndoHistory)
{
    open("main.wrl", "DEF T Transform { }\n");
    doc->setUndoRecording(true);
    G3dBase::findField(G3dBase::findNodeByDef(doc->editScope(), L"T"), L"translation")
        .setVec3(qwk::Point3D(4, 0, 0));
    // Without an entry to undo, the check after the build would pass even if nothing had been
    // emptied.
    ASSERT_TRUE(doc->canUndo());
    // Unlike buildWorldFromDocument, which leaves the history as it finds it, this call builds the
    // world and also drops the recorded edit.
    buildWorldAndResetHistory(doc.get(), locale.get(), true);
    EXPECT_FALSE(doc->canUndo());
    EXPECT_NE(named(L"T"), nullptr);
}

} // namespace
} // namespace vrml::test
