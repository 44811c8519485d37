// The set_bind handling of the bindable nodes and the viewpoint's view matrix.
#include "../runtime/WorldFixture.h"
#include "EventRecorder.h"

#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "noderuntime/BackgroundData.h"
#include "noderuntime/BindableData.h"
#include "runtime/FieldValue.h"

#include <cmath>

namespace vrml::test {
namespace {

// Fixture for the binding rules. Events can be sent to a background's handler with a chosen time,
// which makes the bindTime output predictable, and the stack of bound backgrounds can be read back
// as a list.
class BindableData : public WorldTest {
  protected:
    // Sends the event straight to the node's handler at the given time.
    static void send(PNode* node, const std::wstring& name, bool on, double time)
    {
        FieldValue value(qwk::kTypeSFBool);
        value.setBool(on);
        // Only Background and TextureBackground carry this type of data; other nodes stop at the
        // assertion, so the tests for other kinds use receiveBool instead.
        auto* data = dynamic_cast<X3DBackgroundData*>(node->getPrivData());
        ASSERT_NE(data, nullptr);
        data->processEvent(time, name, value, nullptr);
    }
    std::vector<PNode*> backgrounds() const { return bindMan()->backgrounds.items(); }
    double bindTime(PNode* node) const { return node->getField(L"bindTime")->value().getDouble(); }
};

TEST_F(BindableData, BindingTheBoundNodeAgainWritesItsOutputsAndUnbindsNothing)
{
    build("DEF A Background { } DEF B Background { }\n");
    PNode* a = named(L"A");
    send(a, L"set_bind", true, 1.0);
    // Attached after the first bind, so the log holds only what the second event writes.
    EventRecorder outputs;
    outputs.watch(a, {L"bind", L"isBound", L"bindTime"});
    outputs.watch(named(L"B"), {L"bind", L"isBound", L"bindTime"});
    send(a, L"set_bind", true, 2.0);
    // The outputs are written again with the new time 2, although A was bound already. Nothing
    // from B appears, and A is on the stack once, not twice.
    EXPECT_EQ(outputs.log, (std::vector<std::wstring>{L"bind true", L"isBound true", L"bindTime 2"}));
    EXPECT_EQ(backgrounds(), std::vector<PNode*>{a});
}

TEST_F(BindableData, BindingAnotherNodeUnbindsTheBoundOneFirst)
{
    build("DEF A Background { } DEF B Background { }\n");
    PNode* a = named(L"A");
    PNode* b = named(L"B");
    send(a, L"set_bind", true, 1.0);
    EventRecorder outputs;
    outputs.watch(a, {L"bind", L"isBound", L"bindTime"});
    outputs.watch(b, {L"bind", L"isBound", L"bindTime"});
    send(b, L"set_bind", true, 3.0);
    // Only A is set FALSE, and before B is bound.
    EXPECT_EQ(outputs.log, (std::vector<std::wstring>{L"bind false", L"isBound false", L"bind true",
                                                      L"isBound true", L"bindTime 3"}));
    // Bound on top of A, B would leave A below it on the stack.
    EXPECT_EQ(backgrounds(), std::vector<PNode*>{b});
    // Unbinding writes no bindTime, so A still shows the time of its own binding and not the 3 at
    // which B took over.
    EXPECT_EQ(bindTime(a), 1.0);
}

TEST_F(BindableData, UnbindingKeepsTheBindTime)
{
    build("DEF A Background { }\n");
    PNode* a = named(L"A");
    send(a, L"set_bind", true, 1.0);
    // The event arrives at 5, but only a binding records its time, so bindTime stays at 1.
    send(a, L"set_bind", false, 5.0);
    EXPECT_FALSE(a->getField(L"isBound")->value().getBool());
    EXPECT_EQ(bindTime(a), 1.0);
    EXPECT_TRUE(backgrounds().empty());
}

// Through the node's input dispatch: both spellings bind, for every kind.
TEST_F(BindableData, EveryKindBindsOnEitherSpelling)
{
    build("DEF BG Background { } DEF TB TextureBackground { } DEF F Fog { }\n"
          "DEF N NavigationInfo { } DEF V Viewpoint { }\n");
    // Each kind is paired with the query for its own bound node. The two background kinds share
    // one query, so binding TB takes the place of BG.
    const struct {
        const wchar_t* node;
        PNode* (*bound)(const BindMan&);
    } kinds[] = {
        {L"BG", [](const BindMan& b) { return b.boundBackground(); }},
        {L"TB", [](const BindMan& b) { return b.boundBackground(); }},
        {L"F", [](const BindMan& b) { return b.boundFog(); }},
        {L"N", [](const BindMan& b) { return b.boundNavigationInfo(); }},
        {L"V", [](const BindMan& b) { return b.boundViewpoint(); }},
    };
    for (const wchar_t* name : {L"set_bind", L"bind"}) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::wstring(kind.node) + L" " + name);
            PNode* node = named(kind.node);
            // Unbinding first gives each round a known start: in the second round the node may
            // still be bound from the first spelling, and the check after binding would then prove
            // nothing.
            node->receiveBool(name, false, nullptr);
            EXPECT_NE(kind.bound(*bindMan()), node);
            node->receiveBool(name, true, nullptr);
            EXPECT_EQ(kind.bound(*bindMan()), node);
            EXPECT_TRUE(node->getField(L"isBound")->value().getBool());
        }
    }
}

