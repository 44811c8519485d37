// Prototype declarations and instances, IS connections, prototype editing,
// imports of declarations and external prototypes loaded through a file manager.
#include "EditTestSupport.h"
#include "SceneTestSupport.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/ExternProtoStack.h"
#include "x3ddoc/InterfaceFieldTable.h"

#include <gtest/gtest.h>
#include <vector>

using namespace edit_test;
using vrml::G3dProtoDeclare;

namespace {

// New fields go to the end of the interface, so the order of the calls is the order in which an
// instance lists its values and the index removeFieldUndoable takes.
GenElem* interfaceField(GenElem* decl, int type, const std::wstring& name)
{
    return G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(decl), 7, type, name);
}

GenElem* fieldValue(GenElem* instance, const std::wstring& name)
{
    return G3dBase::findFieldValue(instance, name);
}

// Gives -1 for an element without a value, so a missing field fails the comparison instead of
// crashing the test. The tests expect 2 and 3, which -1 can't be mistaken for.
double doubleOf(const GenElem* e)
{
    const qwk::GenValue* v = G3dBase::theField(e);
    return v ? v->getDouble() : -1;
}

// Joins the names in child order, so one comparison checks which fields an instance has and where
// they stand. An instance with the values shape, items and size followed by an IS element gives
// "shape items size".
std::wstring valueNames(const GenElem* instance)
{
    std::wstring out;
    for (int i = 0; i < instance->childCount(); ++i) {
        const GenElem* child = instance->getChild(i);
        // An instance can hold other children too, such as its IS element, which have no place in
        // the list.
        if (child->typeId() != vrml::kFieldValueType)
            continue;
        if (!out.empty())
            out += L' ';
        out += child->getNameAttr();
    }
    return out;
}

// "Thing": SFFloat size = 2, SFNode shape = a Box, MFNode items; its body a Transform.
GenElem* declareThing(GenElem* scope)
{
    GenElem* decl = G3dBase::addProtoDeclare(scope, L"Thing");
    // Several tests remove this field by index 0, so size has to stay the first one declared.
    G3dBase::setFieldValueText(interfaceField(decl, qwk::kTypeSFFloat, L"size"), L"2");
    // The default of a node-valued field is a child node of the interface field itself.
    add(interfaceField(decl, qwk::kTypeSFNode, L"shape"), L"Box");
    interfaceField(decl, qwk::kTypeMFNode, L"items");
    add(G3dProtoDeclare::getProtoBody(decl), L"Transform");
    return decl;
}

} // namespace

TEST(Prototypes, NewInstanceHoldsTheDefaults)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = declareThing(scene);
    // Leaves the creation of the instance as the only thing to undo at the end of the test.
    doc->clearUndoHistory();
    GenElem* instance = G3dBase::createNodeUndoable(scene, L"Thing");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(valueNames(instance), L"size shape items");
    EXPECT_EQ(doubleOf(fieldValue(instance, L"size")), 2);
    EXPECT_EQ(G3dBase::type(fieldValue(instance, L"size")), qwk::kTypeSFFloat);
    GenElem* shapeValue = fieldValue(instance, L"shape");
    ASSERT_EQ(tags(shapeValue), L"Box");
    // The Box must be the instance's own copy; if it were the node in the interface, a change to
    // this instance would change the default for the others.
    EXPECT_NE(shapeValue->getChild(0), G3dBase::firstNodeChild(G3dBase::findInterfaceField(decl, L"shape")));
    EXPECT_EQ(tags(fieldValue(instance, L"items")), L"");
    // Unlike the field values, the body isn't copied: the instance resolves to the very node
    // inside the declaration.
    EXPECT_EQ(G3dBase::resolvedNode(instance), G3dProtoDeclare::firstBodyNode(decl));
    EXPECT_EQ(instance->getAttrString(L"proxyNodeType"), L"Transform");

    // The creation is one undo step.
    ASSERT_TRUE(doc->undo(nullptr));
    // The declaration was made before the history was cleared, so it is still in the Scene; tags()
    // doesn't list it.
    EXPECT_EQ(tags(scene), L"");
}

