/*
 * Loads the content of Inline nodes from files in a test folder, and once from a local HTTP
 * server, and checks when it is loaded, dropped, refused or tried again. A test writes its files,
 * makes an Inline with its url list and load value, and then gives it a base URL, which starts the
 * load when load is TRUE. The outcome is read from the Inline's body scope, its load state and the
 * messages in the shared error collector.
 */
#include "../runtime/WorldFixture.h"

#include "base/GStringList.h"
#include "base/StringList.h"
#include "base/Url.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/ScriptData.h"
#include "runtime/NodeContainers.h"
#include "runtime/PScope.h"
#include "runtime/RenderOwnerCalls.h"
#include "tests/base/LoopbackHttpServer.h"
#include "x3ddoc/EMsgs.h"

#include <algorithm>
#include <filesystem>

namespace vrml::test {
namespace {

// The number from which failures builds the expected message text.
constexpr int kMsgInlineLoadFailed = 1203;

class InlineLoad : public WorldTest {
  protected:
    // The closing slash matters: relative URLs are resolved inside this folder, and the tests
    // append names such as sub/ to it.
    std::wstring base() const { return widen(folder.path() + "/"); }

    // A run-time Inline of the top scope with the given url list and "load".
    PNode* makeInline(std::initializer_list<std::wstring> urls, bool load)
    {
        // The node comes back without a base URL. Tests set it afterwards, and only then can a
        // relative name be found in the test folder.
        PNode* node = make(L"Inline", L"I");
        qwk::StringList list;
        for (const std::wstring& u : urls)
            list.add(u);
        node->getField(L"url")->setStringList(list);
        node->getField(L"load")->setBool(load);
        return node;
    }
    static InlineData* data(PNode* node) { return dynamic_cast<InlineData*>(node->getPrivData()); }
    static bool loadOf(PNode* node) { return node->getField(L"load")->value().getBool(); }
    // The DEF names of the roots of the Inline's content, in order.
    static std::vector<std::wstring> content(PNode* node)
    {
        // An Inline without a body scope and one whose content has no roots both give an empty
        // list; tests that need the difference check bodyScope itself. A null root appears as a
        // question mark, so it shows up in the comparison.
        std::vector<std::wstring> names;
        if (PScope* body = node->bodyScope())
            for (PNode* root : body->rootField()->value().mfNode()->items())
                names.push_back(root ? root->defName() : L"?");
        return names;
    }
    // Sends the list as an event, which loads the new URL at once. Setting the url field directly
    // only drops the old content, so the two ways must not be swapped in these tests.
    static void sendUrl(PNode* node, const std::wstring& url)
    {
        FieldValue value(qwk::kTypeMFString);
        qwk::StringList list;
        list.add(url);
        value.setStringList(list);
        node->receiveEvent(L"set_url", value, nullptr);
    }
    int failures(const std::wstring& firstUrl, const std::wstring& baseUrl) const
    {
        // The whole text is compared, including the first URL and the base URL, so a failure of
        // another list or under another base is not counted.
        const std::wstring text = messageText2(kMsgInlineLoadFailed, firstUrl, baseUrl);
        return static_cast<int>(std::count(errors.errors.begin(), errors.errors.end(), text));
    }
};

TEST_F(InlineLoad, TheLoadFieldLoadsAndDropsTheContent)
{
    write("a.wrl", "DEF A Transform {}");
    PNode* node = makeInline({L"a.wrl"}, false);
    node->setBaseUrl(base());
    EXPECT_TRUE(data(node)->isLoadPending());
    EXPECT_TRUE(content(node).empty()) << "not loaded while \"load\" is FALSE";
    EXPECT_FALSE(node->urlLoaded);

    // The base URL is already known, so turning load on is enough to bring the content in during
    // this call.
    node->receiveBool(L"load", true, nullptr);
    EXPECT_EQ(content(node), std::vector<std::wstring>{L"A"});
    EXPECT_TRUE(node->urlLoaded);
    EXPECT_TRUE(loadOf(node));
    EXPECT_NE(data(node)->loadedUrl().find(L"a.wrl"), std::wstring::npos);

    // The event is accepted under the plain field name, as above, and under its set_ name. Turning
    // load off removes the body scope as a whole.
    node->receiveBool(L"set_load", false, nullptr);
    EXPECT_EQ(node->bodyScope(), nullptr);
    EXPECT_FALSE(node->urlLoaded);
    EXPECT_FALSE(loadOf(node));
}

TEST_F(InlineLoad, AUrlEventReplacesTheContentAtOnce)
{
    write("a.wrl", "DEF A Transform {}");
    write("b.wrl", "DEF B1 Group {} DEF B2 Group {}");
    PNode* node = makeInline({L"a.wrl"}, true);
    node->setBaseUrl(base());
    ASSERT_EQ(content(node), std::vector<std::wstring>{L"A"});

    // No load event follows: the url event alone replaces the content of the first file with the
    // two roots of the second.
    sendUrl(node, L"b.wrl");
    EXPECT_EQ(content(node), (std::vector<std::wstring>{L"B1", L"B2"}));
    EXPECT_EQ(node->getField(L"url")->value().getStringList()->get(0), L"b.wrl");
    EXPECT_TRUE(node->urlLoaded);
}

TEST_F(InlineLoad, ChangingTheUrlFieldDropsTheLoadedContent)
{
    write("a.wrl", "DEF A Transform {}");
    PNode* node = makeInline({L"a.wrl"}, true);
    node->setBaseUrl(base());
    ASSERT_TRUE(node->urlLoaded);

    qwk::StringList other;
    other.add(L"b.wrl");
    // The file b.wrl is not written in this test, and none is needed: the change drops the content
    // without fetching the new one.
    node->getField(L"url")->setStringList(other);
    EXPECT_EQ(node->bodyScope(), nullptr);
    EXPECT_FALSE(node->urlLoaded);
    EXPECT_FALSE(node->urlLoadAttempted) << "the next load starts afresh";
}

TEST_F(InlineLoad, AFailedLoadIsReportedOnceAndTriedAgainOnlyAfterAChange)
{
    PNode* node = makeInline({L"missing1.wrl", L"missing2.wrl"}, true);
    node->setBaseUrl(base());
    // Two URLs fail but one message is written, and it names the first of the list.
    EXPECT_EQ(failures(L"missing1.wrl", base()), 1);
    // The failed load also sets the load field to FALSE, so what follows starts from a node that
    // is switched off.
    EXPECT_FALSE(loadOf(node));
    EXPECT_FALSE(node->urlLoaded);
    EXPECT_TRUE(node->urlLoadAttempted);

    reloadInline(node);
    // Neither the reload nor a direct call to loadUrl gets past urlLoadAttempted, so the count
    // stays at one.
    data(node)->loadUrl(base(), nullptr);
    EXPECT_EQ(failures(L"missing1.wrl", base()), 1) << "the same attempt is not repeated";

    node->receiveBool(L"load", true, nullptr);
    EXPECT_EQ(failures(L"missing1.wrl", base()), 2) << "turning \"load\" on again tries again";

    // Load is FALSE again after the second failure, yet a url event still tries the new address at
    // once.
    sendUrl(node, L"missing3.wrl");
    EXPECT_EQ(failures(L"missing3.wrl", base()), 1) << "a new url is tried at once";

    // A new base could make the same relative name work, so the attempt no longer counts. Load is
    // still FALSE, though, and nothing is tried until the load event below.
    node->setBaseUrl(base() + L"sub/");
    EXPECT_FALSE(node->urlLoadAttempted) << "a new base URL clears the attempt";
    reloadInline(node);
    EXPECT_EQ(failures(L"missing3.wrl", base() + L"sub/"), 0) << "\"load\" FALSE: no attempt";
    node->receiveBool(L"load", true, nullptr);
    EXPECT_EQ(failures(L"missing3.wrl", base() + L"sub/"), 1);
}

TEST_F(InlineLoad, AnEmptyUrlListReportsAnEmptyFirstUrl)
{
    PNode* node = makeInline({}, true);
    node->setBaseUrl(base());
    // An empty list is a failed load like any other: it is reported once, and load goes to FALSE.
    EXPECT_EQ(failures(L"", base()), 1);
    EXPECT_FALSE(loadOf(node));
}

TEST_F(InlineLoad, ReloadingALoadedInlineKeepsItsContent)
{
    write("a.wrl", "DEF A Transform {}");
    PNode* node = makeInline({L"a.wrl"}, true);
    node->setBaseUrl(base());
    PNode* root = node->bodyScope()->findNamedNode(L"A");
    ASSERT_NE(root, nullptr);
    // Rebuilt content would have a node of the same name, so finding A again proves little. The
    // serial shows whether it is still the same node.
    const uint64_t serial = root->serial();

    reloadInline(node);
    ASSERT_NE(node->bodyScope()->findNamedNode(L"A"), nullptr);
    EXPECT_EQ(node->bodyScope()->findNamedNode(L"A")->serial(), serial);
}

TEST_F(InlineLoad, RenderChildrenLoadAPendingInlineFirst)
{
    write("a.wrl", "DEF A Transform {} DEF B Shape {}");
    PNode* node = makeInline({L"a.wrl"}, false);
    node->setBaseUrl(base());
    // Writes the value without an event, so the node has load TRUE but no content yet.
    node->getField(L"load")->value().setBool(true); // no event: still pending

    std::vector<PNode*> withoutRender;
    // The two calls differ only in their first flag. With false the pending Inline stays unloaded
    // and gives nothing; with true it is loaded during the call, and its roots are listed in file
    // order.
    node->collectRelatedNodes(withoutRender, false, true, true);
    EXPECT_TRUE(withoutRender.empty()) << "an Inline's content is not its body";
    EXPECT_FALSE(node->urlLoaded);

    std::vector<PNode*> related;
    node->collectRelatedNodes(related, true, true, true);
    ASSERT_EQ(related.size(), 2u);
    EXPECT_EQ(related[0]->defName(), L"A");
    EXPECT_EQ(related[1]->defName(), L"B");
}

// Each node resolves against the folder of the file it was read from. The nested Inline stands in
// outer.wrl and gets the test folder; the Script stands in sub/inner.wrl and gets sub/, although
// the Inline that brought it in lies one folder higher.
TEST_F(InlineLoad, ABaseUrlReachesTheRootsOfTheLoadedContent)
{
    std::filesystem::create_directories(folder.file("sub"));
    write("sub/inner.wrl", "DEF S Script { url \"x.js\" }");
    write("outer.wrl", "DEF Nested Inline { url \"sub/inner.wrl\" }");
    PNode* node = makeInline({L"outer.wrl"}, true);
    node->setBaseUrl(base());
    PNode* nested = node->bodyScope()->findNamedNode(L"Nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(data(nested)->baseUrl(), base()) << "the content resolves against its own file's folder";
    ASSERT_NE(nested->bodyScope(), nullptr);
    PNode* script = nested->bodyScope()->findNamedNode(L"S");
    ASSERT_NE(script, nullptr);
    ASSERT_NE(script->getScriptData(), nullptr);
    EXPECT_EQ(script->getScriptData()->baseUrl(), base() + L"sub/");
}

// The folder of a loaded file is a name: an Inline in a folder whose name
// holds "%" or "#" loads the files beside it, and their content resolves
// there too, while the URLs inside the files keep their escapes.
TEST_F(InlineLoad, ContentResolvesInsideAFolderNamedWithEscapes)
{
    // Read as URL text, %41 would become the letter A and # would start a fragment, so either name
    // would lead to a different folder if it were taken unescaped.
    for (const std::string dir : {"100%41", "a#b"}) {
        SCOPED_TRACE(dir);
        std::filesystem::create_directories(folder.file(dir + "/sub"));
        write(dir + "/sub/innerA.wrl", "DEF Deep Group {}");
        write(dir + "/outer.wrl", "DEF Nested Inline { url \"sub/inner%41.wrl\" }");
        // The folder name is escaped on its way into a URL. The %41 written inside outer.wrl is a
        // real escape and must still be decoded, which leads to innerA.wrl.
        const std::wstring dirUrl = qwk::pathToUrl(base() + widen(dir) + L"/");
        PNode* node = makeInline({L"outer.wrl"}, true);
        node->setBaseUrl(dirUrl);
        PNode* nested = node->bodyScope() ? node->bodyScope()->findNamedNode(L"Nested") : nullptr;
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(data(nested)->baseUrl(), dirUrl);
        EXPECT_EQ(content(nested), std::vector<std::wstring>{L"Deep"});
    }
}

// The outer Inline loads loop.wrl once. The L inside it names the same file again, and loading
// that would never end, so L stays empty and its load goes to FALSE.
TEST_F(InlineLoad, ContentThatHoldsItselfIsRefused)
{
    write("loop.wrl", "DEF L Inline { url \"loop.wrl\" }");
    build("DEF Outer Inline { url \"loop.wrl\" }");
    PNode* outer = named(L"Outer");
    ASSERT_NE(outer, nullptr);
    outer->setBaseUrl(base());
    ASSERT_NE(outer->bodyScope(), nullptr);
    PNode* inner = outer->bodyScope()->findNamedNode(L"L");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->urlLoaded);
    EXPECT_FALSE(loadOf(inner));

    // A url event normally forces a new attempt, but the refusal still holds and adds exactly one
    // message.
    const size_t before = errors.errors.size();
    sendUrl(inner, L"loop.wrl");
    EXPECT_FALSE(inner->urlLoaded);
    EXPECT_FALSE(loadOf(inner));
    ASSERT_EQ(errors.errors.size(), before + 1);
    // A match at position 0 means that the message starts with this text; the rest of it is left
    // open.
    EXPECT_EQ(errors.errors.back().rfind(L"Could not load inline loop.wrl, ", 0), 0u);
}

TEST_F(InlineLoad, AServedInlineLoadsOnlyWhenDownloadsAreAllowed)
{
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/refused.wrl",
              qwk::test::LoopbackHttpServer::sized("200 OK", "#VRML V2.0 utf8\nDEF R Transform {}"));
    server.on("/served.wrl",
              qwk::test::LoopbackHttpServer::sized("200 OK", "#VRML V2.0 utf8\nDEF S Transform {}"));

