// The X3D XML reader: element and attribute rules on small scenes, the
// spellings of other tools, names DEF'd twice, refused input, and every XML
// scene of the shared corpus read without a crash.
#include "SceneTreeCompare.h"
#include "XmlReaderTestSupport.h"
#include "tests/common/TestPaths.h"

#include "base/GStringList.h"
#include "base/StringList.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "formats/G3dAgvReader.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;
using xmltest::readXmlText;
using xmltest::RecordingErrors;
using xmltest::sceneXml;

// Feeds X3D texts to the XML reader and checks the element tree, the field values and the messages
// that result. ReadScene is the common path: its constructor wraps a fragment into a full scene,
// unless told that the text is whole, reads it into its own document and keeps the outcome, the
// messages and the scene node. A test then checks ok before it walks the children by index,
// because those walks follow pointers without further checks. Tests that need a real file, another
// reader setting or the classic encoding set up a G3dDoc themselves.
struct ReadScene {
    explicit ReadScene(const std::string& content, bool whole = false)
    {
        // The members declared further down are already built when this body runs, so the document
        // and the message list can be used here. The scene is fetched even after a failed read,
        // which is why child() allows for a null one.
        ok = readXmlText(doc, whole ? content : sceneXml(content), &errors);
        scene = doc.getScene();
    }
    // Guards against a missing scene only; the index goes on to the scene as it is. Index 0 is the
    // first element of the text, so a declaration put in front shifts the others by one.
    GenElem* child(int i) const { return scene ? scene->getChild(i) : nullptr; }

    G3dDoc doc{L"/mem/", nullptr, false};
    RecordingErrors errors;
    bool ok = false;
    // Points into doc, so it is good only as long as this object lives.
    GenElem* scene = nullptr;
};

std::wstring fieldText(GenElem* e)
{
    // A field without a value gives a marker text instead of an empty string, so a failed
    // comparison tells a missing value from an empty one.
    const qwk::GenValue* v = G3dBase::theField(e);
    return v ? v->toString() : L"<none>";
}

// Copies the list into a vector, so that a test compares order, count and text in one step and a
// mismatch prints both sides.
std::vector<std::wstring> urlsOf(GenElem* e)
{
    qwk::StringList list;
    G3dBase::urls(e, list);
    std::vector<std::wstring> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

// Prototype P, put in front of many scenes below, where it takes child index 0 and moves the first
// instance to index 1. Its four fields cover the cases that differ: a number with a default of 2,
// a string with a default, a single node and a node list without one. The tests that expect four
// fieldValues count these, so a field added here changes them.
const char* const kProto = R"(
<ProtoDeclare name="P">
  <ProtoInterface>
    <field accessType="inputOutput" type="SFFloat" name="size" value="2"/>
    <field accessType="initializeOnly" type="SFString" name="label" value="plain"/>
    <field accessType="inputOutput" type="SFNode" name="one"/>
    <field accessType="inputOutput" type="MFNode" name="many"/>
  </ProtoInterface>
  <ProtoBody><Group/></ProtoBody>
</ProtoDeclare>)";

// ---------------------------------------------------------------- USE

TEST(XmlReaderUse, NodeWithUseBecomesUseElementAndIgnoresTheRest)
{
    // The second Transform carries an attribute and a child besides its USE. Both must vanish,
    // since a reference has no content of its own.
    ReadScene r(R"(<Transform DEF="T"/>
                   <Group><Transform USE="T" translation="1 2 3"><Shape/></Transform></Group>)");
    ASSERT_TRUE(r.ok);
    GenElem* use = r.child(1)->getChild(0);
    ASSERT_NE(use, nullptr);
    // The element's type name is replaced by USE, and getDEF then gives the name it refers to.
    EXPECT_EQ(use->getName(), L"USE");
    EXPECT_EQ(use->getDEF(), L"T");
    EXPECT_EQ(use->childCount(), 0);
    EXPECT_EQ(use->findAttr(L"translation"), nullptr);
}

TEST(XmlReaderUse, InstanceWithUseKeepsItsName)
{
    ReadScene r(std::string(kProto) + R"(<ProtoInstance name="P" DEF="I"/>
                   <Transform><ProtoInstance USE="I" name="P"/></Transform>)");
    ASSERT_TRUE(r.ok);
    // Index 0 is the declaration and 1 the instance with the DEF, so the Transform that holds the
    // reference is child 2.
    GenElem* use = r.child(2)->getChild(0);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->getName(), L"USE");
    EXPECT_EQ(use->getDEF(), L"I");
    // A reference to an instance differs from one to a built-in node in that the prototype's name
    // stays on it as an attribute.
    EXPECT_EQ(use->getAttrString(L"name"), L"P");
}

TEST(XmlReaderUse, ContainerFieldFromTheFileElseTheDefaultOfTheDefdNode)
{
    ReadScene r(R"(<Shape><Box DEF="B"/></Shape>
                   <Shape><Box USE="B"/></Shape>
                   <Group DEF="G"/>
                   <Collision><Group USE="G" containerField="proxy"/></Collision>)");
    ASSERT_TRUE(r.ok);
    // The file names no field for this reference, so the field comes from the Box it refers to:
    // geometry.
    EXPECT_EQ(r.child(1)->getChild(0)->getContainerField(), L"geometry");
    // A Group goes into children by default, so proxy can only have come from the file's own
    // attribute.
    EXPECT_EQ(r.child(3)->getChild(0)->getContainerField(), L"proxy");
}

// A USE before its node: the node moves to the first use, and stands there
// in the field its new parent gives it, as a save writes it.
TEST(XmlReaderUse, UseBeforeItsNodeGivesTheMovedNodeAField)
{
    // Both references come before their nodes. The first is spelt Shape although X is a Transform,
    // so the node found under the name decides what stands there, not the element that refers to
    // it.
    ReadScene r(R"(<Transform><Shape USE="X"/></Transform><Shape><Box USE="B"/></Shape>
                   <Transform DEF="X"/><Box DEF="B"/>)");
    ASSERT_TRUE(r.ok);
    ASSERT_NE(G3dBase::findNodeByDef(r.scene, L"X"), nullptr);
    // The place of the reference now holds the node itself, under its own type name instead of
    // USE.
    GenElem* x = r.child(0)->getChild(0);
    GenElem* b = r.child(1)->getChild(0);
    EXPECT_EQ(x->getName(), L"Transform");
    EXPECT_EQ(x->getContainerField(), L"children");
    EXPECT_EQ(b->getName(), L"Box");
    // Box B stood straight under the scene in the file. Its field is worked out anew for the Shape
    // it has moved into, or it would not count as that Shape's geometry.
    EXPECT_EQ(b->getContainerField(), L"geometry");
}

// An SFNode field given twice keeps the later node, as the classic reader
// does; the earlier one's names go with it. An MFNode field keeps all.
TEST(XmlReaderUse, SfNodeFieldGivenTwiceKeepsTheLaterNode)
{
    // Each shape or instance fills one field twice. In the first Shape, Box A and Sphere B both go
    // to geometry, with an Appearance between them that has a field of its own.
    ReadScene r(std::string(kProto) + R"(<Shape><Box DEF="A"/><Appearance/><Sphere DEF="B"/></Shape>
                   <Shape><Box USE="B"/><Cone/></Shape>
                   <ProtoInstance name="P"><fieldValue name="one"><Box/><Cone/></fieldValue>
                     <fieldValue name="many"><Box/><Cone/></fieldValue></ProtoInstance>
                   <Group><Shape/><Transform/></Group>)");
    ASSERT_TRUE(r.ok);
    // The replaced Box must also leave the table of names, or a lookup would lead to a node that
    // is no longer in the scene.
    EXPECT_EQ(G3dBase::findNodeByDef(r.scene, L"A"), nullptr);
    GenElem* first = r.child(1);
    // Two of the three children are left: the Appearance keeps its place and the Sphere follows
    // it, so only the earlier node of the same field was taken out.
    ASSERT_EQ(first->childCount(), 2);
    EXPECT_EQ(first->getChild(0)->getName(), L"Appearance");
    EXPECT_EQ(first->getChild(1)->getName(), L"Sphere");
    GenElem* second = r.child(2);
    // A reference fills a field as a node does: the later Cone replaces the USE of B.
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_EQ(second->getChild(0)->getName(), L"Cone");
    // The same rule holds inside a fieldValue: "one" is an SFNode field and keeps the Cone, while
    // "many" is an MFNode field and keeps both nodes.
    GenElem* one = G3dBase::findFieldValue(r.child(3), L"one");
    ASSERT_EQ(one->childCount(), 1);
    EXPECT_EQ(one->getChild(0)->getName(), L"Cone");
    EXPECT_EQ(G3dBase::findFieldValue(r.child(3), L"many")->childCount(), 2);
    EXPECT_EQ(r.child(4)->childCount(), 2);
}