// The table a writer looks interface fields up in finds what a walk over the
// interface finds: the first field of an exact name, in a ProtoDeclare's
// interface or among an ExternProtoDeclare's own fields, and nothing for a
// declaration without an interface.
TEST(Prototypes, TheInterfaceTableFindsWhatTheWalkFinds)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = declareThing(scene);
    interfaceField(decl, qwk::kTypeSFInt32, L"size"); // a second "size": the first is found
    interfaceField(decl, qwk::kTypeSFTime, L"set_size");
    GenElem* external = G3dBase::addExternProto(scene, L"Outside");
    G3dBase::declareInterfaceField(external, 7, qwk::kTypeSFBool, L"on");
    GenElem* bare = G3dBase::addProtoDeclare(scene, L"Bare");

    // One table serves all three declarations in turn, so an answer for one must not be given for
    // another.
    vrml::InterfaceFieldTable table;
    for (GenElem* declaration : {decl, external, bare}) {
        // The list mixes declared names with size_changed, which no declaration here has. set_size
        // is a field of its own in Thing and must not be taken for size.
        for (const wchar_t* name : {L"size", L"set_size", L"size_changed", L"shape", L"items", L"on", L""}) {
            SCOPED_TRACE(name);
            // Compares pointers, so with the doubled name both must give the same element. Two
            // null results also count as equal.
            EXPECT_EQ(table.find(declaration, name), G3dBase::findInterfaceField(declaration, name));
        }
    }
    // The loop would pass if both look-ups failed alike, so these two lines fix real results.
    // SFFloat marks the first size; the second is an SFInt32.
    EXPECT_EQ(G3dBase::type(table.find(decl, L"size")), qwk::kTypeSFFloat);
    EXPECT_NE(table.find(external, L"on"), nullptr);
}

// Gives an instance a DEF, a container field, an IS connection and values that differ from the
// defaults, then changes the interface and checks each of them after the refresh.
TEST(Prototypes, RefreshKeepsWhatTheInstanceHolds)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = declareThing(scene);
    interfaceField(decl, qwk::kTypeSFString, L"label");
    GenElem* group = add(scene, L"Group");
    GenElem* instance = add(group, L"Thing");
    instance->setDEF(L"Inst");
    G3dBase::setFieldValueText(fieldValue(instance, L"size"), L"3");
    G3dBase::setFieldValueText(fieldValue(instance, L"label"), L"hello");
    // Replaces the default Box, so that a Sphere after the refresh can only be the instance's own
    // value.
    G3dField(fieldValue(instance, L"shape")).setNewNode(L"Sphere");
    G3dField(fieldValue(instance, L"items")).appendNewNode(L"Shape");
    ASSERT_EQ(instance->getContainerField(), L"children");
    G3dBase::addIsConnection(instance, L"label", L"outerLabel");

    GenElem* interface = G3dProtoDeclare::getProtoInterface(decl);
    G3dBase::removeFieldUndoable(interface, 0); // size
    // The new field goes last and has the default 5, which the instance must take as it holds no
    // value for it.
    G3dBase::setFieldValueText(interfaceField(decl, qwk::kTypeSFInt32, L"extra"), L"5");
    G3dBase::refreshProtoInstances(scene, L"Thing");

    // The interface was size, shape, items, label. Without size and with extra at the end, the
    // instance must list the remaining four in that order.
    EXPECT_EQ(valueNames(instance), L"shape items label extra");
    EXPECT_EQ(G3dBase::theField(fieldValue(instance, L"label"))->getString(), L"hello");
    EXPECT_EQ(G3dBase::theField(fieldValue(instance, L"extra"))->getInt(), 5);
    EXPECT_EQ(tags(fieldValue(instance, L"shape")), L"Sphere");
    EXPECT_EQ(tags(fieldValue(instance, L"items")), L"Shape");
    EXPECT_EQ(instance->getDEF(), L"Inst");
    EXPECT_EQ(instance->getContainerField(), L"children");
    // The checks still use the pointer taken before the refresh: the instance is updated in place
    // and stays under its Group.
    EXPECT_EQ(instance->parent(), group);
    EXPECT_EQ(G3dBase::connectedNodeField(instance, L"outerLabel"), L"label");

    // A field whose type changed starts at the new default.
    G3dBase::setFieldType(G3dBase::findInterfaceField(decl, L"label"), qwk::kTypeSFInt32);
    G3dBase::refreshProtoInstances(scene, L"Thing");
    EXPECT_EQ(G3dBase::theField(fieldValue(instance, L"label"))->type(), qwk::kTypeSFInt32);
}

