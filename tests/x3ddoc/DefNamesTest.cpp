#include "SceneTestSupport.h"

#include "x3ddoc/ImportedNodeStack.h"
#include "x3ddoc/NamedNodeStack.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// A Transform "T" with three USE elements (one nested), routes from and to
// it, an IMPORT whose AS and an EXPORT whose localDEF name it, and a second
// node "Other" with a route of its own.
struct NamedScene : SceneDoc {
    GenElem* node = add(scene, L"Transform", L"T");
    GenElem* group = add(scene, L"Group");
    GenElem* uses[3] = {add(scene, L"USE", L"T"), add(group, L"USE", L"T"), add(scene, L"USE", L"T")};
    GenElem* other = add(scene, L"Shape", L"Other");
    NamedScene()
    {
        addRoute(scene, L"T", L"Other");
        addRoute(scene, L"Other", L"T");
        addRoute(scene, L"Other", L"Other");
        GenElem* import = add(scene, L"IMPORT");
        G3dBase::setInlineDef(import, L"I");
        G3dBase::setAs(import, L"T");
        GenElem* exp = add(scene, L"EXPORT");
        G3dBase::setLocalDef(exp, L"T");
        doc.clearUndoHistory();
    }

    std::vector<std::wstring> useNames() const
    {
        return {uses[0]->getDEF(), uses[1]->getDEF(), uses[2]->getDEF()};
    }
    // "from>to" of every ROUTE, then "IMPORT:AS" and "EXPORT:localDEF".
    std::vector<std::wstring> statements() const
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < scene->childCount(); ++i) {
            const GenElem* c = scene->getChild(i);
            if (c->getName() == L"ROUTE")
                out.push_back(G3dBase::fromNode(c) + L">" + G3dBase::toNode(c));
            else if (c->getName() == L"IMPORT")
                out.push_back(L"IMPORT:" + G3dBase::as(c));
            else if (c->getName() == L"EXPORT")
                out.push_back(L"EXPORT:" + G3dBase::localDef(c));
        }
        return out;
    }
};

TEST(DefNames, RenameCarriesIntoUsesAndStatements)
{
    using S = std::vector<std::wstring>;
    struct Case {
        const wchar_t* name;
        bool accepted;
        const wchar_t* nodeDef; // the node's DEF afterwards
        S uses;
        S statements;
        bool recorded;
    };
    const S unchanged = {L"T>Other", L"Other>T", L"Other>Other", L"IMPORT:T", L"EXPORT:T"};
    const Case cases[] = {
        {L"R",
         true,
         L"R",
         {L"R", L"R", L"R"},
         {L"R>Other", L"Other>R", L"Other>Other", L"IMPORT:R", L"EXPORT:R"},
         true},
        {L"", true, L"", {L"", L"", L""}, {L"Other>Other"}, true},
        {L"T", true, L"T", {L"T", L"T", L"T"}, unchanged, false},
        {L"TO", false, L"T", {L"T", L"T", L"T"}, unchanged, false},
        {L"1a", false, L"T", {L"T", L"T", L"T"}, unchanged, false},
        {L"+a", false, L"T", {L"T", L"T", L"T"}, unchanged, false},
        {L"a.b", false, L"T", {L"T", L"T", L"T"}, unchanged, false},
        {L"a b", false, L"T", {L"T", L"T", L"T"}, unchanged, false},
    };
    for (const Case& c : cases) {
        NamedScene s;
        EXPECT_EQ(G3dBase::setNodeDef(s.scene, s.node, c.name), c.accepted) << c.name;
        EXPECT_EQ(s.node->getDEF(), c.nodeDef) << c.name;
        EXPECT_EQ(s.useNames(), c.uses) << c.name;
        EXPECT_EQ(s.statements(), c.statements) << c.name;
        EXPECT_EQ(recordedOps(s.doc) > 0, c.recorded) << c.name;
        EXPECT_EQ(s.other->getDEF(), L"Other") << c.name;
    }
}

TEST(DefNames, RenameIsOneUndoStep)
{
    NamedScene s;
    ASSERT_TRUE(G3dBase::setDefUndoable(s.node, L"R"));
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(s.node->getDEF(), L"T");
    EXPECT_EQ(s.useNames(), (std::vector<std::wstring>{L"T", L"T", L"T"}));
    EXPECT_EQ(s.statements(),
              (std::vector<std::wstring>{L"T>Other", L"Other>T", L"Other>Other", L"IMPORT:T", L"EXPORT:T"}));
    EXPECT_FALSE(s.doc.canUndo());

    const std::unique_ptr<GenElem> loose(new GenElem(0, L"Transform", nullptr));
    EXPECT_FALSE(G3dBase::setDefUndoable(loose.get(), L"X")) << "no scope";
    EXPECT_FALSE(G3dBase::setNodeDef(s.scene, nullptr, L"X"));
}

