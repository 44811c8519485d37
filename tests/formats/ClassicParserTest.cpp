#include "ClassicReadSupport.h"

#include "base/ItemLists.h"

#include "base/ImageRefList.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "formats/V97Parser.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using classicread::ClassicRead;
using classicread::find;
using classicread::tree;
using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dX3D;

namespace {

const std::string kVrml = "#VRML V2.0 utf8\n";
const std::string kX3d = "#X3D V3.2 utf8\n";

std::wstring attrText(const GenElem* e, const std::wstring& name)
{
    const qwk::GenAttr* a = e ? e->findAttr(name) : nullptr;
    return a ? a->value().toString() : L"<none>";
}

std::wstring fieldText(const GenElem* fieldElem)
{
    return attrText(fieldElem, L"theField");
}

std::vector<std::wstring> strings(const GenElem* e, const std::wstring& name)
{
    std::vector<std::wstring> out;
    const qwk::GenAttr* a = e ? e->findAttr(name) : nullptr;
    if (!a || !a->value().getStringList())
        return out;
    qwk::StringList list;
    e->appendAttrStrings(name, list);
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

TEST(ClassicParser, HeaderOnlyFile)
{
    ClassicRead r("#VRML V2.0 utf8");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.doc.getAttrString(L"encoding"), L"VRML");
    EXPECT_EQ(G3dX3D::version(r.root), L"2.0");
    ASSERT_NE(r.scene, nullptr);
    EXPECT_EQ(r.scene->childCount(), 0);
    EXPECT_TRUE(r.messages.errors.empty());
}

TEST(ClassicParser, HeaderIsDemandedForFiles)
{
    ClassicRead r("Shape {}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages.errors, std::vector<std::wstring>{L"Error: test.wrl is not a VRML or X3D file."});
    ClassicRead vrml1("#VRML V1.0 ascii\nShape {}");
    EXPECT_FALSE(vrml1.ok);
    // Downloaded text goes without.
    ClassicRead buffer("Shape {}", false);
    EXPECT_TRUE(buffer.ok);
    EXPECT_EQ(tree(buffer.scene), L"Shape");
    EXPECT_EQ(G3dX3D::version(buffer.root), L"");
}

TEST(ClassicParser, ProfileComponentsAndMetaUnderOneHead)
{
    ClassicRead r(kX3d + "PROFILE Immersive\nCOMPONENT Geospatial:1\nCOMPONENT NURBS:4\n"
                         "META \"creator\" \"Anna \\\"A\\\" Smith\"\nShape {}");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(G3dX3D::version(r.root), L"3.2");
    EXPECT_EQ(G3dX3D::profile(r.root), L"Immersive");
    EXPECT_EQ(tree(r.root), L"Scene[Shape] head[component component meta]");
    EXPECT_EQ(G3dBase::getComponentName(r.scene, 0), L"Geospatial");
    EXPECT_EQ(G3dBase::getComponentLevel(r.scene, 0), 1);
    EXPECT_EQ(G3dBase::getComponentLevel(r.scene, 1), 4);
    EXPECT_EQ(G3dBase::getMetaName(r.scene, 0), L"creator");
    EXPECT_EQ(G3dBase::getMetaContent(r.scene, 0), L"Anna \"A\" Smith");
}

TEST(ClassicParser, ComponentWithBlankBeforeColon)
{
    ClassicRead r(kX3d + "COMPONENT Geospatial :1\nShape {}");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(G3dBase::getComponentName(r.scene, 0), L"Geospatial");
    EXPECT_EQ(G3dBase::getComponentLevel(r.scene, 0), 0);
    // The name ends its line, so it is complete on the next one.
    EXPECT_EQ(r.messages.errors, std::vector<std::wstring>{L"Error: line 3: Cannot create node of type :1"});
    EXPECT_EQ(tree(r.scene), L"Shape");
}

TEST(ClassicParser, DefUseAndUndefinedUse)
{
    ClassicRead r(kVrml + "DEF T Transform { children [ DEF S Shape {} USE S ] }\nUSE T\nUSE Nowhere\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(tree(r.scene), L"Transform:T[Shape:S USE:S] USE:T USE:Nowhere");
    EXPECT_EQ(find(r.scene, L"USE")->getContainerField(), L"children");
    EXPECT_TRUE(r.messages.errors.empty());
}

TEST(ClassicParser, LevelAndChoiceGoToChildren)
{
    ClassicRead r(kVrml + "LOD { level [ Shape {} Group {} ] }\nSwitch { choice Shape {} whichChoice 0 }");
    EXPECT_EQ(tree(r.scene), L"LOD[Shape Group] Switch[Shape]");
    EXPECT_EQ(find(r.scene, L"Group")->getContainerField(), L"children");
    EXPECT_EQ(find(find(r.scene, L"Switch"), L"Shape")->getContainerField(), L"children");
    EXPECT_TRUE(r.messages.errors.empty());
}

// A node stands in the field it was read for, also where its type would go
// to another field by default, and each value lands in its own field while
// nodes of types with the same field names alternate.
TEST(ClassicParser, NodesStandInTheFieldReadForAndValuesInTheirOwn)
{
    ClassicRead r(kX3d + "Collision { proxy Shape { geometry Box { size 1 2 3 } }\n"
                         "  children [ Shape { geometry Sphere { radius 4 } } ] }\n"
                         "Transform { translation 1 2 3 scale 5 6 7\n"
                         "  children Transform { scale 8 9 10 translation 4 5 6 children Group {} } }");
    EXPECT_TRUE(r.messages.errors.empty());
    EXPECT_EQ(tree(r.scene), L"Collision[Shape[Box] Shape[Sphere]] Transform[Transform[Group]]");
    EXPECT_EQ(find(r.scene, L"Shape", 0)->getContainerField(), L"proxy");
    EXPECT_EQ(find(r.scene, L"Shape", 1)->getContainerField(), L"children");
    EXPECT_EQ(find(r.scene, L"Box")->getContainerField(), L"geometry");
    EXPECT_EQ(attrText(find(r.scene, L"Box"), L"size"), L"1 2 3");
    EXPECT_EQ(attrText(find(r.scene, L"Sphere"), L"radius"), L"4");
    const GenElem* outer = find(r.scene, L"Transform", 0);
    const GenElem* inner = find(r.scene, L"Transform", 1);
    EXPECT_EQ(attrText(outer, L"translation"), L"1 2 3");
    EXPECT_EQ(attrText(outer, L"scale"), L"5 6 7");
    EXPECT_EQ(inner->getContainerField(), L"children");
    EXPECT_EQ(attrText(inner, L"translation"), L"4 5 6");
    EXPECT_EQ(attrText(inner, L"scale"), L"8 9 10");
    EXPECT_EQ(find(r.scene, L"Group")->getContainerField(), L"children");
}

TEST(ClassicParser, ImportWithSameNameStoresEmptyAs)
{
    ClassicRead r(kX3d + "IMPORT I.Exported AS Exported\nIMPORT I.Other AS Local\nEXPORT T AS T\n");
    EXPECT_EQ(tree(r.scene), L"IMPORT IMPORT EXPORT");
    const GenElem* same = find(r.scene, L"IMPORT", 0);
    EXPECT_EQ(G3dBase::inlineDef(same), L"I");
    EXPECT_EQ(G3dBase::exportedDef(same), L"Exported");
    EXPECT_EQ(G3dBase::as(same), L"");
    EXPECT_EQ(G3dBase::as(find(r.scene, L"IMPORT", 1)), L"Local");
    EXPECT_EQ(G3dBase::localDef(find(r.scene, L"EXPORT")), L"T");
    EXPECT_EQ(G3dBase::as(find(r.scene, L"EXPORT")), L"");
}

TEST(ClassicParser, RouteInsideNodeGoesToScene)
{
    ClassicRead r(kVrml + "DEF G Group { children [ DEF TS TimeSensor {} ]\n"
                          "ROUTE TS.fraction_changed TO G.set_x }\n");
    EXPECT_EQ(tree(r.scene), L"Group:G[TimeSensor:TS] ROUTE");
    const GenElem* route = find(r.scene, L"ROUTE");
    EXPECT_EQ(G3dBase::fromNode(route), L"TS");
    EXPECT_EQ(G3dBase::fromField(route), L"fraction_changed");
    EXPECT_EQ(G3dBase::toNode(route), L"G");
    EXPECT_EQ(G3dBase::toField(route), L"set_x");
}

TEST(ClassicParser, NullLeavesTheField)
{
    ClassicRead r(kVrml + "Shape { appearance NULL geometry Box { size 1 2 3 } }");
    EXPECT_EQ(tree(r.scene), L"Shape[Box]");
    EXPECT_EQ(attrText(find(r.scene, L"Box"), L"size"), L"1 2 3");
    EXPECT_TRUE(r.messages.errors.empty());
}

TEST(ClassicParser, StrayTokensAtStatementLevelAreReportedAndSkipped)
{
    struct Case {
        std::string text;
        std::vector<std::wstring> messages;
        std::wstring tree;
    };
    const Case cases[] = {
        {"Shape {}\n}\nGroup {}", {L"Error: line 3: Unexpected token }."}, L"Shape Group"},
        {"Shape {} \"text\" Group {}", {L"Error: line 2: Unexpected token \"text\"."}, L"Shape Group"},
        // A run of stray tokens is one message; a bracketed group is skipped whole.
        {"1 2 3\nGroup {}", {L"Error: line 2: Unexpected token 1."}, L"Group"},
        {"[ Shape {} ] Group {}\n} ] WorldInfo {}",
         {L"Error: line 2: Unexpected token [.", L"Error: line 3: Unexpected token }."},
         L"Group WorldInfo"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kVrml + c.text);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.messages.errors, c.messages) << c.text;
        EXPECT_EQ(tree(r.scene), c.tree) << c.text;
    }
}

TEST(ClassicParser, FileCutOffIsReportedOnceWithTheEnd)
{
    struct Case {
        std::string text;
        std::wstring message;
        std::wstring tree;
    };
    const Case cases[] = {
        {"Transform { children [\n Shape { geometry Box { size 1 2",
         L"Error: line 3: Unexpected end of file.", L"Transform[Shape[Box]]"},
        {"Group { children [ Shape {}\n", L"Error: line 3: Unexpected end of file.", L"Group[Shape]"},
        {"Transform { translation 1 2", L"Error: line 2: Unexpected end of file.", L"Transform"},
        {"Group {} WorldInfo { title \"abc\n", L"Error: line 3: Unexpected end of file inside a string.",
         L"Group WorldInfo"},
        {"PROTO P [ field SFInt32 a 1 ] {\n Group { children [ Shape {",
         L"Error: line 3: Unexpected end of file.",
         L"ProtoDeclare[ProtoInterface[field] ProtoBody[Group[Shape]]]"},
        {"PROTO P [ field SFInt32 a", L"Error: line 2: Unexpected end of file.",
         L"ProtoDeclare[ProtoInterface[field] ProtoBody]"},
        {"Shape { geometry Text { string [ \"a\" \"b",
         L"Error: line 2: Unexpected end of file inside a string.", L"Shape[Text]"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kVrml + c.text);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.messages.errors, std::vector<std::wstring>{c.message}) << c.text;
        EXPECT_EQ(tree(r.scene), c.tree) << c.text;
    }
}

TEST(ClassicParser, MessagesNameTheLine)
{
    struct Case {
        std::string text;
        std::vector<std::wstring> messages;
        std::wstring tree;
    };
    const Case cases[] = {
        {"Shape {}\n\nTransform { translation 1 2 3 foo 4 }\nGroup {}",
         {L"Error: line 4: Can't find field foo"},
         L"Shape Transform Group"},
        {"Transform {\n children [ Shape {} ]\n ] }\nGroup {}",
         {L"Error: line 4: Unexpected token: ]. Expected }.",
          L"Error: line 4: Mismatched bracket: Expected }, found ].", L"Error: line 4: Unexpected token }."},
         L"Transform[Shape] Group"},
        // "d" ends line 3.
        {"ROUTE A.b TO\nC d\nGroup {}", {L"Error: line 4: Unexpected token: d. Expected .."}, L"Group"},
        {"Transform { translation }\nShape {}", {L"Error: line 2: Unexpected token }."}, L"Transform Shape"},
        // Values the field cannot take are left to the value parser.
        {"Group { children [ 1 2 ] }\nShape {}", {}, L"Group Shape"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kVrml + c.text);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.messages.errors, c.messages) << c.text;
        EXPECT_EQ(tree(r.scene), c.tree) << c.text;
    }
}

