// The XML structural elements: their registration, attributes, child lists
// and containerField rules, on a catalogue factory of the test's own.
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/Web3dSite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

using enum qwk::GenValueType;

// One expected attribute. Its place in the element's list is part of the expectation, because
// AttributesAndChildLists fetches definitions by index and compares them one by one.
struct Attr {
    const wchar_t* name;
    int type;
    uint32_t flags;
    // Compared with the default value's toString(), so an unset integer is written L"0" and an
    // unset boolean L"false", while an unset string is L"".
    const wchar_t* defaultText; // the default's text form
};

// One expected attribute that holds child nodes. The flags and default of such an attribute are
// not part of the comparison, so there is no column for them.
struct ChildList {
    const wchar_t* name;
    int type;
    // Compared as a whole vector, so the order of the ids matters: {318, 328, 309} would not match
    // {309, 318, 328}.
    std::vector<int32_t> accepts;
};

// One structural element as the catalogue must define it. The attributes come before the child
// lists in the definition, and both share one index sequence.
struct Element {
    int typeId;
    const wchar_t* name;
    std::vector<Attr> attrs;
    std::vector<ChildList> childLists;
};

// The accepted types of the general content lists: ProtoInstance (318), a node in general (328)
// and USE (309). It has to stay above kElements, which copies it during initialisation; objects in
// one source file are initialised in the order they are defined.
const std::vector<int32_t> kAnyNode = {318, 328, 309};