// ---------------------------------------------------------------- Scene, text, unknown names

TEST(XmlReaderScene, TwoScenesMergeInFileOrder)
{
    ReadScene r(R"(<X3D profile="Immersive" version="3.2">
                     <Scene><Group DEF="A"/></Scene>
                     <Scene><Group DEF="B"/><Group DEF="C"/></Scene>
                   </X3D>)",
                true);
    ASSERT_TRUE(r.ok);
    // The second Scene's nodes are appended to the first, and no second Scene element is left
    // beside it under the root.
    EXPECT_EQ(r.doc.firstChild()->countChildrenNamed(L"Scene"), 1);
    ASSERT_EQ(r.scene->childCount(), 3);
    EXPECT_EQ(r.child(0)->getDEF(), L"A");
    EXPECT_EQ(r.child(1)->getDEF(), L"B");
    EXPECT_EQ(r.child(2)->getDEF(), L"C");
}

TEST(XmlReaderScene, TextBetweenElementsAndCDataOutsideScriptsLeaveNoTrace)
{
    ReadScene r(R"(<Group DEF="G">loose text<Shape/>more text<![CDATA[not code]]></Group>)");
    ASSERT_TRUE(r.ok);
    GenElem* group = r.child(0);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->getChild(0)->getName(), L"Shape");
    // CDATA becomes a url string only on the nodes that carry source code. On a Group it must not
    // create the attribute.
    EXPECT_EQ(group->findAttr(L"url"), nullptr);
    EXPECT_TRUE(r.errors.errors.empty());
}

// isBasicNode and wireframe are the program's own state, which no save
// writes: a file cannot set them.
TEST(XmlReaderScene, AttributesOfTheProgramsOwnStateAreNotRead)
{
    // The file gives both state attributes the opposite of what is expected below, so a reader
    // that took either one would be caught. The translation shows that the other attributes of the
    // element are still read.
    ReadScene r(R"(<Transform isBasicNode="false" wireframe="true" translation="1 2 3"/>)");
    ASSERT_TRUE(r.ok);
    const GenElem* transform = r.child(0);
    EXPECT_TRUE(transform->viewAttr(L"isBasicNode")->value().getBool());
    EXPECT_FALSE(transform->viewAttr(L"wireframe")->value().getBool());
    EXPECT_EQ(transform->viewAttr(L"translation")->value().toString(), L"1 2 3");
}

TEST(XmlReaderScene, MisspeltElementGivesOneMessageAndSkipsItsContent)
{
    ReadScene r(R"(<Trasnform DEF="X"><Shape/><Bogus/></Trasnform><Group DEF="After"/>)");
    // An unknown element does not fail the read; it costs only itself and its content.
    ASSERT_TRUE(r.ok);
    // Bogus is unknown as well, but it stands inside the skipped element and adds no message of
    // its own.
    ASSERT_EQ(r.errors.errors.size(), 1u);
    EXPECT_EQ(r.errors.errors[0], L"Error! Unknown node type - Trasnform");
    ASSERT_EQ(r.scene->childCount(), 1);
    EXPECT_EQ(r.child(0)->getDEF(), L"After");
}

TEST(XmlReaderScene, RootOtherThanX3DFailsWithTheClassicReadersText)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // The message contains the path, so this case needs a real file and not text in memory.
    const std::string path = folder.write("other.x3d", "<?xml version=\"1.0\"?>\n<Scene><Group/></Scene>\n");
    G3dDoc doc(L"/mem/", nullptr, false);
    RecordingErrors errors;
    EXPECT_FALSE(doc.readFile(qwk::toWide(path), 302, &errors));
    ASSERT_FALSE(errors.errors.empty());
    // Only the last message is compared, which leaves room for others ahead of it.
    EXPECT_EQ(errors.errors.back(), L"Error: " + qwk::toWide(path) + L" is not a VRML or X3D file.");
}

// Nodes straight under X3D, without a Scene, give one message that names the
// missing Scene rather than one per node type.
TEST(XmlReaderScene, RootWithoutASceneSaysSo)
{
    G3dDoc doc(L"/mem/", nullptr, false);
    RecordingErrors errors;
    // The read still succeeds: the missing Scene is reported, but it is no failure of the file.
    EXPECT_TRUE(readXmlText(doc,
                            "<X3D profile='Interactive'><NavigationInfo type='EXAMINE'/>"
                            "<Group><Shape><Box/></Shape></Group></X3D>",
                            &errors));
    // One message for two nodes under the root: it names the first, NavigationInfo, and covers the
    // Group as one of the nodes beside it.
    EXPECT_EQ(errors.errors,
              std::vector<std::wstring>{L"Error! The X3D element has no Scene element - "
                                        L"NavigationInfo and the nodes beside it are not read"});
}

// A file the XML parser refuses reads as a failure the user is told of, from a
// file and from downloaded bytes alike: the message, then where and why, in
// the lines of the text as written (comments and the DOCTYPE count).
TEST(XmlReaderScene, IllFormedXmlFailsWithItsPlace)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    struct Case {
        const char* text;
        const wchar_t* place;
    };
    const Case cases[] = {
        {"", L"Error: the text holds no XML element."},
        {"<X3D profile='Immersive' version='3.2'><Scene><Group></Scene></X3D>",
         L"Error: line 1, column 56: mismatched end tag."},
        {"<X3D profile='Immersive' version='3.2'><Scene>",
         L"Error: line 1, column 47: unexpected end of data."},
        {"<!-- one\ntwo -->\r\n<X3D>\n  <Scene>\n  <Group>\n  </Scene>\n</X3D>\n",
         L"Error: line 6, column 5: mismatched end tag."},
        {"<X3D><Scene><Shape \xC3\xA9=1/></Scene></X3D>", L"Error: line 1, column 22: bad attribute."},
        {"<!DOCTYPE X3D [ <!ENTITY e 'x'> <X3D/>", L"Error: the DOCTYPE declaration is not closed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The whole list is compared, so a second message would fail the case as surely as a wrong
        // one.
        const std::vector<std::wstring> messages{c.place};
        G3dDoc fromBytes(L"/mem/", nullptr, false);
        RecordingErrors bytesErrors;
        EXPECT_FALSE(readXmlText(fromBytes, c.text, &bytesErrors));
        EXPECT_EQ(bytesErrors.errors, messages);
        // A fresh document and a fresh message list, so that nothing from the read of the bytes
        // carries over to the read of the file.
        G3dDoc fromFile(L"/mem/", nullptr, false);
        RecordingErrors fileErrors;
        EXPECT_FALSE(fromFile.readFile(qwk::toWide(folder.write("bad.x3d", c.text)), 302, &fileErrors));
        EXPECT_EQ(fileErrors.errors, messages);
    }
    // A file that cannot be opened fails without a message, as in the other encodings.
    G3dDoc missing(L"/mem/", nullptr, false);
    // The path lies in the scratch folder but was not written, so opening it is what fails.
    RecordingErrors errors;
    EXPECT_FALSE(missing.readFile(qwk::toWide(folder.file("missing.x3d")), 302, &errors));
    EXPECT_TRUE(errors.errors.empty());
    // A failure the XML layer reports itself is not reported twice.
    std::string deep = "<X3D><Scene>";
    // The text is well formed, with 100000 opening tags and as many closing ones; its depth alone
    // makes the read fail.
    for (int i = 0; i < 100000; ++i)
        deep += "<Group>";
    for (int i = 0; i < 100000; ++i)
        deep += "</Group>";
    G3dDoc nested(L"/mem/", nullptr, false);
    RecordingErrors nestedErrors;
    EXPECT_FALSE(readXmlText(nested, deep + "</Scene></X3D>", &nestedErrors));
    // The list must hold this one general message and no line and column after it.
    EXPECT_EQ(nestedErrors.errors, std::vector<std::wstring>{L"Error reading file!"});
}

