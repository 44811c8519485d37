// The XML read hands the typed tree to the document one node of the Scene at a time: the
// document and the messages are those of reading the whole typed tree first, for the
// corpus's XML files, the generated large scenes and the nesting limits.
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/formats/CorpusFiles.h"
#include "tests/formats/SceneTreeCompare.h"

#include "base/WideText.h"
#include "bench/scene/LargeScenes.h"
#include "docmodel/AgvDocument.h"
#include "formats/G3dAgvReader.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::RecordingErrors;
using vrml::G3dDoc;

constexpr int kXmlCode = 302;

// The read as it went before streaming: the whole typed tree, then the document.
bool readWholeTree(G3dDoc& doc, const std::wstring& path, RecordingErrors& messages)
{
    doc.clearContent();
    qwk::AgvDocument tree;
    if (!tree.loadXmlFile(path, &messages, vrml::getElemFactory()))
        return false;
    if (!vrml::G3dAgvReader(&messages).readDocument(tree, &doc))
        return false;
    if (qwk::GenElem* scene = vrml::G3dX3D::getScene(doc.firstChild()))
        vrml::G3dBase::fixContainerFieldsRecursive(scene);
    return true;
}

void expectStreamedReadEqualsWholeTree(const std::wstring& path)
{
    RecordingErrors streamedMessages;
    G3dDoc streamed(path, &streamedMessages, false);
    const bool streamedRead = streamed.readFile(path, kXmlCode, &streamedMessages);
    RecordingErrors wholeMessages;
    G3dDoc whole(path, &wholeMessages, false);
    const bool wholeRead = readWholeTree(whole, path, wholeMessages);
    ASSERT_EQ(streamedRead, wholeRead);
    if (!wholeRead)
        return;
    EXPECT_EQ(streamedMessages.messages, wholeMessages.messages);
    EXPECT_TRUE(scenecompare::sameSceneTree(streamed, whole));
}

TEST(XmlStreamedRead, CorpusFilesReadAsTheirWholeTypedTree)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    int read = 0;
    for (const fs::path& file : corpusfiles::sceneFiles(corpus)) {
        if (file.extension() != ".x3d")
            continue;
        ++read;
        SCOPED_TRACE(file.string());
        expectStreamedReadEqualsWholeTree(qwk::toWide(file.string()));
    }
    EXPECT_GT(read, 0);
}

TEST(XmlStreamedRead, GeneratedScenesReadAsTheirWholeTypedTree)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    for (const auto shape :
         {largescenes::Shape::NodeHeavy, largescenes::Shape::ArrayHeavy, largescenes::Shape::Mixed}) {
        const largescenes::SceneText scene = largescenes::sceneOfShape(shape, 60000);
        G3dDoc doc(L"", nullptr, false);
        RecordingErrors errors;
        ASSERT_TRUE(
            doc.readClassicFile(scene.text.data(), scene.text.size(), std::wstring(), &errors, false));
        const std::wstring xml = qwk::toWide(scratch.file("scene.x3d"));
        ASSERT_TRUE(doc.saveDocument(xml, kXmlCode, &errors));
        expectStreamedReadEqualsWholeTree(xml);
    }
}

// Plain nodes are made as they come, the elements with rules of their own are read whole
// below them: each such element inside a plain node, with what it refers to around it.
TEST(XmlStreamedRead, ElementsWithRulesOfTheirOwnInsidePlainNodesReadAsTheWholeTree)
{
    const char* const cases[] = {
        // USE before and after its DEF, a USE naming nothing, one SFNode field given twice.
        "<Group><Transform DEF='T'/><Transform USE='T'/><Shape USE='none'/></Group>"
        "<Shape><Box/><Sphere/><Appearance DEF='A'/><Appearance USE='A'/></Shape>",
        // A name DEF'd twice, routes inside a group and beside it.
        "<Group><TimeSensor DEF='C'/><TimeSensor DEF='C'/>"
        "<ROUTE fromNode='C' fromField='fraction_changed' toNode='P' toField='set_fraction'/>"
        "<PositionInterpolator DEF='P'/></Group>"
        "<ROUTE fromNode='P' fromField='value_changed' toNode='X' toField='translation'/>",
        // Declarations, instances with and without values, an unknown value, IS connections.
        "<ProtoDeclare name='P'><ProtoInterface>"
        "<field name='size' type='SFVec3f' accessType='inputOutput' value='1 2 3'/></ProtoInterface>"
        "<ProtoBody><Group><Box><IS><connect nodeField='size' protoField='size'/>"
        "<connect nodeField='size' protoField='missing'/></IS></Box></Group></ProtoBody></ProtoDeclare>"
        "<Transform><ProtoInstance name='P' DEF='I'><fieldValue name='size' value='4 5 6'/>"
        "<fieldValue name='other' value='1'/></ProtoInstance><ProtoInstance USE='I'/></Transform>",
        // Script code in CDATA, split in two sections, inside a group; an unknown node.
        "<Group><Script DEF='S'><field name='f' type='SFBool' accessType='initializeOnly' value='true'/>"
        "<![CDATA[ecmascript: function a() {]]><![CDATA[ }]]></Script><Bogus/><Shape/></Group>",
        // Text between elements, a head and a Scene inside a node, a string of every kind.
        "<Transform translation='1 2 3' rotation='0 1 0 1.5'>\n  <WorldInfo title='t&amp;x' info='\"a\" "
        "\"b\"'/>"
        "<Scene><Shape/></Scene><head/></Transform>",
    };
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    for (const char* scene : cases) {
        SCOPED_TRACE(scene);
        const std::string text =
            std::string("<X3D profile='Full' version='3.2'><Scene>") + scene + "</Scene></X3D>";
        expectStreamedReadEqualsWholeTree(qwk::toWide(scratch.write("rules.x3d", text)));
    }
}

// Around the XML layer's nesting limit the file is refused before any of it is read (the
// layer's message), or read up to the scene reader's own, lower limit (its message).
TEST(XmlStreamedRead, NestingLimitsGiveTheWholeTreeMessages)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    // The X3D element at level 0, its Scene at 1, Group k at 1 + k.
    for (const int groups : {1998, 1999}) {
        SCOPED_TRACE(groups);
        std::string text = "<X3D><Scene><Transform DEF='first'/>";
        for (int i = 0; i < groups; ++i)
            text += "<Group>";
        for (int i = 0; i < groups; ++i)
            text += "</Group>";
        text += "<Transform DEF='last'/></Scene></X3D>";
        const std::wstring path = qwk::toWide(scratch.write("deep.x3d", text));
        RecordingErrors streamedMessages;
        G3dDoc streamed(path, &streamedMessages, false);
        EXPECT_FALSE(streamed.readFile(path, kXmlCode, &streamedMessages));
        RecordingErrors wholeMessages;
        G3dDoc whole(path, &wholeMessages, false);
        qwk::AgvDocument tree;
        const bool loaded = tree.loadXmlFile(path, &wholeMessages, vrml::getElemFactory());
        EXPECT_EQ(loaded, groups == 1998);
        if (loaded) {
            // The document's reader refuses the tree: the file is no scene.
            EXPECT_FALSE(vrml::G3dAgvReader(&wholeMessages).readDocument(tree, &whole));
            wholeMessages.addError(L"Error: " + path + L" is not a VRML or X3D file.");
        } else
            EXPECT_EQ(wholeMessages.errors, std::vector<std::wstring>{L"Error reading file!"});
        EXPECT_EQ(streamedMessages.messages, wholeMessages.messages);
    }
}

} // namespace
