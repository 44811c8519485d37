/*
 * Checks how a prototype's definition learns about its interface fields by following IS
 * connections into the declared body, and how instances get their fields from the declaration. The
 * helpers build declarations inside the scene of an in-memory document. A PNodeDef is then made
 * over a declaration, and buildProtoFieldDefs must run before its field definitions are read. The
 * cases cover a connection through a nested prototype, a prototype that contains itself, and a
 * value changed after the definition was built.
 */
#include "RuntimeFixture.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PNodeDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

namespace vrml::test {
namespace {

using qwk::GenElem;

GenElem* addNode(GenElem* parent, const std::wstring& tag)
{
    return G3dBase::createNode(parent, tag);
}

// The interface field is an SFFloat throughout, though the tests connect it to translation and
// diffuseColor: these walks follow names and connections, not matching value types.
GenElem* declare(GenElem* scope, const std::wstring& name, const std::wstring& field)
{
    GenElem* decl = G3dBase::addProtoDeclare(scope, name);
    G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(decl), 7, qwk::kTypeSFFloat, field);
    return decl;
}

class ProtoDefs : public RuntimeTest {
  protected:
    // Declared before scene, which is initialized from it; members are set up in the order of
    // their declaration.
    G3dDoc doc{L"/scenes/", nullptr, false};
    GenElem* scene = doc.getScene();
};

// PROTO Inner [ x ] { Transform { translation IS x } }
// PROTO Outer [ y, z ] { Inner { x IS y } Material { diffuseColor IS z } }
TEST_F(ProtoDefs, InterfaceFieldsTakeTheChangeClassesOfTheFieldsTheyFeed)
{
    GenElem* inner = declare(scene, L"Inner", L"x");
    G3dBase::addIsConnection(addNode(G3dProtoDeclare::getProtoBody(inner), L"Transform"), L"translation",
                             L"x");
    GenElem* outer = declare(scene, L"Outer", L"y");
    G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(outer), 7, qwk::kTypeSFFloat, L"z");
    GenElem* body = G3dProtoDeclare::getProtoBody(outer);
    // From here y leads to Inner's x and on to the translation of its Transform, so the walk
    // passes through two declarations. The field z reaches diffuseColor in one step.
    G3dBase::addIsConnection(addNode(body, L"Inner"), L"x", L"y");
    G3dBase::addIsConnection(addNode(body, L"Material"), L"diffuseColor", L"z");

    PNodeDef def(0, L"Outer", nullptr, outer, false);
    def.buildProtoFieldDefs();
    ASSERT_EQ(def.fieldDefs().size(), 2);
    const PFieldDef* y = def.fieldDefs().find(L"y");
    const PFieldDef* z = def.fieldDefs().find(L"z");
    EXPECT_EQ(y->sourceFieldName, L"translation");
    // y takes flag1 from translation and z takes flag2 from diffuseColor, so each change class
    // passes through the connections unmixed.
    EXPECT_EQ(y->flag1, 1);
    EXPECT_EQ(y->flag2, 0);
    EXPECT_EQ(z->sourceFieldName, L"diffuseColor");
    EXPECT_EQ(z->flag2, 1);
    // Outer's first body node is an Inner, itself a prototype, so the kind is found one level
    // deeper, at Inner's Transform; the Material comes second and does not count.
    EXPECT_TRUE(def.isProto());
    EXPECT_TRUE(def.isKindOf(getElemFactory()->findDef(L"Transform")->typeId()))
        << "the kind of the first built-in body node";
}

// PROTO A [ field SFFloat x 1 ] { A { x IS x } }
TEST_F(ProtoDefs, APrototypeInstantiatingItselfEndsTheWalkWithoutASource)
{
    GenElem* a = declare(scene, L"A", L"x");
    // The source of x is x of the same prototype, so following it would never end. The walk has to
    // notice this and leave the field without a source or change class.
    G3dBase::addIsConnection(addNode(G3dProtoDeclare::getProtoBody(a), L"A"), L"x", L"x");
    PNodeDef def(0, L"A", nullptr, a, false);
    def.buildProtoFieldDefs();
    const PFieldDef* x = def.fieldDefs().find(L"x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->sourceDef, nullptr);
    EXPECT_EQ(x->flag1 + x->flag2, 0);
}

// PROTO P [ inputOutput SFFloat y 2, inputOutput MFNode kids [] ]
//         { Transform { translation IS y } }
// An instance's interface fields come from the declaration as it stands
// when the instance is made, in declaration order, with the change classes
// their IS connections gave them.
TEST_F(ProtoDefs, InstanceFieldsComeFromTheInterfaceDeclaration)
{
    GenElem* decl = declare(scene, L"P", L"y");
    // Taken while y is the sole interface field, so index 0 is certain to be y.
    GenElem* y = G3dProtoDeclare::getProtoInterface(decl)->getChild(0);
    G3dBase::appendFieldElem(G3dProtoDeclare::getProtoInterface(decl), 7, qwk::kTypeMFNode, L"kids");
    G3dBase::addIsConnection(addNode(G3dProtoDeclare::getProtoBody(decl), L"Transform"), L"translation",
                             L"y");
    qwk::GenValue two(qwk::kTypeSFFloat);
    two.setDouble(2);
    G3dBase::setTheFieldValue(y, two);

    // Made with new because the scope takes it over, unlike the local definitions in the tests
    // above, which are never added to a scope.
    auto* def = new PNodeDef(0, L"P", nullptr, decl, false);
    def->buildProtoFieldDefs();
    top()->addNodeDef(def);
    qwk::GenValue seven(qwk::kTypeSFFloat);
    seven.setDouble(7);
    // The value changes from 2 to 7 after the field definitions were built, so an instance showing
    // 2 would mean the default had been copied too early.
    G3dBase::setTheFieldValue(y, seven);

    PNode* instance = top()->createNode(L"P");
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->fields().size(), 2);
    PField* field = instance->getField(L"y");
    EXPECT_EQ(instance->fields().indexOf(L"y"), 0);
    EXPECT_EQ(instance->fields().indexOf(L"kids"), 1);
    EXPECT_DOUBLE_EQ(field->value().getDouble(), 7.0) << "the declaration's present value";
    EXPECT_TRUE(field->flag1()) << "the change class of translation";
    EXPECT_EQ(field->owner(), instance);
    const PField* kids = instance->getField(L"kids");
    ASSERT_NE(kids, nullptr);
    // No value was declared for kids, yet the instance has a node list that can be read, with
    // nothing in it.
    EXPECT_EQ(kids->value().mfNode()->count(), 0);
}

} // namespace
} // namespace vrml::test