TEST(Prototypes, AFieldMovedInTheInterfaceTakesItsValueToItsNewPlace)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = declareThing(scene);
    GenElem* instance = add(scene, L"Thing");
    // 3 differs from the declared default 2, so the value can be told apart from a fresh one after
    // the move.
    G3dBase::setFieldValueText(fieldValue(instance, L"size"), L"3");
    G3dField(fieldValue(instance, L"shape")).setNewNode(L"Sphere");
    G3dBase::addIsConnection(instance, L"size", L"outerSize");

    // size goes from the first place to the last, keeping its type.
    G3dBase::removeFieldUndoable(G3dProtoDeclare::getProtoInterface(decl), 0);
    // The interface now reads shape, items, size. The new size gets no default here, so the 3
    // expected below must come from the instance.
    interfaceField(decl, qwk::kTypeSFFloat, L"size");
    G3dBase::refreshProtoInstances(scene, L"Thing");

    EXPECT_EQ(valueNames(instance), L"shape items size");
    EXPECT_EQ(doubleOf(fieldValue(instance, L"size")), 3);
    EXPECT_EQ(tags(fieldValue(instance, L"shape")), L"Sphere");
    // Three fieldValues and one IS element make four children, so index 3 is the last one.
    ASSERT_EQ(instance->childCount(), 4);
    EXPECT_EQ(instance->getChild(3)->typeId(), vrml::kIsType) << "what is not a fieldValue follows them";
    EXPECT_EQ(G3dBase::connectedNodeField(instance, L"outerSize"), L"size");
}

// Connects two nodes of a body to three interface fields, looks the connections up from both ends,
// then removes one field and checks which connections are left.
TEST(Prototypes, IsConnections)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = G3dBase::addProtoDeclare(scene, L"Lamp");
    for (const wchar_t* name : {L"a", L"b", L"c"})
        interfaceField(decl, qwk::kTypeSFFloat, name);
    GenElem* body = G3dProtoDeclare::getProtoBody(decl);
    GenElem* first = add(body, L"PointLight");
    // The second light sits one level deeper, inside a Transform, so the searches below have to go
    // down the tree and not only over the body's own children.
    GenElem* second = add(add(body, L"Transform"), L"SpotLight");
    G3dBase::addIsConnection(first, L"intensity", L"a");
    G3dBase::addIsConnection(first, L"radius", L"b");
    G3dBase::addIsConnection(second, L"intensity", L"c");
    // Both nodes are connected to b, so the pruning below has to drop a connection from each.
    G3dBase::addIsConnection(second, L"radius", L"b");

    std::wstring nodeField;
    // The node is the return value; the name of its connected field comes back through nodeField.
    EXPECT_EQ(G3dBase::findIsConnection(body, L"c", nodeField), second);
    EXPECT_EQ(nodeField, L"intensity");
    // The look-ups also take the event names of a field: set_c finds the connection to c here, and
    // b_changed the one to b in the next check.
    EXPECT_EQ(G3dBase::protoBodyNodeForField(decl, L"set_c", nodeField), second);
    EXPECT_EQ(G3dBase::connectedNodeField(first, L"b_changed"), L"radius");

    G3dBase::removeFieldUndoable(G3dProtoDeclare::getProtoInterface(decl), 1); // b
    EXPECT_TRUE(G3dBase::pruneIsConnectionsUndoable(body));
    qwk::StringList protoFields, nodeFields;
    std::vector<GenElem*> nodes;
    // Fills three parallel lists: entry i of each belongs to the same connection.
    G3dBase::collectIsConnections(body, protoFields, nodes, nodeFields);
    // Four connections were made and the two to b are gone, which leaves first's to a and second's
    // to c, in the order of the nodes in the body.
    ASSERT_EQ(protoFields.count(), 2);
    EXPECT_EQ(protoFields.get(0), L"a");
    EXPECT_EQ(nodes[0], first);
    EXPECT_EQ(nodeFields.get(0), L"intensity");
    EXPECT_EQ(protoFields.get(1), L"c");
    EXPECT_EQ(nodes[1], second);
}