TEST(ClassicParser, FatalErrorInTheHeaderStatements)
{
    ClassicRead r(kX3d + "PROFILE 5\nShape {}");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.errors.size(), 2u);
    EXPECT_EQ(r.messages.errors[0], L"Error: line 3: Unexpected token: 5. Expected an identifier.");
    EXPECT_EQ(r.messages.errors[1], L"Fatal error." + r.messages.errors[0]);
}

// ---------------------------------------------------------------- unknown nodes and fields

TEST(ClassicParser, UnknownNodeIsSkippedWithOneMessage)
{
    struct Case {
        const char* name;
        std::string text;
        std::wstring tree;
    };
    const std::string body = "Mystery { size 1 2 3 name \"x { ]\" children [ Shape { } ] inner Box {} }";
    const Case cases[] = {
        {"top level", body + "\nGroup {}", L"Group"},
        {"in a children list", "Group { children [ Shape {} " + body + " Transform {} ] }\nBox {}",
         L"Group[Shape Transform] Box"},
        {"as an SFNode value", "Shape { geometry " + body + " appearance Appearance {} }\nGroup {}",
         L"Shape[Appearance] Group"},
        {"DEF'd", "DEF M " + body + "\nGroup { children USE M }", L"Group[USE:M]"},
        {"without a body", "Group { children [ Mystery Shape {} ] }", L"Group[Shape]"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kVrml + c.text);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.messages.count(L"Cannot create node of type Mystery"), 1) << c.name;
        EXPECT_EQ(r.messages.errors.size(), 1u) << c.name;
        EXPECT_EQ(tree(r.scene), c.tree) << c.name;
    }
}

