// The X3D XML writer: element order, interface declarations, USE elements,
// containerField, Script code and attribute spellings, checked on the XML
// text made from documents built in memory.
#include "base/AbsDocument.h"
#include "base/AbsXmlWriter.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "base/XmlText.h"
#include "docmodel/AgvAbsWriter.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "formats/G3dAgvWriter.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/G3dX3D.h"

#include "../x3ddoc/EditTestSupport.h"
#include "tests/common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using edit_test::add;
using edit_test::addDef;
using edit_test::addUse;
using qwk::GenElem;
using vrml::G3dAgvWriter;
using vrml::G3dBase;
using vrml::G3dDoc;

std::string narrow(const std::wstring& text)
{
    return qwk::toNarrow(text);
}

// The search goes on behind each whole match, so overlapping matches count once: "aa" in "aaa"
// gives 1. The piece must not be empty, since an empty one would be found at the same place again
// and the loop would not end.
size_t countOf(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// The positions of the pieces in the text, in the order given; npos for a missing one.
std::vector<size_t> positionsOf(const std::string& text, const std::vector<std::string>& pieces)
{
    // Each search starts at the beginning of the text, so a position is that of the first
    // occurrence, whatever the order of the pieces. A piece must be specific enough that nothing
    // earlier in the text matches it.
    std::vector<size_t> at;
    for (const std::string& piece : pieces)
        at.push_back(text.find(piece));
    return at;
}

// The test framework makes a new fixture for each test, so a test starts from its own fresh scene.
// Tests build nodes in that scene, then look at the XML text from xml() or at the typed tree that
// reloadTree() parses back from this text.
class XmlWriterTest : public ::testing::Test {
  protected:
    // The typed tree of the document.
    void writeTree(qwk::AgvDocument& tree, G3dAgvWriter::Target target = G3dAgvWriter::Target::XmlText)
    {
        G3dAgvWriter(nullptr, target).writeDocument(doc.get(), tree);
    }

    // The XML text of the document, without a header.
    std::string xml(G3dAgvWriter::Target target = G3dAgvWriter::Target::XmlText)
    {
        // The document passes through four steps: typed tree, generic document, DOM, text. The &&
        // chain stops at the first step that fails. The failure is recorded without ending the
        // test, so a failed run still returns whatever the string holds.
        qwk::AgvDocument tree;
        writeTree(tree, target);
        qwk::AbsDocument text;
        qwk::AgvAbsWriter().write(tree, text);
        qwk::AbsXmlWriter writer(nullptr);
        std::wstring out;
        EXPECT_TRUE(writer.createDom() && writer.buildDom(text) && writer.toText(out, L"\n"));
        return narrow(out);
    }

    // The typed tree that the document's XML text reads back as (no scene reader involved).
    void reloadTree(qwk::AgvDocument& tree)
    {
        // ASSERT_TRUE needs a function returning void, so the tree is filled through a reference.
        // A failure here ends this helper and not the test that called it.
        ASSERT_TRUE(tree.loadXmlText(qwk::toWide(xml()), nullptr, factory()));
    }

    // The access code is a sum of 1 (initialize), 2 (input) and 4 (output). The new field is
    // returned so that a test can put nodes into it or set a typed value.
    GenElem* addField(GenElem* owner, int access, int type, const std::wstring& name,
                      const std::wstring& value)
    {
        GenElem* field = G3dBase::appendFieldElem(owner, access, type, name);
        // An empty text means that no value is set at all, as for pure inputs and outputs or for
        // node fields that are filled later.
        if (!value.empty())
            G3dBase::setFieldValueText(field, value);
        return field;
    }

    // The body gets one node at once, because the first node of a prototype body decides what kind
    // of node an instance is. Tests that need a place for a Script pass Group as the body type.
    GenElem* addProto(const std::wstring& name, const std::wstring& bodyType = L"Transform")
    {
        GenElem* proto = G3dBase::addProtoDeclare(scene, name);
        add(vrml::G3dProtoDeclare::getProtoBody(proto), bodyType);
        return proto;
    }

    // The counterpart of addField for the interface of a prototype; it takes external prototypes
    // as well. An empty value again leaves the field as it was declared.
    GenElem* interfaceField(GenElem* proto, int access, int type, const std::wstring& name,
                            const std::wstring& value)
    {
        GenElem* field = G3dBase::declareInterfaceField(proto, access, type, name);
        if (!value.empty())
            G3dBase::setFieldValueText(field, value);
        return field;
    }

    static qwk::AgvElemFactory* factory()
    {
        return static_cast<qwk::GenElemFactory*>(vrml::getElemFactory());
    }

    // The order of these two members matters: members are initialized as they are declared, and
    // scene is taken from doc. The document owns the scene element, so the plain pointer is valid
    // as long as doc holds that document.
    std::unique_ptr<G3dDoc> doc = edit_test::newScene();
    GenElem* scene = doc->getScene();
};

TEST_F(XmlWriterTest, HeaderAndDoctypeByFormatCode)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    add(scene, L"Group");
    const struct {
        int code;
        const char* version;
    } cases[] = {{300, "3.0"}, {301, "3.1"}, {302, "3.2"}};
    // The format code selects the version in the saved text, for example 301 gives version='3.1'.
    // A file name per code keeps the three saves apart in the one folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string name = "scene" + std::to_string(c.code) + ".x3d";
        ASSERT_TRUE(doc->saveDocument(qwk::toWide(folder.file(name)), c.code, nullptr));
        const std::string text = folder.read(name);
        const std::string header = narrow(G3dDoc::xmlHeaderText(c.code));
        // The file must begin with the header for its code. If the file is shorter than the
        // header, substr gives just what is there and the comparison fails.
        EXPECT_EQ(text.substr(0, header.size()), header);
        EXPECT_NE(text.find("version='" + std::string(c.version) + "'"), std::string::npos) << text;
        EXPECT_NE(text.find("<Group/>"), std::string::npos) << text;
    }
}

