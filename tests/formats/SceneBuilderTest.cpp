// The scene-building rules read through both text encodings: each case is
// written once in the classic and once in the XML encoding, and both reads
// must give the same document and report the same faults.
#include "tests/formats/ClassicReadSupport.h"
#include "tests/formats/SceneTreeCompare.h"
#include "tests/formats/XmlReaderTestSupport.h"

#include "base/WideText.h"
#include "formats/SceneBuilder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using classicread::ClassicRead;
using classicread::tree;

// The messages without the classic reader's "Error: line N: " prefix.
std::vector<std::wstring> withoutLines(const std::vector<std::wstring>& messages)
{
    static const std::wregex line(L"^Error: line [0-9]+: ");
    std::vector<std::wstring> out;
    for (const std::wstring& m : messages)
        out.push_back(std::regex_replace(m, line, L""));
    // Order and number of the messages are kept, because the caller compares the whole list with
    // the expected one.
    return out;
}

// One rule with its input in both encodings and the results expected from each. The cases are
// filled by position, so a new field belongs at the end with a default, as xmlSceneTree has, or
// every case must be changed.
struct BuildCase {
    // Shown in the trace of a failing check, so it should tell the cases apart.
    const char* rule;
    const char* classic; // the body of a .wrl file
    const char* xml;     // the content of its Scene element
    // Null where the documents differ in order only: the XML reader leaves the
    // name table to a rebuild, which moves a DEF before its first USE.
    const wchar_t* sceneTree;
    // Compared after withoutLines has cut the line prefix, so no line numbers belong here. An
    // empty list demands that the read reports nothing.
    std::vector<std::wstring> classicMessages;
    // Compared exactly as the XML reader reports them, including a leading "Error! " where there
    // is one.
    std::vector<std::wstring> xmlMessages;
    // The XML scene where the encodings give different documents by design.
    const wchar_t* xmlSceneTree = nullptr;
};