// A world without layers has nowhere to bind: no output claims a binding.
TEST_F(BindableData, WithoutAnActiveLayerNothingIsWritten)
{
    build("DEF A Background { }\n");
    // Without layers active() returns null, so there is no stack for the event to act on. The
    // recorder then has to stay empty, since an isBound of true would report a binding that never
    // took place.
    current()->layers().clear();
    ASSERT_EQ(current()->layers().active(), nullptr);
    EventRecorder outputs;
    outputs.watch(named(L"A"), {L"bind", L"isBound", L"bindTime"});
    named(L"A")->receiveBool(L"set_bind", true, nullptr);
    EXPECT_TRUE(outputs.log.empty());
}

// Inputs other than the bind events go to the field named after the set_ prefix. They change the
// value only: the fog that receives its visibilityRange is not bound by it.
TEST_F(BindableData, OtherEventsAreAssigned)
{
    build("DEF F Fog { } DEF V Viewpoint { }\n");
    FieldValue range(qwk::kTypeSFFloat);
    range.setDouble(7.0);
    named(L"F")->receiveEvent(L"set_visibilityRange", range, nullptr);
    EXPECT_EQ(field(L"F", L"visibilityRange")->value().getDouble(), 7.0);
    FieldValue text(qwk::kTypeSFString);
    text.setString(L"Door");
    named(L"V")->receiveEvent(L"set_description", text, nullptr);
    EXPECT_EQ(field(L"V", L"description")->value().getString(), L"Door");
    EXPECT_EQ(bindMan()->boundFog(), nullptr);
}

// The view matrix first moves the viewpoint's position to the origin and then turns by the inverse
// of its orientation.
TEST_F(BindableData, ViewMatrixTakesTheViewpointToTheOrigin)
{
    build("DEF V Viewpoint { position 1 2 3 orientation 0 1 0 0.7 description \"Gate\" }\n");
    auto* data = dynamic_cast<X3DViewpointData*>(named(L"V")->getPrivData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getDescription(), L"Gate");
    const qwk::Matrix4D view = data->getViewMatrix();
    const qwk::Point3D origin = view.transformPoint(qwk::Point3D(1, 2, 3));
    EXPECT_NEAR(origin.length(), 0.0, 1e-12);
    // One unit along x from the viewpoint turns by the inverse orientation.
    const qwk::Point3D ahead = view.transformPoint(qwk::Point3D(2, 2, 3));
    EXPECT_NEAR(ahead.x, std::cos(0.7), 1e-12);
    EXPECT_NEAR(ahead.y, 0.0, 1e-12);
    // The point lies at (1, 0, 0) from the viewpoint. Turned by -0.7 about y it becomes (cos 0.7,
    // 0, sin 0.7); a matrix using the orientation itself would give a negative z here.
    EXPECT_NEAR(ahead.z, std::sin(0.7), 1e-12);
}

} // namespace
} // namespace vrml::test
