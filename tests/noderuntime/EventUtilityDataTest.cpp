/*
 * Sends input events to the event utility nodes, such as filters, toggles, triggers and
 * sequencers, and checks which field events follow and in what order. Most of the behaviour sits
 * in one table: each row makes a fresh node, sets its fields, attaches a recorder, sends the
 * inputs and compares the whole log. Two further tests cover what a log of names and values cannot
 * show, namely the time stamp taken from the incoming event and the separate cascade used for
 * outputs. The world runs from the start of each test.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "runtime/FieldEvent.h"

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;

class EventUtilities : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        run();
    }
    static void send(PNode* n, const wchar_t* name, const wchar_t* text, FieldEvent* event = nullptr)
    {
        // The value takes its type from the field itself, so one helper serves booleans, numbers
        // and lists. The field must exist, as the result of getField is used unchecked.
        qwk::GenValue value(n->getField(name)->type());
        // A failed parse returns from this helper only; the calling test goes on without the event
        // having been sent.
        ASSERT_TRUE(value.fromString(text)) << text;
        n->receiveEvent(name, value, event);
    }
};

// One input event to a node with the given fields; every field event of the
// node is recorded, in order.
TEST_F(EventUtilities, EachNodeAnswersItsInputs)
{
    struct Case {
        const wchar_t* type;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;
        // Must hold at least one input, since the failure message below reads the first.
        std::vector<std::pair<const wchar_t*, const wchar_t*>> inputs;
        // The complete log, so an extra event fails too. With keys 0 0.5 1 and values 10 20 30, a
        // sequencer uses the last key not above the fraction: 0.99 gives 20. Fractions are clamped
        // before being reported, so 1.7 appears as 1 and gives 30, and -3 appears as 0 and gives
        // 10. Below a first key of 0.2 the first value is used.
        Strings expected;
    } cases[] = {
        {L"BooleanFilter", {}, {{L"set_boolean", L"true"}}, {L"inputTrue true", L"inputNegate false"}},
        {L"BooleanFilter", {}, {{L"set_boolean", L"false"}}, {L"inputFalse false", L"inputNegate true"}},
        {L"BooleanToggle",
         {},
         {{L"set_boolean", L"true"}, {L"set_boolean", L"true"}},
         {L"toggle true", L"toggle false"}},
        {L"BooleanToggle", {}, {{L"set_boolean", L"false"}}, {}},
        {L"BooleanToggle", {}, {{L"set_toggle", L"true"}}, {L"toggle true"}},
        {L"BooleanTrigger", {}, {{L"set_triggerTime", L"3"}}, {L"triggerTrue true"}},
        {L"IntegerTrigger", {{L"integerKey", L"7"}}, {{L"set_boolean", L"false"}}, {L"triggerValue 7"}},
        {L"IntegerTrigger",
         {},
         {{L"set_integerKey", L"4"}, {L"set_boolean", L"true"}},
         {L"integerKey 4", L"triggerValue 4"}},
        {L"IntegerSequencer",
         {{L"key", L"0 0.5 1"}, {L"keyValue", L"10 20 30"}},
         {{L"set_fraction", L"0.25"},
          {L"set_fraction", L"0.5"},
          {L"set_fraction", L"0.99"},
          {L"set_fraction", L"1"},
          {L"set_fraction", L"1.7"},
          {L"set_fraction", L"-3"}},
         {L"fraction 0.25", L"value 10", L"fraction 0.5", L"value 20", L"fraction 0.99", L"value 20",
          L"fraction 1", L"value 30", L"fraction 1", L"value 30", L"fraction 0", L"value 10"}},
        {L"IntegerSequencer",
         {{L"key", L"0.2 0.6"}, {L"keyValue", L"1 2"}},
         {{L"set_fraction", L"0.1"}},
         {L"fraction 0.1", L"value 1"}},
        // keyValue shorter than key: the last entry.
        {L"IntegerSequencer",
         {{L"key", L"0 0.5 1"}, {L"keyValue", L"10 20"}},
         {{L"set_fraction", L"1"}},
         {L"fraction 1", L"value 20"}},
        // No keys: the clamped fraction alone.
        {L"IntegerSequencer", {{L"keyValue", L"10 20"}}, {{L"set_fraction", L"2"}}, {L"fraction 1"}},
        {L"IntegerSequencer",
         {{L"key", L"0 1"}, {L"keyValue", L"10 20"}},
         {{L"next", L"true"}, {L"set_previous", L"true"}},
         {L"next true", L"previous true"}},
        {L"IntegerSequencer",
         {},
         {{L"set_key", L"0 1"}, {L"set_keyValue", L"5 6"}, {L"set_fraction", L"1"}},
         {L"key 0 1", L"keyValue 5 6", L"fraction 1", L"value 6"}},
        {L"BooleanSequencer",
         {{L"key", L"0 0.5"}, {L"keyValue", L"true false"}},
         {{L"set_fraction", L"0.7"}},
         {L"fraction 0.7", L"value false"}},
        {L"BooleanSequencer",
         {},
         {{L"set_keyValue", L"false true"}, {L"set_key", L"0 1"}, {L"set_fraction", L"1"}},
         {L"keyValue false true", L"key 0 1", L"fraction 1", L"value true"}},
    };
    for (const Case& c : cases) {
        // A new node for each row, so that state such as the toggle's last value or the
        // sequencer's position cannot leak into the next one.
        PNode* n = node(c.type);
        for (const auto& [name, text] : c.fields)
            set(n, name, text);
        // Created after the fields are set, which keeps those changes out of the log, and detached
        // by its destructor when the pass ends.
        EventRecorder recorder;
        recorder.watch(n);
        for (const auto& [name, text] : c.inputs)
            send(n, name, text);
        EXPECT_EQ(recorder.log, c.expected)
            << std::string(c.type, c.type + wcslen(c.type)) << " after "
            << std::string(c.inputs[0].first, c.inputs[0].first + wcslen(c.inputs[0].first));
    }
}

TEST_F(EventUtilities, TimeTriggerSendsTheEventTimeStamp)
{
    PNode* n = node(L"TimeTrigger");
    FieldEvent incoming(nullptr);
    incoming.timeStamp = 42.5;
    // Sends false on purpose: the trigger reacts to the event itself, whatever its value, and
    // copies the stamp of 42.5.
    send(n, L"set_boolean", L"false", &incoming);
    EXPECT_EQ(n->getField(L"triggerTime")->value().getDouble(), 42.5);
}

TEST_F(EventUtilities, OutputsGoOutInTheirOwnCascade)
{
    PNode* n = node(L"BooleanFilter");
    EventRecorder recorder;
    // Only one output is watched, because set_boolean also causes an inputNegate event and the
    // count below must be exactly 1.
    recorder.watch(n, {L"inputTrue"});
    FieldEvent incoming(nullptr);
    send(n, L"set_boolean", L"true", &incoming);
    ASSERT_EQ(recorder.events.size(), 1U);
    // Only addresses are compared, so it does not matter whether the recorded event still exists.
    // The incoming one is still alive here, so no other event can have reused its address.
    EXPECT_NE(recorder.events[0], &incoming);
}

} // namespace
} // namespace vrml::test