TEST(XmlReaderScene, DoctypeWithUnreachableDtdLoadsWithNothingFetched)
{
    // Host names under .invalid are reserved and do not resolve, so a read that needed the DTD or
    // the entity could not succeed. The internal subset holds a ">" of its own, which must not be
    // taken for the end of the DOCTYPE.
    ReadScene r(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE X3D PUBLIC "ISO//Web3D//DTD X3D 3.2//EN" "http://dtd.invalid/never/x3d-3.2.dtd" [
  <!ENTITY far SYSTEM "http://dtd.invalid/never/entity.txt">
]>
<X3D profile="Immersive" version="3.2"><Scene><Group DEF="G"/></Scene></X3D>)",
                true);
    ASSERT_TRUE(r.ok);
    // The DOCTYPE leaves nothing behind in the scene: the Group is its only child.
    ASSERT_EQ(r.scene->childCount(), 1);
    EXPECT_EQ(r.child(0)->getDEF(), L"G");
}

TEST(XmlReaderScene, RouteAmongANodesChildrenGoesToItsScope)
{
    ReadScene r(R"(<TimeSensor DEF="Clock"/>
                   <Transform DEF="T"><TouchSensor DEF="Touch"/>
                     <ROUTE fromNode="Touch" fromField="touchTime" toNode="Clock" toField="startTime"/>
                     <Shape/></Transform>)");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.errors.errors.empty());
    // Three children, although the file writes two at this level: the ROUTE has moved out of the
    // Transform and stands after it.
    ASSERT_EQ(r.scene->childCount(), 3);
    EXPECT_EQ(r.child(2)->getName(), L"ROUTE");
    EXPECT_EQ(G3dBase::fromNode(r.child(2)), L"Touch");
    // The TouchSensor and the Shape stay, without a gap where the ROUTE was.
    EXPECT_EQ(r.child(1)->childCount(), 2);
}

// ---------------------------------------------------------------- fields and fieldValues