// clang-format off
const Element kElements[] = {
    {320, L"G3dDoc",
     {{L"filename", kTypeSFString, 1, L""}, {L"absPath", kTypeSFString, 1, L""},
      {L"encoding", kTypeSFString, 1, L""}, {L"worldURL", kTypeSFString, 1, L""},
      {L"fileFormat", kTypeSFInt32, 1, L"0"}, {L"isProtoDoc", kTypeSFBool, 1, L"false"}},
     {{L"x3d", kTypeSFNode, {301}}, {L"g3dview", kTypeMFNode, {321}}}},
    {301, L"X3D",
     {{L"profile", kTypeSFString, 3, L"Immersive"}, {L"version", kTypeSFString, 3, L""},
      {L"xmlns:xsd", kTypeSFString, 0, L"http://www.w3.org/2001/XMLSchema-instance"},
      {L"xsd:noNamespaceSchemaLocation", kTypeSFString, 0, L"" ORVEL_WEB3D_SCHEMA_SITE "x3d-3.0.xsd"}},
     {{L"head", kTypeSFNode, {302}}, {L"scene", kTypeSFNode, {305}}}},
    {302, L"head", {}, {{L"component", kTypeMFNode, {303}}, {L"meta", kTypeMFNode, {304}}}},
    {303, L"component", {{L"name", kTypeSFString, 3, L""}, {L"level", kTypeSFInt32, 3, L"0"}}, {}},
    {304, L"meta",
     {{L"name", kTypeSFString, 3, L""}, {L"content", kTypeSFString, 3, L""},
      {L"http-equiv", kTypeSFString, 3, L""}, {L"scheme", kTypeSFString, 3, L""},
      {L"xml:lang", kTypeSFString, 2, L""}, {L"dir", kTypeSFString, 2, L""}},
     {}},
    {305, L"Scene", {},
     {{L"protoDeclare", kTypeMFNode, {315}}, {L"externProtoDeclare", kTypeMFNode, {314}},
      {L"route", kTypeMFNode, {306}}, {L"import", kTypeMFNode, {307}}, {L"export", kTypeMFNode, {308}},
      {L"children", kTypeMFNode, kAnyNode}}},
    {306, L"ROUTE",
     {{L"fromNode", kTypeSFString, 3, L""}, {L"fromField", kTypeSFString, 3, L""},
      {L"toNode", kTypeSFString, 3, L""}, {L"toField", kTypeSFString, 3, L""}},
     {}},
    {307, L"IMPORT",
     {{L"InlineDEF", kTypeSFString, 3, L""}, {L"exportedDEF", kTypeSFString, 3, L""},
      {L"AS", kTypeSFString, 3, L""}},
     {}},
    {308, L"EXPORT", {{L"localDEF", kTypeSFString, 3, L""}, {L"AS", kTypeSFString, 3, L""}}, {}},
    {309, L"USE",
     {{L"DEF", kTypeSFString, 3, L""}, {L"containerField", kTypeSFString, 3, L""},
      {L"nodeType", kTypeSFString, 1, L""}, {L"wireframe", kTypeSFBool, 1, L"false"}},
     {}},
    {310, L"field",
     {{L"name", kTypeSFString, 3, L""}, {L"type", kTypeSFInt32, 3, L"0"},
      {L"accessType", kTypeSFInt32, 3, L"0"}, {L"value", kTypeSFString, 3, L""},
      {L"xml:space", kTypeSFString, 3, L""}, {L"appInfo", kTypeSFString, 3, L""},
      {L"documentation", kTypeSFString, 3, L""}, {L"theField", kTypeSFString, 1, L""}},
     {{L"children", kTypeMFNode, kAnyNode}, {L"protoDeclare", kTypeMFNode, {315}}}},
    {311, L"fieldValue",
     {{L"name", kTypeSFString, 3, L""}, {L"value", kTypeSFString, 3, L""},
      {L"type", kTypeSFInt32, 3, L"0"}, {L"accessType", kTypeSFInt32, 3, L"0"},
      {L"theField", kTypeSFString, 1, L""}},
     {{L"children", kTypeMFNode, kAnyNode}}},
    {312, L"IS", {}, {{L"connect", kTypeMFNode, {313}}}},
    {313, L"connect", {{L"nodeField", kTypeSFString, 3, L""}, {L"protoField", kTypeSFString, 3, L""}}, {}},
    // appInfo and documentation are saved (flags 3), as on `field`.
    {314, L"ExternProtoDeclare",
     {{L"name", kTypeSFString, 3, L""}, {L"appInfo", kTypeSFString, 3, L""},
      {L"documentation", kTypeSFString, 3, L""}, {L"url", kTypeMFString, 3, L""},
      {L"foundUrl", kTypeSFString, 1, L""}},
     {{L"field", kTypeMFNode, {310}}}},
    {315, L"ProtoDeclare",
     {{L"name", kTypeSFString, 3, L""}, {L"appInfo", kTypeSFString, 3, L""},
      {L"documentation", kTypeSFString, 3, L""}},
     {{L"protoInterface", kTypeSFNode, {316}}, {L"protoBody", kTypeSFNode, {317}}}},
    {316, L"ProtoInterface", {}, {{L"field", kTypeMFNode, {310}}}},
    {317, L"ProtoBody", {},
     {{L"protoDeclare", kTypeMFNode, {315}}, {L"externProtoDeclare", kTypeMFNode, {314}},
      {L"route", kTypeMFNode, {306}}, {L"children", kTypeMFNode, kAnyNode}}},
    {318, L"ProtoInstance",
     {{L"nodeType", kTypeSFString, 1, L""}, {L"name", kTypeSFString, 3, L""},
      {L"proxyNodeType", kTypeSFString, 1, L""}, {L"containerField", kTypeSFString, 3, L""},
      {L"DEF", kTypeSFString, 3, L""}, {L"USE", kTypeSFString, 3, L""},
      {L"wireframe", kTypeSFBool, 1, L"false"}},
     {{L"protoDeclare", kTypeMFNode, {315}}, {L"is", kTypeMFNode, {312}},
      {L"fieldValue", kTypeMFNode, {311}}, {L"children", kTypeMFNode, kAnyNode}}},
};
// clang-format on

} // namespace

// The table must be a prefix of definitions(): row i matches definition i by name and id, and
// further definitions may follow. Moving a row in the table or in the catalogue therefore fails
// here.
TEST(StructuralElements, RegisteredFirstInTheirOrder)
{
    G3dElemFactory factory;
    const std::vector<qwk::GenElemDef*> defs = factory.definitions();
    // Fatal on purpose, since the loop below indexes defs up to the size of the table.
    ASSERT_GE(defs.size(), std::size(kElements));
    for (size_t i = 0; i < std::size(kElements); ++i) {
        EXPECT_EQ(defs[i]->getName(), kElements[i].name);
        EXPECT_EQ(defs[i]->typeId(), kElements[i].typeId);
        EXPECT_NE(dynamic_cast<G3dElemDef*>(defs[i]), nullptr);
    }
    // An id can be accepted as a child without having a definition. 328 appears in kAnyNode and
    // 321 in the g3dview list of G3dDoc, yet a lookup by either id must give null.
    for (int id : {128, 129, 130, 182, 319, 321, 328})
        EXPECT_EQ(factory.findDefById(id), nullptr) << id;
    // G3dDoc comes first in the order although its id is higher than the 301 to 318 that follow,
    // so a lookup by id cannot be a plain offset into the list.
    EXPECT_EQ(factory.findDefById(320)->getName(), L"G3dDoc");
}