TEST(DefNames, RenameRightAfterANodeRemovalStillRenamesTheUses)
{
    NamedScene s;
    GenElem* box = add(s.group, L"Transform", L"Gone");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"Gone"), box);
    ASSERT_TRUE(s.doc.namedNodes().isUpToDate());

    G3dBase::removeNodeChildren(s.group); // the table is now out of date
    EXPECT_FALSE(s.doc.namedNodes().isUpToDate());
    ASSERT_TRUE(G3dBase::setNodeDef(s.scene, s.node, L"R"));
    EXPECT_EQ(s.useNames(), (std::vector<std::wstring>{L"R", L"R", L"R"}));
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"R"), s.node);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Gone"), nullptr);

    // The same after an undo, which also leaves the table out of date.
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_FALSE(s.doc.namedNodes().isUpToDate());
    ASSERT_TRUE(G3dBase::setNodeDef(s.scene, s.node, L"Q"));
    EXPECT_EQ(s.useNames(), (std::vector<std::wstring>{L"Q", L"Q", L"Q"}));
}

TEST(DefNames, TableHoldsTheFirstOfTwoDefinitions)
{
    SceneDoc s;
    GenElem* first = add(s.scene, L"Shape", L"S");
    GenElem* second = add(add(s.scene, L"Group"), L"Shape", L"S");
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), first);
    std::vector<GenElem*> defs;
    G3dBase::getDefNodes(s.scene, defs);
    EXPECT_EQ(defs, (std::vector<GenElem*>{first}));
    EXPECT_EQ(G3dBase::defNameCount(s.scene), 1);
    EXPECT_NE(second, first);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L""), nullptr);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Nothing"), nullptr);
}

TEST(DefNames, UseBeforeItsDefinitionSwapsWithIt)
{
    SceneDoc s;
    GenElem* collision = add(s.scene, L"Collision");
    GenElem* use = add(collision, L"USE", L"P", L"proxy");
    GenElem* transform = add(s.scene, L"Transform");
    GenElem* shape = add(transform, L"Shape", L"P");
    ASSERT_EQ(use->getContainerField(), L"proxy");
    ASSERT_EQ(shape->getContainerField(), L"children");
    s.doc.clearUndoHistory();
    s.doc.invalidateNamedNodes();

    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"P"), shape);
    // Each takes the place and the field of the other.
    EXPECT_EQ(shape->parent(), collision);
    EXPECT_EQ(shape->getContainerField(), L"proxy");
    EXPECT_EQ(use->parent(), transform);
    EXPECT_EQ(use->getContainerField(), L"children");
    EXPECT_EQ(G3dBase::findField(collision, L"proxy").getNode(), shape);

    // Recorded as one step.
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(use->parent(), collision);
    EXPECT_EQ(use->getContainerField(), L"proxy");
    EXPECT_EQ(shape->parent(), transform);
    EXPECT_EQ(shape->getContainerField(), L"children");
    EXPECT_FALSE(s.doc.canUndo());
    ASSERT_TRUE(s.doc.redo(nullptr));
    EXPECT_EQ(shape->parent(), collision);
    EXPECT_EQ(shape->getContainerField(), L"proxy");
}

TEST(DefNames, TheExchangeWithAUseAheadOfItsDefNeverBlocksUndo)
{
    SceneDoc s;
    GenElem* group = add(s.scene, L"Group");
    GenElem* shape = add(s.scene, L"Shape", L"S");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    s.doc.clearUndoHistory();
    ASSERT_NE(G3dBase::findField(group, L"children").appendUseNodeUndoable(L"S"), nullptr);
    ASSERT_NE(G3dBase::createNodeUndoable(s.scene, L"Transform"), nullptr);

    // A table rebuilt after the last edit puts the node ahead of its USE, as
    // part of that edit: one undo takes both back.
    s.doc.invalidateNamedNodes();
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    EXPECT_EQ(shape->parent(), group);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(shape->parent(), s.scene);
    EXPECT_EQ(s.scene->childCount(), 2) << "the Transform went with the exchange";

    // Rebuilt after an undo, the table leaves the USE where it stands: an
    // exchange now would empty the redo stack and come back after each undo.
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    EXPECT_EQ(shape->parent(), s.scene);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_FALSE(s.doc.canUndo());
    ASSERT_TRUE(s.doc.redo(nullptr));
    ASSERT_TRUE(s.doc.redo(nullptr));
    EXPECT_EQ(shape->parent(), group);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    ASSERT_EQ(s.scene->childCount(), 3);
    EXPECT_TRUE(G3dBase::isUse(s.scene->getChild(1)));
}

