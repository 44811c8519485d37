// The document bridge: edits of the scene document, and their undo and redo,
// reach the main world built with it.
#include "WorldFixture.h"

#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/RenderNode.h"
#include "render/ShapeNodes.h"
#include "runtime/NodeContainers.h"
#include "runtime/PNodeDef.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <functional>
#include <set>
#include <sstream>

namespace vrml::test {
namespace {

// A world built with the document bridge, undo recorded from the start.
template <class World> class Bridged : public World {
  public:
    // The history is cleared after the build, so the first undo in a test takes back the test's
    // own edit. The members are reached through this-> because World is a template parameter and
    // its names are not looked up in the base class otherwise.
    void bridged(const std::string& body)
    {
        this->build(body, true);
        this->doc->setUndoRecording(true);
        this->doc->clearUndoHistory();
    }
    // Looks the element up anew on each call, so tests need not keep pointers across edits and
    // undo. After a rename the new name has to be given.
    qwk::GenElem* element(const std::wstring& def)
    {
        return G3dBase::findNodeByDef(this->doc->editScope(), def);
    }
};

class Bridge : public Bridged<WorldTest> {
  public:
    // A missing field gives a dash, so the mismatch shows up as text in the failed comparison
    // instead of a null being followed.
    std::wstring count(const wchar_t* node, const wchar_t* name = L"children")
    {
        PField* f = field(node, name);
        return f ? std::to_wstring(f->value().mfNode()->count()) : L"-";
    }
    // The root nodes' names in name order: a node put back by undo comes last.
    std::wstring roots()
    {
        // The set also merges equal names, and all nodes without a DEF into one entry, so the
        // result tells which names are present but not how many nodes there are.
        std::set<std::wstring> names;
        for (PNode* n : current()->rootField()->value().mfNode()->items())
            names.insert(n->defName());
        std::wstring out;
        for (const std::wstring& name : names)
            out += name + L" ";
        return out;
    }
};

// The DEF names of the nodes of a node list, in its order.
std::wstring names(const PNodeList* list)
{
    // A null list reads the same as one with no nodes. Every name is followed by a space, hence
    // the space at the end of each expected string.
    std::wstring out;
    for (PNode* n : list ? list->items() : std::vector<PNode*>())
        out += n->defName() + L" ";
    return out;
}

using BridgeView = Bridged<ViewWorldTest>;

TEST_F(Bridge, NodesFollowTheDocumentOrderThroughMovesAndUndo)
{
    bridged("DEF A Group { } DEF G Group { children [ DEF X Shape { } DEF Y Shape { } DEF Z Shape { } ] }\n"
            "DEF B Group { }\n");
    // Both helpers read the runtime world, while the edits below are made on the document only, so
    // each expected order has to have come across the bridge.
    const auto children = [this] { return names(field(L"G", L"children")->value().mfNode()); };
    const auto rootOrder = [this] { return names(current()->rootField()->value().mfNode()); };
    qwk::GenElem* scene = doc->editScope();

    // The MFNode editor moves a node by exchanging two nodes of the field.
    G3dBase::findField(element(L"G"), L"children").moveNodeUndoable(0, 2);
    // An exchange and a shift give different results here: moving X to the end by shifting would
    // read Y Z X, while trading places leaves Y in the middle.
    EXPECT_EQ(children(), L"Z Y X ");
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(children(), L"X Y Z ");
    G3dBase::moveNodeChildUndoable(scene, 0, 2);
    EXPECT_EQ(rootOrder(), L"B G A ");
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(rootOrder(), L"A G B ");

    // Undo puts a deleted root and a deleted child back in their places.
    G3dBase::deleteNodeUndoable(scene, element(L"G"));
    // G is the middle root, so an undo that simply appended the node would give A B G and fail the
    // check below.
    EXPECT_EQ(rootOrder(), L"A B ");
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(rootOrder(), L"A G B ");
    G3dBase::deleteNthNodeUndoable(element(L"G"), 1);
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(children(), L"X Y Z ");
    ASSERT_TRUE(doc->redo(nullptr));
    // Redo removes child 1 again, which is Y, so it depends on the undo having put Y back at that
    // index.
    EXPECT_EQ(children(), L"X Z ");
}

TEST_F(Bridge, ARootUseMovedAheadOfItsDefHoldsTheNodeInItsPlace)
{
    // As a fresh build has it: the root USE met first puts the node there.
    bridged("DEF G Group { children [ DEF X Shape { } ] } DEF B Group { } USE X\n");
    const auto rootOrder = [this] { return names(current()->rootField()->value().mfNode()); };
    EXPECT_EQ(rootOrder(), L"G B X ");
    // The exchange puts the USE of X before G, whose children hold the DEF it refers to. The
    // runtime must show X at the first root place and still list the same name under G.
    G3dBase::moveNodeChildUndoable(doc->editScope(), 0, 2);
    EXPECT_EQ(rootOrder(), L"X B G ");
    EXPECT_EQ(names(field(L"G", L"children")->value().mfNode()), L"X ");
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(rootOrder(), L"G B X ");
}

TEST_F(Bridge, ADefAndAUseTradingPlacesKeepTheirNode)
{
    // Deleting a DEF'd node that is used elsewhere moves it into the place
    // of its USE: the two trade places, then fields; undo trades them back,
    // fields first.
    bridged("DEF S Shape { geometry DEF N Sphere { } } DEF G Group { children USE N }\n");
    // Gives null unless G has exactly one child, so a USE that was lost and one that was added
    // twice both fail the checks below.
    const auto groupChild = [this] {
        const PNodeList* kids = field(L"G", L"children")->value().mfNode();
        return kids->count() == 1 ? kids->at(0) : nullptr;
    };
    G3dBase::findField(element(L"S"), L"geometry").deleteNodeUndoable(element(L"N"));
    EXPECT_EQ(field(L"S", L"geometry")->value().sfNode(), nullptr);
    ASSERT_NE(groupChild(), nullptr);
    EXPECT_EQ(groupChild()->typeName(), L"Sphere");
    ASSERT_TRUE(doc->undo(nullptr));
    PNode* geometry = field(L"S", L"geometry")->value().sfNode();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->typeName(), L"Sphere");
    // Compares pointers: after undo the geometry field and the Group must share one node again,
    // and a second Sphere of the same kind would not do.
    EXPECT_EQ(groupChild(), geometry);
}

TEST_F(BridgeView, ReorderedChildrenAreDrawnInTheirNewOrder)
{
    bridged("DEF G Group { children [ DEF X Shape { geometry Box { } } DEF Y Shape { geometry Sphere { } } ] "
            "}\n");
    // Drawing before the edit makes the render tree exist in the old order, so the move has to
    // change a tree already built.
    drawFirstFrame();
    G3dBase::findField(element(L"G"), L"children").moveNodeUndoable(0, 1);
    fullUpdate();
    man().draw();
    std::vector<RenderNode*> kids;
    named(L"G")->renderNode()->collectChildren(kids, 0);
    // The collected nodes are released before the comparison, which looks only at the pointers in
    // the vector and not into the nodes.
    releaseRenderNodes(kids);
    EXPECT_EQ(kids, (std::vector<RenderNode*>{rn(L"Y"), rn(L"X")}));
    const ErLayer& layer = *man().passOutput().layers.at(0);
    const ErGroup& root = *layer.layoutGroups.at(0)->rootGroup;
    // G is the only root node and gives the single subgroup; its two shapes are then read by
    // index, so both sizes are asserted first.
    ASSERT_EQ(root.groups().size(), 1u);
    const auto& shapes = root.groups()[0]->shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->renderNode(), rn(L"Y")) << "the drawing order follows the tree";
    EXPECT_EQ(shapes[1]->renderNode(), rn(L"X"));
}