// "profile", "version" and a component's "level" appear even at their defaults.
TEST_F(XmlWriterTest, ProfileVersionAndLevelAlwaysWritten)
{
    GenElem* root = doc->firstChild();
    vrml::G3dX3D::setProfile(root, L"Immersive");
    vrml::G3dX3D::setVersion(root, L"3.2");
    GenElem* head = vrml::G3dX3D::getHead(root);
    // getHead gives null when the document has no head yet, and a component needs a head to go
    // into.
    if (!head)
        head = vrml::G3dX3D::createHead(root);
    ASSERT_NE(head, nullptr);
    // Level 0 has to show up in the text as level='0' and must not be dropped as an empty value.
    G3dBase::setComponent(head, L"Rendering", 0);
    const std::string text = xml();
    EXPECT_NE(text.find("profile='Immersive'"), std::string::npos) << text;
    EXPECT_NE(text.find("version='3.2'"), std::string::npos) << text;
    EXPECT_NE(text.find("<component name='Rendering' level='0'/>"), std::string::npos) << text;
    EXPECT_LT(text.find("<head>"), text.find("<Scene>"));
}

// The scene is filled in an order far from the written one: the external prototype is added last
// and must come first, while the route is added third and must come last.
TEST_F(XmlWriterTest, SceneStatementsFollowTheNodesAndDeclarationsPrecedeThem)
{
    add(scene, L"TimeSensor", L"Clock");
    add(scene, L"Transform", L"T");
    G3dBase::addRoute(scene, L"Clock", L"fraction_changed", L"T", L"set_scale");
    addDef(scene, L"Transform", L"T2");
    addProto(L"P");
    G3dBase::addImport(scene, L"I", L"X", L"Y");
    G3dBase::addExport(scene, L"T", L"E");
    G3dBase::addExternProto(scene, L"EP");
    const std::string text = xml();
    // The leading "<" keeps "<ProtoDeclare" from matching inside "<ExternProtoDeclare". The second
    // Transform is searched with its DEF because the body of prototype P also holds a Transform,
    // which stands earlier in the text.
    const std::vector<size_t> at = positionsOf(text, {"<ExternProtoDeclare", "<ProtoDeclare", "<TimeSensor",
                                                      "<Transform DEF='T2'", "<IMPORT", "<EXPORT", "<ROUTE"});
    // A missing piece has the position npos, the largest size_t, and would pass as "later" at the
    // end of the list. Presence is therefore asserted before the order is compared.
    for (size_t i = 0; i < at.size(); ++i)
        ASSERT_NE(at[i], std::string::npos) << i << "\n" << text;
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_LT(at[i - 1], at[i]) << i << "\n" << text;
}

TEST_F(XmlWriterTest, RouteTransformProtoImportIsWrittenDeclarationsFirstStatementsLast)
{
    // The route is added before the node A it names, which makes it child 0 of the scene. The
    // assertion further down pins this order, since the test shows a reordering only if document
    // and text differ.
    G3dBase::addRoute(scene, L"A", L"fraction_changed", L"B", L"set_fraction");
    addDef(scene, L"Transform", L"A");
    addProto(L"P");
    G3dBase::addImport(scene, L"I", L"X", L"Y");
    // The document keeps the order ROUTE, Transform, ProtoDeclare, IMPORT.
    ASSERT_EQ(scene->getChild(0)->getName(), L"ROUTE");
    const std::string text = xml();
    const std::vector<size_t> at = positionsOf(text, {"<ProtoDeclare", "<Transform", "<IMPORT", "<ROUTE"});
    EXPECT_TRUE(at[0] < at[1] && at[1] < at[2] && at[2] < at[3]) << text;
}

