/*
 * Checks how an Anchor's runtime data answers the pointer: hovering puts a text in the status
 * line, and a press follows the link. The fixture swaps in a locale that reports to a status
 * collector, so the texts can be read back. Nodes made by hand serve for the hover texts, while
 * the press test builds a scene from a document, because a link is followed only in a running
 * world and loaded by the locale's next step.
 */
#include "../runtime/WorldFixture.h"

#include "base/StringList.h"
#include "noderuntime/AnchorData.h"

namespace vrml::test {
namespace {

// Keeps the status texts as well, which the shared collector ignores.
class StatusErrors : public RecordingErrors {
  public:
    void showStatus(const std::wstring& text) override { statuses.push_back(text); }
    std::vector<std::wstring> statuses;
};

class AnchorLink : public WorldTest {
  protected:
    void SetUp() override
    {
        // Runs first, because the locale in place after it is replaced by one that reports to
        // status.
        WorldTest::SetUp();
        locale.reset(createLocale(false, &status));
        locale->recreateWorlds();
    }
    PNode* anchor(const std::wstring& description, std::initializer_list<std::wstring> urls)
    {
        PNode* node = make(L"Anchor");
        node->getField(L"description")->setString(description);
        qwk::StringList list;
        for (const std::wstring& u : urls)
            list.add(u);
        node->getField(L"url")->setStringList(list);
        return node;
    }
    static AnchorData* data(PNode* node) { return dynamic_cast<AnchorData*>(node->getPrivData()); }

    StatusErrors status;
};

TEST_F(AnchorLink, HoveringShowsTheDescriptionAndFirstUrl)
{
    struct Case {
        const wchar_t* description;
        std::initializer_list<std::wstring> urls;
        const wchar_t* text;
    } cases[] = {
        {L"Next room", {L"room.wrl", L"other.wrl"}, L"Next room (room.wrl)"},
        {L"Next room", {}, L"Next room"},
        {L"", {L"room.wrl"}, L"room.wrl"},
        {L"", {}, L""},
    };
    for (const Case& c : cases) {
        PNode* node = anchor(c.description, c.urls);
        // Emptied for each case, so a size of 1 proves that one activate call shows exactly one
        // text, even an empty one when description and url are both missing.
        status.statuses.clear();
        data(node)->activate(true, false, world());
        ASSERT_EQ(status.statuses.size(), 1u);
        EXPECT_EQ(status.statuses[0], c.text);
    }

    PNode* node = anchor(L"Next room", {L"room.wrl"});
    status.statuses.clear();
    // With the first argument false, both calls send an empty text whatever the second one says,
    // so two calls leave two entries.
    data(node)->activate(false, false, world());
    data(node)->activate(false, true, world());
    EXPECT_EQ(status.statuses, (std::vector<std::wstring>{L"", L""}))
        << "away from the Anchor the status is cleared";
}

TEST_F(AnchorLink, APressFollowsTheLinkOnlyInARunningWorld)
{
    write("room.wrl", "DEF Room Transform {}");
    build("DEF Link Anchor { url \"room.wrl\" parameter [ \"target=_self\" ] description \"Room\" }");
    preview();
    buildWorldFromDocument(doc.get(), locale.get(), false);
    PNode* link = named(L"Link");
    ASSERT_NE(link, nullptr);
    PWorld* current = locale->currentWorld();

    ASSERT_FALSE(current->running);
    data(link)->activate(true, true, current);
    EXPECT_FALSE(locale->hasPendingLoad()) << "a stopped world follows no link";

    locale->startWorld();
    data(link)->activate(true, true, current);
    // The press only queues the load and step() carries it out. The pointers link and current come
    // from the world before the load, so they are not used after the step.
    EXPECT_TRUE(locale->hasPendingLoad());
    EXPECT_TRUE(status.statuses.empty()) << "a press shows no status";
    locale->step();
    EXPECT_FALSE(locale->hasPendingLoad());
    EXPECT_NE(named(L"Room"), nullptr) << "the next step loads the linked scene";
}

} // namespace
} // namespace vrml::test
