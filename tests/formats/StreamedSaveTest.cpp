// The XML and binary saves write each element straight from the document as they walk it:
// their bytes are those of the whole typed tree made first and then written, for every scene
// file of the corpus and for the generated large scenes.
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/formats/CorpusFiles.h"

#include "base/WideText.h"
#include "bench/scene/LargeScenes.h"
#include "docmodel/AgvAbsWriter.h"
#include "docmodel/AgvDocument.h"
#include "formats/AgvOv3dWriter.h"
#include "formats/G3dAgvWriter.h"
#include "formats/GFileMan.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::RecordingErrors;
using vrml::G3dDoc;

constexpr int kXmlCode = 302;
constexpr int kBinaryCode = 100;

// The save's bytes in each streamed encoding against the held tree's bytes: the XML text
// after the same header, the binary file.
void expectStreamedSaveEqualsHeldTree(G3dDoc& doc)
{
    std::string saved;
    RecordingErrors errors;
    ASSERT_TRUE(doc.saveToBytes(saved, kXmlCode, &errors));
    qwk::AgvDocument tree;
    vrml::G3dAgvWriter(nullptr, vrml::G3dAgvWriter::Target::XmlText).writeDocument(&doc, tree);
    std::string held = qwk::toNarrow(G3dDoc::xmlHeaderText(kXmlCode));
    qwk::AgvAbsWriter().writeXml(tree, held);
    EXPECT_TRUE(saved == held) << "XML streamed " << saved.size() << " bytes, held tree " << held.size();

    // A tree the binary format cannot hold fails both ways, and the bytes stay empty.
    const bool streamed = doc.saveToBytes(saved, kBinaryCode, &errors);
    qwk::AgvDocument binaryTree;
    vrml::G3dAgvWriter(nullptr).writeDocument(&doc, binaryTree);
    held.clear();
    ASSERT_EQ(streamed, vrml::AgvOv3dWriter(nullptr).write(binaryTree, held));
    if (!streamed)
        held.clear();
    EXPECT_TRUE(saved == held) << "binary streamed " << saved.size() << " bytes, held tree " << held.size();
}

TEST(StreamedSave, CorpusFilesSaveAsTheirWholeTypedTree)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    const std::vector<fs::path> files = corpusfiles::sceneFiles(corpus);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::wstring path = qwk::toWide(file.string());
        RecordingErrors messages;
        G3dDoc doc(path, &messages, false);
        if (doc.readFile(path, vrml::formatFromExtension(path), &messages))
            expectStreamedSaveEqualsHeldTree(doc);
    }
}

TEST(StreamedSave, GeneratedScenesSaveAsTheirWholeTypedTree)
{
    for (const auto shape :
         {largescenes::Shape::NodeHeavy, largescenes::Shape::ArrayHeavy, largescenes::Shape::Mixed}) {
        const largescenes::SceneText scene = largescenes::sceneOfShape(shape, 60000);
        G3dDoc doc(L"", nullptr, false);
        RecordingErrors errors;
        ASSERT_TRUE(
            doc.readClassicFile(scene.text.data(), scene.text.size(), std::wstring(), &errors, false));
        expectStreamedSaveEqualsHeldTree(doc);
    }
}

TEST(StreamedSave, XmlDocumentWithoutRootSavesTheHeaderAlone)
{
    G3dDoc doc(L"", nullptr, false);
    doc.deleteChildren();
    std::string saved;
    RecordingErrors errors;
    ASSERT_TRUE(doc.saveToBytes(saved, kXmlCode, &errors));
    EXPECT_EQ(saved, qwk::toNarrow(G3dDoc::xmlHeaderText(kXmlCode)));
}

} // namespace