TEST(DefNames, NoExchangeWhileRecordingIsHeldOffWithAHistory)
{
    // A world build reads the document with recording held off; an exchange
    // made then would go unrecorded, and undoing the USE would take the
    // node out instead.
    SceneDoc s;
    GenElem* group = add(s.scene, L"Group");
    GenElem* light = add(s.scene, L"DirectionalLight", L"L");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"L"), light);
    s.doc.clearUndoHistory();
    ASSERT_NE(G3dBase::findField(group, L"children").appendUseNodeUndoable(L"L"), nullptr);
    s.doc.setUndoRecording(false);
    s.doc.invalidateNamedNodes();
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"L"), light);
    EXPECT_EQ(light->parent(), s.scene);
    s.doc.setUndoRecording(true);

    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_EQ(light->parent(), s.scene);
    EXPECT_EQ(light->getDEF(), L"L");
}

TEST(DefNames, UndoAndRedoLeaveTheTableToBeRebuilt)
{
    SceneDoc s;
    add(s.scene, L"Shape", L"A");
    GenElem* b = add(s.scene, L"Shape", L"B");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"B"), b);
    s.doc.clearUndoHistory();
    ASSERT_TRUE(G3dBase::setDefUndoable(b, L"C"));
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"C"), b);

    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_FALSE(s.doc.namedNodes().isUpToDate());
    EXPECT_EQ(G3dBase::defNameCount(s.scene), 2) << "counted as the table stands";
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"B"), b);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"C"), nullptr);
    EXPECT_TRUE(s.doc.namedNodes().isUpToDate());
    ASSERT_TRUE(s.doc.redo(nullptr));
    EXPECT_FALSE(s.doc.namedNodes().isUpToDate());
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"C"), b);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"B"), nullptr);
}

TEST(DefNames, UseElements)
{
    SceneDoc s;
    GenElem* shape = add(s.scene, L"Shape", L"S");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"S"), shape);
    GenElem* group = add(s.scene, L"Group");
    s.doc.clearUndoHistory();

    GenElem* use = G3dBase::addUseNodeUndoable(group, L"S");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->getName(), L"USE");
    EXPECT_EQ(use->getDEF(), L"S");
    EXPECT_EQ(G3dBase::defNodeOfUse(use), shape);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_FALSE(s.doc.canUndo());

    // Inserted before the n-th node child, and entered in the table: a
    // rename reaches it.
    add(group, L"Shape");
    add(group, L"Transform");
    GenElem* inserted = G3dBase::insertUseNodeUndoable(group, 1, L"S");
    EXPECT_EQ(group->indexOfChild(inserted), 1);
    ASSERT_TRUE(G3dBase::setNodeDef(s.scene, shape, L"R"));
    EXPECT_EQ(inserted->getDEF(), L"R");

    GenElem* viaScope = G3dBase::addUseNodeTo(s.scene, group, L"R", L"children");
    EXPECT_EQ(viaScope->getContainerField(), L"children");
    EXPECT_EQ(group->getChild(group->childCount() - 1), viaScope);
}

