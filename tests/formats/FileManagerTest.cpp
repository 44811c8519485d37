/*
 * Tests the manager that turns scene URLs into documents: how an extension picks a format code,
 * how a URL joined to its base finds a cached document, how a URL list is searched, and when
 * network URLs are fetched. Tests that read files write small scenes into a scratch folder or
 * serve them from a loopback server, load them through a GFileMan of their own, and check pointers
 * and DEF names to tell a cached document from a fresh one. The Inline tests also put that manager
 * into the globals' slot before loading, because the readers fetch Inline scenes through it.
 */
#include "FileManTestSupport.h"
#include "tests/common/StringLists.h"

#include "tests/base/LoopbackHttpServer.h"

#include "base/StringList.h"
#include "formats/GFileMan.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/ImportedNodeStack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using filetest::wide;
using vrml::G3dDoc;
using vrml::GFileMan;

namespace {

// Counts the loads the URL-list search asks for.
class CountingFileMan : public GFileMan {
  public:
    // The list search reaches this through virtual dispatch, so the log shows which entries it
    // tried to load. Loads the test makes itself are logged too, so a test clears the log before
    // the search it measures.
    G3dDoc* loadDocument(const std::wstring& url, const std::wstring& baseUrl) override
    {
        requested.push_back(url);
        return GFileMan::loadDocument(url, baseUrl);
    }
    std::vector<std::wstring> requested;
};

using testsupport::listOf;

// Depth first, parent before children: e itself can be the result, and a null e gives null. The
// whole tree below e is searched, not just its direct children.
qwk::GenElem* firstOfType(qwk::GenElem* e, const std::wstring& tag)
{
    if (!e)
        return nullptr;
    if (e->getName() == tag)
        return e;
    for (int i = 0; i < e->childCount(); ++i)
        if (qwk::GenElem* found = firstOfType(e->getChild(i), tag))
            return found;
    return nullptr;
}

// A manager of the test's own in the globals' slot, for the Inline loads of the readers.
class Installed {
  public:
    // The old manager is saved in the initializer, before the body replaces it. Declare this after
    // the manager it installs: locals are destroyed in reverse order, so the slot is restored
    // before that manager is gone.
    explicit Installed(vrml::IGFileMan* fileMan) : previous_(vrml::G3dGlobals::instance().fileMan())
    {
        vrml::G3dGlobals::instance().setFileMan(fileMan);
    }
    ~Installed() { vrml::G3dGlobals::instance().setFileMan(previous_); }

  private:
    vrml::IGFileMan* previous_;
};

// Runs a test from inside a folder and goes back afterwards.
class InFolder {
  public:
    // The working directory belongs to the whole process, so it has to be put back even when an
    // ASSERT returns early, which the destructor sees to. Declared after the ScratchFolder, this
    // leaves the folder before the ScratchFolder is destroyed.
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

TEST(FileManager, FormatFromExtension)
{
    struct Case {
        const wchar_t* url;
        int code;
    };
    // Case does not matter, a fragment after '#' is ignored, and only the last extension counts:
    // "scene.wrl.gz" gives 0 although it contains ".wrl". Code 0 stands for no known format.
    const Case cases[] = {
        {L"scene.wrl", 20},
        {L"/a/b/SCENE.WRL", 20},
        {L"scene.X3Dv", 32},
        {L"scene.x3dv", 32},
        {L"scene.x3d", 302},
        {L"scene.XML", 302},
        {L"scene.Ov3d", 100},
        {L"scene.wrl.gz", 0},
        {L"scene", 0},
        {L"", 0},
        {L"scene.txt", 0},
        {L"http://host/dir/a.wrl", 20},
        {L"parts/a.x3d#Viewpoint", 302},
        {L"file:///tmp/x.x3dv", 32},
    };
    // The message narrows the URL one character at a time, which is fine only because the table's
    // URLs are plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(vrml::formatFromExtension(c.url), c.code) << std::string(c.url, c.url + wcslen(c.url));
}

TEST(FileManager, TheGlobalsHoldOneManager)
{
    vrml::IGFileMan* fileMan = vrml::getFileMan();
    // The cast gives null both for an empty slot and for a manager of another class, so this one
    // check covers both.
    ASSERT_NE(dynamic_cast<GFileMan*>(fileMan), nullptr);
    EXPECT_EQ(vrml::getFileMan(), fileMan);
}

TEST(FileManager, SameRelativeUrlIsReadOnceUntilCleared)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    dir.write("part.x3d", filetest::xmlScene("First"));
    const std::wstring base = wide(dir.path() + "/");
    GFileMan files;

