// Node creation by type and prototype name, field acceptance and the
// containerField rules.
#include "EditTestSupport.h"

#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <gtest/gtest.h>

using namespace edit_test;

namespace {

// A prototype named name whose body is one node of bodyType.
GenElem* declare(GenElem* scope, const std::wstring& name, const std::wstring& bodyType)
{
    // The scope settles where the name can be seen from: callers pass the Scene or the ProtoBody
    // of another prototype. The declaration is returned rather than the body node, which callers
    // reach with firstBodyNode.
    GenElem* decl = G3dBase::addProtoDeclare(scope, name);
    add(vrml::G3dProtoDeclare::getProtoBody(decl), bodyType);
    return decl;
}

// "Holder": interface field MFNode "kids" tied to the children of its body Group.
GenElem* declareHolder(GenElem* scope)
{
    GenElem* decl = declare(scope, L"Holder", L"Group");
    G3dBase::appendFieldElem(vrml::G3dProtoDeclare::getProtoInterface(decl), 7, qwk::kTypeMFNode, L"kids");
    // Without this connection, kids would be a bare MFNode field. With it, which nodes an instance
    // of Holder takes in kids is decided by the children field of the Group in the body.
    G3dBase::addIsConnection(vrml::G3dProtoDeclare::firstBodyNode(decl), L"children", L"kids");
    return decl;
}

} // namespace

TEST(NodeCreation, CreatesBuiltinNodesAndInstancesByName)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* group = add(scene, L"Group");
    declare(scene, L"Ball", L"Shape");
    // The ExternProtoDeclare is added before the ProtoDeclare of the same name, so a lookup that
    // simply took the first declaration would pick the wrong kind and fail the row for Both.
    G3dBase::addExternProto(scene, L"Both");
    declare(scene, L"Both", L"Transform");
    // The body is a Sphere, but the name is that of a built-in type. The row for Box tells the two
    // apart by the tag: Box for the built-in node, ProtoInstance for the prototype.
    declare(scene, L"Box", L"Sphere");
    GenElem* holder = declare(scene, L"Holder", L"Group");
    // This Group serves as a parent deep inside a prototype: to resolve Ball from here, the lookup
    // has to leave the body of Holder and go on in the Scene.
    GenElem* insideBody = vrml::G3dProtoDeclare::firstBodyNode(holder);

    struct Case {
        GenElem* parent;
        const wchar_t* typeName;
        const wchar_t* tag;            // nullptr: nothing is created
        const wchar_t* containerField; // checked when not null
        int declarationType;           // of an instance's prototype
    };
    const Case cases[] = {
        // the inputOnly addChildren before children is skipped
        {group, L"Transform", L"Transform", L"children", 0},
        // a Scene declaration is seen from inside a ProtoBody
        {insideBody, L"Ball", L"ProtoInstance", nullptr, vrml::kProtoDeclareType},
        // within one scope a ProtoDeclare wins over an ExternProtoDeclare
        {scene, L"Both", L"ProtoInstance", nullptr, vrml::kProtoDeclareType},
        // a built-in type name wins over a prototype of that name
        {scene, L"Box", L"Box", nullptr, 0},
        {scene, L"Nothing", nullptr, nullptr, 0},
        {scene, L"", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        // The rows share one document and the created nodes stay in it, so the count is read
        // afresh for each row. It is also the index at which an appended node has to turn up.
        const int before = c.parent->childCount();
        GenElem* node = G3dBase::createNode(c.parent, c.typeName);
        if (!c.tag) {
            EXPECT_EQ(node, nullptr);
            // A name that cannot be resolved must not leave a half-made child behind.
            EXPECT_EQ(c.parent->childCount(), before);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getName(), c.tag);
        EXPECT_EQ(c.parent->getChild(before), node);
        if (c.containerField) {
            EXPECT_EQ(node->getContainerField(), c.containerField);
        }
        if (c.declarationType) {
            // The element of an instance is named ProtoInstance, so the name of its prototype is
            // reported by getNodeType instead.
            EXPECT_EQ(node->getNodeType(), c.typeName);
            ASSERT_NE(G3dBase::findProtoOfInstance(node), nullptr);
            // For Both, this check shows which of the two declarations was taken, as they share
            // the name.
            EXPECT_EQ(G3dBase::findProtoOfInstance(node)->typeId(), c.declarationType);
        }
    }
    // A prototype declared in a ProtoBody is not seen from the Scene.
    declare(vrml::G3dProtoDeclare::getProtoBody(holder), L"Inner", L"Box");
    EXPECT_EQ(G3dBase::createNode(scene, L"Inner"), nullptr);
}