TEST(DefNames, AUseThatWouldMakeANodeHoldItselfIsRefused)
{
    // A holds B through a USE; B holds a Group. A USE of A in A, in the
    // Group inside A, or in B (reached from A through its USE) would close
    // a loop; in a node outside A it is taken.
    SceneDoc s;
    GenElem* b = add(s.scene, L"Transform", L"B");
    GenElem* inB = add(b, L"Group");
    GenElem* a = add(s.scene, L"Group", L"A");
    GenElem* inA = add(a, L"Group");
    add(a, L"USE", L"B");
    GenElem* outside = add(s.scene, L"Group");
    ASSERT_EQ(G3dBase::findNodeByDef(s.scene, L"A"), a);
    s.doc.clearUndoHistory();

    for (GenElem* holder : {a, inA, b, inB}) {
        vrml::G3dField children = G3dBase::findField(holder, L"children");
        const int before = holder->childCount();
        EXPECT_EQ(children.appendUseNodeUndoable(L"A"), nullptr);
        EXPECT_EQ(children.insertUseNodeAtUndoable(0, L"A"), nullptr);
        EXPECT_EQ(G3dBase::addUseNodeUndoable(holder, L"A"), nullptr);
        EXPECT_EQ(G3dBase::insertUseNodeUndoable(holder, 0, L"A"), nullptr);
        EXPECT_EQ(holder->childCount(), before);
    }
    EXPECT_FALSE(s.doc.canUndo());
    EXPECT_NE(G3dBase::findField(outside, L"children").appendUseNodeUndoable(L"A"), nullptr);
    EXPECT_NE(G3dBase::addUseNodeUndoable(s.scene, L"A"), nullptr);
}

TEST(DefNames, ScopesOtherThanTheEditScope)
{
    SceneDoc s;
    GenElem* proto = add(s.scene, L"ProtoDeclare");
    G3dBase::setName(proto, L"Part");
    GenElem* body = add(proto, L"ProtoBody");
    GenElem* inner = add(body, L"Transform", L"T");
    GenElem* innerUse = add(body, L"USE", L"T");
    GenElem* outer = add(s.scene, L"Transform", L"T");
    GenElem* outerUse = add(s.scene, L"USE", L"T");

    // Outside the edit scope names are found by walking the scope.
    EXPECT_EQ(G3dBase::findNodeByDef(body, L"T"), inner);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"T"), outer);
    EXPECT_EQ(G3dBase::defNodeOfUse(innerUse), inner);
    std::vector<GenElem*> defs;
    G3dBase::collectDefNodes(body, defs);
    EXPECT_TRUE(defs.empty());
    EXPECT_EQ(G3dBase::defNameCount(body), 0);

    // Renaming the body's node leaves the Scene's names alone: the table
    // covers the edit scope only.
    ASSERT_TRUE(G3dBase::setDefUndoable(inner, L"Inner"));
    EXPECT_EQ(outer->getDEF(), L"T");
    EXPECT_EQ(outerUse->getDEF(), L"T");
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"T"), outer);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Inner"), nullptr);
    // A USE added in the body does not follow a rename in the Scene.
    GenElem* bodyUse = G3dBase::addUseNode(body, L"T", L"");
    ASSERT_TRUE(G3dBase::setNodeDef(s.scene, outer, L"Outer"));
    EXPECT_EQ(outerUse->getDEF(), L"Outer");
    EXPECT_EQ(bodyUse->getDEF(), L"T");

    // With the prototype under edit its body is the edit scope.
    s.doc.setEditedProto(proto);
    EXPECT_EQ(s.doc.editScope(), body);
    EXPECT_EQ(G3dBase::findNodeByDef(body, L"Inner"), inner);
    EXPECT_EQ(G3dBase::findNodeByDef(body, L"Outer"), nullptr);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Outer"), outer);
    G3dBase::getDefNodes(body, defs);
    EXPECT_EQ(defs, (std::vector<GenElem*>{inner}));
}

TEST(DefNames, ImportedNodesAreFoundByTheirAsName)
{
    SceneDoc s;
    GenElem* import = add(s.scene, L"IMPORT");
    G3dBase::setInlineDef(import, L"I");
    import->setAttrString(L"exportedDEF", L"X");
    G3dBase::setAs(import, L"Y");
    GenElem* exported = add(s.scene, L"Shape", L"X"); // only to be copied
    s.doc.importedNodes().addCopy(exported);
    G3dBase::removeNodeChildren(s.scene);
    GenElem* copy = s.doc.importedNodes().at(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);

    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Y"), copy);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"X"), copy) << "no IMPORT names X: the copy's own DEF";
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Z"), nullptr);

    // A changed AS counts at once; an empty AS stands for the exported name.
    G3dBase::setAs(import, L"Z");
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Z"), copy);
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"Y"), nullptr);
    G3dBase::setAs(import, L"");
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"X"), copy);
    // A node of the scene's own wins.
    GenElem* local = add(s.scene, L"Group", L"X");
    s.doc.invalidateNamedNodes();
    EXPECT_EQ(G3dBase::findNodeByDef(s.scene, L"X"), local);
}

} // namespace