    G3dDoc* first = files.loadDocument(L"part.x3d", base);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFilename(), wide(dir.file("part.x3d")));
    EXPECT_EQ(first->absPath(), base);
    EXPECT_EQ(first->getScene()->getChild(0)->getDEF(), L"First");

    // Served from the cache: the file is not read again.
    dir.write("part.x3d", filetest::xmlScene("Second"));
    EXPECT_EQ(files.loadDocument(L"part.x3d", base), first);
    EXPECT_EQ(files.loadDocument(wide(dir.file("part.x3d")), L""), first) << "the same absolute URL";
    EXPECT_EQ(files.findLoaded(wide(dir.file("part.x3d")), base), first);

    files.clear();
    EXPECT_EQ(files.findLoaded(wide(dir.file("part.x3d")), base), nullptr);
    G3dDoc* again = files.loadDocument(L"part.x3d", base);
    ASSERT_NE(again, nullptr);
    // The name proves the new read. Comparing again with first would not, since a new document may
    // be given an old one's address.
    EXPECT_EQ(again->getScene()->getChild(0)->getDEF(), L"Second");
}

// Needs a file system that tells case apart; otherwise the second write would replace the first
// file.
TEST(FileManager, UrlsDifferingInCaseAreTwoEntries)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    dir.write("part.x3d", filetest::xmlScene("Lower"));
    dir.write("Part.x3d", filetest::xmlScene("Upper"));
    const std::wstring base = wide(dir.path() + "/");
    GFileMan files;
    G3dDoc* lower = files.loadDocument(L"part.x3d", base);
    G3dDoc* upper = files.loadDocument(L"Part.x3d", base);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    // Indices follow the order of loading. The spelling "PART.x3d" was never loaded, so it must
    // give -1 rather than match either entry.
    EXPECT_EQ(files.indexOf(wide(dir.file("part.x3d")), base), 0);
    EXPECT_EQ(files.indexOf(wide(dir.file("Part.x3d")), base), 1);
    EXPECT_EQ(files.indexOf(wide(dir.file("PART.x3d")), base), -1);
}

TEST(FileManager, FailedReadsAreNotCached)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // Two different failures: this file has a known extension but unreadable content, while
    // notes.txt holds a valid scene under an extension that maps to code 0.
    dir.write("broken.x3d", "not a scene");
    dir.write("notes.txt", filetest::xmlScene("Text"));
    const std::wstring base = wide(dir.path() + "/");
    GFileMan files;
    EXPECT_EQ(files.loadDocument(L"", base), nullptr);
    EXPECT_EQ(files.loadDocument(L"missing.x3d", base), nullptr);
    EXPECT_EQ(files.loadDocument(L"broken.x3d", base), nullptr);
    EXPECT_EQ(files.loadDocument(L"notes.txt", base), nullptr) << "no reader for the extension";
    EXPECT_EQ(files.indexOf(wide(dir.file("broken.x3d")), base), -1);
}

TEST(FileManager, ReferenceIntoTheCurrentSceneStopsTheListSearch)
{
    CountingFileMan files;
    const qwk::StringList urls = listOf({L"missing.x3d", L"#Entrance"});
    const qwk::StringList params = listOf({L"first", L"target=_self"});
    // Filled with junk so the checks show that the search writes each output, including url, which
    // must come back empty.
    std::wstring url = L"x", base = L"x", fragment = L"x", param = L"x";
    bool local = false;
    EXPECT_EQ(files.loadFromUrlList(urls, params, L"/scenes/", url, base, fragment, param, local), nullptr);
    EXPECT_TRUE(local);
    EXPECT_EQ(fragment, L"Entrance");
    EXPECT_EQ(param, L"target=_self");
    EXPECT_EQ(url, L"");
    EXPECT_EQ(base, L"/scenes/");
    EXPECT_TRUE(files.requested.empty()) << "the earlier entry was never read";

    // An empty list and a list of failing entries give null, not local.
    EXPECT_EQ(files.loadFirstOf(qwk::StringList(), L"/scenes/", url, base, fragment, local), nullptr);
    // local was left true by the first search, so false here shows that the call resets it.
    EXPECT_FALSE(local);
    EXPECT_EQ(files.loadFirstOf(listOf({L"missing.x3d"}), L"/scenes/", url, base, fragment, local), nullptr);
    EXPECT_FALSE(local);
    // One request over all three searches: the first stopped at the local reference and the empty
    // list had nothing to load. The URL arrives already joined to the base.
    EXPECT_EQ(files.requested, std::vector<std::wstring>{L"/scenes/missing.x3d"});
}

