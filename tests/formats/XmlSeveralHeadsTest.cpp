// An X3D XML file with more than one head element: their components and
// metadata join the document's one head in file order, so a save (which
// writes that head) keeps all of them and reads back as the same scene.
#include "SceneTreeCompare.h"

#include "base/FileBuffer.h"
#include "docmodel/GenElem.h"
#include "tests/common/RecordingErrors.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingErrors;
using vrml::G3dDoc;

// Copies the text into a memory buffer and reads it as format 302, so the case texts and the saved
// bytes go in the same way. The path names no file the test creates. Messages end up in errors,
// which the caller prints on failure.
bool readXml(G3dDoc& doc, const std::string& bytes, RecordingErrors& errors)
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(bytes.begin(), bytes.end()));
    return doc.readFromBuffer(buffer, L"/scenes/heads.x3d", 302, &errors);
}

struct Case {
    const char* what;
    const char* text;
};

// Both texts hold the same two heads and one Group. They differ just in whether the second head
// stands before or after the Scene, so both must give the same child order.
const Case kCases[] = {
    {"two heads side by side",
     R"(<X3D profile="Immersive" version="3.2">
          <head><component name="Networking" level="3"/><meta name="a" content="1"/></head>
          <head><meta name="b" content="2"/></head>
          <Scene><Group/></Scene>
        </X3D>)"},
    {"a second head after the Scene",
     R"(<X3D profile="Immersive" version="3.2">
          <head><component name="Networking" level="3"/><meta name="a" content="1"/></head>
          <Scene><Group/></Scene>
          <head><meta name="b" content="2"/></head>
        </X3D>)"},
};

} // namespace

TEST(XmlSeveralHeads, JoinTheFirstInFileOrderAndSurviveASave)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // One recorder serves the first read, the save and the second read, so the check for no
        // messages at the end covers the whole round trip.
        RecordingErrors errors;
        G3dDoc first(L"/scenes/", &errors, false);
        ASSERT_TRUE(readXml(first, c.text, errors)) << errors.joined();
        qwk::GenElem* root = first.firstChild();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->countChildrenNamed(L"head"), 1);
        qwk::GenElem* head = vrml::G3dX3D::getHead(root);
        ASSERT_NE(head, nullptr);
        std::vector<std::wstring> names;
        for (int i = 0; i < head->childCount(); ++i)
            names.push_back(head->getChild(i)->getName());
        // The first head gives component and meta, and the second adds its meta behind them: 2 + 1
        // children.
        EXPECT_EQ(names, (std::vector<std::wstring>{L"component", L"meta", L"meta"}));

        std::string saved;
        ASSERT_TRUE(first.saveToBytes(saved, 302, &errors)) << errors.joined();
        G3dDoc second(L"/scenes/", &errors, false);
        ASSERT_TRUE(readXml(second, saved, errors)) << errors.joined();
        EXPECT_TRUE(scenecompare::sameSceneTree(first, second)) << saved;
        EXPECT_TRUE(errors.messages.empty()) << errors.joined();
    }
}