TEST(XmlReaderFields, ValueAppliedAfterTypeNameAndAccessWhateverTheOrder)
{
    // Each value stands ahead of something needed to read it. For the fieldValue that is the name,
    // through which the interface gives the type; for the Script's fields it is the type itself.
    // Converting the value as soon as its attribute came up would have no type to go by.
    ReadScene r(std::string(kProto) + R"(
        <ProtoInstance name="P"><fieldValue value="3" name="size"/></ProtoInstance>
        <Script DEF="S">
          <field value="1 2 3" type="SFVec3f" name="p" accessType="initializeOnly"/>
          <field value='"a" "b"' accessType="inputOutput" name="list" type="MFString"/>
        </Script>)");
    ASSERT_TRUE(r.ok);
    GenElem* size = G3dBase::findFieldValue(r.child(1), L"size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(G3dBase::type(size), qwk::kTypeSFFloat);
    EXPECT_EQ(fieldText(size), L"3");

    GenElem* p = G3dBase::fieldElemNamed(r.child(2), L"p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(G3dBase::type(p), qwk::kTypeSFVec3f);
    // Access 1 is initializeOnly and, further down, 7 is inputOutput.
    EXPECT_EQ(G3dBase::accessType(p), 1);
    EXPECT_EQ(fieldText(p), L"1 2 3");
    GenElem* list = G3dBase::fieldElemNamed(r.child(2), L"list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(G3dBase::accessType(list), 7);
    const qwk::GenValue* strings = G3dBase::theField(list);
    ASSERT_NE(strings, nullptr);
    // The null checks come first because the count is read through this pointer. Two items show
    // that the text was split as an MFString and not kept as one string.
    ASSERT_NE(strings->getStringList(), nullptr);
    EXPECT_EQ(strings->getStringList()->count(), 2);
}

// An event's declaration holds no value: a value the file gives it would be
// lost by the next save, which writes none, so it is not taken.
TEST(XmlReaderFields, EventDeclarationsTakeNoValue)
{
    ReadScene r(R"(
        <Script DEF="S">
          <field accessType="outputOnly" type="SFFloat" name="gain" value="1"/>
          <field accessType="inputOnly" type="SFFloat" name="set_gain" value="2"/>
          <field accessType="inputOutput" type="SFFloat" name="level" value="3"/>
        </Script>)");
    ASSERT_TRUE(r.ok);
    // The two events come out as 0 and not as the 1 and 2 of the file. The inputOutput field is
    // the counter-check: its 3 must be taken.
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } cases[] = {{L"gain", L"0"}, {L"set_gain", L"0"}, {L"level", L"3"}};
    for (const auto& c : cases) {
        GenElem* field = G3dBase::fieldElemNamed(r.child(0), c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(fieldText(field), c.text) << qwk::toNarrow(c.name);
    }
}

TEST(XmlReaderFields, InterfaceDecidesTheTypeOfAFieldValue)
{
    // The instance claims SFString for a field that P declares as SFFloat. The declaration wins,
    // or the instance would hold a value of a type its prototype does not have.
    ReadScene r(
        std::string(kProto) +
        R"(<ProtoInstance name="P"><fieldValue type="SFString" name="size" value="5"/></ProtoInstance>)");
    ASSERT_TRUE(r.ok);
    GenElem* size = G3dBase::findFieldValue(r.child(1), L"size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(G3dBase::type(size), qwk::kTypeSFFloat);
    // The instance states no access type at all, so the 7 comes from the interface too.
    EXPECT_EQ(G3dBase::accessType(size), 7);
    EXPECT_EQ(fieldText(size), L"5");
}

TEST(XmlReaderFields, MissingFieldValuesGetInterfaceDefaultsExceptNodeFields)
{
    ReadScene r(std::string(kProto) +
                R"(<ProtoInstance name="P"><fieldValue name="label" value="given"/></ProtoInstance>)");
    ASSERT_TRUE(r.ok);
    GenElem* instance = r.child(1);
    // One fieldValue for each field of P, though the file gives just one. The given label is not
    // added a second time.
    EXPECT_EQ(G3dBase::fieldValueCount(instance), 4);
    EXPECT_EQ(fieldText(G3dBase::findFieldValue(instance, L"label")), L"given");
    GenElem* size = G3dBase::findFieldValue(instance, L"size");
    ASSERT_NE(size, nullptr);
    // The 2 is the default that the interface declares.
    EXPECT_EQ(fieldText(size), L"2");
    // The node fields get a fieldValue as well, but one without children or value text: the
    // interface gives no node to fill in.
    for (const wchar_t* name : {L"one", L"many"}) {
        GenElem* node = G3dBase::findFieldValue(instance, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->childCount(), 0) << name;
        EXPECT_TRUE(node->getAttrString(L"value").empty()) << name;
    }
    // Even the empty fieldValue knows its type.
    EXPECT_EQ(G3dBase::type(G3dBase::findFieldValue(instance, L"many")), qwk::kTypeMFNode);
}

// A value for a field the prototype does not declare could not be written
// back: it is reported and left out; an undeclared prototype's values stay.
TEST(XmlReaderFields, ValueOfAnUndeclaredFieldIsLeftOut)
{
    // The first instance mixes two undeclared names with the declared "many", so the unknown ones
    // must go without taking the valid one along.
    ReadScene r(std::string(kProto) + R"(<ProtoInstance name="P">
                     <fieldValue name="color" value="1 1 0"/><fieldValue name="many"><Group DEF="G"/></fieldValue>
                     <fieldValue name="kids"><Group DEF="H"/></fieldValue></ProtoInstance>
                   <ProtoInstance name="Undeclared"><fieldValue name="color" value="1 1 0"/></ProtoInstance>)");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.errors.errors, (std::vector<std::wstring>{L"Error! Unknown fieldValue name - color",
                                                          L"Error! Unknown fieldValue name - kids"}));
    // Still the four of P: color and kids add nothing to the count.
    EXPECT_EQ(G3dBase::fieldValueCount(r.child(1)), 4);
    EXPECT_EQ(G3dBase::findFieldValue(r.child(1), L"color"), nullptr);
    // G belongs to a declared field and is found by name. H went with its field, and its name must
    // go too.
    EXPECT_NE(G3dBase::findNodeByDef(r.scene, L"G"), nullptr);
    EXPECT_EQ(G3dBase::findNodeByDef(r.scene, L"H"), nullptr);
    // With no declaration to check against, the name cannot be called unknown, so the value is
    // kept and no message comes from it.
    EXPECT_NE(G3dBase::findFieldValue(r.child(2), L"color"), nullptr);
}

// A number beyond the range of its type is held as the type's largest finite
// value: an infinite one would be written as text no reader takes.
TEST(XmlReaderFields, NumbersBeyondTheRangeStayFinite)
{
    // 1e400 is beyond a double and 1e50 only beyond a float, so the two limits are tested apart.
    // Both signs, single vectors and lists take part.
    ReadScene r(R"(<Transform translation="1e400 0 -1e400"/><Material diffuseColor="0 1e50 1"/>
                   <Coordinate point="1e400 0 0 1 2 3"/><Color color="0 1e50 1"/>)");
    ASSERT_TRUE(r.ok);
    // The translation and the points are held in doubles, which end near 1.79769e+308. The colours
    // are floats and end near 3.40282e+038. The comparison covers the printed text too, with its
    // six digits and its exponent form.
    EXPECT_EQ(r.child(0)->findAttr(L"translation")->value().toString(), L"1.79769e+308 0 -1.79769e+308");
    EXPECT_EQ(r.child(1)->findAttr(L"diffuseColor")->value().toString(), L"0 3.40282e+038 1");
    EXPECT_EQ(r.child(2)->findAttr(L"point")->value().toString(), L"1.79769e+308 0 0, 1 2 3");
    EXPECT_EQ(r.child(3)->findAttr(L"color")->value().toString(), L"0 3.40282e+038 1");
}

// A declaration without a known accessType or type could not be written
// back: it is reported and left out, with the nodes of its value.
TEST(XmlReaderFields, FieldWithoutKnownAccessTypeOrTypeIsLeftOut)
{
    // Five faulty or sound spellings side by side: names are matched by exact case, so
    // "initializeonly" is unknown; "teyp" leaves its field with no type; SFVec9f is no type; kids
    // has no accessType. Only kid and n are complete.
    ReadScene r(R"(<ProtoDeclare name="Q"><ProtoInterface>
                     <field accessType="initializeonly" type="SFColor" name="color" value="1 0 1"/>
                     <field accessType="inputOutput" teyp="SFFloat" name="level" value="0"/>
                     <field accessType="initializeOnly" type="SFNode" name="kid"><Group DEF="G"/></field>
                   </ProtoInterface><ProtoBody><Group/></ProtoBody></ProtoDeclare>
                   <Script><field type="MFNode" name="kids"><Shape/></field>
                     <field accessType="inputOnly" type="SFVec9f" name="v"/>
                     <field accessType="inputOutput" type="SFInt32" name="n" value="2"/></Script>)");
    ASSERT_TRUE(r.ok);
    // The messages come in file order, one for each field left out, and say which of the two
    // properties was at fault.
    EXPECT_EQ(r.errors.errors, (std::vector<std::wstring>{L"Error! Unknown accessType of field - color",
                                                          L"Error! Unknown type of field - level",
                                                          L"Error! Unknown accessType of field - kids",
                                                          L"Error! Unknown type of field - v"}));
    GenElem* interface = r.child(0)->getChild(0);
    // Of three declarations, the one for the node field is left, which shows that dropping its
    // neighbours did not disturb it.
    ASSERT_EQ(interface->childCount(), 1);
    EXPECT_EQ(G3dBase::name(interface->getChild(0)), L"kid");
    GenElem* script = r.child(1);
    // The Shape given as the value of kids goes with its field, and only n is counted.
    ASSERT_EQ(G3dBase::scriptFieldCount(script), 1);
    EXPECT_EQ(G3dBase::name(G3dBase::getScriptField(script, 0)), L"n");
}

// Fields whose declared names carry an event affix: the instance has one
// fieldValue each, the given one keeping its value. A declaration in the file
// adds the one left out; an external one that cannot be loaded declares no
// defaults, so its instance keeps just the two given (and never a second one
// for the same field).
TEST(XmlReaderFields, FieldsNamedLikeEventsGetOneFieldValueEach)
{
    // The set_ and _changed here are part of the declared names. A reader that stripped them to
    // find a field called fraction or value would mix up the declarations.
    const std::string interface = R"(
        <field accessType="inputOnly" type="SFFloat" name="set_fraction"/>
        <field accessType="outputOnly" type="SFFloat" name="fraction_changed"/>
        <field accessType="inputOutput" type="SFFloat" name="value_changed" value="1"/>)";
    const std::string instance = R"(<ProtoInstance name="P">
          <fieldValue name="value_changed" value="2"/><fieldValue name="fraction_changed" value="3"/>
        </ProtoInstance>)";
    // The same interface and instance under both kinds of declaration; only the expected names
    // differ. The local one brings set_fraction in addition, the external one does not.
    const struct {
        std::string declaration;
        std::vector<std::wstring> names;
    } cases[] = {
        {"<ProtoDeclare name='P'><ProtoInterface>" + interface +
             "</ProtoInterface><ProtoBody><Group/></ProtoBody></ProtoDeclare>",
         {L"fraction_changed", L"set_fraction", L"value_changed"}},
        {"<ExternProtoDeclare name='P' url='\"missing.x3d#P\"'>" + interface + "</ExternProtoDeclare>",
         {L"fraction_changed", L"value_changed"}}};
    for (const auto& [declaration, expected] : cases) {
        SCOPED_TRACE(declaration);
        ReadScene r(declaration + instance);
        ASSERT_TRUE(r.ok);
        GenElem* p = r.child(1);
        ASSERT_NE(p, nullptr);
        // The names are gathered by walking the children, since a lookup by name gives one match
        // and would hide a duplicate.
        std::vector<std::wstring> names;
        for (int i = 0; i < p->childCount(); ++i)
            if (p->getChild(i)->getName() == L"fieldValue")
                names.push_back(G3dBase::name(p->getChild(i)));
        // The order of the fieldValues is not part of the rule, so both sides are compared sorted.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
        // The given values must have stayed with their own names: 2 and not the declared default
        // of 1.
        EXPECT_EQ(fieldText(G3dBase::findFieldValue(p, L"value_changed")), L"2");
        EXPECT_EQ(fieldText(G3dBase::findFieldValue(p, L"fraction_changed")), L"3");
    }
}