TEST_F(BridgeView, ANodeDrawnAsARootAndInASwitchTakesNewGeometry)
{
    // The Shape's render node is drawn through the root USE; its one parent,
    // the Switch, does not show it.
    bridged("DEF S Switch { choice DEF N Shape { geometry Box { } } } USE N\n");
    // The first frame draws the Shape with its Box, so the later check tells whether the existing
    // render node took the change.
    drawFirstFrame();
    G3dBase::findField(element(L"N"), L"geometry").setNewNodeUndoable(L"Sphere");
    view->renderFrame();
    auto* shape = asRnShape(rn(L"N"));
    ASSERT_NE(shape, nullptr);
    PNode* sphere = field(L"N", L"geometry")->value().sfNode();
    ASSERT_NE(sphere, nullptr);
    // Compares with the render node of the very Sphere now in the geometry field, so a Shape still
    // holding the Box's render node fails.
    EXPECT_EQ(shape->geometry.get(), sphere->renderNode()) << "the root's Shape draws the new geometry";
}

// V has two paths, through G at index 0 and through H at index 1. Binding index 1 ties the binding
// to the path through H, which the test confirms by the path's first node.
TEST_F(BridgeView, RemovingOneUseDropsTheViewpointPathsThroughIt)
{
    bridged("DEF G Group { children DEF V Viewpoint { } } DEF H Group { children USE V }\n");
    ASSERT_EQ(bindMan()->viewpointList.count(), 2);
    int index = 1;
    locale->bindViewpointByIndex(index);
    PNodePath bound;
    ASSERT_NE(bindMan()->boundViewpoint(&bound), nullptr);
    ASSERT_EQ(bound.nodes.front(), named(L"H"));

    // Only the USE in H goes; V itself lives on under G. The binding is lost all the same, because
    // it belongs to the path and not just to the node.
    G3dBase::deleteNthNodeUndoable(element(L"H"), 0);
    ASSERT_EQ(bindMan()->viewpointList.count(), 1);
    EXPECT_EQ(bindMan()->viewpointList.at(0).nodes.front(), named(L"G"));
    EXPECT_EQ(bindMan()->boundViewpoint(), nullptr) << "the bound path went with the USE";
    ASSERT_TRUE(doc->undo(nullptr));
    // Undo brings the path back into the list; the test makes no claim about the binding.
    EXPECT_EQ(bindMan()->viewpointList.count(), 2);
}

