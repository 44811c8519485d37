// The world follows its document into another folder: the Locale takes the
// new location and the nodes resolve their rewritten URLs against it.
#include "WorldFixture.h"

#include "base/Url.h"
#include "base/WideText.h"
#include "runtime/DocumentLocation.h"
#include "runtime/PScope.h"
#include "x3ddoc/MovedSceneUrls.h"

#include <filesystem>

namespace vrml::test {
namespace {

class DocumentLocation : public WorldTest {
  protected:
    // The DEF names of the roots of the Inline's content.
    std::vector<std::wstring> inlined() const
    {
        std::vector<std::wstring> names;
        PScope* body = named(L"I") ? named(L"I")->bodyScope() : nullptr;
        for (PNode* root : body ? body->rootField()->value().mfNode()->items() : std::vector<PNode*>{})
            names.push_back(root ? root->defName() : L"?");
        return names;
    }
};

TEST_F(DocumentLocation, AfterTheDocumentMovedTheWorldLoadsItsUrlsFromTheNewFolder)
{
    std::filesystem::create_directories(folder.file("parts"));
    std::filesystem::create_directories(folder.file("moved"));
    write("parts/part.wrl", "DEF Part Transform {}");
    build("DEF I Inline { url \"parts/part.wrl\" }", true);
    ASSERT_EQ(inlined(), std::vector<std::wstring>{L"Part"});
    EXPECT_FALSE(followDocumentLocation(doc.get(), locale.get())) << "nothing moved yet";

    // The document moves as Save As moves it: URLs rewritten (the bridge
    // hands them to the world), then its new location.
    const std::wstring target = widen(folder.file("moved/main.wrl"));
    MovedSceneUrls moved(*doc);
    moved.moveTo(target);
    ASSERT_EQ(moved.count(), 1);
    doc->setAbsPath(qwk::pathToUrl(target));
    doc->setFilename(target);

    EXPECT_TRUE(followDocumentLocation(doc.get(), locale.get()));
    EXPECT_EQ(locale->getBaseUrl(), doc->absPath());
    EXPECT_EQ(locale->worldUrl(), target);
    EXPECT_EQ(inlined(), std::vector<std::wstring>{L"Part"});
    EXPECT_TRUE(errors.errors.empty()) << qwk::toNarrow(errors.errors.front());
}

} // namespace
} // namespace vrml::test