TEST(StructuralElements, AttributesAndChildLists)
{
    G3dElemFactory factory;
    for (const Element& e : kElements) {
        SCOPED_TRACE(testing::Message() << "element " << e.typeId);
        const qwk::GenElemDef* def = factory.findDefById(e.typeId);
        // Ends the whole test when a definition is absent, because the lines below dereference it.
        // The elements after it in the table are then not compared in that run.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->getName(), e.name);
        // These values are the same for each structural element, which is why the table has no
        // columns for them.
        EXPECT_EQ(def->version(), 20);
        EXPECT_TRUE(def->abstractTypes().empty());
        EXPECT_EQ(def->uiCategory(), 0);
        EXPECT_EQ(def->paletteGroup(), 0);
        EXPECT_EQ(def->resourceId(), 0);
        // Attributes and child lists are counted together. X3D has 4 attributes and 2 child lists,
        // so its definition must hold 6. The check is fatal because attrDefAt is called with each
        // index up to that count.
        ASSERT_EQ(def->attrDefCount(), static_cast<int>(e.attrs.size() + e.childLists.size()));
        // Runs on through both loops. For X3D the attributes take indexes 0 to 3, then head is
        // read at 4 and scene at 5.
        int i = 0;
        for (const Attr& a : e.attrs) {
            const qwk::GenAttrDef* d = def->attrDefAt(i++);
            // The index has already been advanced, so the number in a failure message counts from
            // one: the first attribute is reported as 1.
            SCOPED_TRACE(testing::Message() << "attribute " << i);
            EXPECT_EQ(d->name(), a.name);
            EXPECT_EQ(d->access(), 0);
            EXPECT_EQ(d->type(), a.type);
            EXPECT_EQ(d->flags(), a.flags);
            EXPECT_EQ(d->version(), 20);
            EXPECT_EQ(d->defaultValue().toString(), a.defaultText);
        }
        for (const ChildList& c : e.childLists) {
            const qwk::GenAttrDef* d = def->attrDefAt(i++);
            SCOPED_TRACE(testing::Message() << "child list " << i);
            EXPECT_EQ(d->name(), c.name);
            EXPECT_EQ(d->access(), 0);
            EXPECT_EQ(d->type(), c.type);
            EXPECT_EQ(d->acceptedTypes(), c.accepts);
        }
    }
}

// A new element starts with its definition's defaults, here the profile and the empty version, but
// an attribute can also exist in the definition alone.
TEST(StructuralElements, NewX3dElement)
{
    G3dElemFactory factory;
    // The pointer takes over the element that newElement returns, so it is freed at the end of the
    // test even when an expectation fails.
    std::unique_ptr<qwk::GenElem> x3d(factory.newElement(L"X3D"));
    EXPECT_EQ(x3d->typeId(), 301);
    EXPECT_EQ(x3d->getAttrString(L"profile"), L"Immersive");
    EXPECT_EQ(x3d->getAttrString(L"version"), L"");
    // The schema attributes are written by the XML writer itself, never created.
    EXPECT_EQ(x3d->findAttr(L"xmlns:xsd"), nullptr);
    // The definition still holds the default, so code that needs the namespace text has to ask the
    // definition and not the element.
    EXPECT_EQ(factory.findDef(L"X3D")->findAttrDef(L"xmlns:xsd")->defaultValue().getString(),
              L"http://www.w3.org/2001/XMLSchema-instance");
}

