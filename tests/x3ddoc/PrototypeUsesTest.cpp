// Finding every instance of a prototype below a scope: the in-use test and
// the instance update reach instances in other declarations' bodies and in
// node-valued field values of other instances.
#include "EditTestSupport.h"

#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <gtest/gtest.h>
#include <vector>

using namespace edit_test;
using vrml::G3dProtoDeclare;

namespace {

// The 7 is the same for each interface field declared here, so the fields differ only in type and
// name.
GenElem* interfaceField(GenElem* decl, int type, const std::wstring& name)
{
    return G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(decl), 7, type, name);
}

// MyApp (SFColor color) is used only inside MyBox's body, as its Shape's
// appearance; MyBox (SFNode look) has one instance in the Scene.
struct TwoProtos {
    // Members are initialised in the order they are declared, so doc has to stay above scene,
    // whose initialiser reads it. The unique_ptr owns the document; the raw pointers below point
    // into its tree and are good only as long as the fixture lives.
    std::unique_ptr<G3dDoc> doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* app = nullptr;
    GenElem* box = nullptr;
    GenElem* appInBody = nullptr;
    GenElem* boxInstance = nullptr;

    // The order matters: a prototype and its interface must exist before an element of its name is
    // added, because the instance takes its fields from the interface at that moment.
    TwoProtos()
    {
        app = G3dBase::addProtoDeclare(scene, L"MyApp");
        interfaceField(app, qwk::kTypeSFColor, L"color");
        add(G3dProtoDeclare::getProtoBody(app), L"Appearance");
        box = G3dBase::addProtoDeclare(scene, L"MyBox");
        interfaceField(box, qwk::kTypeSFNode, L"look");
        GenElem* shape = add(G3dProtoDeclare::getProtoBody(box), L"Shape");
        // MyApp is declared in the Scene and not in MyBox's body, so this only becomes an instance
        // because the look-up of the name goes on to the enclosing scope.
        appInBody = add(shape, L"MyApp", L"appearance");
        boxInstance = add(scene, L"MyBox");
    }
};

TEST(PrototypeUses, InstancesInBodiesAndFieldValuesCount)
{
    TwoProtos s;
    ASSERT_NE(s.appInBody, nullptr);
    ASSERT_TRUE(G3dBase::isProtoInstance(s.appInBody));
    EXPECT_TRUE(G3dBase::containsNodeOfType(s.scene, L"MyApp"));
    EXPECT_TRUE(G3dBase::containsNodeOfType(s.scene, L"MyBox"));
    EXPECT_FALSE(G3dBase::containsNodeOfType(s.scene, L"Other"));

    // Only in the node-valued field value of an instance.
    GenElem* other = G3dBase::addProtoDeclare(s.scene, L"Other");
    add(G3dProtoDeclare::getProtoBody(other), L"Group");
    // A declaration alone is no use of the prototype, even when its body holds a node.
    ASSERT_FALSE(G3dBase::containsNodeOfType(s.scene, L"Other"));
    GenElem* look = G3dBase::findFieldValue(s.boxInstance, L"look");
    ASSERT_NE(look, nullptr);
    // The new node becomes a child of the fieldValue element and not of the Scene, so the search
    // finds it only by going down into the values of boxInstance.
    G3dField(look).setNewNode(L"Other");
    EXPECT_TRUE(G3dBase::containsNodeOfType(s.scene, L"Other"));
}

TEST(PrototypeUses, ANestedDeclarationOfTheNameHidesTheOuterOne)
{
    TwoProtos s;
    GenElem* body = G3dProtoDeclare::getProtoBody(s.box);
    GenElem* inner = G3dBase::addProtoDeclare(body, L"MyApp");
    add(G3dProtoDeclare::getProtoBody(inner), L"Appearance");
    // The instance was created while only the Scene's MyApp existed. Its prototype is looked up by
    // name from where it stands, so the nearer declaration takes over at once.
    ASSERT_EQ(G3dBase::findProtoOfInstance(s.appInBody), inner);
    // Seen from the Scene, MyApp means the outer declaration. The only element with that tag now
    // belongs to the inner one, so it must not count as a use of the outer.
    EXPECT_FALSE(G3dBase::containsNodeOfType(s.scene, L"MyApp"));
    std::vector<GenElem*> found;
    // Started from the body, the same name means the inner declaration, and the same element is
    // now a match.
    G3dBase::collectProtoInstances(body, L"MyApp", found);
    EXPECT_EQ(found, std::vector<GenElem*>{s.appInBody});
}