// Access codes without a word of their own are split into two declarations.
TEST_F(XmlWriterTest, ScriptFieldAccessCodes)
{
    // The seven codes cover each sum of 1, 2 and 4. Code 3 = 1 + 2 has no single word and becomes
    // an initializeOnly and an inputOnly declaration of the same name; code 7 has its own word,
    // inputOutput. In a split pair the value goes with the initializeOnly half.
    GenElem* script = add(scene, L"Script");
    addField(script, 1, qwk::kTypeSFFloat, L"a1", L"1.5");
    addField(script, 2, qwk::kTypeSFFloat, L"a2", L"");
    addField(script, 3, qwk::kTypeSFFloat, L"a3", L"3.5");
    addField(script, 4, qwk::kTypeSFFloat, L"a4", L"");
    addField(script, 5, qwk::kTypeSFFloat, L"a5", L"5.5");
    addField(script, 6, qwk::kTypeSFFloat, L"a6", L"");
    addField(script, 7, qwk::kTypeSFFloat, L"a7", L"7.5");
    const std::string text = xml();
    const char* const expected[] = {
        "<field name='a1' type='SFFloat' accessType='initializeOnly' value='1.5'/>",
        "<field name='a2' type='SFFloat' accessType='inputOnly'/>",
        "<field name='a3' type='SFFloat' accessType='initializeOnly' value='3.5'/>",
        "<field name='a3' type='SFFloat' accessType='inputOnly'/>",
        "<field name='a4' type='SFFloat' accessType='outputOnly'/>",
        "<field name='a5' type='SFFloat' accessType='initializeOnly' value='5.5'/>",
        "<field name='a5' type='SFFloat' accessType='outputOnly'/>",
        "<field name='a6' type='SFFloat' accessType='inputOnly'/>",
        "<field name='a6' type='SFFloat' accessType='outputOnly'/>",
        "<field name='a7' type='SFFloat' accessType='inputOutput' value='7.5'/>",
    };
    // Each search starts where the previous line was found, so the loop checks the order too: a3
    // as initializeOnly has to come before a3 as inputOnly.
    size_t last = 0;
    for (const char* line : expected) {
        const size_t at = text.find(line, last);
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
        last = at;
    }
    // Codes 1, 2, 4 and 7 give one declaration each and codes 3, 5 and 6 give two: 4 + 3 * 2 = 10.
    // The count rules out extra declarations that the loop would not notice.
    EXPECT_EQ(countOf(text, "<field "), 10u);
}

TEST_F(XmlWriterTest, ExternProtoFieldsAndIsConnectedScriptFieldsCarryNoValue)
{
    GenElem* extern_ = G3dBase::addExternProto(scene, L"EP");
    // The value 2 is set on purpose: an external declaration just repeats the interface, so the
    // writer has to leave the value out even though the document holds one.
    interfaceField(extern_, 1, qwk::kTypeSFFloat, L"size", L"2");
    GenElem* proto = addProto(L"P", L"Group");
    interfaceField(proto, 1, qwk::kTypeSFFloat, L"speed", L"4");
    // The Script goes inside the Group of the prototype body, where its fields may be connected to
    // the interface of P.
    GenElem* script = add(G3dBase::firstNodeChild(vrml::G3dProtoDeclare::getProtoBody(proto)), L"Script");
    addField(script, 1, qwk::kTypeSFFloat, L"speed", L"9");
    addField(script, 1, qwk::kTypeSFFloat, L"own", L"6");
    // Connects the Script's speed to the interface's speed. The Script's 9 must then vanish, since
    // the value comes from the instance, while the unconnected field own keeps its 6.
    G3dBase::addIsConnection(script, L"speed", L"speed");
    const std::string text = xml();
    EXPECT_NE(text.find("<field name='size' type='SFFloat' accessType='initializeOnly'/>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<field name='speed' type='SFFloat' accessType='initializeOnly' value='4'/>"),
              std::string::npos)
        << text;
    // This text can come just from the Script: the interface declares a field of the same name and
    // type, but that one is written with value='4' before the closing "/>".
    EXPECT_NE(text.find("<field name='speed' type='SFFloat' accessType='initializeOnly'/>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<field name='own' type='SFFloat' accessType='initializeOnly' value='6'/>"),
              std::string::npos)
        << text;
}

TEST_F(XmlWriterTest, FieldValuesAtTheirDefaultsAndEmptyNodeValuesAreLeftOut)
{
    // Four fields cover the cases: same stays at its default 1, changed goes from 1 to 2, empty is
    // a node field without a node, and filled is a node field that receives a Group.
    GenElem* proto = addProto(L"P");
    interfaceField(proto, 7, qwk::kTypeSFFloat, L"same", L"1");
    interfaceField(proto, 7, qwk::kTypeSFFloat, L"changed", L"1");
    interfaceField(proto, 7, qwk::kTypeSFNode, L"empty", L"");
    interfaceField(proto, 7, qwk::kTypeMFNode, L"filled", L"");
    GenElem* instance = G3dBase::createNode(scene, L"P");
    ASSERT_NE(instance, nullptr);
    G3dBase::setFieldValueText(G3dBase::findFieldValue(instance, L"changed"), L"2");
    add(G3dBase::findFieldValue(instance, L"filled"), L"Group");
    const std::string text = xml();
    EXPECT_EQ(text.find("<fieldValue name='same'"), std::string::npos) << text;
    EXPECT_EQ(text.find("<fieldValue name='empty'"), std::string::npos) << text;
    EXPECT_NE(text.find("<fieldValue name='changed' value='2'/>"), std::string::npos) << text;
    // The tag ends in ">" and not in "/>", because the node of this value is written as a child
    // element and not as an attribute.
    EXPECT_NE(text.find("<fieldValue name='filled'>"), std::string::npos) << text;
    // The instance names its prototype.
    EXPECT_NE(text.find("<ProtoInstance name='P'"), std::string::npos) << text;
}