    PNode* refused = makeInline({server.wideUrl("/refused.wrl")}, true);
    refused->setBaseUrl(base());
    EXPECT_FALSE(refused->urlLoaded);
    EXPECT_TRUE(content(refused).empty());

    // The first argument allows downloads. The new locale replaces the one refused was made in, so
    // that node is not touched after this line.
    locale.reset(createLocale(true, &errors));
    locale->recreateWorlds();
    PNode* served = makeInline({server.wideUrl("/served.wrl")}, true);
    served->setBaseUrl(base());
    EXPECT_TRUE(served->urlLoaded);
    EXPECT_EQ(content(served), std::vector<std::wstring>{L"S"});
    // The server is still running here, so the locale that was allowed to download is gone before
    // the server stops.
    locale.reset(createLocale(false, &errors));
}

// A dialog's preview makes a Locale of its own with its own collector; once
// it closes, what the scene's Inlines read wrongly is reported to the
// editor's collector again.
TEST_F(InlineLoad, ReadErrorsReachTheCollectorAgainAfterAPreviewCloses)
{
    // The children list and the Transform are never closed, which makes the file a sure source of
    // read errors.
    write("broken.wrl", "Transform { children [ Shape { geometry Box { size 1 1 } }");
    {
        // The collector is declared before the locale that reports to it, so it is destroyed after
        // it when the block ends.
        RecordingErrors previewErrors;
        std::unique_ptr<Locale> preview(createLocale(false, &previewErrors));
        preview->recreateWorlds();
    }
    // Counted after the preview has closed, so growth from here on can only come from the scene's
    // own Inline.
    const size_t before = errors.errors.size();
    build("Inline { url \"broken.wrl\" }\n");
    ASSERT_GT(errors.errors.size(), before);
    const auto mentions = [this](const std::wstring& part) {
        return std::count_if(errors.errors.begin(), errors.errors.end(),
                             [&](const std::wstring& e) { return e.find(part) != std::wstring::npos; });
    };
    EXPECT_GT(mentions(L"line"), 0) << "the Inline's read error";
}

} // namespace
} // namespace vrml::test