// The structural elements have element names but no node form here: such a
// name is an unknown node type, never an element a save could not write back.
TEST(ClassicParser, StructuralElementNamesAreNoNodeTypes)
{
    for (const char* name : {"ProtoInstance", "ProtoDeclare", "ExternProtoDeclare", "Scene", "fieldValue"}) {
        ClassicRead r(kX3d + name + " { children [ Shape {} ] }\nGroup { children " + name + " {} }\nBox {}");
        EXPECT_TRUE(r.ok) << name;
        EXPECT_EQ(r.messages.count(L"Cannot create node of type " + qwk::toWide(name)), 2) << name;
        EXPECT_EQ(r.messages.errors.size(), 2u) << name;
        EXPECT_EQ(tree(r.scene), L"Group Box") << name;
    }
}

TEST(ClassicParser, UnknownFieldSkipsOnlyItsValue)
{
    struct Case {
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        {"list", "[ 1 2, 3 4 ]"},
        {"node list", "[ Shape { geometry Box {} } USE X ]"},
        {"node", "DEF N Group { children [ Shape {} ] }"},
        {"plain value", "1 0.5 -2e3 0x10 TRUE \"s\""},
        {"IS", "IS something"},
        {"USE", "USE X"},
        {"NULL", "NULL"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kVrml + "DEF X Transform { translation 1 2 3 bogus " + c.value +
                      " scale 4 5 6 children [ Shape {} ] }\nGroup {}");
        EXPECT_EQ(r.messages.errors, std::vector<std::wstring>{L"Error: line 2: Can't find field bogus"})
            << c.name;
        const GenElem* t = find(r.scene, L"Transform");
        EXPECT_EQ(attrText(t, L"translation"), L"1 2 3") << c.name;
        EXPECT_EQ(attrText(t, L"scale"), L"4 5 6") << c.name;
        EXPECT_EQ(tree(r.scene), L"Transform:X[Shape] Group") << c.name;
    }
}

// The attributes every node carries for the program's own bookkeeping are no
// fields of the encoding.
TEST(ClassicParser, BookkeepingAttributesAreNoFields)
{
    ClassicRead r(kX3d + "Transform { isBasicNode FALSE wireframe TRUE containerField \"c\"\n"
                         "translation 1 2 3 }\n");
    EXPECT_EQ(r.messages.errors,
              (std::vector<std::wstring>{L"Error: line 2: Can't find field isBasicNode",
                                         L"Error: line 2: Can't find field wireframe",
                                         L"Error: line 2: Can't find field containerField"}));
    const GenElem* t = find(r.scene, L"Transform");
    EXPECT_EQ(attrText(t, L"isBasicNode"), L"true");
    EXPECT_EQ(attrText(t, L"wireframe"), L"false");
    EXPECT_EQ(attrText(t, L"translation"), L"1 2 3");
}

// A node the document did not take joins the scene at its first USE, but
// not at a USE inside itself: the copy would hold itself without end.
TEST(ClassicParser, UseInsideANodeLeftOutOfTheDocument)
{
    ClassicRead r(kX3d + "RigidBodyCollection { bodies [ DEF G Group { children [ Shape {} USE G ] } ] }\n"
                         "USE G\n");
    EXPECT_TRUE(r.messages.errors.empty());
    EXPECT_EQ(tree(r.scene), L"RigidBodyCollection Group:G[Shape USE:G]");

    // Another node of that name left out earlier, in another scope, is the
    // one a USE finds; the node still being read stays as it is.
    ClassicRead scoped(
        kX3d + "PROTO P [ ] { RigidBodyCollection { bodies [ DEF X Group { } ] } }\n"
               "RigidBodyCollection { bodies [ DEF X Group { children [ USE X ] bboxSize 1 1 1 } ] }\n");
    EXPECT_TRUE(scoped.messages.errors.empty());
    EXPECT_EQ(tree(scoped.scene),
              L"ProtoDeclare[ProtoInterface ProtoBody[RigidBodyCollection]] RigidBodyCollection");
}

// Nodes go only into node fields and IS only into a prototype's body; each
// misplaced one is reported and the field keeps its value.
TEST(ClassicParser, NodesAndIsOnlyWhereTheyBelong)
{
    ClassicRead r(kVrml + "DEF X Group {}\n"
                          "IndexedFaceSet { coordIndex USE X creaseAngle 1 }\n"
                          "IndexedFaceSet { coordIndex [ Group {} ] }\n"
                          "Material { emissiveColor 0 0 1 emissiveColor IS e shininess 0.5 }\n");
    EXPECT_EQ(r.messages.errors.size(), 3u);
    EXPECT_EQ(r.messages.count(L"Unexpected token IS."), 1);
    EXPECT_EQ(tree(r.scene), L"Group:X IndexedFaceSet IndexedFaceSet Material");
    EXPECT_EQ(attrText(find(r.scene, L"IndexedFaceSet"), L"creaseAngle"), L"1");
    const GenElem* material = find(r.scene, L"Material");
    EXPECT_EQ(attrText(material, L"emissiveColor"), L"0 0 1");
    EXPECT_EQ(attrText(material, L"shininess"), L"0.5");
}

// ---------------------------------------------------------------- X3D classic files

const std::string kAccessProto = R"(
PROTO Thing [
  initializeOnly SFVec3f where 1 2 3
  inputOnly SFTime go
  outputOnly SFBool done
  inputOutput MFString labels [ "a" "b" ]
] {
  Transform { translation IS where children [ Shape { geometry Text { string IS labels } } ] }
}
Thing { where 4 5 6 labels "c" }
)";