// Nothing tells which values of an unreachable external prototype are defaults.
TEST_F(XmlWriterTest, InstanceOfAnUnreachableExternProtoKeepsItsValues)
{
    GenElem* extern_ = G3dBase::addExternProto(scene, L"EP");
    // The url names a file that the test does not create, so the declaration behind the prototype
    // cannot be loaded.
    G3dBase::setExternProtoUrls(scene, L"EP", edit_test::listOf({L"missing.x3d#EP"}));
    interfaceField(extern_, 1, qwk::kTypeSFFloat, L"size", L"");
    interfaceField(extern_, 1, qwk::kTypeSFVec3f, L"where", L"");
    GenElem* instance = G3dBase::createNode(scene, L"EP");
    ASSERT_NE(instance, nullptr);
    // The value 0 is the telling case: it is what a plain SFFloat starts with, so a writer
    // comparing with the type's own default would drop it.
    G3dBase::setFieldValueText(G3dBase::findFieldValue(instance, L"size"), L"0");
    G3dBase::setFieldValueText(G3dBase::findFieldValue(instance, L"where"), L"1 2 3");
    const std::string text = xml();
    EXPECT_NE(text.find("<fieldValue name='size' value='0'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<fieldValue name='where' value='1 2 3'/>"), std::string::npos) << text;
}

TEST_F(XmlWriterTest, UseElements)
{
    GenElem* group = add(scene, L"Group");
    addDef(group, L"Transform", L"T");
    addUse(scene, L"T", L"");
    GenElem* proto = addProto(L"P");
    (void)proto;
    // A USE of an instance has to repeat the prototype's name beside the USE, because the element
    // is called ProtoInstance whatever the prototype is.
    GenElem* instance = G3dBase::createNode(scene, L"P");
    instance->setDEF(L"I");
    addUse(scene, L"I", L"");
    // The name table does not look into a Script's fields.
    GenElem* script = add(scene, L"Script");
    addDef(addField(script, 1, qwk::kTypeMFNode, L"extras", L""), L"Group", L"Extra");
    // The returned element is checked because the name Extra has to be found inside another Script
    // field before a USE of it can be made.
    ASSERT_NE(addUse(addField(script, 7, qwk::kTypeMFNode, L"watched", L""), L"Extra", L""), nullptr);
    // The USE is made with the valid name T and renamed afterwards, which leaves it pointing at
    // nothing.
    GenElem* orphan = addUse(scene, L"T", L"");
    orphan->setDEF(L"Gone"); // names no node any more
    // Adds a USE without a name directly as a child, bypassing the helper. It covers the empty
    // name, which must give neither a <USE> element nor a USE='' attribute.
    ASSERT_NE(scene->addChild(vrml::kUseType, L"USE", scene->childCount(), L"", L"", L"", L""), nullptr);
    const std::string text = xml();
    EXPECT_NE(text.find("<Transform USE='T'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ProtoInstance name='P' USE='I'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Group USE='Extra'/>"), std::string::npos) << text;
    EXPECT_EQ(text.find("Gone"), std::string::npos) << text;
    EXPECT_EQ(text.find("<USE"), std::string::npos) << text;
    EXPECT_EQ(text.find("USE=''"), std::string::npos) << text;
    EXPECT_EQ(countOf(text, "USE="), 3u) << text;
}

// Each node lands in the field it came from: the attribute is written where
// a reader would choose another field, and only there.
TEST_F(XmlWriterTest, ContainerFieldWhereAReaderWouldChooseAnother)
{
    // A Shape in a Collision goes to children unless told otherwise, so the proxy Shape needs the
    // attribute and the second Shape must not have it.
    GenElem* collision = add(scene, L"Collision");
    add(collision, L"Shape", L"proxy");
    add(collision, L"Shape");
    // Metadata nodes go to the field metadata by default. Both nodes in the set belong to value,
    // so both need the attribute, which makes the count of 2 below.
    GenElem* set = add(scene, L"MetadataSet");
    add(set, L"MetadataString", L"value");
    add(set, L"MetadataFloat", L"value");
    // Six textures of one node type differ just by their field. One can be written bare and the
    // other five must name their field, or a reader could not tell them apart.
    GenElem* background = add(scene, L"TextureBackground");
    for (const wchar_t* face :
         {L"backTexture", L"bottomTexture", L"frontTexture", L"leftTexture", L"rightTexture", L"topTexture"})
        add(background, L"ImageTexture", face);
    GenElem* joint = add(scene, L"BallJoint");
    // The same node fills two fields of the joint, first as DEF and then as USE. The USE element
    // has to carry its own field, body2, and not the one of the node it names.
    addDef(joint, L"RigidBody", L"Body", L"body1");
    addUse(joint, L"Body", L"body2");
    GenElem* shape = add(scene, L"Shape");
    add(shape, L"Box");
    const std::string text = xml();
    EXPECT_EQ(countOf(text, "<Shape containerField='proxy'/>"), 1u) << text;
    EXPECT_EQ(countOf(text, "containerField='children'"), 0u) << text;
    EXPECT_EQ(countOf(text, "containerField='value'"), 2u) << text;
    // backTexture is the first field that takes a texture.
    for (const char* face : {"bottomTexture", "frontTexture", "leftTexture", "rightTexture", "topTexture"})
        EXPECT_EQ(countOf(text, "<ImageTexture containerField='" + std::string(face) + "'/>"), 1u) << text;
    EXPECT_EQ(countOf(text, "<ImageTexture/>"), 1u) << text;
    EXPECT_NE(text.find("<RigidBody USE='Body' containerField='body2'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Box/>"), std::string::npos) << text;
}