// Hands out a reference to the one table, which lives until the program ends, so callers can keep
// references to its cases.
const std::vector<BuildCase>& buildCases()
{
    // In a tree text, a colon is followed by the DEF name, USE: marks a reference, and brackets
    // hold the children. In the first case the second DEF A becomes A_1, and the USE A after it
    // gives USE:A_1, since a reference goes to the latest node that was given the name.
    static const std::vector<BuildCase> cases = {
        {"duplicate DEF renamed, later references follow",
         "DEF A Transform {} DEF A Group {} Group { children USE A } ROUTE A.children_changed TO A.children",
         "<Transform DEF='A'/><Group DEF='A'/><Group><Group USE='A'/></Group>"
         "<ROUTE fromNode='A' fromField='children' toNode='A' toField='children'/>",
         L"Transform:A Group:A_1 Group[USE:A_1] ROUTE",
         {L"Warning: DEF name A is defined more than once; this one is renamed A_1."},
         {L"Warning: DEF name A is defined more than once; this one is renamed A_1."}},
        {"USE of a later DEF",
         "Group { children USE B } DEF B Transform {}",
         "<Group><Transform USE='B'/></Group><Transform DEF='B'/>",
         nullptr,
         {},
         {}},
        {"SFNode given twice keeps the later node, and the earlier's name goes with it",
         "Shape { geometry DEF B Box {} geometry DEF S Sphere {} } Shape { geometry USE S }",
         "<Shape><Box DEF='B'/><Sphere DEF='S'/></Shape><Shape><Sphere USE='S'/></Shape>",
         L"Shape[Sphere:S] Shape[USE:S]",
         {},
         {}},
        {"prototype taking over earlier instances is left out",
         "EXTERNPROTO P [] \"p.wrl\" P {} PROTO P [] { Group {} }",
         "<ExternProtoDeclare name='P' url='\"p.wrl\"'/><ProtoInstance name='P'/>"
         "<ProtoDeclare name='P'><ProtoBody><Group/></ProtoBody></ProtoDeclare>",
         L"ExternProtoDeclare ProtoInstance",
         {L"Prototype P has already been defined."},
         {L"Error! Prototype P has already been defined."}},
        {"IS to an undeclared field connects nothing",
         "PROTO P [ field SFVec3f t 0 0 0 ] { Transform { translation IS nope scale IS t scale IS t } } P {}",
         "<ProtoDeclare name='P'><ProtoInterface>"
         "<field name='t' type='SFVec3f' accessType='initializeOnly' value='0 0 0'/></ProtoInterface>"
         "<ProtoBody><Transform><IS><connect nodeField='translation' protoField='nope'/>"
         "<connect nodeField='scale' protoField='t'/><connect nodeField='scale' protoField='t'/>"
         "</IS></Transform></ProtoBody></ProtoDeclare><ProtoInstance name='P'/>",
         L"ProtoDeclare[ProtoInterface[field] ProtoBody[Transform]] ProtoInstance[fieldValue]",
         {L"Can't find field nope"},
         {L"Error! Can't find field nope"}},
        // An undeclared XML attribute is dropped without a message; the
        // classic reader names the field it skips.
        {"unknown field is left out",
         "Transform { nope 1 translation 1 2 3 } Group {}",
         "<Transform nope='1' translation='1 2 3'/><Group/>",
         L"Transform Group",
         {L"Can't find field nope"},
         {}},
        // The classic encoding names a prototype's node type only once it is
        // declared; an XML ProtoInstance before its declaration stays, and
        // takes the declaration read after it.
        {"instance of a prototype declared later in the file",
         "P {} PROTO P [ field SFInt32 n 1 ] { Group {} } P { n 2 }",
         "<ProtoInstance name='P'/><ProtoDeclare name='P'><ProtoInterface>"
         "<field name='n' type='SFInt32' accessType='initializeOnly' value='1'/></ProtoInterface>"
         "<ProtoBody><Group/></ProtoBody></ProtoDeclare>"
         "<ProtoInstance name='P'><fieldValue name='n' value='2'/></ProtoInstance>",
         L"ProtoDeclare[ProtoInterface[field] ProtoBody[Group]] ProtoInstance[fieldValue]",
         {L"Cannot create node of type P"},
         {},
         L"ProtoInstance ProtoDeclare[ProtoInterface[field] ProtoBody[Group]] ProtoInstance[fieldValue]"},
        {"instance of an external prototype takes the fields its declaration names",
         "EXTERNPROTO P [ field SFInt32 n ] \"missing.wrl\" P { n 2 }",
         "<ExternProtoDeclare name='P' url='\"missing.wrl\"'>"
         "<field name='n' type='SFInt32' accessType='initializeOnly'/></ExternProtoDeclare>"
         "<ProtoInstance name='P'><fieldValue name='n' value='2'/></ProtoInstance>",
         L"ExternProtoDeclare[field] ProtoInstance[fieldValue]",
         {},
         {}},
        {"instance in a prototype body of a prototype declared outside it",
         "PROTO Q [ field SFFloat r 1 ] { Sphere { radius IS r } } "
         "PROTO P [] { Shape { geometry Q { r 2 } } } P {}",
         "<ProtoDeclare name='Q'><ProtoInterface>"
         "<field name='r' type='SFFloat' accessType='initializeOnly' value='1'/></ProtoInterface>"
         "<ProtoBody><Sphere><IS><connect nodeField='radius' protoField='r'/></IS></Sphere></ProtoBody>"
         "</ProtoDeclare><ProtoDeclare name='P'><ProtoInterface/><ProtoBody><Shape>"
         "<ProtoInstance name='Q' containerField='geometry'><fieldValue name='r' value='2'/></ProtoInstance>"
         "</Shape></ProtoBody></ProtoDeclare><ProtoInstance name='P'/>",
         L"ProtoDeclare[ProtoInterface[field] ProtoBody[Sphere]] "
         L"ProtoDeclare[ProtoInterface ProtoBody[Shape[ProtoInstance[fieldValue]]]] ProtoInstance",
         {},
         {}},
        {"unknown node type is left out with its content",
         "Nope { } Group {}",
         "<Nope><Box/></Nope><Group/>",
         L"Group",
         {L"Cannot create node of type Nope"},
         {L"Error! Unknown node type - Nope"}},
    };
    return cases;
}

