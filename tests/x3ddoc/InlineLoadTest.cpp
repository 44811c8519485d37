/*
 * Checks how the scene of an Inline node is loaded and what the node remembers of it. A
 * FileManDouble takes the part of the file manager: it counts the loads and hands out the document
 * set on it. The outcome is kept in attributes of the node, where a failed try blocks later ones,
 * while a successful one is asked for again each time.
 */
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

GenElem* addInline(GenElem* scene, std::initializer_list<const wchar_t*> urls)
{
    GenElem* node = add(scene, L"Inline");
    qwk::StringList list;
    for (const wchar_t* url : urls)
        list.add(url);
    G3dBase::setUrls(node, list);
    return node;
}

TEST(InlineLoading, EmptyUrlListFailsOnceAndForAll)
{
    FileManDouble files;
    SceneDoc s;
    GenElem* node = addInline(s.scene, {});
    // With no url there is nothing to ask for, so the file manager's count stays at 0. The node is
    // still marked as tried.
    EXPECT_EQ(G3dBase::loadInlineScene(node), nullptr);
    EXPECT_TRUE(node->getAttrBool(L"loadTried"));
    EXPECT_FALSE(node->getAttrBool(L"loadSucceeded"));
    EXPECT_EQ(G3dBase::getInlineScene(node), nullptr);
    EXPECT_EQ(files.loads, 0);

    // A failed load is not retried, even once the urls are there.
    qwk::StringList urls;
    urls.add(L"part.wrl");
    G3dBase::setUrls(node, urls);
    EXPECT_EQ(G3dBase::loadInlineScene(node), nullptr);
    EXPECT_EQ(files.loads, 0);
    GenElem* other = addInline(s.scene, {L"missing.wrl"});
    EXPECT_EQ(G3dBase::loadInlineScene(other), nullptr);
    EXPECT_EQ(files.loads, 1);
    // The first try reached the file manager and failed. This one ends at the node's own flags, so
    // the count stays at 1.
    EXPECT_EQ(G3dBase::loadInlineScene(other), nullptr);
    EXPECT_EQ(files.loads, 1);
}

TEST(InlineLoading, LoadedSceneIsAskedForOnEveryRequest)
{
    FileManDouble files;
    G3dDoc loaded(L"/scenes/parts/", nullptr, false);
    add(loaded.getScene(), L"Shape", L"Part");
    files.document = &loaded;
    files.foundUrl = L"/scenes/parts/part.wrl";
    files.foundBase = L"/scenes/parts/";

    SceneDoc s;
    GenElem* node = addInline(s.scene, {L"parts/part.wrl", L"backup.wrl"});
    // Clears what building the scene may have marked, so the later check on the document sees only
    // the effect of the load.
    G3dBase::clearModifiedFlags(&s.doc);
    EXPECT_EQ(G3dBase::loadInlineScene(node), loaded.getScene());
    EXPECT_EQ(files.loads, 1);
    // The file manager gets the importing document's base and both urls in one call; the node then
    // keeps the url and path it reports as found.
    EXPECT_EQ(files.lastBase, L"/scenes/");
    EXPECT_EQ(files.lastUrls.count(), 2);
    EXPECT_TRUE(node->getAttrBool(L"loadTried"));
    EXPECT_TRUE(node->getAttrBool(L"loadSucceeded"));
    EXPECT_EQ(node->getAttrString(L"foundUrl"), L"/scenes/parts/part.wrl");
    EXPECT_EQ(node->getAttrString(L"absPath"), L"/scenes/parts/");
    EXPECT_FALSE(s.doc.isModified()) << "the load state is bookkeeping";

    EXPECT_EQ(G3dBase::loadInlineScene(node), loaded.getScene());
    EXPECT_EQ(files.loads, 2);

    EXPECT_EQ(G3dBase::loadInlineScene(s.scene), nullptr) << "only an Inline loads";
    EXPECT_EQ(files.loads, 2);
}

TEST(InlineLoading, WithoutAFileManagerNothingLoads)
{
    SceneDoc s;
    GenElem* node = addInline(s.scene, {L"part.wrl"});
    // No FileManDouble exists in this test. The failure is noted on the node like any other.
    EXPECT_EQ(G3dBase::loadInlineScene(node), nullptr);
    EXPECT_TRUE(node->getAttrBool(L"loadTried"));
    EXPECT_FALSE(node->getAttrBool(L"loadSucceeded"));
}

} // namespace