TEST(FileManager, CachedEntryWinsOverAnEarlierOne)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    dir.write("first.x3d", filetest::xmlScene("First"));
    dir.write("second.x3d", filetest::xmlScene("Second"));
    const std::wstring base = wide(dir.path() + "/");
    CountingFileMan files;
    G3dDoc* second = files.loadDocument(L"second.x3d", base);
    ASSERT_NE(second, nullptr);
    // The load above put second.x3d in the cache, but it was logged as well.
    files.requested.clear();

    std::wstring url, foundBase, fragment, param;
    bool local = true;
    const qwk::StringList urls = listOf({L"first.x3d", L"second.x3d#View"});
    const qwk::StringList params = listOf({L"p0", L"p1"});
    EXPECT_EQ(files.loadFromUrlList(urls, params, base, url, foundBase, fragment, param, local), second);
    EXPECT_FALSE(local);
    EXPECT_EQ(url, wide(dir.file("second.x3d")));
    EXPECT_EQ(foundBase, base);
    EXPECT_EQ(fragment, L"View");
    // The parameter is taken at the index of the winning URL, here 1, not at the first position.
    EXPECT_EQ(param, L"p1");
    EXPECT_TRUE(files.requested.empty()) << "the first entry was never read";

    // Among entries to load, the first that loads wins.
    files.clear();
    const qwk::StringList loadable = listOf({L"missing.x3d", L"first.x3d", L"second.x3d"});
    G3dDoc* loaded = files.loadFromUrlList(loadable, params, base, url, foundBase, fragment, param, local);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getScene()->getChild(0)->getDEF(), L"First");
    EXPECT_EQ(param, L"p1");
    // missing.x3d fails and first.x3d loads, which makes two requests; second.x3d is not asked
    // for. The winner is again at index 1, hence "p1".
    EXPECT_EQ(files.requested.size(), 2u);
}

TEST(FileManager, NetworkUrlsNeedDownloadsAllowed)
{
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/scenes/part.x3d",
              qwk::test::LoopbackHttpServer::sized("200 OK", filetest::xmlScene("Served")));
    GFileMan files;
    const std::wstring url = server.wideUrl("/scenes/part.x3d");

    EXPECT_EQ(files.loadDocument(url, L""), nullptr);
    EXPECT_TRUE(server.requests().empty()) << "nothing is fetched while downloads are off";

    // The earlier refusal must not have been remembered, or this second load of the same URL would
    // fail too.
    files.setDownloadOptions(true, nullptr);
    G3dDoc* doc = files.loadDocument(url, L"");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->getScene()->getChild(0)->getDEF(), L"Served");
    // The base of a downloaded document is its URL up to and including the last slash, so relative
    // URLs can be joined to it.
    EXPECT_EQ(doc->absPath(), server.wideUrl("/scenes/"));
    EXPECT_EQ(files.findLoaded(url, server.wideUrl("/scenes/")), doc);
    // A relative URL against the server's folder finds the same document.
    EXPECT_EQ(files.loadDocument(L"part.x3d", server.wideUrl("/scenes/")), doc);
}

TEST(FileManager, ClassicSceneDownloadsAndIsCached)
{
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/part.wrl",
              qwk::test::LoopbackHttpServer::sized("200 OK", "#VRML V2.0 utf8\nDEF Served Group {}\n"));
    GFileMan files;
    files.setDownloadOptions(true, nullptr);
    const std::wstring url = server.wideUrl("/part.wrl");
    G3dDoc* doc = files.loadDocument(url, L"");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->getScene()->getChild(0)->getDEF(), L"Served");
    EXPECT_EQ(files.findLoaded(url, server.wideUrl("/")), doc);
}