// resolveContainerField answers twice: the return value says whether the parent takes the child
// type, and the string passed in receives the name of the field it goes to.
TEST(StructuralElements, ContainerFieldOfStructuralChildren)
{
    G3dElemFactory factory;
    struct Case {
        const wchar_t* parent;
        int child;
        bool accepted;
        // Empty both for a refused child and for an accepted one without a fixed field, such as a
        // Script under Scene. The accepted flag is needed to tell the two apart.
        const wchar_t* field;
    };
    // The answer depends on the parent as well as the child. A USE gives "##" under Scene but
    // "children" under field, and a ProtoInstance gives an empty name under Scene but "children"
    // under another ProtoInstance.
    const Case cases[] = {
        {L"Scene", kRouteType, true, L"route"},
        {L"Scene", kProtoDeclareType, true, L"protoDeclare"},
        {L"Scene", kExternProtoDeclareType, true, L"externProtoDeclare"},
        {L"Scene", kImportType, true, L"import"},
        {L"Scene", kExportType, true, L"export"},
        {L"Scene", 119, true, L"children"}, // Transform
        {L"Scene", kUseType, true, L"##"},
        {L"Scene", kProtoInstanceType, true, L""},
        {L"Scene", kScriptType, true, L""},
        {L"Scene", kSceneType, false, L""},
        {L"ProtoBody", kUseType, true, L"##"},
        {L"ProtoBody", kScriptType, true, L""},
        {L"ProtoBody", kRouteType, true, L"route"},
        {L"ProtoBody", kImportType, false, L""},
        {L"field", kProtoDeclareType, true, L"protoDeclare"},
        {L"field", 102, true, L"children"}, // Shape
        {L"field", kUseType, true, L"children"},
        {L"ProtoInstance", kIsType, true, L"is"},
        {L"ProtoInstance", kFieldValueType, true, L"fieldValue"},
        {L"ProtoInstance", kProtoInstanceType, true, L"children"},
        {L"head", kComponentType, true, L"component"},
        {L"head", kMetaType, true, L"meta"},
        {L"head", kSceneType, false, L""},
        {L"X3D", kSceneType, true, L"scene"},
        {L"G3dDoc", kX3dType, true, L"x3d"},
        {L"ROUTE", 119, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parent << " child " << c.child);
        std::unique_ptr<qwk::GenElem> parent(factory.newElement(c.parent));
        // A starting value that no case expects. It proves that the call writes the string in each
        // case, and that a refusal clears it.
        std::wstring field = L"untouched";
        EXPECT_EQ(parent->def()->resolveContainerField(*parent, c.child, field), c.accepted);
        EXPECT_EQ(field, c.field);
    }
}

TEST(StructuralElements, AcceptsChild)
{
    G3dElemFactory factory;
    const qwk::GenElemDef* scene = factory.findDef(L"Scene");
    const qwk::GenElemDef* transform = factory.findDef(L"Transform");
    // The same Transform is taken by children, which lists 328, and refused by route, which lists
    // 306 alone. A field name the parent does not have refuses it too.
    EXPECT_TRUE(G3dElemDef::acceptsChild(*scene, L"children", transform));
    EXPECT_FALSE(G3dElemDef::acceptsChild(*scene, L"route", transform));
    EXPECT_FALSE(G3dElemDef::acceptsChild(*scene, L"nothing", transform));
    // A USE element goes anywhere, even under a name no field has.
    EXPECT_TRUE(G3dElemDef::acceptsChild(*scene, L"nothing", factory.findDef(L"USE")));
    // Being a node is not enough for a grouping node's children: Shape may stand there, while Box
    // is geometry and belongs inside a Shape.
    EXPECT_TRUE(G3dElemDef::acceptsChild(*transform, L"children", factory.findDef(L"Shape")));
    EXPECT_FALSE(G3dElemDef::acceptsChild(*transform, L"children", factory.findDef(L"Box")));
}

// A prototype's documentation belongs to the saved document: editing it
// marks the declaration modified and the writer keeps it.
TEST(StructuralElements, PrototypeDocumentationIsSignificant)
{
    // The factory is shared by the four combinations, but each one creates its own element, so a
    // change made through one attribute cannot make the check of the next one pass.
    G3dElemFactory factory;
    for (const wchar_t* element : {L"ProtoDeclare", L"ExternProtoDeclare"}) {
        for (const wchar_t* attr : {L"appInfo", L"documentation"}) {
            SCOPED_TRACE(testing::Message() << element << " " << attr);
            std::unique_ptr<qwk::GenElem> proto(factory.newElement(element));
            EXPECT_TRUE(proto->def()->findAttrDef(attr)->isSignificant());
            // The attribute has to exist from creation, unlike the schema attributes of X3D. The
            // check is fatal because the edit below relies on it.
            ASSERT_NE(proto->findAttr(attr), nullptr);
            // Without this check, an element that was already marked modified at creation would
            // satisfy the last expectation with no edit at all.
            EXPECT_FALSE(proto->isModified());
            EXPECT_TRUE(proto->setAttrString(attr, L"A door that opens"));
            EXPECT_TRUE(proto->isModified());
        }
    }
}