// Each case names a scene, one edit, and a function that reads the runtime into a string. The loop
// expects the before text, then after the edit, before again on undo, and after again on redo, so
// a new case needs no code beyond its table row.
TEST_F(Bridge, EditsUndoAndRedoReachTheRuntime)
{
    write("lib1.wrl", "PROTO L [ ] { Group { } }\n");
    // Both files declare a prototype L, but the first has a Group in its body and the second a
    // Transform, so the type name tells which file a definition was read from.
    write("lib2.wrl", "PROTO L [ ] { Transform { } }\n");
    struct Case {
        const char* name;
        std::string scene;
        std::function<void(Bridge&)> edit;
        std::function<std::wstring(Bridge&)> state;
        std::wstring before, after;
    };
    const Case cases[] = {
        {"a typed translation", "DEF T Transform { }\n",
         [](Bridge& t) {
             G3dBase::findField(t.element(L"T"), L"translation").setVec3Undoable(qwk::Point3D(4, 0, 0));
         },
         [](Bridge& t) {
             // The cast to int makes the text "4"; to_wstring on a double would give "4.000000".
             return std::to_wstring(int(t.field(L"T", L"translation")->value().getPoint3D().x));
         },
         L"0", L"4"},
        {"deleting a root node", "DEF A Group { } DEF B Group { }\n",
         [](Bridge& t) { G3dBase::deleteNodeUndoable(t.doc->editScope(), t.element(L"A")); },
         [](Bridge& t) { return t.roots(); }, L"A B ", L"B "},
        {"deleting a group child", "DEF G Group { children [ Shape { } Group { } ] }\n",
         [](Bridge& t) { G3dBase::deleteNthNodeUndoable(t.element(L"G"), 0); },
         [](Bridge& t) { return t.count(L"G"); }, L"2", L"1"},
        {"deleting a USE child", "DEF G Group { children DEF C Shape { } } DEF H Group { children USE C }\n",
         [](Bridge& t) { G3dBase::deleteNthNodeUndoable(t.element(L"H"), 0); },
         [](Bridge& t) { return t.count(L"G") + L" " + t.count(L"H"); }, L"1 1", L"1 0"},
        {"a DEF change", "DEF T Transform { }\n",
         [](Bridge& t) { G3dBase::setDefUndoable(t.element(L"T"), L"U"); },
         [](Bridge& t) { return t.roots(); }, L"T ", L"U "},
        {"a ROUTE inserted", "DEF A Transform { } DEF B Transform { }\n",
         [](Bridge& t) {
             // The state counts routes on the source field, so the edit must reach A's translation
             // itself for the count to go from 0 to 1.
             G3dBase::addRouteUndoable(t.doc->editScope(), t.element(L"A"), L"translation", t.element(L"B"),
                                       L"translation");
         },
         [](Bridge& t) { return std::to_wstring(t.field(L"A", L"translation")->routeCount()); }, L"0", L"1"},
        {"a ROUTE removed", "DEF A Transform { } DEF B Transform { }\nROUTE A.translation TO B.translation\n",
         [](Bridge& t) {
             G3dBase::removeRouteUndoable(t.doc->editScope(), L"A", L"translation", L"B", L"translation");
         },
         [](Bridge& t) { return std::to_wstring(t.field(L"A", L"translation")->routeCount()); }, L"1", L"0"},
        {"a routed node deleted",
         "DEF A Transform { } DEF B Transform { }\nROUTE A.translation TO B.translation\n",
         [](Bridge& t) { G3dBase::deleteNodeUndoable(t.doc->editScope(), t.element(L"A")); },
         [](Bridge& t) { return std::to_wstring(t.current()->routes().count()); }, L"1", L"0"},
        {"a ROUTE removed after a rename",
         "DEF A Transform { } DEF B Transform { }\nROUTE A.translation TO B.translation\n",
         [](Bridge& t) {
             G3dBase::setDefUndoable(t.element(L"A"), L"C");
             // The route was written with the name A and is removed under the name C, so the
             // rename must have carried over to it. The state counts routes only, so the single
             // undo has to bring back the route, whichever name the node then has.
             G3dBase::removeRouteUndoable(t.doc->editScope(), L"C", L"translation", L"B", L"translation");
         },
         [](Bridge& t) { return std::to_wstring(t.current()->routes().count()); }, L"1", L"0"},
        {"an external prototype's url", "EXTERNPROTO L [ ] [ \"lib1.wrl#L\" ]\nDEF I L { }\n",
         [](Bridge& t) {
             qwk::StringList urls;
             urls.add(L"lib2.wrl#L");
             G3dBase::setExternProtoUrlsUndoable(t.doc->editScope(), L"L", urls);
         },
         [](Bridge& t) {
             // The state joins two readings: the type of the first node in the definition's body,
             // and the type of the first node in the body of the instance I. After the url edit
             // the first becomes Transform while the second stays Group, so the definition is
             // replaced but an instance already built keeps its body. A missing definition or body
             // gives a dash.
             PNodeDef* def = t.current()->findNodeDef(L"L");
             qwk::GenElem* body = def ? G3dProtoDeclare::getProtoBody(def->declaration()) : nullptr;
             qwk::GenElem* first = body ? G3dBase::firstNodeChild(body) : nullptr;
             return (first ? first->getName() : L"-") + L" " +
                    t.named(L"I")->bodyScope()->firstRootNode()->typeName();
         },
         L"Group Group", L"Transform Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds its scene anew and clears the history, so its one undo cannot reach
        // into the edit of an earlier case.
        bridged(c.scene);
        EXPECT_EQ(c.state(*this), c.before);
        c.edit(*this);
        EXPECT_EQ(c.state(*this), c.after);
        ASSERT_TRUE(doc->undo(nullptr));
        EXPECT_EQ(c.state(*this), c.before) << "undo";
        ASSERT_TRUE(doc->redo(nullptr));
        EXPECT_EQ(c.state(*this), c.after) << "redo";
    }
}

TEST_F(Bridge, DeletingTheDefdChildRemovesEveryOccurrenceInThatField)
{
    bridged("DEF G Group { children [ DEF C Shape { } Group { children USE C } ] }\n");
    PNode* shape = named(L"C");
    ASSERT_NE(shape, nullptr);
    // The test's own reference keeps the Shape alive through the deletion, so the pointer can
    // still be used in the check; the unref at the end balances it.
    shape->addRef();
    G3dBase::deleteNthNodeUndoable(element(L"G"), 0);
    // The question is put to G's own children field. The Shape is also used by the nested Group,
    // so it may well live on elsewhere in the scene.
    EXPECT_FALSE(field(L"G", L"children")->value().holds(shape));
    shape->unref();
}

TEST_F(Bridge, TranslationsSendButRoutesFireOnlyWhileRunning)
{
    bridged("DEF A Transform { } DEF B Transform { }\nROUTE A.translation TO B.translation\n");
    G3dBase::findField(element(L"A"), L"translation").setVec3(qwk::Point3D(1, 0, 0));
    // Before run the edit of A must not travel along the route, so B keeps its default 0. The
    // second edit uses 2 instead of 1, so the value found in B can only come from the edit made
    // while running.
    EXPECT_EQ(field(L"B", L"translation")->value().getPoint3D().x, 0);
    run();
    G3dBase::findField(element(L"A"), L"translation").setVec3(qwk::Point3D(2, 0, 0));
    EXPECT_EQ(field(L"B", L"translation")->value().getPoint3D().x, 2);
}

TEST_F(Bridge, AttributeEditsOfARouteAndKeywordNamesChangeNothing)
{
    bridged("DEF A Transform { } DEF B Transform { }\nROUTE A.translation TO B.translation\n");
    qwk::GenElem* route = G3dBase::getRoute(doc->editScope(), 0);
    ASSERT_NE(route, nullptr);
    // Only the element's attribute changes; the runtime route made from it stays as it was, and
    // A's translation still counts one route.
    route->setAttrString(L"toField", L"scale");
    EXPECT_EQ(field(L"A", L"translation")->routeCount(), 1);
    // Removing the element still removes the route it added.
    doc->editScope()->removeChildAt(doc->editScope()->indexOfChild(route));
    // The element now names scale, while the route in the runtime still leads to translation. A
    // search by the element's present attributes would miss it and leave the count at 1.
    EXPECT_EQ(field(L"A", L"translation")->routeCount(), 0);
    // ROUTE is a keyword of the language and cannot serve as a node name, so the runtime node goes
    // on being found as A.
    element(L"A")->setDEF(L"ROUTE");
    EXPECT_EQ(named(L"A") != nullptr, true);
    EXPECT_EQ(named(L"ROUTE"), nullptr);
}

TEST_F(Bridge, AFieldValueAddedToAnInstanceReinitialisesItOnce)
{
    bridged("PROTO P [ field MFNode kids [ ] exposedField SFFloat f 0 ] { Group { children IS kids } }\n"
            "DEF I P { kids [ Shape { } Group { } ] }\n");
    PNode* instance = named(L"I");
    ASSERT_EQ(instance->getField(L"kids")->value().mfNode()->count(), 2);
    // The value is added in two steps, first an element and then its name, so the bridge sees it
    // before it says which field it is for.
    qwk::GenElem* value = G3dBase::addFieldValue(element(L"I"));
    ASSERT_NE(value, nullptr);
    value->setAttrString(L"name", L"f");
    EXPECT_EQ(instance->getField(L"kids")->value().mfNode()->count(), 2);
    // The body's Group gets its children from kids through IS. Handing the two nodes over a second
    // time without clearing would leave four, so the count is checked on the instance and in its
    // body.
    EXPECT_EQ(instance->bodyScope()->firstRootNode()->getField(L"children")->value().mfNode()->count(), 2);
}

TEST_F(Bridge, ClearingTheScenesChildrenEmptiesTheScope)
{
    bridged("DEF A Group { } DEF B Group { }\n");
    // Clears the document element directly, not through an undoable edit. The runtime must drop
    // the DEF names along with the root nodes, hence the lookup of A after the count.
    doc->editScope()->clearChildren();
    EXPECT_EQ(rootCount(), 0);
    EXPECT_EQ(named(L"A"), nullptr);
}

TEST_F(Bridge, RebuildingReleasesTheEarlierSceneBridge)
{
    bridged("DEF A Group { }\n");
    // Builds again from the same document into the same Locale, so the scope element meets a
    // second bridge while the first may still be listening.
    buildWorldFromDocument(doc.get(), locale.get(), true);
    int sceneBridges = 0;
    for (qwk::GenElemListener* listener : doc->editScope()->listeners())
        sceneBridges += listener->listenerName() == L"OvrScene";
    // Two would mean that the first build's listener is still attached to the scope, and none that
    // the rebuild attached nothing.
    EXPECT_EQ(sceneBridges, 1);
    // The world goes first here; the document's teardown must find no stale bridge.
    locale.reset();
    // Both are reset by hand so that the test, and not the fixture's teardown, sets the order.
    doc.reset();
}

} // namespace
} // namespace vrml::test