// A local file named like the URL would load if the URL took the local road.
TEST(FileManager, HttpAndHttpsTakeTheNetworkRoad)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const InFolder inside(dir.path());
    for (const char* scheme : {"http", "https"}) {
        std::filesystem::create_directories(dir.file(std::string(scheme) + ":/127.0.0.1:9"));
        dir.write(std::string(scheme) + ":/127.0.0.1:9/part.x3d", filetest::xmlScene("Local"));
        GFileMan files;
        const std::wstring url = wide(std::string(scheme) + "://127.0.0.1:9/part.x3d");
        EXPECT_EQ(files.loadDocument(url, L""), nullptr) << scheme;
        // The scheme comes only from the base here, so the choice of road has to be made on the
        // joined URL.
        EXPECT_EQ(files.loadDocument(L"part.x3d", wide(std::string(scheme) + "://127.0.0.1:9/")), nullptr)
            << scheme;
    }
    // The control: the same file by its local path loads.
    GFileMan files;
    EXPECT_NE(files.loadDocument(wide(dir.file("https:/127.0.0.1:9/part.x3d")), L""), nullptr);
}

// ---- Inline scenes read from real files

TEST(FileManagerInlines, SecondRequestGivesTheSameSceneAndAFailureIsNotRetried)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    dir.write("main.wrl", "#VRML V2.0 utf8\nDEF Found Inline { url \"part.wrl\" }\n"
                          "DEF Lost Inline { url \"later.wrl\" }\n");
    dir.write("part.wrl", "#VRML V2.0 utf8\nDEF Part Group {}\n");
    GFileMan files;
    const Installed installed(&files);
    G3dDoc* main = files.loadDocument(wide(dir.file("main.wrl")), L"");
    ASSERT_NE(main, nullptr);
    qwk::GenElem* found = main->getScene()->getChild(0);
    qwk::GenElem* lost = main->getScene()->getChild(1);
    qwk::GenElem* scene = vrml::G3dBase::loadInlineScene(found);
    EXPECT_NE(scene, nullptr);
    EXPECT_EQ(vrml::G3dBase::loadInlineScene(found), scene);
    EXPECT_EQ(vrml::G3dBase::loadInlineScene(lost), nullptr);
    // The file now exists and is valid, so a null from the next call can only come from the
    // remembered failure.
    dir.write("later.wrl", "#VRML V2.0 utf8\nGroup {}\n");
    EXPECT_EQ(vrml::G3dBase::loadInlineScene(lost), nullptr) << "a failed load is not retried";
}

TEST(FileManagerInlines, FileImportingFromAnInlineOfItselfReadsOnce)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // Directly, and through a second file that passes the node on.
    dir.write("self.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\n"
                           "DEF I Inline { url \"self.x3dv\" }\nIMPORT I.X AS Y\n"
                           "DEF X Transform {}\nEXPORT X\n");
    // Starting at a.x3dv, the chain is a, b, then a again: b can pass X on only by importing it
    // from the file still being read.
    dir.write("a.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\n"
                        "DEF I Inline { url \"b.x3dv\" }\nIMPORT I.X AS Y\n"
                        "DEF X Transform {}\nEXPORT X\n");
    dir.write("b.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\n"
                        "DEF J Inline { url \"a.x3dv\" }\nIMPORT J.X AS X\nEXPORT X\n");
    for (const char* name : {"self.x3dv", "a.x3dv"}) {
        // A fresh manager for each name, so a.x3dv does not start with documents cached by the
        // earlier round.
        GFileMan files;
        const Installed installed(&files);
        G3dDoc* doc = files.loadDocument(wide(dir.file(name)), L"");
        ASSERT_NE(doc, nullptr) << name;
        // The circular import binds no node, yet the load succeeds, and the IMPORT statement stays
        // in the tree as an element.
        EXPECT_EQ(doc->importedNodes().count(), 0) << name;
        ASSERT_NE(firstOfType(doc->getScene(), L"IMPORT"), nullptr) << name;
        EXPECT_NE(firstOfType(doc->getScene(), L"Transform"), nullptr) << name;
    }
}

} // namespace