TEST_F(XmlWriterTest, ScriptUrlGoesToCDataOnlyForOneInlineCodeString)
{
    // The code holds a line feed, double quotes and two backslashes in a row. An attribute would
    // need escapes for these, while a CDATA section carries them as they are.
    const std::wstring code = L"ecmascript:\nfunction f(v) { out = \"a\\\\b\" + v; }";
    GenElem* inline_ = add(scene, L"Script", L"Inline");
    G3dBase::setUrls(inline_, edit_test::listOf({code.c_str()}));
    GenElem* several = add(scene, L"Script", L"Several");
    // Two counterexamples follow: a list whose first item is inline code but which has a second
    // item, and a list with one item that is a file name. Both must stay in the url attribute.
    G3dBase::setUrls(several, edit_test::listOf({L"javascript: one()", L"two.js"}));
    GenElem* external = add(scene, L"Script", L"External");
    G3dBase::setUrls(external, edit_test::listOf({L"code.js"}));

    qwk::AgvDocument tree;
    reloadTree(tree);
    // The Scene is taken as the last child of the root, because a head may stand before it. The
    // pointer borrows from tree and is valid as long as tree is.
    const qwk::AgvElem* sceneOut = tree.root->children.back().get();
    ASSERT_EQ(sceneOut->children.size(), 3u);
    const qwk::AgvElem& first = *sceneOut->children[0];
    // With the code in CDATA there must be no url attribute as well, or the Script would carry its
    // code twice.
    EXPECT_EQ(first.findAttr(L"url"), nullptr);
    ASSERT_EQ(first.cdataPieces.count(), 1);
    EXPECT_EQ(qwk::joinLines(*first.cdataPieces.lists()[0]), code);
    for (int i : {1, 2}) {
        const qwk::AgvElem& other = *sceneOut->children[static_cast<size_t>(i)];
        EXPECT_EQ(other.cdataPieces.count(), 0);
        ASSERT_NE(other.findAttr(L"url"), nullptr) << i;
    }
    qwk::StringList urls;
    G3dBase::urls(several, urls);
    const qwk::AgvAttr* url = sceneOut->children[1]->findAttr(L"url");
    qwk::GenValue expected(qwk::kTypeMFString);
    expected.setStringList(urls);
    // Both sides are compared in the text form of an MFString value, so the same quoting rules
    // apply to the list from the document and the one read back.
    EXPECT_EQ(url->value().toString(), expected.toString());
}

TEST_F(XmlWriterTest, CodeHoldingTheCDataEndIsSplitAcrossTwoSections)
{
    GenElem* script = add(scene, L"Script");
    // The expression a[b[0]]>1 contains "]]>", the sequence that ends a CDATA section. One section
    // cannot hold it, so the writer has to cut inside the sequence and continue in a second
    // section.
    G3dBase::setUrls(script, edit_test::listOf({L"javascript: if (a[b[0]]>1) go();"}));
    const std::string text = xml();
    EXPECT_EQ(countOf(text, "<![CDATA["), 2u) << text;
    qwk::AgvDocument tree;
    reloadTree(tree);
    const qwk::AgvElem& out = *tree.root->children.back()->children[0];
    std::wstring joined;
    // The pieces are joined with nothing between them. A line break or blank gained at the cut
    // would change the code and fail the comparison.
    for (const auto& piece : out.cdataPieces.lists())
        joined += qwk::joinLines(*piece);
    EXPECT_EQ(joined, L"javascript: if (a[b[0]]>1) go();");
}