TEST(NodeCreation, PlacesAndUndoesNewNodes)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* group = add(scene, L"Group");
    add(group, L"Shape");
    add(group, L"Shape");
    GenElem* inserted = G3dBase::insertNewNodeUndoable(group, 1, L"Transform");
    EXPECT_EQ(tags(group), L"Shape Transform Shape");
    EXPECT_EQ(inserted, group->getChild(1));
    // This call takes a type id and no index, so the node is appended after the second Shape.
    EXPECT_EQ(G3dBase::createNodeOfTypeUndoable(group, vrml::nodeTypeIdOf(L"Transform"))->getName(),
              L"Transform");
    EXPECT_EQ(tags(group), L"Shape Transform Shape Transform");
    // Each undoable call leaves its own undo step. The first undo takes back the appended
    // Transform, the second the one inserted at index 1, and the two Shapes remain.
    ASSERT_TRUE(doc->undo(nullptr));
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_EQ(tags(group), L"Shape Shape");

    // A node that goes into a fallback field names that field.
    GenElem* shape = G3dBase::addChildNodeOfTypeUndoable(group, L"nonesuch", 102);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getContainerField(), L"children");
    // A Box has no field to fall back on for this node, so the result is null rather than a node
    // in a field that does not take it.
    EXPECT_EQ(G3dBase::addChildNodeOfTypeUndoable(add(scene, L"Box"), L"geometry", 102), nullptr);
}

TEST(NodeCreation, FieldAcceptance)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* group = add(scene, L"Group");
    GenElem* shape = add(scene, L"Shape");
    addDef(shape, L"Box", L"B");
    GenElem* otherShape = add(scene, L"Shape");
    declareHolder(scene);
    declare(scene, L"MyBox", L"Box");
    GenElem* instance = add(scene, L"Holder");
    ASSERT_NE(instance, nullptr);
    // The USE stands directly in the Scene, while the checks below ask about other parents. It is
    // therefore judged by the Box it names, not by its present place.
    GenElem* useBox = addUse(scene, L"B", L"");
    // No node has this DEF name, so the USE leads to nothing, and even a geometry field has to
    // refuse it.
    GenElem* useNothing = addUse(scene, L"Nobody", L"");

    // A field that can be read and written also answers to its set_ name, with the same result for
    // accepted and refused types. Equal answers alone would also come from a check that refuses
    // everything, so the lines after the loop pin the answers for Transform and Box.
    for (const wchar_t* type : {L"Box", L"Transform", L"MyBox"}) {
        EXPECT_EQ(G3dBase::acceptsNodeType(group, L"set_children", type),
                  G3dBase::acceptsNodeType(group, L"children", type))
            << type;
    }
    EXPECT_TRUE(G3dBase::acceptsNodeType(group, L"children", L"Transform"));
    EXPECT_FALSE(G3dBase::acceptsNodeType(group, L"children", L"Box"));
    // An instance counts as the node its prototype's body holds: MyBox has a Box there and so fits
    // geometry.
    EXPECT_TRUE(G3dBase::acceptsNodeType(shape, L"geometry", L"MyBox"));
    // The _changed name leads to the field just as the set_ name does, here with the type given as
    // an id.
    EXPECT_TRUE(G3dBase::acceptsNodeTypeId(shape, L"geometry_changed", 12));

    // On an instance the IS connection leads to the body Group's children.
    EXPECT_TRUE(G3dBase::acceptsNodeType(instance, L"kids", L"Transform"));
    EXPECT_FALSE(G3dBase::acceptsNodeType(instance, L"kids", L"Box"));
    // The interface of Holder declares only kids, so a node for any other field name is refused,
    // whatever its type.
    EXPECT_FALSE(G3dBase::acceptsNodeType(instance, L"other", L"Transform"));

    // Here the parent is only a type name with no node behind it. The first argument gives the
    // place from which prototype names such as Holder and MyBox are looked up.
    EXPECT_TRUE(G3dBase::typeAcceptsNodeType(scene, L"Shape", L"geometry", L"MyBox"));
    EXPECT_FALSE(G3dBase::typeAcceptsNodeType(scene, L"Group", L"children", L"MyBox"));
    EXPECT_TRUE(G3dBase::typeAcceptsNodeType(scene, L"Holder", L"kids", L"Transform"));
    // Both sides go through a prototype: kids leads to the children of a Group, MyBox counts as a
    // Box, and children does not take a Box.
    EXPECT_FALSE(G3dBase::typeAcceptsNodeType(scene, L"Holder", L"kids", L"MyBox"));

    EXPECT_TRUE(G3dBase::acceptsNode(otherShape, L"geometry", useBox));
    EXPECT_FALSE(G3dBase::acceptsNode(group, L"children", useBox));
    EXPECT_FALSE(G3dBase::acceptsNode(otherShape, L"geometry", useNothing));
    // The Box with the name B was the last node added to shape, so it is the last child. The USE
    // has to resolve to that very element, not to a copy.
    EXPECT_EQ(G3dBase::resolvedNode(useBox), shape->getChild(shape->childCount() - 1));
    // Holder is judged by the Group in its body and MyBox by its Box, so only the first is a child
    // node.
    EXPECT_TRUE(G3dBase::isChildNodeTypeName(scene, L"Holder"));
    EXPECT_FALSE(G3dBase::isChildNodeTypeName(scene, L"MyBox"));
}