// An instance read from a file names the built-in type behind its prototype,
// through a nested instance, as one made by name does; an external
// prototype's instance names none.
TEST(XmlReaderFields, InstanceNamesTheTypeBehindItsPrototype)
{
    ReadScene r(std::string(kProto) +
                R"(<ProtoDeclare name="Q"><ProtoBody><ProtoInstance name="P"/></ProtoBody></ProtoDeclare>
                   <ExternProtoDeclare name="E" url='"missing.x3d#E"'/>
                   <ProtoInstance name="P"/><ProtoInstance name="Q"/><ProtoInstance name="E"/>)");
    ASSERT_TRUE(r.ok);
    // The declarations take the indexes 0 to 2, so the instances are 3 to 5. P's body holds a
    // Group.
    EXPECT_EQ(r.child(3)->getAttrString(L"proxyNodeType"), L"Group");
    // Q's body holds an instance of P, so the type is found by going one prototype further, again
    // to Group.
    EXPECT_EQ(r.child(4)->getAttrString(L"proxyNodeType"), L"Group");
    EXPECT_EQ(r.child(5)->getAttrString(L"proxyNodeType"), L"");
}

TEST(XmlReaderFields, NodesOfAFieldValueTakeItsNameAsContainerField)
{
    ReadScene r(
        std::string(kProto) +
        R"(<ProtoInstance name="P"><fieldValue name="many"><Shape/><Group/></fieldValue></ProtoInstance>)");
    ASSERT_TRUE(r.ok);
    GenElem* many = G3dBase::findFieldValue(r.child(1), L"many");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->childCount(), 2);
    // Both nodes would go into children under a Transform or a Group. Inside a fieldValue the
    // field's name replaces that default, for each node alike.
    EXPECT_EQ(many->getChild(0)->getContainerField(), L"many");
    EXPECT_EQ(many->getChild(1)->getContainerField(), L"many");
}

TEST(XmlReaderFields, ScriptUrlAndTwoLineCDataGiveTwoStrings)
{
    // The line break in the CDATA is real text in this raw string and must come through unchanged,
    // so a Script's code keeps its lines.
    ReadScene r(R"(<Script DEF="S" url='"code.js"'><![CDATA[javascript:
function initialize() {}]]></Script>)");
    ASSERT_TRUE(r.ok);
    // The code follows the strings of the url attribute as one more item and does not replace
    // them.
    EXPECT_EQ(urlsOf(r.child(0)),
              (std::vector<std::wstring>{L"code.js", L"javascript:\nfunction initialize() {}"}));
}

// Shader parts and programs give their source in CDATA as Scripts give their
// code; other shaders' CDATA leaves no trace.
TEST(XmlReaderFields, ShaderSourceInCDataBecomesAUrlString)
{
    // CDATA cannot contain its own end mark, so the ShaderProgram uses the usual way round it: the
    // first section ends after "]]" and the next one starts with ">".
    ReadScene r(R"(<Shape><Appearance>
<ComposedShader><ShaderPart url='"a.vs"'><![CDATA[void main() {
}]]></ShaderPart></ComposedShader>
<ProgramShader><ShaderProgram><![CDATA[one ]]]]><![CDATA[>two]]></ShaderProgram></ProgramShader>
<PackagedShader url='"p.fx"'><![CDATA[not source]]></PackagedShader>
</Appearance></Shape>)");
    ASSERT_TRUE(r.ok);
    GenElem* appearance = r.child(0)->findChildByName(L"Appearance");
    ASSERT_NE(appearance, nullptr);
    GenElem* composed = appearance->findChildByName(L"ComposedShader");
    GenElem* program = appearance->findChildByName(L"ProgramShader");
    // All three shaders are looked up by name, but only the two followed by another pointer step
    // need to be known to exist here.
    ASSERT_TRUE(composed && program);
    EXPECT_EQ(urlsOf(composed->findChildByName(L"ShaderPart")),
              (std::vector<std::wstring>{L"a.vs", L"void main() {\n}"}));
    // The sections of one element are one piece of source.
    EXPECT_EQ(urlsOf(program->findChildByName(L"ShaderProgram")), std::vector<std::wstring>{L"one ]]>two"});
    // The url keeps its single item: the CDATA of a PackagedShader adds nothing.
    EXPECT_EQ(urlsOf(appearance->findChildByName(L"PackagedShader")), std::vector<std::wstring>{L"p.fx"});
    EXPECT_TRUE(r.errors.errors.empty());
}

TEST(XmlReaderFields, EmptyExternProtoNodeTypeLeavesProxyNodeTypeUnset)
{
    // An empty nodeType counts as none given. Neither attribute may be set, not even to an empty
    // text.
    ReadScene r(R"(<ExternProtoDeclare name="E" nodeType="" url='"none.x3d#E"'/>)");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.child(0)->findAttr(L"proxyNodeType"), nullptr);
    EXPECT_EQ(r.child(0)->findAttr(L"nodeType"), nullptr);
}

// ---------------------------------------------------------------- spellings of other tools

TEST(XmlReaderSpellings, ImportAndAppinfoAsX3DFilesWriteThemAndAsTheDocumentKeepsThem)
{
    // The two IMPORT elements say the same thing in different spellings: inlineDEF with
    // importedDEF, and InlineDEF with exportedDEF. The prototypes do so with appinfo and appInfo.
    ReadScene r(R"(<Inline DEF="I" url='"nothing.x3d"'/>
                   <IMPORT inlineDEF="I" importedDEF="X" AS="Y"/>
                   <IMPORT InlineDEF="I" exportedDEF="Z" AS="W"/>
                   <ProtoDeclare name="P" appinfo="proto info">
                     <ProtoInterface><field name="f" type="SFBool" accessType="inputOutput" appinfo="field info"/></ProtoInterface>
                     <ProtoBody><Group/></ProtoBody>
                   </ProtoDeclare>
                   <ExternProtoDeclare name="E" appinfo="extern info" url='"none.x3d#E"'/>
                   <ProtoDeclare name="Q" appInfo="own spelling"><ProtoBody><Group/></ProtoBody></ProtoDeclare>)");
    ASSERT_TRUE(r.ok);
    // Children 1 and 2 are the two IMPORT elements. The same accessors must serve both, so the
    // reader has brought them to one form.
    for (int i : {1, 2}) {
        GenElem* import = r.child(i);
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(G3dBase::inlineDef(import), L"I") << i;
        EXPECT_EQ(G3dBase::exportedDef(import), i == 1 ? L"X" : L"Z");
        EXPECT_EQ(G3dBase::as(import), i == 1 ? L"Y" : L"W");
    }
    // The lower-case spelling is stored under appInfo, for a prototype, for its field and for an
    // external prototype alike.
    EXPECT_EQ(r.child(3)->getAttrString(L"appInfo"), L"proto info");
    GenElem* field = G3dBase::findInterfaceField(r.child(3), L"f");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getAttrString(L"appInfo"), L"field info");
    EXPECT_EQ(r.child(4)->getAttrString(L"appInfo"), L"extern info");
    // The document's own spelling goes through unchanged.
    EXPECT_EQ(r.child(5)->getAttrString(L"appInfo"), L"own spelling");
}

// ---------------------------------------------------------------- names DEF'd twice

