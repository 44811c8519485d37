/*
 * Checks how a Script node's data treats declared fields, routes and events. ScriptData holds the
 * user fields, a change flag for each and a snapshot of them, which eventsProcessed or an incoming
 * event brings up to date. The fixture starts the world first, and each test then builds its own
 * script.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "noderuntime/ScriptData.h"
#include "runtime/FieldEvent.h"
#include "x3dcatalog/NodeTypeRow.h"

namespace vrml::test {
namespace {

class Scripts : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        run();
    }
    // A Script with an SFInt32 field "count" and an SFBool eventIn "go".
    PNode* script(const wchar_t* url)
    {
        PNode* n = node(L"Script", {{L"url", url}});
        EXPECT_NE(n->addScriptField(kInitializeOnly, qwk::kTypeSFInt32, L"count"), nullptr);
        EXPECT_NE(n->addScriptField(kInputOnly, qwk::kTypeSFBool, L"go"), nullptr);
        return n;
    }
    static PField* snapshot(PNode* n, const wchar_t* name)
    {
        return n->getScriptData()->outputFields().getField(name);
    }
};

TEST_F(Scripts, TheFactoryGivesScriptsTheirDataAndFieldsAreFound)
{
    PNode* n = script(L"\"a.js\"");
    ScriptData* data = n->getScriptData();
    ASSERT_NE(data, nullptr);
    // One lookup by name spans two lists: declared fields come from the script data, built-in ones
    // such as url from the node itself.
    EXPECT_EQ(n->getField(L"count"), data->userFields().getField(L"count"));
    EXPECT_EQ(n->getField(L"url"), n->fields().getField(L"url"));
    EXPECT_TRUE(data->eventsProcessed(1.0, world()));
}

TEST_F(Scripts, RoutesIntoAScriptDeliverNothing)
{
    PNode* n = script(L"\"a.js\"");
    PNode* from = node(L"BooleanToggle");
    PNode* to = node(L"BooleanToggle");
    ASSERT_TRUE(top()->addRoute(from, L"toggle", n, L"go"));
    ASSERT_TRUE(top()->addRoute(n, L"go", to, L"set_toggle"));
    EventRecorder recorder;
    recorder.watch(to, {L"toggle"});
    recorder.watch(n, {L"go"});
    set(from, L"toggle", L"true");
    // The route from toggle is accepted but carries nothing into the script, so go stays false and
    // the second route has nothing to pass on.
    EXPECT_FALSE(n->getField(L"go")->value().getBool());
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(Scripts, RoutesFromDeclaredFieldsCarryDirectAssignments)
{
    PNode* n = script(L"");
    PNode* to = node(L"BooleanToggle");
    ASSERT_TRUE(top()->addRoute(n, L"go", to, L"set_toggle"));
    // Unlike a routed event, a direct assignment does leave through the route.
    n->getField(L"go")->setBool(true);
    EXPECT_TRUE(to->getField(L"toggle")->value().getBool());
}

TEST_F(Scripts, StepsCopyUserFieldsOnlyWhenAUrlIsGiven)
{
    for (auto [url, copied] : {std::pair{L"\"a.js\"", true}, {L"", false}}) {
        PNode* n = script(url);
        ScriptData* data = n->getScriptData();
        n->getField(L"count")->setInt(5);
        // The field count was added first, so its flag is at index 0.
        ASSERT_EQ(data->userFieldFlags().at(0), 1) << "the change is flagged";
        EXPECT_TRUE(data->eventsProcessed(2.0, world()));
        // With a url the 5 reaches the snapshot; without one the snapshot keeps 0 and the flag
        // stays at 1.
        EXPECT_EQ(snapshot(n, L"count")->value().getInt(), copied ? 5 : 0);
        EXPECT_EQ(data->userFieldFlags().at(0), copied ? 0 : 1) << "flags are cleared with the copy";
    }
}

TEST_F(Scripts, InputEventsOnlyRefreshTheSnapshot)
{
    PNode* n = script(L"\"a.js\"");
    n->getField(L"count")->setInt(3);
    qwk::GenValue url(qwk::kTypeMFString);
    ASSERT_TRUE(url.fromString(L"\"b.js\""));
    n->receiveEvent(L"set_url", url, nullptr);
    // The new url is not taken, yet the same event has copied the 3 into the snapshot without a
    // call to eventsProcessed here.
    EXPECT_EQ(n->getField(L"url")->value().toString(), L"a.js");
    EXPECT_EQ(snapshot(n, L"count")->value().getInt(), 3);
}

} // namespace
} // namespace vrml::test