TEST(NodeCreation, RepairsUnsetContainerFields)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = declare(scene, L"Figure", L"Group");
    G3dBase::appendFieldElem(vrml::G3dProtoDeclare::getProtoInterface(decl), 7, qwk::kTypeMFNode, L"skin");
    GenElem* instance = add(scene, L"Figure");
    GenElem* skinValue = G3dBase::findFieldValue(instance, L"skin");
    ASSERT_NE(skinValue, nullptr);
    // The plain addChild stores the given mark as the container field, which leaves the node in
    // the unset state that the repair looks for. The asserts below make sure of that before the
    // repair runs.
    GenElem* skinShape = skinValue->addChild(0, L"Shape", 0, L"##", L"", L"", L"");
    GenElem* shape = add(scene, L"Shape");
    GenElem* box = shape->addChild(0, L"Box", 0, L"##", L"", L"", L"");
    // This node stands directly under the Scene, which has no field to name, so the repair has to
    // leave its mark alone.
    GenElem* top = scene->addChild(0, L"Transform", scene->childCount(), L"##", L"", L"", L"");
    ASSERT_EQ(skinShape->getContainerField(), L"##");
    ASSERT_EQ(box->getContainerField(), L"##");

    // One call at the Scene reaches both nested nodes. The Shape in the fieldValue takes the name
    // of that field, skin, and the Box takes the field of its Shape that accepts it, geometry.
    G3dBase::fixContainerFieldsRecursive(scene);
    EXPECT_EQ(skinShape->getContainerField(), L"skin");
    EXPECT_EQ(box->getContainerField(), L"geometry");
    EXPECT_EQ(top->getContainerField(), L"##");
    // A node made directly in a fieldValue stands in its field.
    EXPECT_EQ(G3dBase::createNode(skinValue, L"Shape")->getContainerField(), L"skin");
}

TEST(NodeCreation, ContainerFieldIsWrittenWhenAReaderWouldChooseAnother)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    struct Case {
        const wchar_t* parent;
        const wchar_t* child;
        const wchar_t* field;
        bool written;
    };
    // The last column is true where a reader that finds no containerField would choose another
    // field. A Shape in a Collision is taken to be in children, so proxy has to be written. Of the
    // six texture fields of TextureBackground only backTexture goes without saying. A HAnimJoint
    // in children is written too, because the field assumed for it is a different one.
    const Case cases[] = {
        {L"Shape", L"Box", L"geometry", false},
        {L"Group", L"HAnimJoint", L"children", true},
        {L"HAnimHumanoid", L"Shape", L"skin", true},
        {L"Group", L"Transform", L"", false},
        {L"Collision", L"Shape", L"proxy", true},
        {L"Collision", L"Shape", L"children", false},
        {L"MetadataSet", L"MetadataString", L"value", true},
        {L"MetadataSet", L"MetadataString", L"metadata", false},
        {L"BallJoint", L"RigidBody", L"body2", true},
        {L"BallJoint", L"RigidBody", L"body1", false},
        {L"TextureBackground", L"ImageTexture", L"backTexture", false},
        {L"TextureBackground", L"ImageTexture", L"bottomTexture", true},
        {L"TextureBackground", L"ImageTexture", L"frontTexture", true},
        {L"TextureBackground", L"ImageTexture", L"leftTexture", true},
        {L"TextureBackground", L"ImageTexture", L"rightTexture", true},
        {L"TextureBackground", L"ImageTexture", L"topTexture", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.parent) + L" " + c.child + L" " + c.field);
        GenElem* parent = add(scene, c.parent);
        GenElem* child = add(parent, c.child, c.field);
        ASSERT_NE(child, nullptr);
        // Sets the field of the row outright, so that the check sees exactly this value, whatever
        // add has stored.
        G3dBase::setContainerField(child, c.field);
        EXPECT_EQ(G3dBase::checkContainerField(parent, child), c.written);
    }

    // A USE compares with the default of the node it names.
    GenElem* joint = add(scene, L"BallJoint");
    addDef(joint, L"RigidBody", L"Body", L"body1");
    GenElem* use = addUse(joint, L"Body", L"body2");
    EXPECT_TRUE(G3dBase::checkContainerField(joint, use));
    // In the table above, body1 is the field assumed for a RigidBody in a BallJoint, so once the
    // USE stands there nothing needs to be written.
    G3dBase::setContainerField(use, L"body1");
    EXPECT_FALSE(G3dBase::checkContainerField(joint, use));
}

TEST(NodeCreation, FieldAccessOfNamedNodes)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    addDef(scene, L"TimeSensor", L"Clock");
    EXPECT_EQ(G3dBase::fieldAccessOfDefNode(scene, L"Clock", L"cycleTime"), 4);
    EXPECT_EQ(G3dBase::fieldAccessOfDefNode(scene, L"Clock", L"set_loop"), 7);
    // Zero is the answer for a field the node lacks as well as for a name no node has, so a caller
    // cannot tell the two cases apart.
    EXPECT_EQ(G3dBase::fieldAccessOfDefNode(scene, L"Clock", L"nonesuch"), 0);
    EXPECT_EQ(G3dBase::fieldAccessOfDefNode(scene, L"Nobody", L"loop"), 0);
}