TEST(XmlReaderDuplicateDefs, LaterDefIsRenamedAndLaterReferencesFollowIt)
{
    // A reference means the latest DEF read before it in its scope. The first USE therefore means
    // the first node and the second USE the renamed one.
    ReadScene r(R"(<Transform DEF="A"/>
                   <Group><Transform USE="A"/></Group>
                   <Transform DEF="A"/>
                   <Group><Transform USE="A"/></Group>
                   <ROUTE fromNode="A" fromField="translation_changed" toNode="A" toField="set_translation"/>
                   <ProtoDeclare name="P"><ProtoBody><Transform DEF="A"/><Group><Transform USE="A"/></Group></ProtoBody></ProtoDeclare>)");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.child(0)->getDEF(), L"A");
    EXPECT_EQ(r.child(1)->getChild(0)->getDEF(), L"A");
    EXPECT_EQ(r.child(2)->getDEF(), L"A_1");
    EXPECT_EQ(r.child(3)->getChild(0)->getDEF(), L"A_1");
    // The ROUTE comes after the second DEF, so both of its ends follow to the new name.
    EXPECT_EQ(G3dBase::fromNode(r.child(4)), L"A_1");
    EXPECT_EQ(G3dBase::toNode(r.child(4)), L"A_1");
    // A prototype body is a scope of its own.
    GenElem* body = r.child(5)->findChildByType(vrml::kProtoBodyType);
    ASSERT_NE(body, nullptr);
    // The A in the body clashes with nothing there, so it keeps its name, and the USE beside it
    // stays with it.
    EXPECT_EQ(body->getChild(0)->getDEF(), L"A");
    EXPECT_EQ(body->getChild(1)->getChild(0)->getDEF(), L"A");
    // Just the one rename in the scene gives a warning. The A of the prototype body must not add
    // another.
    ASSERT_EQ(r.errors.warnings.size(), 1u);
    // The warning has to contain the new name, so that a user can find the renamed node.
    EXPECT_NE(r.errors.warnings[0].find(L"A_1"), std::wstring::npos);
    // The document's table finds the node each stored name belongs to.
    EXPECT_EQ(G3dBase::findNodeByDef(r.scene, L"A_1"), r.child(2));
    EXPECT_EQ(G3dBase::findNodeByDef(r.scene, L"A"), r.child(0));
}

TEST(XmlReaderDuplicateDefs, FileWithoutDuplicatesKeepsItsNamesWithoutWarnings)
{
    // A_1 looks like a name made by a rename but is the file's own. The A after it is new to the
    // scope, so nothing is changed.
    ReadScene r(R"(<Transform DEF="A_1"/><Transform DEF="A"/><Group><Transform USE="A"/></Group>
                   <EXPORT localDEF="A" AS="Out"/>)");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.child(0)->getDEF(), L"A_1");
    EXPECT_EQ(r.child(1)->getDEF(), L"A");
    EXPECT_EQ(r.child(2)->getChild(0)->getDEF(), L"A");
    EXPECT_EQ(G3dBase::localDef(r.child(3)), L"A");
    EXPECT_TRUE(r.errors.warnings.empty());
}

TEST(XmlReaderDuplicateDefs, RenamingSkipsNamesTheScopeAlreadyHas)
{
    // The second B finds B_1 taken and becomes B_2; the third then becomes B_3. It is an
    // Appearance inside a Shape, so the names of a scope are shared by the node types and by the
    // levels below it.
    ReadScene r(R"(<Group DEF="B"/><Group DEF="B_1"/><Group DEF="B"/>
                   <Shape><Appearance DEF="B"/></Shape>
                   <EXPORT localDEF="B"/>)");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.child(2)->getDEF(), L"B_2");
    EXPECT_EQ(r.child(3)->getChild(0)->getDEF(), L"B_3");
    // The EXPORT follows the latest B, like a USE or a ROUTE.
    EXPECT_EQ(G3dBase::localDef(r.child(4)), L"B_3");
    EXPECT_EQ(r.errors.warnings.size(), 2u);
}

TEST(XmlReaderDuplicateDefs, KeptAsReadWhenRenamingIsOff)
{
    G3dDoc doc(L"/mem/", nullptr, false);
    RecordingErrors errors;
    qwk::AgvDocument tree;
    // The steps are taken one by one here because the setting belongs to G3dAgvReader: the text is
    // parsed into a typed tree, and the reader then turns that tree into the document.
    ASSERT_TRUE(tree.loadXmlText(
        qwk::toWide(sceneXml(R"(<Group DEF="A"/><Group DEF="A"/><Group><Group USE="A"/></Group>)")), &errors,
        vrml::getElemFactory()));
    // The document is emptied first, so that the scene checked below holds only what the reader
    // put in.
    doc.clearContent();
    vrml::G3dAgvReader reader(&errors);
    // Has to be set before readDocument, as the renaming takes place during the read.
    reader.setRenameDuplicateDefs(false);
    ASSERT_TRUE(reader.readDocument(tree, &doc));
    GenElem* scene = doc.getScene();
    // Both Groups are now called A, and the reference keeps that name without a warning.
    EXPECT_EQ(scene->getChild(1)->getDEF(), L"A");
    EXPECT_EQ(scene->getChild(2)->getChild(0)->getDEF(), L"A");
    EXPECT_TRUE(errors.warnings.empty());
}

// Scenes far larger than any test needs in one respect, each of which once
// made the reader's work grow with the square of its size.
std::string repeated(const std::string& part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

TEST(XmlReaderLargeScenes, NameDefdManyTimesReadsInOnePass)
{
    // If each rename tried the suffixes from 1 upwards, 4999 renames would take 1 + 2 + ... + 4999
    // tries, about 12.5 million.
    ReadScene r(repeated("<Group DEF=\"A\"/>", 5000) + "<Group><Group USE=\"A\"/></Group>");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.scene->childCount(), 5001);
    // The first Group keeps A, so the one at index n becomes A_n and the last of the 5000, at
    // index 4999, is A_4999.
    EXPECT_EQ(r.child(4999)->getDEF(), L"A_4999");
    EXPECT_EQ(r.child(5000)->getChild(0)->getDEF(), L"A_4999");
    // One warning fewer than there are Groups, as the first is not renamed.
    EXPECT_EQ(r.errors.warnings.size(), 4999u);
}

TEST(XmlReaderLargeScenes, ScriptWithManyCDataSectionsReadsInOnePass)
{
    // The url attribute is there to show that the joined sections become a second item and do not
    // run into the first.
    ReadScene r("<Script DEF=\"S\" url='\"first.js\"'>" + repeated("<![CDATA[x]]>", 5000) + "</Script>");
    ASSERT_TRUE(r.ok);
    const std::vector<std::wstring> urls = urlsOf(r.child(0));
    // The sections of one Script are one piece of code.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls.front(), L"first.js");
    // 5000 sections of one x each give one string of 5000, with nothing put between them.
    EXPECT_EQ(urls.back(), std::wstring(5000, L'x'));
}

TEST(XmlReaderLargeScenes, ManyInstancesOfAnUndeclaredPrototypeReadInOnePass)
{
    // The 5000 instances of Q come before the only declaration, which is for P. Searching the
    // whole scene for Q at each instance would cost more with every one read.
    ReadScene r(
        repeated("<ProtoInstance name=\"Q\"><fieldValue name=\"a\" value=\"1\"/></ProtoInstance>", 5000) +
        kProto + "<ProtoInstance name=\"P\"/>");
    ASSERT_TRUE(r.ok);
    // 5000 instances, then the declaration at index 5000 and the instance of P at 5001.
    ASSERT_EQ(r.scene->childCount(), 5002);
    // Without a declaration there are no defaults to add, so the one given value stays alone.
    EXPECT_EQ(G3dBase::fieldValueCount(r.child(0)), 1);
    // The declaration read after them is found by the instances that follow it.
    EXPECT_EQ(G3dBase::fieldValueCount(r.child(5001)), 4);
}

// ---------------------------------------------------------------- refused input

std::string nestedGroups(int depth)
{
    // The tags balance, so a refusal can only come from the depth.
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<Group>";
    for (int i = 0; i < depth; ++i)
        xml += "</Group>";
    return xml;
}