// Names as they are declared or as the event-name conversion gives them.
TEST_F(XmlWriterTest, RouteFieldNames)
{
    addDef(scene, L"TimeSensor", L"Clock");
    addDef(scene, L"PositionInterpolator", L"Path");
    GenElem* script = addDef(scene, L"Script", L"S");
    // The declared name already begins with set_. The route must carry it unchanged, neither
    // shortened to value nor given a second prefix.
    addField(script, 2, qwk::kTypeSFFloat, L"set_value", L"");
    G3dBase::addRoute(scene, L"Clock", L"fraction_changed", L"Path", L"set_fraction");
    G3dBase::addRoute(scene, L"Clock", L"fraction_changed", L"S", L"set_value");
    const std::string text = xml();
    EXPECT_NE(
        text.find(
            "<ROUTE fromNode='Clock' fromField='fraction_changed' toNode='Path' toField='set_fraction'/>"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<ROUTE fromNode='Clock' fromField='fraction_changed' toNode='S' toField='set_value'/>"),
        std::string::npos)
        << text;
}

// A USE met before the node it names takes the node, and the node's own
// place gets the USE with that place's containerField.
TEST_F(XmlWriterTest, UseBeforeItsNodeChangesPlacesWithIt)
{
    GenElem* humanoid = addDef(scene, L"HAnimHumanoid", L"Body");
    GenElem* skin = add(humanoid, L"Shape", L"skin");
    GenElem* faces = add(skin, L"IndexedFaceSet");
    // At this point no node is called SkinCoord; the Coordinate with that name is added to the
    // humanoid in the next step. This puts the USE ahead of its node in document order, which a
    // reader going from top to bottom could not resolve.
    addUse(faces, L"SkinCoord", L"coord");
    GenElem* coord = addDef(humanoid, L"Coordinate", L"SkinCoord", L"skinCoord");
    ASSERT_NE(coord, nullptr);
    coord->findAttr(L"point")->setValueFromText(L"0 1 2");
    const std::string text = xml();
    const size_t node = text.find("<Coordinate DEF='SkinCoord'");
    // A Coordinate goes to the field coord by default, so the USE left in the humanoid needs
    // containerField='skinCoord'. The node itself, now inside the IndexedFaceSet, is in its
    // default field and needs no attribute.
    const size_t use = text.find("<Coordinate USE='SkinCoord' containerField='skinCoord'/>");
    ASSERT_NE(node, std::string::npos) << text;
    ASSERT_NE(use, std::string::npos) << text;
    EXPECT_LT(node, use);
    EXPECT_LT(text.find("<IndexedFaceSet"), node);
    EXPECT_EQ(text.find("Coordinate DEF='SkinCoord' containerField"), std::string::npos) << text;
    // One DEF and one USE. The attribute value skinCoord does not count, since the search is case
    // sensitive.
    EXPECT_EQ(countOf(text, "SkinCoord"), 2u) << text;
}

// A prototype body is not the document's edit scope: its order is as edited.
TEST_F(XmlWriterTest, UseBeforeItsNodeInAPrototypeBody)
{
    GenElem* proto = G3dBase::addProtoDeclare(scene, L"P");
    GenElem* body = vrml::G3dProtoDeclare::getProtoBody(proto);
    GenElem* group = add(body, L"Group");
    GenElem* shape = add(group, L"Shape");
    // Both USE elements come before the node, which sits in the proxy Shape of the Collision
    // further down. The first one has to become the node and the second stays a USE.
    addUse(shape, L"Look", L"appearance");
    addUse(add(group, L"Shape"), L"Look", L"appearance");
    GenElem* collision = add(body, L"Collision");
    GenElem* proxy = add(collision, L"Shape", L"proxy");
    GenElem* look = addDef(proxy, L"Appearance", L"Look");
    ASSERT_NE(look, nullptr);
    // The Material gives the node a child, so the test can see that the content moves along with
    // the node.
    add(look, L"Material");
    const std::string text = xml();
    const size_t node = text.find("<Appearance DEF='Look'>");
    ASSERT_NE(node, std::string::npos) << text;
    EXPECT_LT(text.find("<Shape>"), node) << text;
    EXPECT_LT(node, text.find("<Material/>")) << text;
    // The second USE and the node's own place both get the short form.
    EXPECT_EQ(countOf(text, "<Appearance USE='Look'/>"), 2u) << text;
    // A single Material means that the node was moved and not copied to a second place.
    EXPECT_EQ(countOf(text, "<Material/>"), 1u) << text;
    EXPECT_LT(node, text.find("<Collision>")) << text;
}

TEST_F(XmlWriterTest, ScriptMetadataFollowsItsFieldsAndIs)
{
    GenElem* proto = addProto(L"P", L"Group");
    interfaceField(proto, 1, qwk::kTypeSFFloat, L"speed", L"4");
    GenElem* script = add(G3dBase::firstNodeChild(vrml::G3dProtoDeclare::getProtoBody(proto)), L"Script");
    // The metadata is added before the field and the connection, the reverse of the order expected
    // in the text. The writer has to move it behind both.
    add(script, L"MetadataString", L"metadata")->setAttrString(L"name", L"note");
    addField(script, 1, qwk::kTypeSFFloat, L"speed", L"");
    G3dBase::addIsConnection(script, L"speed", L"speed");
    const std::string text = xml();
    const std::vector<size_t> at = positionsOf(text, {"<field name='speed'", "<IS>", "<MetadataString"});
    // Checking the last piece is enough: if it was found and the positions ascend, the two before
    // it cannot be npos.
    ASSERT_NE(at[2], std::string::npos) << text;
    EXPECT_TRUE(at[0] < at[1] && at[1] < at[2]) << text;
}

// XML text carries the standard spellings; the document's own names stay in
// the tree the binary encoding writes.
TEST_F(XmlWriterTest, ImportAndAppinfoSpellings)
{
    G3dBase::addImport(scene, L"I", L"X", L"Y");
    GenElem* proto = addProto(L"P");
    // The document calls this attribute appInfo, with a capital I, on the prototype as well as on
    // its interface field. XML text needs appinfo in both places.
    proto->setAttrString(L"appInfo", L"about P");
    interfaceField(proto, 1, qwk::kTypeSFFloat, L"f", L"1")->setAttrString(L"appInfo", L"about f");
    const std::string text = xml();
    EXPECT_NE(text.find("<IMPORT inlineDEF='I' importedDEF='X' AS='Y'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ProtoDeclare name='P' appinfo='about P'>"), std::string::npos) << text;
    EXPECT_NE(text.find("value='1' appinfo='about f'"), std::string::npos) << text;
    EXPECT_EQ(text.find("appInfo"), std::string::npos) << text;

    // The document and the way to text are the same as above and just the target differs, so the
    // choice of spelling is made while the typed tree is built and not by the XML layer.
    const std::string documentNames = xml(G3dAgvWriter::Target::Document);
    EXPECT_NE(documentNames.find("<IMPORT InlineDEF='I' exportedDEF='X' AS='Y'/>"), std::string::npos)
        << documentNames;
    EXPECT_NE(documentNames.find("appInfo='about P'"), std::string::npos) << documentNames;
}

// Declarations of the types after MFVec3f keep their type names and values.
TEST_F(XmlWriterTest, LaterFieldTypesKeepTypeAndValue)
{
    // The types come in pairs of a single value and a list. The vector lists hold two items, 8
    // numbers for 2 vectors of 4, and the matrix lists hold one matrix.
    const struct {
        int type;
        const wchar_t* name;
        const wchar_t* value;
    } cases[] = {
        {33, L"SFVec4d", L"1 2 3 4"},
        {34, L"MFVec4d", L"1 2 3 4 5 6 7 8"},
        {35, L"SFVec4f", L"1 2 3 4"},
        {36, L"MFVec4f", L"1 2 3 4 5 6 7 8"},
        {37, L"SFMatrix3d", L"1 0 0 0 1 0 0 0 1"},
        {38, L"MFMatrix3d", L"1 0 0 0 1 0 0 0 1"},
        {39, L"SFMatrix3f", L"2 0 0 0 2 0 0 0 2"},
        {40, L"MFMatrix3f", L"2 0 0 0 2 0 0 0 2"},
        {41, L"SFMatrix4d", L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {42, L"MFMatrix4d", L"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {43, L"SFMatrix4f", L"2 0 0 0 0 2 0 0 0 0 2 0 0 0 0 2"},
        {44, L"MFMatrix4f", L"2 0 0 0 0 2 0 0 0 0 2 0 0 0 0 2"},
    };
    GenElem* script = add(scene, L"Script");
    for (const auto& c : cases)
        addField(script, 1, c.type, std::wstring(L"f") + c.name, c.value);
    qwk::AgvDocument tree;
    reloadTree(tree);
    const qwk::AgvElem& out = *tree.root->children.back()->children[0];
    ASSERT_EQ(out.children.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(narrow(cases[i].name));
        const qwk::AgvElem& field = *out.children[i];
        ASSERT_NE(field.findAttr(L"type"), nullptr);
        // The text holds the type as a name such as SFVec4d. Reading turns it back into the type
        // code, here 33, so this line checks the name in both directions.
        EXPECT_EQ(field.findAttr(L"type")->value().getInt(), cases[i].type);
        ASSERT_NE(field.findAttr(L"value"), nullptr);
        qwk::GenValue expected(cases[i].type);
        qwk::GenValue back(cases[i].type);
        ASSERT_TRUE(expected.fromString(cases[i].value));
        // The declared value is read back as plain text, so it is parsed with the type of the
        // case. Comparing parsed values lets the numbers be spelled differently, as long as they
        // are equal.
        ASSERT_TRUE(back.fromString(field.findAttr(L"value")->value().getString()));
        EXPECT_TRUE(back.equals(expected)) << narrow(back.toString());
    }
    // The tree above shows type codes, so one type name is also looked up in the text itself.
    EXPECT_NE(xml().find("type='SFVec4f'"), std::string::npos);
}

// Double quotes and backslashes inside MFString items survive the text form.
TEST_F(XmlWriterTest, StringListsWithQuotesAndBackslashes)
{
    qwk::StringList items;
    // The three items are the hard cases for quoting: quotes inside an item, a backslash at the
    // very end, which would swallow the closing quote if it were not doubled, and a backslash
    // directly followed by a quote.
    items.add(L"say \"hi\"");
    items.add(L"C:\\dir\\");
    items.add(L"\\\"");
    GenElem* text = add(add(scene, L"Shape"), L"Text");
    text->setAttrStringList(L"string", items);
    GenElem* script = add(scene, L"Script");
    GenElem* field = addField(script, 1, qwk::kTypeMFString, L"list", L"");
    qwk::GenValue value(qwk::kTypeMFString);
    value.setStringList(items);
    // The value is set as a typed list and not as text, so the test does not depend on its own
    // quoting of the items.
    G3dBase::setTheFieldValue(field, value);

    qwk::AgvDocument tree;
    reloadTree(tree);
    const auto& children = tree.root->children.back()->children;
    const qwk::AgvAttr* strings = children[0]->children[0]->findAttr(L"string");
    ASSERT_NE(strings, nullptr);
    EXPECT_TRUE(strings->value().equals(value)) << narrow(strings->value().toString());
    const qwk::AgvAttr* declared = children[1]->children[0]->findAttr(L"value");
    ASSERT_NE(declared, nullptr);
    // The string attribute of a Text node has a type of its own and is compared directly. The
    // value of a field declaration is plain text in the tree and has to be parsed as an MFString
    // first.
    qwk::GenValue back(qwk::kTypeMFString);
    back.fromString(declared->value().getString());
    EXPECT_TRUE(back.equals(value)) << narrow(back.toString());
}

} // namespace

namespace {

// Unlike xml(), this takes the full path of a save to a file, header included. The file is read in
// binary mode so that line ends reach the test as they were written.
std::string savedXml(G3dDoc& doc)
{
    ScratchFolder dir;
    const std::wstring path = qwk::toWide(dir.file("out.x3d"));
    EXPECT_TRUE(doc.saveDocument(path, 302, nullptr));
    std::ifstream in(qwk::toNarrow(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

qwk::StringList stringList(std::initializer_list<const wchar_t*> items)
{
    qwk::StringList list;
    for (const wchar_t* item : items)
        list.add(item);
    return list;
}

// In an XML attribute every item of a string list stands in double quotes, one
// blank between two items, with \" and \\ inside an item; the saved file and
// the typed tree's text agree.
TEST_F(XmlWriterTest, StringListAttributesQuoteEveryItem)
{
    GenElem* shape = add(scene, L"Shape");
    // A list with one item needs its double quotes too: the attribute is url='"a.png"' and not
    // url='a.png'.
    add(add(shape, L"Appearance"), L"ImageTexture")->setAttrStringList(L"url", stringList({L"a.png"}));
    add(shape, L"Text")->setAttrStringList(L"string", stringList({L"say \"hi\"", L"C:\\dir"}));
    GenElem* script = add(scene, L"Script");
    GenElem* field = addField(script, 1, qwk::kTypeMFString, L"modes", L"");
    qwk::GenValue modes(qwk::kTypeMFString);
    modes.setStringList(stringList({L"MODULATE", L"ADD"}));
    G3dBase::setTheFieldValue(field, modes);

    // Runs the same checks on the saved file and on the text made from the typed tree, so a
    // difference between the two ways to XML would show.
    for (const std::string& text : {savedXml(*doc), xml()}) {
        EXPECT_NE(text.find("url='\"a.png\"'"), std::string::npos) << text;
        // Without the C++ escapes the expected text is string='"say \"hi\"" "C:\\dir"': the quotes
        // around hi get a backslash and the one backslash of the path is doubled.
        EXPECT_NE(text.find("string='\"say \\\"hi\\\"\" \"C:\\\\dir\"'"), std::string::npos) << text;
        EXPECT_NE(text.find("value='\"MODULATE\" \"ADD\"'"), std::string::npos) << text;
    }
}

} // namespace

namespace {

// XML reading turns every line end of CDATA into a line feed: Script code
// holding carriage returns keeps them through the url attribute instead.
TEST_F(XmlWriterTest, ScriptCodeWithCarriageReturnsKeepsThem)
{
    // This is a single inline code string, which would normally go to CDATA. The carriage returns
    // are the one reason for the attribute.
    const std::wstring code = L"javascript:\r\n  function initialize() {}\r\n";
    GenElem* script = add(scene, L"Script");
    script->setAttrStringList(L"url", stringList({code.c_str()}));
    const std::string text = savedXml(*doc);
    EXPECT_EQ(text.find("CDATA"), std::string::npos) << text;
    // The line end must be written as character references. A raw carriage return or line feed in
    // an attribute would be read back as a blank.
    EXPECT_NE(text.find("&#13;&#10;"), std::string::npos) << text;

    ScratchFolder dir;
    const std::string path = dir.write("back.x3d", text);
    // A separate document reads the saved text, so the code compared at the end comes from the
    // file and not from the document that wrote it.
    vrml::G3dDoc back(qwk::toWide(path), nullptr, false);
    ASSERT_TRUE(back.readFile(qwk::toWide(path), 302, nullptr));
    GenElem* read = back.getScene()->findChildByName(L"Script");
    ASSERT_NE(read, nullptr);
    qwk::StringList urls;
    read->appendAttrStrings(L"url", urls);
    // The code must come back as one item; a split at its line ends would give several.
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(qwk::toNarrow(urls.get(0)), qwk::toNarrow(code));
}

} // namespace
