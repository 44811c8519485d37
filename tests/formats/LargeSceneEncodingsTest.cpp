// The generated scenes of the large-scene benchmarks, read at a small size in
// the classic, XML and binary encodings, give the same document three times.
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"
#include "tests/formats/SceneTreeCompare.h"

#include "base/WideText.h"
#include "bench/scene/LargeScenes.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using largescenes::Shape;
using testsupport::RecordingErrors;
using vrml::G3dDoc;

// Runs one round trip for each scene shape. The generated classic text is written to a scratch
// folder and read, and that document is saved as XML and as binary. Both files are then read into
// fresh documents and compared with the classic one, so the saves must come before the reads. One
// error recorder serves every step, so a message from any of them fails the test.
class LargeSceneEncodings : public ::testing::TestWithParam<Shape> {};

TEST_P(LargeSceneEncodings, ThreeEncodingsReadAsOneDocument)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const largescenes::SceneText scene = largescenes::sceneOfShape(GetParam(), 60000);
    const std::wstring classic = qwk::toWide(scratch.write("scene.x3dv", scene.text));
    const std::wstring xml = qwk::toWide(scratch.file("scene.x3d"));
    const std::wstring binary = qwk::toWide(scratch.file("scene.ov3d"));

    RecordingErrors errors;
    G3dDoc fromClassic(L"", nullptr, false);
    ASSERT_TRUE(fromClassic.readFile(classic, 32, &errors));
    ASSERT_TRUE(fromClassic.saveDocument(xml, 302, &errors));
    ASSERT_TRUE(fromClassic.saveDocument(binary, 100, &errors));
    G3dDoc fromXml(L"", nullptr, false);
    ASSERT_TRUE(fromXml.readFile(xml, 302, &errors));
    G3dDoc fromBinary(L"", nullptr, false);
    ASSERT_TRUE(fromBinary.readFile(binary, 100, &errors));
    // The text after the check is evaluated only when the check fails, which means the list holds
    // a message; front() is therefore not reached on an empty list.
    EXPECT_TRUE(errors.messages.empty()) << qwk::toNarrow(errors.messages.front());

    EXPECT_TRUE(scenecompare::sameSceneTree(fromXml, fromClassic));
    EXPECT_TRUE(scenecompare::sameSceneTree(fromBinary, fromClassic));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeSceneEncodings,
                         ::testing::Values(Shape::NodeHeavy, Shape::ArrayHeavy, Shape::Mixed),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // GoogleTest puts the returned text into the test name, so it must be
                             // unique for each shape and hold only letters, digits or underscores.
                             switch (info.param) {
                             case Shape::NodeHeavy:
                                 return std::string("NodeHeavy");
                             case Shape::ArrayHeavy:
                                 return std::string("ArrayHeavy");
                             case Shape::Mixed:
                                 break;
                             }
                             return std::string("Mixed");
                         });

} // namespace