TEST(XmlReaderLimits, NestingDeeperThanTheCapFailsWithAnError)
{
    // The margin of 5 on either side of the cap leaves room for the elements around the Groups, so
    // the outcome does not hang on whether the root and the Scene count as levels.
    ReadScene deep(nestedGroups(vrml::G3dAgvReader::kMaxDepth + 5));
    EXPECT_FALSE(deep.ok);
    ASSERT_FALSE(deep.errors.errors.empty());
    // The message names the limit in figures, so it has to change along with kMaxDepth.
    EXPECT_NE(deep.errors.errors[0].find(L"1000 levels"), std::wstring::npos);

    ReadScene fits(nestedGroups(vrml::G3dAgvReader::kMaxDepth - 5));
    EXPECT_TRUE(fits.ok);
    EXPECT_TRUE(fits.errors.errors.empty());
}

// ---------------------------------------------------------------- containerField defaults

TEST(XmlReaderContainerField, ViewportAndLayoutWithoutContainerFieldLandInTheirOwnFields)
{
    // The layers state their own field, but nothing inside them does, so each expected value below
    // is a default worked out from the node and its parent.
    ReadScene r(R"(<LayerSet><Layer containerField="layers"><Viewport/><Shape/></Layer>
                   <LayoutLayer containerField="layers"><Layout/><Viewport/></LayoutLayer></LayerSet>
                   <LayoutGroup><Layout/><Viewport/><Group/></LayoutGroup>)");
    ASSERT_TRUE(r.ok);
    GenElem* layer = r.child(0)->getChild(0);
    EXPECT_EQ(layer->getChild(0)->getContainerField(), L"viewport");
    // The Shape is the counter-check: beside a Viewport it still goes to children.
    EXPECT_EQ(layer->getChild(1)->getContainerField(), L"children");
    GenElem* layoutLayer = r.child(0)->getChild(1);
    EXPECT_EQ(layoutLayer->getChild(0)->getContainerField(), L"layout");
    EXPECT_EQ(layoutLayer->getChild(1)->getContainerField(), L"viewport");
    GenElem* group = r.child(1);
    // LayoutGroup follows the same rule as the layers above, with the Group in children.
    EXPECT_EQ(group->getChild(0)->getContainerField(), L"layout");
    EXPECT_EQ(group->getChild(1)->getContainerField(), L"viewport");
    EXPECT_EQ(group->getChild(2)->getContainerField(), L"children");
}

TEST(XmlReaderContainerField, InstanceKeepsTheContainerFieldTheFileGives)
{
    ReadScene r(std::string(kProto) + R"(<Collision><ProtoInstance name="P" containerField="proxy"/>
                   <ProtoInstance name="P"/></Collision>)");
    ASSERT_TRUE(r.ok);
    // The two instances differ only in the attribute. The first keeps the file's proxy, and the
    // second falls back to children.
    EXPECT_EQ(r.child(1)->getChild(0)->getContainerField(), L"proxy");
    EXPECT_EQ(r.child(1)->getChild(1)->getContainerField(), L"children");
}

// ---------------------------------------------------------------- files

// Every hand-written scene reads without a message, its Inline scenes and
// external prototypes served from the same folder.
TEST(XmlReaderFiles, HandWrittenScenesReadCleanly)
{
    // Files that a scene refers to are fetched through this object, though it is not passed to the
    // documents. It therefore has to exist before the first read and outlast the last one.
    xmltest::DiskFileMan files;
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(xmltest::xmlDataDir()))) {
        if (entry.path().extension() != ".x3d")
            continue;
        G3dDoc doc(xmltest::xmlDataDir(), nullptr, false);
        RecordingErrors errors;
        EXPECT_TRUE(doc.readFile(entry.path().wstring(), 302, &errors)) << entry.path();
        // The message is put together only on a failure, so front() is called just when there is
        // an error to show.
        EXPECT_TRUE(errors.errors.empty()) << entry.path() << ": " << qwk::toNarrow(errors.errors.front());
        EXPECT_TRUE(errors.warnings.empty()) << entry.path();
        ASSERT_NE(doc.getScene(), nullptr) << entry.path();
        EXPECT_GT(doc.getScene()->childCount(), 0) << entry.path();
        ++read;
    }
    // Guards the loop itself: with an empty or wrong folder the checks above would not run at all
    // and the test would pass.
    EXPECT_GE(read, 10);
    EXPECT_TRUE(files.errors.errors.empty());
}