TEST(ClassicParser, X3dAccessWordsDeclarePrototypeFields)
{
    ClassicRead r(kX3d + kAccessProto);
    EXPECT_TRUE(r.messages.errors.empty())
        << (r.messages.errors.empty() ? "" : qwk::toNarrow(r.messages.errors[0]));
    GenElem* declaration = find(r.scene, L"ProtoDeclare");
    ASSERT_NE(declaration, nullptr);
    const std::vector<std::wstring> fields = {L"where", L"go", L"done", L"labels"};
    const int access[] = {1, 2, 4, 7};
    for (size_t i = 0; i < fields.size(); ++i) {
        const GenElem* f = G3dBase::findInterfaceField(declaration, fields[i]);
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(G3dBase::accessType(f), access[i]) << i;
    }
    EXPECT_EQ(fieldText(G3dBase::findInterfaceField(declaration, L"where")), L"1 2 3");
    GenElem* instance = find(r.scene, L"ProtoInstance");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(fieldText(G3dBase::findFieldValue(instance, L"where")), L"4 5 6");
    EXPECT_EQ(fieldText(G3dBase::findFieldValue(instance, L"labels")), L"c");
    GenElem* transform = find(declaration, L"Transform");
    EXPECT_EQ(G3dBase::connectedProtoField(transform, L"translation"), L"where");
    EXPECT_EQ(G3dBase::connectedProtoField(find(declaration, L"Text"), L"string"), L"labels");
}

// A prototype field whose own name carries an event affix takes its value
// from an instance under that name.
TEST(ClassicParser, InstanceGivesFieldsNamedLikeEvents)
{
    ClassicRead r(kX3d + R"(
PROTO Fader [
  inputOutput SFFloat value_changed 1
  inputOnly SFFloat set_fraction
] { ScalarInterpolator { set_fraction IS set_fraction } }
Fader { value_changed 2 }
)");
    EXPECT_TRUE(r.messages.errors.empty())
        << (r.messages.errors.empty() ? "" : qwk::toNarrow(r.messages.errors[0]));
    GenElem* instance = find(r.scene, L"ProtoInstance");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(G3dBase::fieldValueCount(instance), 2);
    EXPECT_EQ(fieldText(G3dBase::findFieldValue(instance, L"value_changed")), L"2");
}

TEST(ClassicParser, X3dAccessWordsAreNamesInVrml97Files)
{
    ClassicRead r(kVrml + kAccessProto);
    EXPECT_FALSE(r.messages.errors.empty());
    GenElem* declaration = find(r.scene, L"ProtoDeclare");
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(G3dBase::findInterfaceField(declaration, L"where"), nullptr);
}

TEST(ClassicParser, ScriptInputOutputKeepsTheWholeBody)
{
    ClassicRead r(kX3d + R"(DEF S Script {
  inputOutput SFFloat speed 2.5
  exposedField SFInt32 count 7
  initializeOnly SFNode target Shape {}
  inputOnly SFTime touch
  outputOnly MFVec3f points
  url "ecmascript: function touch() {}"
  directOutput TRUE
}
Group {})");
    EXPECT_TRUE(r.messages.errors.empty());
    GenElem* script = find(r.scene, L"Script");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(G3dBase::scriptFieldCount(script), 5);
    EXPECT_EQ(G3dBase::accessType(G3dBase::getScriptField(script, 0)), 7);
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 0)), L"2.5");
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 1)), L"7");
    EXPECT_EQ(tree(G3dBase::getScriptField(script, 2)), L"Shape");
    EXPECT_EQ(G3dBase::accessType(G3dBase::getScriptField(script, 4)), 4);
    EXPECT_EQ(strings(script, L"url"), std::vector<std::wstring>{L"ecmascript: function touch() {}"});
    EXPECT_EQ(attrText(script, L"directOutput"), L"true");
    EXPECT_EQ(tree(r.scene).substr(tree(r.scene).size() - 5), L"Group");
}

TEST(ClassicParser, ScriptNameDeclaredAgainIsLeftOut)
{
    ClassicRead r(kVrml +
                  "Script { field MFNode kids [ Group {} ] field SFInt32 kids [ 1 ] eventIn SFInt32 kids "
                  "field SFInt32 n 2 field SFInt32 n 3 }\nGroup {}");
    EXPECT_EQ(r.messages.count(L"Error: line 2: Field kids has already been defined for this node."), 2);
    EXPECT_EQ(r.messages.count(L"Error: line 2: Field n has already been defined for this node."), 1);
    EXPECT_EQ(r.messages.errors.size(), 3u);
    GenElem* script = find(r.scene, L"Script");
    ASSERT_EQ(G3dBase::scriptFieldCount(script), 2);
    EXPECT_EQ(G3dBase::type(G3dBase::getScriptField(script, 0)), qwk::kTypeMFNode);
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 1)), L"2");
    EXPECT_EQ(tree(r.scene), L"Script[field[Group] field] Group");
}

TEST(ClassicParser, SameIsConnectionGivenTwiceIsKeptOnce)
{
    ClassicRead r(kVrml + "PROTO P [ eventOut SFBool on ] {\n"
                          "Script { eventOut SFBool out IS on  out IS on }\n"
                          "TouchSensor { enabled IS on enabled IS on }\n}\n");
    EXPECT_TRUE(r.messages.errors.empty());
    for (const wchar_t* type : {L"Script", L"TouchSensor"}) {
        const GenElem* is = find(r.scene, type)->findChildByType(vrml::kIsType);
        ASSERT_NE(is, nullptr) << type;
        EXPECT_EQ(is->childCount(), 1) << type;
    }
}

// A scope's declarations are written before its nodes: a PROTO or
// EXTERNPROTO that would take over the instances already made in its scope
// from another declaration is reported and left out, so that a save does
// not give those instances the later declaration.
TEST(ClassicParser, DeclarationTakingOverEarlierInstancesIsLeftOut)
{
    ClassicRead r(kX3d + "PROTO P [ field SFInt32 a 1 ] { Group {} }\n"
                         "PROTO Q [ ] { P { a 2 }\n"
                         "PROTO P [ field SFInt32 b 3 ] { DEF Inner Shape {} }\n"
                         "P { a 4 } }\n"
                         "EXTERNPROTO E [ ] \"e.wrl\"\n"
                         "E { }\n"
                         "EXTERNPROTO E [ ] \"other.wrl\"\n"
                         "PROTO E [ ] { Group {} }\n");
    EXPECT_EQ(r.messages.count(L"Error: line 4: Prototype P has already been defined."), 1);
    EXPECT_EQ(r.messages.count(L"Error: line 9: Prototype E has already been defined."), 1);
    EXPECT_EQ(r.messages.errors.size(), 2u);
    // Both instances in Q's body keep the outer P; E keeps its first declaration.
    EXPECT_EQ(tree(r.scene),
              L"ProtoDeclare[ProtoInterface[field] ProtoBody[Group]] "
              L"ProtoDeclare[ProtoInterface ProtoBody[ProtoInstance[fieldValue] ProtoInstance[fieldValue]]] "
              L"ExternProtoDeclare ProtoInstance ExternProtoDeclare");
}

