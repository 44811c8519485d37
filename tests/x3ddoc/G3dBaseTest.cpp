/*
 * Checks the static G3dBase helpers that read and edit an element tree: counting and indexing node
 * children, removing, swapping and copying them, telling kinds of elements apart, climbing to
 * scopes and owners, and searching by DEF name. A test builds a small tree with add and addRoute
 * in a SceneDoc, calls the helpers and compares tags, indices or pointers. Two ways of counting
 * run side by side: raw child indices, which include statements such as ROUTE, and node positions,
 * which skip them. MixedScene mixes both kinds of children so that the two numberings differ.
 * Tests that look at undo clear the history first, because building the tree is itself an edit.
 */
#include "SceneTestSupport.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3ddoc/G3dBasicNode.h"

#include <gtest/gtest.h>
#include <memory>

using namespace scenetest;
using vrml::G3dX3D;

namespace {

// ROUTE, Transform, USE, Shape, ProtoDeclare: the children of the node-child cases.
struct MixedScene : SceneDoc {
    // The order matters, since the tests use the raw indices: ROUTE is 0, Transform 1, USE 2,
    // Shape 3 and ProtoDeclare 4. The ROUTE in front shifts each node position by one against its
    // raw index, and the ProtoDeclare behind leaves a non-node after the last node.
    MixedScene()
    {
        addRoute(scene, L"A", L"B");
        add(scene, L"Transform", L"T");
        add(scene, L"USE", L"T");
        add(scene, L"Shape");
        add(scene, L"ProtoDeclare");
    }
};

TEST(SceneElements, NodeChildPositions)
{
    MixedScene s;
    ASSERT_EQ(childTags(s.scene),
              (std::vector<std::wstring>{L"ROUTE", L"Transform:T", L"USE:T", L"Shape", L"ProtoDeclare"}));
    EXPECT_EQ(G3dBase::nodeChildCount(s.scene), 3);

    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // nodeChildIndex turns a node position into a raw index, so position 0 gives 1, and a position
    // past the last node gives the child count, 5. The two step functions differ only past the end
    // in these cases: from 7, nextNodeIndex comes back to 5 while skipToNextNode leaves 7 as it
    // is.
    const Case cases[] = {
        {"nodeChildIndex(0)", G3dBase::nodeChildIndex(s.scene, 0), 1},
        {"nodeChildIndex(1)", G3dBase::nodeChildIndex(s.scene, 1), 2},
        {"nodeChildIndex(2)", G3dBase::nodeChildIndex(s.scene, 2), 3},
        {"nodeChildIndex(5)", G3dBase::nodeChildIndex(s.scene, 5), 5},
        {"firstNodeIndex", G3dBase::firstNodeIndex(s.scene), 1},
        {"nextNodeIndex(1)", G3dBase::nextNodeIndex(s.scene, 1), 2},
        {"nextNodeIndex(3)", G3dBase::nextNodeIndex(s.scene, 3), 5},
        {"nextNodeIndex(7)", G3dBase::nextNodeIndex(s.scene, 7), 5},
        {"skipToNextNode(3)", G3dBase::skipToNextNode(s.scene, 3), 5},
        {"skipToNextNode(7)", G3dBase::skipToNextNode(s.scene, 7), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    GenElem* head = G3dX3D::getHead(s.doc.firstChild()); // none yet
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(G3dBase::nodeChildIndex(s.scene->getChild(1), 0), 0) << "no children gives 0";

    // The documented loop visits every node child once.
    std::vector<int> visited;
    // The index runs 1, 2, 3 and then 5, which equals childCount() and ends the loop. The
    // ProtoDeclare at 4 is jumped over rather than visited.
    for (int i = G3dBase::firstNodeIndex(s.scene); i < s.scene->childCount();
         i = G3dBase::skipToNextNode(s.scene, i))
        visited.push_back(i);
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST(SceneElements, RemoveNodeChildrenKeepsUseAndStatements)
{
    MixedScene s;
    // The USE stays although nodeChildCount counts it as a node child, so this helper works on a
    // narrower set than the counting ones. Here that leaves a USE of T whose Transform is gone.
    G3dBase::removeNodeChildren(s.scene);
    EXPECT_EQ(childTags(s.scene), (std::vector<std::wstring>{L"ROUTE", L"USE:T", L"ProtoDeclare"}));
}

TEST(SceneElements, MovingNodeChildrenIsOneUndoStep)
{
    MixedScene s;
    // Empties the history of the steps that built the scene. Without this, canUndo() being false
    // after one undo could not show that the move was a single step.
    s.doc.clearUndoHistory();
    // Positions 0 and 2 are node positions, that is raw indices 1 and 3. The two children change
    // places and the USE between them stays put; taking the Transform out and putting it back at
    // the end would have moved the USE to the front instead.
    G3dBase::moveNodeChildUndoable(s.scene, 0, 2);
    EXPECT_EQ(childTags(s.scene),
              (std::vector<std::wstring>{L"ROUTE", L"Shape", L"USE:T", L"Transform:T", L"ProtoDeclare"}));
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(childTags(s.scene),
              (std::vector<std::wstring>{L"ROUTE", L"Transform:T", L"USE:T", L"Shape", L"ProtoDeclare"}));
    EXPECT_FALSE(s.doc.canUndo());

    G3dBase::moveNodeChildUndoable(s.scene, 1, 1); // the same child: nothing
    EXPECT_FALSE(s.doc.canUndo());
}

TEST(SceneElements, InsertingAndAppendingNodeCopies)
{
    MixedScene s;
    GenElem* shape = s.scene->getChild(3);
    // Insertion needs the index of an existing child. The child count, 5, is already out of range,
    // so the call answers null and adds nothing; adding at the end is the work of appendNodeAs.
    EXPECT_EQ(G3dBase::insertNodeAt(s.scene, s.scene->childCount(), shape, L"children"), nullptr);
    EXPECT_EQ(s.scene->childCount(), 5);
    EXPECT_EQ(G3dBase::appendNodeAs(s.scene, nullptr, L"children"), nullptr);

    // The source stays where it is and a copy goes in, with the given container field set on the
    // copy. Everything behind index 0 moves up by one, so the Transform that was child 1 is child
    // 2 in the append below.
    GenElem* copy = G3dBase::insertNodeAt(s.scene, 0, shape, L"proxy");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shape);
    EXPECT_EQ(s.scene->getChild(0), copy);
    EXPECT_EQ(copy->getContainerField(), L"proxy");

    GenElem* appended = G3dBase::appendNodeAs(s.scene, s.scene->getChild(2), L"children");
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->getName(), L"Transform");
    EXPECT_EQ(appended->getDEF(), L"T");
    EXPECT_EQ(s.scene->getChild(s.scene->childCount() - 1), appended);
}

TEST(SceneElements, KindsByTagNameAndTypeId)
{
    vrml::G3dElemFactory* factory = vrml::getElemFactory();
    // A USE or ProtoInstance tag makes a node whatever the type id.
    const std::unique_ptr<GenElem> use(new GenElem(500, L"USE", nullptr));
    const std::unique_ptr<GenElem> instance(new GenElem(0, L"ProtoInstance", nullptr));
    // The tag comparison is case sensitive: "Use" is not the USE tag, and type id 309 does not
    // make the element a node either.
    const std::unique_ptr<GenElem> notUse(new GenElem(309, L"Use", nullptr));
    EXPECT_TRUE(G3dBase::isNode(use.get()));
    EXPECT_TRUE(G3dBase::isUse(use.get()));
    EXPECT_TRUE(G3dBase::isNode(instance.get()));
    EXPECT_TRUE(G3dBase::isProtoInstance(instance.get()));
    EXPECT_FALSE(G3dBase::isNode(notUse.get()));
    EXPECT_FALSE(G3dBase::isNode(nullptr));

    struct Case {
        int id;
        bool builtin;
    };
    // The ids sit on the edges of two runs: 127 is the last before the gap, 131 the first after
    // it, and 218 is in while 219 is out. The gap of 128, 129 and 130 holds the ids of
    // ProtoInstance, ExternProtoInstance and USE, as checked further down.
    for (const Case c :
         {Case{1, true}, Case{127, true}, Case{128, false}, Case{129, false}, Case{130, false},
          Case{131, true}, Case{182, true}, Case{218, true}, Case{219, false}, Case{309, false}}) {
        const std::unique_ptr<GenElem> e(new GenElem(c.id, L"X", nullptr));
        EXPECT_EQ(G3dBase::isBuiltinNode(e.get()), c.builtin) << c.id;
    }

    SceneDoc s;
    GenElem* transform = add(s.scene, L"Transform");
    GenElem* useT = add(s.scene, L"USE", L"T");
    GenElem* inst = add(s.scene, L"ProtoInstance");
    // For an instance, the type name is the prototype's name set here and not its tag. A USE
    // answers its own tag, and the scene, being no node, answers an empty string.
    inst->setNodeType(L"Button");
    EXPECT_EQ(G3dBase::nodeTypeName(transform), L"Transform");
    EXPECT_EQ(G3dBase::nodeTypeName(useT), L"USE");
    EXPECT_EQ(G3dBase::nodeTypeName(inst), L"Button");
    EXPECT_EQ(G3dBase::nodeTypeName(s.scene), L"");
    EXPECT_TRUE(G3dBase::isScope(s.scene));
    EXPECT_EQ(G3dBase::protoInstanceTypeId(), 128);
    EXPECT_EQ(G3dBase::externProtoInstanceTypeId(), 129);
    EXPECT_EQ(G3dBase::useTypeId(), 130);
    EXPECT_NE(dynamic_cast<vrml::G3dBasicNode*>(transform), nullptr);
    // A node element listens to its own DEF attribute.
    EXPECT_TRUE(transform->findAttr(L"DEF")->ownerHears());
    EXPECT_NE(factory, nullptr);
}

// A ProtoDeclare with a ProtoBody holding a Group that holds a Shape.
struct ProtoScene : SceneDoc {
    // These initialisers run in the order of declaration, after the SceneDoc base has set up
    // scene, and each one needs the member above it. Reordering the members would pass an
    // uninitialised parent to add.
    GenElem* proto = add(scene, L"ProtoDeclare");
    GenElem* body = add(proto, L"ProtoBody");
    GenElem* group = add(body, L"Group");
    GenElem* shape = add(group, L"Shape");
    ProtoScene() { G3dBase::setName(proto, L"Button"); }
};

TEST(SceneElements, ScopesOwnersAndPrototypeNames)
{
    ProtoScene s;
    // The scope is found by climbing from the parent upwards, not from the element itself: the
    // Shape skips the Group and stops at the ProtoBody, the body's own scope is the Scene, and the
    // Scene has none.
    EXPECT_EQ(G3dBase::getScope(s.shape), s.body);
    EXPECT_EQ(G3dBase::getScope(s.group), s.body);
    EXPECT_EQ(G3dBase::getScope(s.body), s.scene);
    EXPECT_EQ(G3dBase::getScope(s.scene), nullptr);
    EXPECT_EQ(G3dBase::findDocument(s.shape), &s.doc);
    EXPECT_EQ(G3dBase::findG3dDoc(s.scene), &s.doc);
    EXPECT_EQ(G3dBase::getUseOwner(s.shape), s.group);
    EXPECT_EQ(G3dBase::protoNameOfBody(s.body), L"Button");
    EXPECT_EQ(G3dBase::protoNameOfBody(s.scene), L"");
    EXPECT_EQ(G3dBase::protoNodeTypeName(s.proto), L"Group");
    EXPECT_TRUE(G3dBase::hasNodeTypeRecursive(s.group, L"Shape"));
    EXPECT_FALSE(G3dBase::hasNodeTypeRecursive(s.group, L"Box"));

    // A node in a fieldValue of an instance belongs to the instance.
    GenElem* instance = add(s.scene, L"ProtoInstance");
    GenElem* value = G3dBase::addFieldValue(instance);
    GenElem* inner = add(value, L"Transform");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(G3dBase::getUseOwner(inner), instance);
    EXPECT_EQ(G3dBase::getUseOwner(s.scene), nullptr);
}

TEST(SceneElements, ChildrenByTypeAndConnections)
{
    SceneDoc s;
    addRoute(s.scene, L"A", L"B");
    GenElem* import = add(s.scene, L"IMPORT");
    add(s.scene, L"EXPORT");
    // The index given to getRoute counts ROUTE elements alone. This one is child 3 of the scene
    // but route 1, because the IMPORT and EXPORT between the two are not counted; index 2 is past
    // the last route and gives null.
    GenElem* route2 = addRoute(s.scene, L"C", L"D");
    EXPECT_EQ(G3dBase::routeCount(s.scene), 2);
    EXPECT_EQ(G3dBase::getRoute(s.scene, 1), route2);
    EXPECT_EQ(G3dBase::getRoute(s.scene, 2), nullptr);
    EXPECT_EQ(G3dBase::importCount(s.scene), 1);
    EXPECT_EQ(G3dBase::getImport(s.scene, 0), import);
    EXPECT_EQ(G3dBase::exportCount(s.scene), 1);

    GenElem* script = add(s.scene, L"Script");
    // The arguments after the parent are the access type, the value type and the name.
    GenElem* speed = G3dBase::appendFieldElem(script, 1, 9, L"speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(G3dBase::scriptFieldCount(script), 1);
    EXPECT_EQ(G3dBase::getScriptField(script, 0), speed);
    EXPECT_EQ(G3dBase::scriptFieldCount(s.scene), 0);

    GenElem* transform = add(s.scene, L"Transform");
    // The connect elements lie inside this IS child, but the connection helpers are asked about
    // the node that holds it and look up the IS themselves.
    GenElem* is = add(transform, L"IS");
    ASSERT_NE(is, nullptr);
    GenElem* c1 = add(is, L"connect");
    G3dBase::setIsNodeField(c1, L"translation");
    G3dBase::setIsProtoField(c1, L"where");
    GenElem* c2 = add(is, L"connect");
    G3dBase::setIsNodeField(c2, L"rotation");
    G3dBase::setIsProtoField(c2, L"turn");
    EXPECT_EQ(G3dBase::isConnectionCount(transform), 2);
    EXPECT_EQ(G3dBase::getIsProtoField(transform, 1), L"turn");
    EXPECT_EQ(G3dBase::getIsProtoField(transform, 2), L"");
    // The event form set_rotation is matched with the node field rotation, so the second connect
    // answers "turn". A field without a connect gives an empty string.
    EXPECT_EQ(G3dBase::connectedProtoField(transform, L"set_rotation"), L"turn");
    EXPECT_EQ(G3dBase::connectedProtoField(transform, L"scale"), L"");
    EXPECT_EQ(G3dBase::isConnectionCount(s.scene), 0);
}

TEST(SceneElements, DefSearchesAndCollection)
{
    SceneDoc s;
    GenElem* group = add(s.scene, L"Group", L"G");
    GenElem* shape = add(group, L"Shape", L"S");
    GenElem* use = add(s.scene, L"USE", L"S");
    GenElem* instance = add(s.scene, L"ProtoInstance", L"P");
    add(instance, L"IS");
    GenElem* v1 = G3dBase::addFieldValue(instance);
    // The second fieldValue holds the node searched for below, so a search that stopped after the
    // first one would fail.
    GenElem* v2 = G3dBase::addFieldValue(instance);
    add(v1, L"Group", L"InFirst");
    GenElem* last = add(v2, L"Transform", L"InLast");

    EXPECT_EQ(G3dBase::findDefNodeInScope(s.scene, L"S"), shape);
    EXPECT_EQ(G3dBase::findDefNodeInScope(s.scene, L""), nullptr);
    EXPECT_EQ(G3dBase::findNodeByDefBelow(instance, L"InLast"), last);
    EXPECT_EQ(G3dBase::findNodeByDefBelow(use, L"S"), nullptr) << "a USE is no definition";

    std::vector<GenElem*> named;
    // Each call appends the element itself and then its descendants to the same vector, in
    // document order. Unlike findNodeByDefBelow, the collection takes a USE as well, so the name S
    // turns up twice.
    for (int i = 0; i < s.scene->childCount(); ++i)
        G3dBase::collectDefElems(s.scene->getChild(i), named);
    std::vector<std::wstring> names;
    for (GenElem* e : named)
        names.push_back(e->getName() + L":" + e->getDEF());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Group:G", L"Shape:S", L"USE:S", L"ProtoInstance:P",
                                                L"Group:InFirst", L"Transform:InLast"}));
}

TEST(SceneElements, DetachedCopyKeepsItsSourceParent)
{
    SceneDoc s;
    GenElem* shape = add(s.scene, L"Shape", L"S");
    add(shape, L"Box");
    // The copy starts as a Group to show that copyFrom replaces the tag along with the attributes
    // and children. It is declared after the document and so is destroyed first, while the parent
    // it points to still exists.
    std::unique_ptr<GenElem> copy(vrml::getElemFactory()->newElement(L"Group"));
    G3dBase::copyFrom(copy.get(), shape);
    EXPECT_EQ(copy->getName(), L"Shape");
    EXPECT_EQ(copy->getDEF(), L"S");
    EXPECT_EQ(copy->childCount(), 1);
    // The link goes one way: the copy names the scene as its parent, but the scene does not list
    // it as a child. The copy is therefore not freed with the tree and needs an owner of its own.
    EXPECT_EQ(copy->parent(), s.scene);
    EXPECT_EQ(s.scene->indexOfChild(copy.get()), -1);
    EXPECT_EQ(copy->undoMan(), nullptr);
    EXPECT_EQ(G3dBase::getScope(copy.get()), s.scene) << "upward searches behave as from the source";
}

} // namespace
