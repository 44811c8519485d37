// A large classic file read from disk, where the reader gives back the part
// of the text it has read past, against the same text read from memory.
#include "SceneTreeCompare.h"
#include "tests/common/ScratchFolder.h"

#include "base/WideText.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// About 6.5 MB: a node DEF'd at the start, a long point list, then nodes
// and a route that name the first node again.
std::string largeScene()
{
    std::string text = "#X3D V3.2 utf8\nPROFILE Interchange\nDEF First Transform { translation 1 2 3 }\n"
                       "Shape { geometry PointSet { coord Coordinate { point [\n";
    for (int i = 0; i < 400000; ++i)
        text += std::to_string(i % 997) + ".125 0.5 " + std::to_string(i % 13) + ".75,\n";
    text += "] } } }\nTransform { children USE First }\n"
            "DEF Mover PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 1 1 1 ] }\n"
            "ROUTE Mover.value_changed TO First.set_translation\n";
    return text;
}

} // namespace

TEST(ClassicLargeFile, ReadingPastTheTextGivesTheSameScene)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string text = largeScene();
    const std::wstring path = qwk::toWide(folder.write("large.x3dv", text));

    vrml::G3dDoc fromFile(L"", nullptr, false);
    ASSERT_TRUE(fromFile.readFile(path, 32, nullptr));
    vrml::G3dDoc fromMemory(L"", nullptr, false);
    ASSERT_TRUE(fromMemory.readClassicFile(text.data(), text.size(), path, nullptr, true));
    vrml::G3dBase::fixContainerFieldsRecursive(fromMemory.getScene());
    EXPECT_TRUE(scenecompare::sameSceneTree(fromFile, fromMemory));
}