TEST(Prototypes, EditingAndRenaming)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* outer = declareThing(scene);
    // Puts a declaration where the Scene's own scope doesn't reach it.
    G3dBase::addProtoDeclare(G3dProtoDeclare::getProtoBody(outer), L"Nested");

    // Only declarations in the current edit scope can be opened. Nested lies in Thing's body, so
    // the call fails and must leave the editing state as it was.
    EXPECT_FALSE(doc->beginProtoEdit(L"Nested"));
    EXPECT_FALSE(doc->isEditingProto());
    EXPECT_FALSE(doc->isProtoDoc());
    EXPECT_EQ(doc->editScope(), scene);

    EXPECT_TRUE(doc->beginProtoEdit(L"Thing"));
    EXPECT_TRUE(doc->isProtoDoc());
    EXPECT_EQ(doc->getEditedProtoName(), L"Thing");
    // While a prototype is edited its body takes the place of the Scene as the scope for edits,
    // until endProtoEdit sets it back.
    EXPECT_EQ(doc->editScope(), G3dProtoDeclare::getProtoBody(outer));
    doc->endProtoEdit();
    EXPECT_FALSE(doc->isEditingProto());
    EXPECT_EQ(doc->editScope(), scene);

    GenElem* instance = add(scene, L"Thing");
    EXPECT_TRUE(G3dBase::renameProtoDeclareUndoable(scene, L"Thing", L"Other"));
    // The rename changes the declaration only. The instance keeps its old tag, finds no prototype
    // of that name and so resolves to no node.
    EXPECT_EQ(instance->getNodeType(), L"Thing");
    EXPECT_EQ(G3dBase::findProtoOfInstance(instance), nullptr);
    EXPECT_EQ(G3dBase::resolvedNode(instance), nullptr);
    // No declaration is called Thing any more, so there is nothing to rename.
    EXPECT_FALSE(G3dBase::renameProtoDeclare(scene, L"Thing", L"Again"));
}

TEST(Prototypes, ImportReportsEachConflictOnce)
{
    auto doc = newScene();
    declareThing(doc->getScene());
    auto other = newScene(L"/scenes/library.x3d");
    declareThing(other->getScene());
    G3dBase::addProtoDeclare(other->getScene(), L"Fresh");

    // Takes the place of the prompter while it lives, answers each box and keeps its text, so the
    // boxes can be counted.
    scenetest::AnsweringPrompter prompter;
    // Covers three cases in one call: Thing is already in the scene, Fresh is new, and Missing
    // isn't in the library either. Only the first brings up a box, and the call still returns
    // true.
    EXPECT_TRUE(doc->importProtoDeclares(listOf({L"Thing", L"Fresh", L"Missing"}), other.get()));
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(prompter.texts[0], L"The scene already contains a Proto or ExternProto of type Thing");
    qwk::StringList names;
    doc->listEditScopeProtoNames(names);
    // Missing has left no entry behind, and Thing is listed once.
    EXPECT_TRUE(names.equals(listOf({L"Thing", L"Fresh"})));

    // The import as an external prototype checks for the same conflict, so the count of texts goes
    // from one to two.
    EXPECT_TRUE(doc->importProtosAsExtern(listOf({L"Thing"}), listOf({L"library.x3d"}), other.get()));
    EXPECT_EQ(prompter.texts.size(), 2u);
    // A document without a Thing of its own, so this import meets no conflict and adds the
    // declaration.
    auto third = newScene(L"/scenes/third.x3d");
    EXPECT_TRUE(third->importProtosAsExtern(listOf({L"Thing"}), listOf({L"library.x3d#Thing"}), other.get()));
    GenElem* ext = G3dBase::findExternProto(third->getScene(), L"Thing");
    ASSERT_NE(ext, nullptr);
    // The external declaration gets the library's interface: size, shape and items.
    EXPECT_EQ(G3dBase::fieldElemCount(ext), 3);
}