// The document finds an instance's prototype from the instance's scope
// outward: a declaration read later in an enclosing scope the lookup passed
// through would take over an instance of a nested body too. An instance that
// found no declaration takes nothing over.
TEST(ClassicParser, DeclarationTakingOverInstancesOfNestedBodiesIsLeftOut)
{
    ClassicRead nested(kVrml + "PROTO A [ field SFInt32 a 1 ] { Group {} }\n"
                               "PROTO Q [ ] { PROTO R [ ] { A { a 2 } }\n"
                               "PROTO A [ ] { Shape {} } }\n");
    EXPECT_EQ(nested.messages.errors,
              std::vector<std::wstring>{L"Error: line 4: Prototype A has already been defined."});
    EXPECT_EQ(tree(nested.scene), L"ProtoDeclare[ProtoInterface[field] ProtoBody[Group]] "
                                  L"ProtoDeclare[ProtoInterface ProtoBody[ProtoDeclare[ProtoInterface "
                                  L"ProtoBody[ProtoInstance[fieldValue]]]]]");

    ClassicRead early(kVrml + "Foo { }\nPROTO Foo [ ] { Group { } }\nFoo { }\n");
    EXPECT_EQ(early.messages.errors,
              std::vector<std::wstring>{L"Error: line 2: Cannot create node of type Foo"});
    EXPECT_EQ(tree(early.scene), L"ProtoDeclare[ProtoInterface ProtoBody[Group]] ProtoInstance");
}

// A bracket error that ends the reading of such a declaration early must
// not leave it in its scope either.
TEST(ClassicParser, DeclarationTakingOverIsLeftOutWhenItsReadingBreaksOff)
{
    ClassicRead r(kVrml + "PROTO P [ field SFInt32 a 1 ] { Group {} }\n"
                          "PROTO Q [ ] { P { a 2\n"
                          "PROTO P [ field SFInt32 b 3 ] { ] }\n");
    EXPECT_EQ(r.messages.count(L"Error: line 4: Prototype P has already been defined."), 1);
    EXPECT_EQ(tree(r.scene), L"ProtoDeclare[ProtoInterface[field] ProtoBody[Group]] "
                             L"ProtoDeclare[ProtoInterface ProtoBody[ProtoInstance[fieldValue]]]");
}

// A prototype's interface defaults cannot hold instances of itself (an
// instance copies those defaults, which would then hold it), even where an
// enclosing scope declares a prototype of the same name: the name there
// means the declaration being read.
TEST(ClassicParser, InterfaceDefaultsCannotUseTheirOwnPrototype)
{
    for (const std::string& before : {std::string(), std::string("PROTO A [ ] { Group { } }\n")}) {
        ClassicRead r(kVrml + before +
                      "PROTO B [ ] { PROTO A [ field SFNode f A { } ] { Shape { } } }\nB { }\n");
        EXPECT_EQ(r.messages.errors.size(), 1u) << before;
        EXPECT_EQ(r.messages.count(L"Cannot create node of type A"), 1) << before;
    }
}

TEST(ClassicParser, IsToAFieldThePrototypeDoesNotDeclareIsLeftOut)
{
    ClassicRead r(kVrml + "PROTO M [ exposedField SFColor tint 1 0 0 ] {\n"
                          "Material { diffuseColor IS tint\n emissiveColor IS inputOutput } }\n");
    EXPECT_EQ(r.messages.count(L"Error: line 4: Can't find field inputOutput"), 1);
    EXPECT_EQ(r.messages.errors.size(), 1u);
    const GenElem* is = find(r.scene, L"Material")->findChildByType(vrml::kIsType);
    ASSERT_NE(is, nullptr);
    ASSERT_EQ(is->childCount(), 1);
    EXPECT_EQ(G3dBase::protoField(is->getChild(0)), L"tint");
}

TEST(ClassicParser, VrmlScriptWithExposedFieldStopsThere)
{
    ClassicRead r(kVrml + "Script { field SFInt32 a 1 exposedField SFInt32 b 2 }\nGroup {}");
    EXPECT_EQ(r.messages.count(L"Unexpected token: exposedField. Expected }."), 1);
    GenElem* script = find(r.scene, L"Script");
    EXPECT_EQ(G3dBase::scriptFieldCount(script), 1);
    EXPECT_EQ(tree(r.scene), L"Script[field] Group");
}