TEST(PrototypeUses, UpdateReachesInstancesInBodiesAndFieldValues)
{
    TwoProtos s;
    GenElem* look = G3dBase::findFieldValue(s.boxInstance, L"look");
    G3dField(look).setNewNode(L"MyApp");
    // The value is set on this one instance, so finding it again after the update shows that it
    // was carried over.
    G3dBase::setFieldValueText(G3dBase::findFieldValue(G3dBase::firstNodeChild(look), L"color"), L"0 1 0");

    // Both instances were created when the interface held color alone, so shine has to reach them
    // afterwards, along with its default of 0.5.
    G3dBase::setFieldValueText(interfaceField(s.app, qwk::kTypeSFFloat, L"shine"), L"0.5");
    G3dBase::updateProtoInstances(s.scene, L"MyApp");

    GenElem* shape = G3dProtoDeclare::firstBodyNode(s.box);
    // The node is fetched again through the Shape's field and not taken from s.appInBody, so the
    // check holds even if the update put a new element in its place.
    GenElem* appNow = G3dField(G3dBase::findFieldByName(shape, "appearance")).getNode();
    ASSERT_NE(appNow, nullptr);
    ASSERT_NE(G3dBase::findFieldValue(appNow, L"shine"), nullptr);
    EXPECT_DOUBLE_EQ(G3dBase::theField(G3dBase::findFieldValue(appNow, L"shine"))->getDouble(), 0.5);

    GenElem* inValue = G3dBase::firstNodeChild(G3dBase::findFieldValue(s.boxInstance, L"look"));
    ASSERT_NE(inValue, nullptr);
    ASSERT_NE(G3dBase::findFieldValue(inValue, L"shine"), nullptr);
    // A kept field keeps the instance's value.
    const qwk::GenValue* color = G3dBase::theField(G3dBase::findFieldValue(inValue, L"color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->getColor(), qwk::Color3F(0, 1, 0));
}

} // namespace

namespace {

// The first half prunes while the connected interface field exists, the second after it is gone.
TEST(PrototypeUses, PruningRecordsNothingWhenNoConnectionIsStale)
{
    TwoProtos s;
    GenElem* body = G3dProtoDeclare::getProtoBody(s.app);
    GenElem* appearance = G3dBase::firstNodeChild(body);
    G3dBase::addIsConnection(appearance, L"metadata", L"color");
    // Clears the steps of the set-up, so that canUndo below tells only whether the pruning
    // recorded something.
    s.doc->clearUndoHistory();
    G3dBase::pruneIsConnectionsUndoable(body);
    EXPECT_FALSE(s.doc->canUndo());
    EXPECT_EQ(G3dBase::isConnectionCount(appearance), 1);

    // A connection to a removed interface field goes, as one undo step.
    G3dBase::removeFieldUndoable(G3dProtoDeclare::getProtoInterface(s.app), 0);
    // Without this the removal of the field would still be in the history, and the undo below
    // could revert that step instead of the pruning.
    s.doc->clearUndoHistory();
    G3dBase::pruneIsConnectionsUndoable(body);
    EXPECT_EQ(G3dBase::isConnectionCount(appearance), 0);
    ASSERT_TRUE(s.doc->undo(nullptr));
    // The connection is back although its interface field is still missing: the undo reverts the
    // pruning alone.
    EXPECT_EQ(G3dBase::isConnectionCount(appearance), 1);
}

} // namespace

namespace {

TEST(PrototypeUses, AnInstanceThatFollowsTheInterfaceKeepsItsFieldsAndTakesTheNewBodyType)
{
    TwoProtos s;
    GenElem* color = G3dBase::findFieldValue(s.appInBody, L"color");
    G3dBase::setFieldValueText(color, L"1 0 0");
    // The attribute holds the type of the first node in the prototype's body, which is what the
    // update has to bring up to date.
    ASSERT_EQ(s.appInBody->getAttrString(L"proxyNodeType"), L"Appearance");
    GenElem* body = G3dProtoDeclare::getProtoBody(s.app);
    // Only the body changes; the interface still has its one field, so the instance's fields
    // already match it.
    G3dBase::removeNodeChildren(body);
    add(body, L"Material");
    G3dBase::updateProtoInstances(s.scene, L"MyApp");
    // Compares element pointers: the fieldValue must be the same object as before, not an equal
    // copy.
    EXPECT_EQ(G3dBase::findFieldValue(s.appInBody, L"color"), color) << "not rebuilt";
    EXPECT_EQ(s.appInBody->getAttrString(L"proxyNodeType"), L"Material");
}

} // namespace