// The parts of the scenes a writer most easily loses come back where they were written.
TEST(XmlReaderFiles, HandWrittenScenesKeepTheirFieldsAndReferences)
{
    // Returns only whether the read succeeded and drops the messages, since the test before this
    // one checks them.
    auto read = [](const wchar_t* name, G3dDoc& doc) {
        RecordingErrors errors;
        return doc.readFile(xmltest::xmlDataDir() + name, 302, &errors);
    };
    G3dDoc hanim(xmltest::xmlDataDir(), nullptr, false);
    ASSERT_TRUE(read(L"hanim.x3d", hanim));
    GenElem* humanoid = hanim.getScene()->getChild(0);
    GenElem* skinCoord = humanoid->findChildInField(L"skinCoord");
    ASSERT_NE(skinCoord, nullptr);
    EXPECT_EQ(skinCoord->getDEF(), L"SkinPoints");
    GenElem* skin = humanoid->findChildInField(L"skin");
    ASSERT_NE(skin, nullptr);
    // The first step leads to the geometry of the skin's shape, the second to its coordinates,
    // which refer to the points defined under skinCoord.
    GenElem* skinUse = skin->getChild(0)->getChild(0);
    EXPECT_EQ(skinUse->getName(), L"USE");
    EXPECT_EQ(skinUse->getDEF(), L"SkinPoints");
    // The node was defined in the field skinCoord, but its reference stands in coord: the field
    // belongs to the place and not to the node.
    EXPECT_EQ(skinUse->getContainerField(), L"coord");
    EXPECT_EQ(humanoid->countChildrenInField(L"joints"), 1);

    G3dDoc collision(xmltest::xmlDataDir(), nullptr, false);
    ASSERT_TRUE(read(L"collision.x3d", collision));
    EXPECT_EQ(collision.getScene()->getChild(0)->getChild(0)->getContainerField(), L"proxy");
    EXPECT_EQ(collision.getScene()->getChild(1)->getChild(0)->getContainerField(), L"proxy");

    G3dDoc script(xmltest::xmlDataDir(), nullptr, false);
    ASSERT_TRUE(read(L"script.x3d", script));
    GenElem* logic = script.getScene()->getChild(1);
    // Eight declared fields, counted apart from the url and the metadata node, which are checked
    // by themselves below.
    EXPECT_EQ(G3dBase::scriptFieldCount(logic), 8);
    EXPECT_EQ(urlsOf(logic).size(), 1u);
    EXPECT_EQ(logic->countChildrenInField(L"metadata"), 1);
    GenElem* parts = G3dBase::fieldElemNamed(logic, L"parts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->childCount(), 2);

    G3dDoc strings(xmltest::xmlDataDir(), nullptr, false);
    ASSERT_TRUE(read(L"strings.x3d", strings));
    qwk::StringList info;
    strings.getScene()->getChild(0)->appendAttrStrings(L"info", info);
    // The last of the four strings is empty. It must count as an item, or the list would come back
    // shorter than it was written.
    ASSERT_EQ(info.count(), 4);
    EXPECT_EQ(info.get(0), L"He said \"hello\"");
    EXPECT_EQ(info.get(1), L"a back\\slash");
    // The value is a backslash followed by a double quote; both must survive, though each is also
    // used for escaping.
    EXPECT_EQ(info.get(2), L"both \\\" here");
    EXPECT_EQ(info.get(3), L"");
    EXPECT_EQ(strings.getScene()->getChild(0)->getAttrString(L"title"), L"Quotes & <brackets>");

    G3dDoc doubles(xmltest::xmlDataDir(), nullptr, false);
    ASSERT_TRUE(read(L"doubles.x3d", doubles));
    GenElem* timer = doubles.getScene()->getChild(0);
    // Twelve decimals show that more digits are kept than the six printed for an extreme number.
    EXPECT_EQ(timer->findAttr(L"cycleInterval")->value().toString(), L"0.123456789012");
    // Needs a double: at this size neighbouring floats are 128 apart, so the quarter second would
    // be lost.
    EXPECT_EQ(timer->findAttr(L"startTime")->value().toString(), L"1700000000.25");
}

TEST(XmlReaderFiles, ExternalPrototypeGivesTheTypesOfItsInstancesValues)
{
    xmltest::DiskFileMan files;
    G3dDoc doc(xmltest::xmlDataDir(), nullptr, false);
    RecordingErrors errors;
    ASSERT_TRUE(doc.readFile(xmltest::xmlDataDir() + L"proto.x3d", 302, &errors));
    // The instance is found by its DEF and not by a fixed index, so nodes may be added to the file
    // ahead of it.
    GenElem* spinner = doc.getScene()->getChild(
        doc.getScene()->findChildIndexByAttr(vrml::kProtoInstanceType, L"DEF", L"S1"));
    ASSERT_NE(spinner, nullptr);
    GenElem* children = G3dBase::findFieldValue(spinner, L"children");
    ASSERT_NE(children, nullptr);
    // The bar is an instance inside a fieldValue of another instance, so its values must be typed
    // at that depth as well.
    GenElem* bar = children->getChild(0);
    ASSERT_NE(bar, nullptr);
    GenElem* size = G3dBase::findFieldValue(bar, L"size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(G3dBase::type(size), qwk::kTypeSFVec3f);
    EXPECT_EQ(fieldText(size), L"2 0.1 0.1");
    // The value the instance leaves out comes from the library's declaration.
    EXPECT_EQ(fieldText(G3dBase::findFieldValue(bar, L"color")), L"0.8 0.1 0.1");
    // The types and the defaults come from a single fetch of the library, not from one for each
    // instance or value.
    EXPECT_EQ(files.reads, 1);
}

TEST(XmlReaderFiles, UnreachableExternalPrototypeStillTypesTheValues)
{
    // The library cannot be loaded, but the field declared in the ExternProtoDeclare itself is
    // enough to give the type.
    ReadScene r(R"(<ExternProtoDeclare name="E" url='"missing.x3d#E"'>
                     <field accessType="inputOutput" type="SFVec3f" name="p"/>
                   </ExternProtoDeclare>
                   <ProtoInstance name="E"><fieldValue name="p" value="1 2 3"/></ProtoInstance>)");
    ASSERT_TRUE(r.ok);
    GenElem* p = G3dBase::findFieldValue(r.child(1), L"p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(G3dBase::type(p), qwk::kTypeSFVec3f);
    EXPECT_EQ(p->getAttrString(L"value"), L"1 2 3");
}

// The same scene in the two encodings reads into the same tree. (Prototypes
// are left out: the classic reader keeps field values in "theField" only and
// an instance's name in "nodeType" only.)
TEST(XmlReaderFiles, SameSceneAsTheClassicEncoding)
{
    struct Pair {
        const char* xml;
        const char* classic;
    };
    // The XML side names no container fields except proxy, while the classic side spells each one
    // out. The trees match only if the reader works out the same fields, for references as for
    // nodes. The first pair refers to a Transform and to nodes nested inside it, the second to a
    // node placed in another field than its default.
    const Pair pairs[] = {
        {R"(<Transform DEF="L"><Shape DEF="B"><Appearance DEF="R"><Material diffuseColor="1 0 0"/></Appearance>
              <Sphere DEF="S" radius="0.75"/></Shape></Transform>
            <Transform><Shape USE="B"/></Transform>
            <Transform><Shape><Appearance USE="R"/><Sphere USE="S"/></Shape><Transform USE="L"/></Transform>)",
         R"(DEF L Transform { children DEF B Shape { appearance DEF R Appearance { material Material { diffuseColor 1 0 0 } }
              geometry DEF S Sphere { radius 0.75 } } }
            Transform { children USE B }
            Transform { children [ Shape { appearance USE R geometry USE S } USE L ] })"},
        {R"(<Collision DEF="F"><Shape containerField="proxy"><Box size="4 1 0.2"/></Shape><Group/></Collision>
            <Collision><Transform USE="F" containerField="proxy"/></Collision>)",
         R"(DEF F Collision { proxy Shape { geometry Box { size 4 1 0.2 } } children Group {} }
            Collision { proxy USE F })"},
    };
    for (const Pair& pair : pairs) {
        ReadScene xml(pair.xml);
        ASSERT_TRUE(xml.ok) << pair.xml;
        const std::string text = std::string("#X3D V3.2 utf8\nPROFILE Immersive\n") + pair.classic;
        G3dDoc classic(L"/mem/", nullptr, false);
        RecordingErrors errors;
        // Emptied before the read, so that the comparison sees only the scene from the text.
        classic.clearContent();
        ASSERT_TRUE(classic.readClassicFile(text.data(), text.size(), L"same.x3dv", &errors, true))
            << pair.classic;
        // The comparison starts at the two Scene elements, so headers and profile play no part in
        // it.
        EXPECT_TRUE(scenecompare::sameElementTree(xml.scene, classic.getScene())) << pair.xml;
    }
}

// Every XML scene of the shared corpus goes through the file reader: broken
// ones may fail, none may crash or hang.
TEST(XmlReaderFiles, CorpusScenesReadWithoutCrash)
{
    const std::filesystem::path corpus(ORVEL_CORPUS_DIR);
    if (!std::filesystem::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    int files = 0;
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        std::string ext = entry.path().extension().string();
        // The cast to unsigned char is required: tolower is undefined for a negative char, which a
        // file name with non-ASCII bytes can give.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        // The extension is compared in lower case, so a file ending in .X3D is read too.
        if (!entry.is_regular_file() || (ext != ".x3d" && ext != ".xml"))
            continue;
        G3dDoc doc(entry.path().parent_path().wstring() + L"/", nullptr, false);
        RecordingErrors errors;
        ++files;
        // A refusal is not an error here; the file just does not count as read.
        if (doc.readFile(entry.path().wstring(), 302, &errors))
            ++read;
    }
    EXPECT_GT(files, 0);
    // Keeps a reader that refused nearly everything from passing. Of 5 files, for example, 5 / 2
    // gives 2, so at least 3 must read.
    EXPECT_GT(read, files / 2);
}

} // namespace

// Files written before every item was quoted still read: attribute text
// without a double quote is one item, blanks and all.
TEST(XmlReaderFields, StringListWithoutQuotesIsOneItem)
{
    // The url has no double quotes inside its attribute and the string has them, so the two forms
    // of a list meet in one scene.
    ReadScene r(R"(<Shape><Appearance><ImageTexture url='a b.png'/></Appearance>
<Text string='"one" "two \"2\""'/></Shape>)");
    ASSERT_TRUE(r.ok);
    GenElem* texture = r.child(0)->findChildByName(L"Appearance")->findChildByName(L"ImageTexture");
    EXPECT_EQ(urlsOf(texture), std::vector<std::wstring>{L"a b.png"});
    const qwk::GStringList* strings =
        r.child(0)->findChildByName(L"Text")->findAttr(L"string")->value().getStringList();
    ASSERT_EQ(strings->count(), 2);
    // In the quoted form a backslash before a quote makes it part of the item, so the 2 keeps its
    // quotes and the list has two items.
    EXPECT_EQ(strings->get(1), L"two \"2\"");
}