TEST(ExternProtos, LoadsOnceAndFollowsTheFragment)
{
    ServedFiles files;
    G3dDoc* library = files.serve(L"lib.wrl");
    G3dBase::addProtoDeclare(library->getScene(), L"Ball");
    GenElem* other = G3dBase::addProtoDeclare(library->getScene(), L"Other");
    add(G3dProtoDeclare::getProtoBody(other), L"Switch");
    G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(other), 7, qwk::kTypeSFInt32, L"choice");
    auto doc = newScene();

    GenElem* ball = doc->loadExternProto(L"Ball", listOf({L"lib.wrl"}));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getNameAttr(), L"Ball");
    // Both repeats are answered from the cache, with and without the fragment, so they give the
    // same element and the load count stays at 1.
    EXPECT_EQ(doc->loadExternProto(L"Ball", listOf({L"lib.wrl"})), ball);
    EXPECT_EQ(doc->loadExternProto(L"Ball", listOf({L"lib.wrl#Ball"})), ball);
    EXPECT_EQ(files.loads(L"lib.wrl"), 1);

    // A fragment names the prototype taken from a library.
    GenElem* picked = doc->loadExternProto(L"Mine", listOf({L"lib.wrl#Other"}));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->getNameAttr(), L"Other");
    // The cache goes by the name in the fragment, not by the name asked for, so Elsewhere gets the
    // element that was loaded for Mine.
    EXPECT_EQ(doc->loadExternProto(L"Elsewhere", listOf({L"lib.wrl#Other"})), picked);
    // Other wasn't in the cache, so its first request loaded the file a second time; the request
    // for Elsewhere added none.
    EXPECT_EQ(files.loads(L"lib.wrl"), 2);
    // The fragment isn't part of the key, so prototypes from one library share the file's key and
    // are told apart by name.
    EXPECT_EQ(vrml::ExternProtoStack::urlKey(L"lib.wrl#Ball"),
              vrml::ExternProtoStack::urlKey(L"lib.wrl#Other"));
    // The URLs are tried in order. The first names no served file and the second a file without
    // that prototype, so the list runs out and the result is null.
    EXPECT_EQ(doc->loadExternProto(L"Ball", listOf({L"missing.wrl", L"lib.wrl#Nonesuch"})), nullptr);

    // An instance of an external prototype takes the loaded interface and body.
    GenElem* ext = G3dBase::addExternProto(doc->getScene(), L"Mine");
    // The URL has to be set before the instance is added, because the instance takes its fields
    // from the loaded prototype.
    G3dBase::setUrls(ext, listOf({L"lib.wrl#Other"}));
    GenElem* instance = add(doc->getScene(), L"Mine");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(G3dBase::isExternProtoInstance(instance));
    // The external declaration was given no fields of its own here, so choice can only come from
    // the loaded interface.
    EXPECT_EQ(valueNames(instance), L"choice");
    EXPECT_EQ(G3dBase::resolvedNode(instance)->getName(), L"Switch");
    EXPECT_EQ(G3dBase::resolveNodeTypeName(doc->getScene(), L"Mine"), L"Switch");
    // The instance uses the cached element itself, the same one the direct calls returned.
    EXPECT_EQ(G3dBase::getProtoDeclareOfInstance(instance), picked);
}

TEST(ExternProtos, ACurrentFileReferenceIsNeverCached)
{
    ServedFiles files;
    auto doc = newScene();
    G3dBase::addProtoDeclare(files.serve(L"")->getScene(), L"Local");
    G3dBase::addProtoDeclare(files.serve(L"lib.wrl")->getScene(), L"Local");
    // The URL has a fragment but names no file. The result is null, and the checks below make sure
    // that the attempt left no entry in the cache.
    EXPECT_EQ(doc->loadExternProto(L"Local", listOf({L"#Local"})), nullptr);
    EXPECT_EQ(doc->externProtos().count(), 0);
    EXPECT_EQ(doc->externProtos().find(L"Local", L"#Local"), nullptr);
    // The next URL is tried and cached under its own key.
    GenElem* found = doc->loadExternProto(L"Local", listOf({L"#Local", L"lib.wrl"}));
    ASSERT_NE(found, nullptr);
    // Only the URL that gave the prototype is entered; the skipped one still has no entry.
    ASSERT_EQ(doc->externProtos().count(), 1);
    EXPECT_EQ(doc->externProtos().keyAt(0), L"lib.wrl");
}