TEST(ClassicParser, LaterFieldTypesInDeclarations)
{
    ClassicRead r(kX3d + R"(
PROTO P [ field SFVec4f v 1 2 3 4  field MFMatrix3f m [ 1 0 0 0 1 0 0 0 1 ]  field SFMatrix4d d 1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1 ] { Group {} }
EXTERNPROTO E [ field SFVec4d w  eventIn MFVec4f x ] [ "lib.x3dv#E" "C:\\lib\\e.x3dv" ]
Script { field MFMatrix4f n [ ] field SFMatrix3d k 1 2 3 4 5 6 7 8 9 }
)");
    EXPECT_TRUE(r.messages.errors.empty());
    GenElem* p = find(r.scene, L"ProtoDeclare");
    const GenElem* v = G3dBase::findInterfaceField(p, L"v");
    EXPECT_EQ(G3dBase::type(v), qwk::kTypeSFVec4f);
    EXPECT_EQ(fieldText(v), L"1 2 3 4");
    EXPECT_EQ(G3dBase::type(G3dBase::findInterfaceField(p, L"m")), qwk::kTypeMFMatrix3f);
    EXPECT_EQ(fieldText(G3dBase::findInterfaceField(p, L"m")), L"1 0 0 0 1 0 0 0 1");
    EXPECT_EQ(fieldText(G3dBase::findInterfaceField(p, L"d")), L"1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    GenElem* e = find(r.scene, L"ExternProtoDeclare");
    EXPECT_EQ(G3dBase::type(G3dBase::findInterfaceField(e, L"w")), qwk::kTypeSFVec4d);
    EXPECT_EQ(G3dBase::type(G3dBase::findInterfaceField(e, L"x")), qwk::kTypeMFVec4f);
    EXPECT_EQ(strings(e, L"url"), (std::vector<std::wstring>{L"lib.x3dv#E", L"C:\\lib\\e.x3dv"}));
    GenElem* s = find(r.scene, L"Script");
    EXPECT_EQ(G3dBase::type(G3dBase::getScriptField(s, 0)), qwk::kTypeMFMatrix4f);
    EXPECT_EQ(fieldText(G3dBase::getScriptField(s, 1)), L"1 2 3 4 5 6 7 8 9");
}

// ---------------------------------------------------------------- strings

TEST(ClassicParser, StringEscapesAreDecoded)
{
    ClassicRead r(kVrml + R"(
Group { children [
  WorldInfo { title "C:\\" info [ "say \"hi\"" "back\\slash" "keep \n as is" ] }
  Anchor { url [ "C:\\dir\\file.wrl" "a\"b" ] description "two \\\" three" }
] }
Shape {})");
    EXPECT_TRUE(r.messages.errors.empty());
    const GenElem* info = find(r.scene, L"WorldInfo");
    EXPECT_EQ(info->findAttr(L"title")->value().getString(), L"C:\\");
    EXPECT_EQ(strings(info, L"info"),
              (std::vector<std::wstring>{L"say \"hi\"", L"back\\slash", L"keep \\n as is"}));
    const GenElem* anchor = find(r.scene, L"Anchor");
    EXPECT_EQ(strings(anchor, L"url"), (std::vector<std::wstring>{L"C:\\dir\\file.wrl", L"a\"b"}));
    EXPECT_EQ(anchor->findAttr(L"description")->value().getString(), L"two \\\" three");
    EXPECT_EQ(tree(r.scene), L"Group[WorldInfo Anchor] Shape");
}

// ---------------------------------------------------------------- DEF names

TEST(ClassicParser, DuplicateDefNamesAreRenamed)
{
    ClassicRead r(kVrml + R"(
DEF A Transform { children [ DEF A Shape {} USE A ] }
USE A
DEF T TimeSensor {}
ROUTE T.fraction_changed TO A.set_x
DEF A Group {}
USE A
ROUTE A.x TO T.y
PROTO P [] { DEF A Group {} USE A }
)");
    EXPECT_EQ(tree(r.scene, {L"ProtoInterface"}),
              L"Transform:A[Shape:A_1 USE:A_1] USE:A_1 TimeSensor:T ROUTE Group:A_2 USE:A_2 ROUTE "
              L"ProtoDeclare[ProtoBody[Group:A USE:A]]");
    EXPECT_EQ(r.messages.warnings.size(), 2u);
    EXPECT_EQ(G3dBase::toNode(find(r.scene, L"ROUTE", 0)), L"A_1");
    EXPECT_EQ(G3dBase::fromNode(find(r.scene, L"ROUTE", 1)), L"A_2");
    EXPECT_EQ(tree(find(r.scene, L"ProtoBody")), L"Group:A USE:A");
}

TEST(ClassicParser, NodeAcceptedNowhereComesInAtItsUse)
{
    ClassicRead r(kVrml + "Transform { children [ DEF M Material { diffuseColor 1 0 0 } ] }\n"
                          "Shape { appearance Appearance { material USE M } }");
    GenElem* material = find(r.scene, L"Material");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getDEF(), L"M");
    EXPECT_EQ(attrText(material, L"diffuseColor"), L"1 0 0");
    EXPECT_EQ(tree(r.scene), L"Transform Shape[Appearance[Material:M]]");
    EXPECT_EQ(r.doc.findNodeInScope(L"M", r.scene), material);
}

TEST(ClassicParser, UnusedNodeAcceptedNowhereLeavesNoName)
{
    // The node and the one in its body stay outside the document, so the
    // document's name table must not know them once the read is over.
    ClassicRead r(kVrml + "Shape { geometry DEF M Transform { children DEF B Shape {} } }\nGroup {}");
    EXPECT_EQ(tree(r.scene), L"Shape Group");
    EXPECT_EQ(r.doc.findNodeInScope(L"M", r.scene), nullptr);
    EXPECT_EQ(r.doc.findNodeInScope(L"B", r.scene), nullptr);
}

// ---------------------------------------------------------------- limits

TEST(ClassicParser, NestingHasACap)
{
    const int levels = vrml::V97Parser::kMaxNesting + 50;
    std::string text = kVrml;
    for (int i = 0; i < levels; ++i)
        text += "Group { children [\n";
    for (int i = 0; i < levels; ++i)
        text += "] }\n";
    text += "Shape {}";
    ClassicRead r(text);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.messages.count(L"Nesting deeper than 1000 levels."), 1);
    int depth = 0;
    for (GenElem* g = r.scene->firstChild(); g && g->getName() == L"Group"; g = g->firstChild())
        ++depth;
    EXPECT_EQ(depth, vrml::V97Parser::kMaxNesting);
    EXPECT_EQ(r.scene->getChild(r.scene->childCount() - 1)->getName(), L"Shape");
}

TEST(ClassicParser, DefaultNodeCopiesHaveACap)
{
    // Each prototype's default node holds four instances of the one before,
    // so the copies grow fourfold per level while the text grows by a line.
    std::string text =
        kVrml + "PROTO A0 [ field SFNode f Group { children [ Group {} Group {} ] } ] { Group {} }\n";
    for (int level = 1; level <= 14; ++level) {
        std::string before = "A";
        before += std::to_string(level - 1);
        before += " {} ";
        text += "PROTO A" + std::to_string(level) + " [ field SFNode f Group { children [ " + before +
                before + before + before + "] } ] { Group {} }\n";
    }
    text += "A14 {}\n";
    ClassicRead r(text);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.messages.errors.empty());
    EXPECT_EQ(r.messages.errors.back().find(L"Fatal error.Error: line "), 0u);
    EXPECT_EQ(r.messages.count(L"The prototype instances copy more default nodes than the file can hold."),
              1);
}

// ---------------------------------------------------------------- values