// Each case passes through up to three comparisons: each tree against its expected text, the two
// documents against each other, and the messages of each reader against their lists. The tree text
// is a short form, while sameSceneTree compares the documents themselves.
TEST(SceneBuilderTest, BothReadersBuildTheSameDocumentForEachRule)
{
    for (const BuildCase& c : buildCases()) {
        SCOPED_TRACE(c.rule);
        ClassicRead classic(std::string("#X3D V3.2 utf8\n") + c.classic);
        // This holds for the faulty cases too: an unknown field or node type is reported and left
        // out, but the read as a whole still succeeds.
        ASSERT_TRUE(classic.ok);
        xmltest::RecordingErrors xmlMessages;
        vrml::G3dDoc xml{L"/mem/", nullptr, false};
        ASSERT_TRUE(xmltest::readXmlText(xml, xmltest::sceneXml(c.xml), &xmlMessages));
        // The classic helper already offers its scene, whereas here the Scene element has to be
        // looked up from the document's first child. The check below stops the test before tree()
        // is given a null.
        qwk::GenElem* xmlScene = vrml::G3dX3D::getScene(xml.firstChild());
        ASSERT_NE(xmlScene, nullptr);

        // With a null sceneTree, as in the case of a USE before its DEF, there is no one text that
        // fits both documents, and the comparison by sameSceneTree below carries the case alone.
        if (c.sceneTree) {
            EXPECT_EQ(qwk::toNarrow(tree(classic.scene)), qwk::toNarrow(c.sceneTree));
            // The XML tree is held to its own text if the case has one, and otherwise to the text
            // shared with the classic read.
            EXPECT_EQ(qwk::toNarrow(tree(xmlScene)),
                      qwk::toNarrow(c.xmlSceneTree ? c.xmlSceneTree : c.sceneTree));
        }
        // A case with its own XML tree expects two different documents, so comparing them would
        // fail by design. The instance declared before its prototype is such a case: XML keeps
        // three elements, classic two.
        if (!c.xmlSceneTree) {
            EXPECT_TRUE(scenecompare::sameSceneTree(classic.doc, xml));
        }
        // Whole lists are compared, so a missing, extra or reordered message fails the case.
        EXPECT_EQ(withoutLines(classic.messages.messages), c.classicMessages) << classic.messages.joined();
        EXPECT_EQ(xmlMessages.messages, c.xmlMessages) << xmlMessages.joined();
    }
}

// Nesting past the cap is refused by both readers, each reporting it once.
TEST(SceneBuilderTest, BothReadersRefuseNestingPastTheCap)
{
    // One level more than the cap is the smallest depth that must be refused. The messages looked
    // for below spell out 1000 levels, so they have to agree with kMaxNesting.
    const int levels = vrml::SceneBuilder::kMaxNesting + 1;
    std::string classicText = "#X3D V3.2 utf8\n";
    std::string xmlText;
    for (int i = 0; i < levels; ++i) {
        classicText += "Group { children ";
        xmlText += "<Group>";
    }
    // Every level opened above is closed again, so the XML text is well formed and its refusal
    // comes from the depth, not from a missing end tag.
    for (int i = 0; i < levels; ++i) {
        classicText += "}";
        xmlText += "</Group>";
    }
    ClassicRead classic(classicText);
    // A count of exactly one also shows that the enclosing levels do not repeat the message as the
    // reader leaves them.
    EXPECT_EQ(classic.messages.count(L"Nesting deeper than 1000 levels."), 1) << classic.messages.joined();

    xmltest::RecordingErrors xmlMessages;
    vrml::G3dDoc xml{L"/mem/", nullptr, false};
    // The XML read as a whole must return false here, unlike the faults in the table above, which
    // leave it successful.
    EXPECT_FALSE(xmltest::readXmlText(xml, xmltest::sceneXml(xmlText), &xmlMessages));
    EXPECT_EQ(xmlMessages.count(L"more than 1000 levels deep"), 1) << xmlMessages.joined();
}

} // namespace