// Each value read straight from its tokens equals the value its text form gives.
TEST(ClassicParser, ValuesEqualTheirTextForms)
{
    struct Case {
        const char* type;
        const char* value;
        const char* text; // the text form to compare with
    };
    const Case cases[] = {
        {"SFBool", "TRUE", "true"},
        {"MFBool", "[ TRUE FALSE TRUE ]", "true false true"},
        {"SFColor", "0.1 0.2 0.3", "0.1 0.2 0.3"},
        {"SFColor", "0.5", ""},
        {"MFColor", "[ 1 0 0, 0 1 0, 0 0 ]", "1 0 0 0 1 0 0 0"},
        {"SFColorRGBA", "1 0 0 0.5", "1 0 0 0.5"},
        {"MFColorRGBA", "[ 1 0 0 0.5 0 1 0 1 ]", "1 0 0 0.5 0 1 0 1"},
        {"SFDouble", "1.2345678901234567", "1.2345678901234567"},
        {"MFDouble", "[ 1e300 -2.5e-300 ]", "1e300 -2.5e-300"},
        {"MFDouble",
         "[ 0.714004 -257.344 00012.5000 9007199254740993 12345678901234567890 1e22 1e23 .5e-3 -0 ]",
         "0.714004 -257.344 00012.5000 9007199254740993 12345678901234567890 1e22 1e23 .5e-3 -0"},
        {"SFFloat", "-.5", "-.5"},
        {"MFFloat", "[ 1 2 3.5 ]", "1 2 3.5"},
        {"SFInt32", "-42", "-42"},
        {"MFInt32", "[ 1 -1 2147483647 ]", "1 -1 2147483647"},
        {"MFInt32", "[ 4294967297 -0 +7 -2147483649 123456789012345678901 ]",
         "4294967297 -0 +7 -2147483649 123456789012345678901"},
        {"SFRotation", "0 1 0 1.57", "0 1 0 1.57"},
        {"MFRotation", "[ 0 1 0 1.57 1 0 0 3.14 ]", "0 1 0 1.57 1 0 0 3.14"},
        {"SFTime", "1234567890.125", "1234567890.125"},
        {"MFTime", "[ 0 1.5 ]", "0 1.5"},
        {"SFVec2f", "1 2", "1 2"},
        {"MFVec2d", "[ 1 2 3 4 ]", "1 2 3 4"},
        {"SFVec3d", "6378137.123456 2 3", "6378137.123456 2 3"},
        {"MFVec3f", "[ 1 2 3, 4 5 6 ]", "1 2 3 4 5 6"},
        {"SFVec4f", "1 2 3 4", "1 2 3 4"},
        {"MFVec4d", "[ 1 2 3 4 5 6 7 8 ]", "1 2 3 4 5 6 7 8"},
        {"SFMatrix3f", "1 0 0 0 1 0 0 0 1", "1 0 0 0 1 0 0 0 1"},
        {"MFMatrix3d", "[ 1 2 3 4 5 6 7 8 9 ]", "1 2 3 4 5 6 7 8 9"},
        {"SFMatrix4f", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {"MFMatrix4d", "[ ]", ""},
        {"SFString", "\"plain\"", "plain"},
        {"MFString", "[ \"a b\" \"c\" ]", "\"a b\"\"c\""},
        {"SFImage", "2 1 3 0xFF0000 0x00FF00", "2 1 3 0xFF0000 0x00FF00"},
    };
    for (const Case& c : cases) {
        ClassicRead r(kX3d + "Script { field " + c.type + " f " + c.value + " }");
        EXPECT_TRUE(r.messages.errors.empty()) << c.type;
        const GenElem* field = G3dBase::getScriptField(find(r.scene, L"Script"), 0);
        ASSERT_NE(field, nullptr) << c.type;
        const qwk::GenValue* read = G3dBase::theField(field);
        qwk::GenValue expected(qwk::fieldTypeCode(qwk::toWide(c.type)));
        expected.fromString(qwk::toWide(c.text));
        ASSERT_NE(read, nullptr) << c.type;
        // Images are compared by their text: each read makes its own image.
        EXPECT_EQ(read->toString(), expected.toString()) << c.type;
        if (expected.type() != qwk::kTypeSFImage) {
            EXPECT_TRUE(read->equals(expected)) << c.type << ": " << qwk::toNarrow(read->toString());
        }
    }
}

TEST(ClassicParser, HexIntegersKeepTheirValue)
{
    ClassicRead r(kX3d +
                  "Script { field SFInt32 a 0xFF field MFInt32 b [ 0x10 -0x1 12 ] field SFFloat c 0x20 }");
    GenElem* script = find(r.scene, L"Script");
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 0)), L"255");
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 1)), L"16 -1 12");
    EXPECT_EQ(fieldText(G3dBase::getScriptField(script, 2)), L"32");
}

TEST(ClassicParser, ImageListsReadImageByImage)
{
    ClassicRead r(kX3d + "Script { field MFImage a [ 1 1 1 0xFF 2 1 3 0xFF0000 0x00FF00 0 0 0 2 2 1 1 ] }");
    const qwk::GenValue* value = G3dBase::theField(G3dBase::getScriptField(find(r.scene, L"Script"), 0));
    ASSERT_NE(value, nullptr);
    const qwk::ImageRefList* images = value->getImageList();
    ASSERT_NE(images, nullptr);
    // The last image lacks three of its four pixels and is left out.
    ASSERT_EQ(images->count(), 3);
    EXPECT_EQ(qwk::formatImage(images->get(0), nullptr), L"1 1 1 0xFF");
    EXPECT_EQ(qwk::formatImage(images->get(1), nullptr), L"2 1 3 0xFF0000 0xFF00");
}

TEST(ClassicParser, ListWithANameKeepsItsNumbers)
{
    ClassicRead r(kVrml + "Coordinate { point [ 1 2 3, 4 5 6 oops 7 8 9 ] }\nGroup {}");
    EXPECT_EQ(r.messages.errors,
              std::vector<std::wstring>{L"Error: line 2: Unexpected token: oops. Expected ]."});
    EXPECT_EQ(attrText(find(r.scene, L"Coordinate"), L"point"), L"1 2 3, 4 5 6");
    EXPECT_EQ(tree(r.scene), L"Coordinate Group");
}

// A word or a string among numbers stands for 0, as in the XML encoding's
// number lists; it never takes the value of the number before it.
TEST(ClassicParser, KeywordsAndStringsInANumberListReadAsZero)
{
    ClassicRead r(kVrml + "Coordinate { point [ 1 2 3, 4 5 TRUE, 7 8 \"s\" ] }\n"
                          "Script { field MFInt32 a [ 1 2 FALSE 4 ] }");
    EXPECT_TRUE(r.messages.errors.empty());
    EXPECT_EQ(attrText(find(r.scene, L"Coordinate"), L"point"), L"1 2 3, 4 5 0, 7 8 0");
    EXPECT_EQ(fieldText(G3dBase::getScriptField(find(r.scene, L"Script"), 0)), L"1 2 0 4");
}

// Lists longer than the chunk of numbers the reader gathers at a time, and
// long enough to have the words up to their end counted: items across the
// ends of chunks, a partial item at the end, a string that ends the count of
// the list's words early (its list then grows as read), and a run without
// brackets all read as their text forms.
TEST(ClassicParser, LongListsEqualTheirTextForms)
{
    enum Form { Bracketed, StringInside, Run };
    for (const char* type : {"MFInt32", "MFFloat", "MFVec3f", "MFMatrix3d"}) {
        for (const int count : {3071, 3072, 3073, 7001, 60001}) {
            for (const Form form : {Bracketed, StringInside, Run}) {
                std::string value;
                std::string text;
                for (int i = 0; i < count; ++i) {
                    const bool string = form == StringInside && i == count * 7 / 8;
                    const std::string number = std::to_string((i * 7) % 1001 - 500);
                    value += (string ? std::string("\"s\"") : number) + (i % 3 == 2 ? ",\n" : " ");
                    text += (string ? std::string("0") : number) + " ";
                }
                if (form != Run)
                    value = "[ " + value + "]";
                const std::string what = std::string(type) + " of " + std::to_string(count) +
                                         (form == Run            ? " without brackets"
                                          : form == StringInside ? " with a string"
                                                                 : "");
                ClassicRead r(kX3d + "Script { field " + type + " f " + value + " }");
                EXPECT_TRUE(r.messages.errors.empty()) << what;
                const qwk::GenValue* read =
                    G3dBase::theField(G3dBase::getScriptField(find(r.scene, L"Script"), 0));
                ASSERT_NE(read, nullptr) << what;
                qwk::GenValue expected(qwk::fieldTypeCode(qwk::toWide(type)));
                expected.fromString(qwk::toWide(text));
                EXPECT_TRUE(read->equals(expected)) << what;
                // The list holds no more room than its items take.
                if (read->type() == qwk::kTypeMFInt32) {
                    EXPECT_EQ(read->getLongList()->capacity(), read->getLongList()->size()) << what;
                }
            }
        }
    }
}

} // namespace

// Each instance takes the declaration its scope sees: the scope's own before
// the enclosing ones, within a scope the first PROTO of the name before any
// EXTERNPROTO of it, and a name declared again keeps its first declaration.
TEST(ClassicParser, InstancesFindTheirDeclarationByScope)
{
    ClassicRead r(kVrml + R"(
EXTERNPROTO A [ field SFFloat fromExtern ] "nowhere.wrl"
PROTO A [ field SFFloat first 1 ] { Sphere { radius IS first } }
PROTO A [ field SFFloat second 2 ] { Box { } }
A { }
PROTO Outer [ ] {
  PROTO A [ field SFFloat inner 3 ] { Cone { } }
  Group { children A { } }
  PROTO U [ ] { A { } }
  U { }
}
PROTO Later [ ] { A { } }
Outer { }
Later { }
Transform { children Group { children A { first 5 } } }
EXTERNPROTO X [ field SFFloat x ] "nowhere.wrl"
Shape { geometry X { } }
)");
    ASSERT_TRUE(r.ok);
    std::vector<GenElem*> instances;
    classicread::findAll(r.scene, L"ProtoInstance", instances);
    std::wstring seen;
    for (GenElem* instance : instances) {
        seen += L" " + instance->getNodeType() + L":";
        for (int i = 0; i < instance->childCount(); ++i)
            if (instance->getChild(i)->getName() == L"fieldValue")
                seen += G3dBase::name(instance->getChild(i));
    }
    EXPECT_EQ(seen, L" A:first A:inner A:inner U: A:first Outer: Later: A:first X:x");
    EXPECT_EQ(r.messages.count(L"Can't find field"), 0);
}

// A USE in a field default of a node named before the declaration is kept:
// every instance taking the default shares that node, which is warned of.
// One named inside the declaration is kept without a word.
TEST(ClassicParser, FieldDefaultsKeepUsesOfNodesNamedOutsideTheirPrototype)
{
    ClassicRead r(kVrml + "DEF B Shape {}\n"
                          "PROTO P [ field SFNode f Group { children USE B } ] { Group {} }\n"
                          "PROTO Q [ field MFNode g [ DEF C Group {} USE C ] ] { Group {} }\n"
                          "PROTO R [ field SFNode h USE B ] { Group {} }\n");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.errors.empty()) << r.messages.joined();
    const std::wstring shared =
        L", which is named outside it: every instance taking the default shares that node.";
    EXPECT_EQ(r.messages.warnings,
              (std::vector<std::wstring>{L"Warning: line 3: A prototype's field default uses B" + shared,
                                         L"Warning: line 5: A prototype's field default uses B" + shared}));
    EXPECT_EQ(tree(r.scene), L"Shape:B ProtoDeclare[ProtoInterface[field[Group[USE:B]]] ProtoBody[Group]] "
                             L"ProtoDeclare[ProtoInterface[field[Group:C USE:C]] ProtoBody[Group]] "
                             L"ProtoDeclare[ProtoInterface[field[USE:B]] ProtoBody[Group]]");
}

// A file may end anywhere: inside a name, a number, a string, a comment or
// between a CR and its LF. Each cut is read from a buffer of exactly its
// length, so a read past its end shows under the address sanitizer.
TEST(ClassicParser, EveryCutOfAFileReadsToItsEnd)
{
    const std::string text = kX3d +
                             "# note\r\nDEF T Transform { translation 1 -2.5e1 .5\r\n"
                             "  children [ Shape { geometry Text { string [ \"a\\\"b\" \"c\\\\\" ] } } ]\r\n"
                             "}\r\nWorldInfo { title \"x\ny\" info \"z\" }\r\n";
    const size_t openString = text.find("\"x");
    for (size_t size = kX3d.size(); size <= text.size(); ++size) {
        const auto bytes = std::make_unique<char[]>(size);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size), bytes.get());
        classicread::RecordingErrors messages;
        vrml::G3dDoc doc(L"/scenes/", nullptr, false);
        doc.clearContent();
        EXPECT_TRUE(doc.readClassicFile(bytes.get(), size, L"cut.wrl", &messages, true)) << size;
        if (size > openString && size <= text.find('"', openString + 1)) {
            EXPECT_EQ(messages.count(L"end of file inside a string"), 1) << size << messages.joined();
        }
        if (size == text.size()) {
            EXPECT_TRUE(messages.messages.empty()) << messages.joined();
        }
    }
}
