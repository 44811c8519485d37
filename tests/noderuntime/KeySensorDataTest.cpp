/*
 * Feeds key codes to KeySensor and StringSensor nodes in a running world and compares the exact
 * sequence of field events they send. Most tests call the node's key handlers directly through
 * press and release; the focus test goes through the event manager, which passes a key to its
 * active sensor. The recorder is attached once the world runs, so its log starts with the first
 * key. Order matters in the expected logs, because isActive is sent before the key output that
 * goes with it.
 */
#include "../runtime/WorldFixture.h"
#include "EventRecorder.h"

#include "base/KeyCodes.h"
#include "docmodel/GenValue.h"
#include "noderuntime/KeySensorData.h"
#include "runtime/EventMan.h"

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;
namespace key = qwk::key;

class KeySensors : public WorldTest {
  protected:
    void TearDown() override
    {
        // The recorder lets go of the watched nodes before the base class takes the world down.
        recorder.detach();
        WorldTest::TearDown();
    }
    // A running world of the given scene; every field of the named node is recorded.
    PNode* sensor(const std::string& scene, const std::wstring& name)
    {
        buildX3D(scene);
        run();
        PNode* n = named(name);
        EXPECT_NE(n, nullptr);
        recorder.watch(n);
        return n;
    }
    // Keys go down in list order and nothing is released, so a key stays held until a matching
    // release call.
    void press(PNode* n, std::initializer_list<int> keys)
    {
        for (int k : keys)
            n->keyDownEvent(k);
    }
    void release(PNode* n, std::initializer_list<int> keys)
    {
        for (int k : keys)
            n->keyUpEvent(k);
    }
    // Goes through the set_enabled event because the change of focus and of isActive happens in
    // answer to it.
    void setEnabled(PNode* n, bool on)
    {
        qwk::GenValue value(qwk::kTypeSFBool);
        value.setBool(on);
        n->receiveEvent(L"set_enabled", value, nullptr);
    }

    EventRecorder recorder;
};

TEST(ActionKeys, MapToTheirNumbersAndOtherKeysToZero)
{
    // The function keys form one run: 0x74 gives 5, so 1 belongs to 0x70 and 12 to 0x7B. The codes
    // 0x6F and 0x7C are the neighbours on either side and must give 0.
    const std::pair<int, int> cases[] = {
        {key::kF1, 1},
        {0x74, 5},
        {key::kF12, 12},
        {key::kHome, 13},
        {key::kEnd, 14},
        {key::kPageUp, 15},
        {key::kPageDown, 16},
        {key::kUp, 17},
        {key::kDown, 18},
        {key::kLeft, 19},
        {key::kRight, 20},
        {'A', 0},
        {'5', 0},
        {0x6F, 0},
        {0x7C, 0},
        {key::kShift, 0},
    };
    for (const auto& [code, action] : cases)
        EXPECT_EQ(mapActionKey(code), action) << code;
}

TEST_F(KeySensors, ALetterPressedAndReleased)
{
    PNode* k = sensor("DEF K KeySensor { }\n", L"K");
    // The first key down activates the sensor, even when it is only Shift. The first key up ends
    // the activity while Shift is still held, so releasing Shift later sends no second isActive.
    press(k, {key::kShift, 'A'});
    release(k, {'A', key::kShift});
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"shiftKey true", L"keyPress A", L"isActive false",
                                     L"keyRelease A", L"shiftKey false"}))
        << "Shift does not change the letter";
}

TEST_F(KeySensors, ActionAndControlKeys)
{
    PNode* k = sensor("DEF K KeySensor { }\n", L"K");
    press(k, {0x74});
    release(k, {0x74});
    // Control goes down while the sensor is already active, so isActive is not repeated. Releasing
    // Control ends the activity although Page Down is still held.
    press(k, {key::kPageDown, key::kControl});
    release(k, {key::kControl});
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"actionKeyPress 5", L"isActive false",
                                     L"actionKeyRelease 5", L"isActive true", L"actionKeyPress 16",
                                     L"controlKey true", L"isActive false", L"controlKey false"}));
}

TEST_F(KeySensors, AStoppedWorldIgnoresKeyDownsButTakesKeyUps)
{
    PNode* k = sensor("DEF K KeySensor { }\n", L"K");
    // The key down is dropped, so isActive never became true, and the key up therefore sends
    // keyRelease without an isActive false.
    world()->running = false;
    press(k, {'A'});
    EXPECT_TRUE(recorder.log.empty());
    release(k, {'A'});
    EXPECT_EQ(recorder.log, (Strings{L"keyRelease A"}));
}

TEST_F(KeySensors, ADisabledSensorSendsNothing)
{
    PNode* k = sensor("DEF K KeySensor { enabled FALSE }\n", L"K");
    press(k, {'A'});
    release(k, {'A'});
    press(k, {key::kControl});
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(KeySensors, EnablingASecondSensorDisablesTheFirst)
{
    sensor("DEF K1 KeySensor { } DEF K2 KeySensor { enabled FALSE }\n", L"K1");
    // Enabling makes the sensor active by itself, before any key arrives.
    setEnabled(named(L"K1"), true);
    EXPECT_TRUE(field(L"K1", L"isActive")->value().getBool());
    setEnabled(named(L"K2"), true);
    EXPECT_FALSE(field(L"K1", L"enabled")->value().getBool());
    EXPECT_FALSE(field(L"K1", L"isActive")->value().getBool());
    EXPECT_TRUE(field(L"K2", L"enabled")->value().getBool());
    EXPECT_TRUE(field(L"K2", L"isActive")->value().getBool());
    EXPECT_EQ(world()->eventMan()->activeKeySensor, named(L"K2"));

    // Keys now reach the second sensor only.
    recorder.clear();
    // Sent to the event manager, not to a node, to show which sensor it chooses.
    world()->eventMan()->keyDown('X');
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(field(L"K2", L"keyPress")->value().toString(), L"X");

    // Disabling sends isActive FALSE then enabled FALSE, and keeps the focus.
    recorder.detach();
    // Only these two fields are watched now, so the log holds nothing but the effect of disabling
    // K2.
    recorder.watch(named(L"K2"), {L"enabled", L"isActive"});
    setEnabled(named(L"K2"), false);
    EXPECT_EQ(recorder.log, (Strings{L"isActive false", L"enabled false"}));
    EXPECT_EQ(world()->eventMan()->activeKeySensor, named(L"K2"));
}

TEST_F(KeySensors, StringSensorBuildsAndEndsItsText)
{
    PNode* s = sensor("DEF S StringSensor { }\n", L"S");
    press(s, {'H', 'I'});
    // Key ups and the Control key leave the text alone. Enter sends the collected text as
    // finalText, then ends the activity and empties the buffer.
    release(s, {'I', key::kControl});
    press(s, {key::kControl, key::kEnter});
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"enteredText H", L"enteredText HI", L"finalText HI",
                                     L"isActive false"}))
        << "a StringSensor has none of the key sensor's outputs";
    auto* data = static_cast<StringSensorData*>(s->getPrivData());
    EXPECT_TRUE(data->enteredBuffer.empty());

    // A line feed ends the text just as Enter does. The new text is A and not HIA, since the
    // buffer was emptied.
    recorder.clear();
    press(s, {'A', key::kLineFeed});
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"enteredText A", L"finalText A", L"isActive false"}));
}

TEST_F(KeySensors, BackspaceDeletesOnlyWhenAllowedAndIsNeverEntered)
{
    // Both sensors get their keys directly from the test, so neither needs the focus.
    PNode* s = sensor("DEF S StringSensor { } DEF N StringSensor { deletionAllowed FALSE }\n", L"S");
    auto* data = static_cast<StringSensorData*>(s->getPrivData());
    press(s, {'A', 'B', key::kBackspace});
    EXPECT_EQ(data->enteredBuffer, L"A");
    EXPECT_EQ(recorder.log, (Strings{L"isActive true", L"enteredText A", L"enteredText AB"}))
        << "a deletion sends nothing";
    // The first backspace removes the A, the second meets an empty buffer and must change nothing.
    press(s, {key::kBackspace, key::kBackspace});
    EXPECT_EQ(data->enteredBuffer, L"");
    press(s, {'C'});
    EXPECT_EQ(field(L"S", L"enteredText")->value().toString(), L"C");

    PNode* n = named(L"N");
    auto* kept = static_cast<StringSensorData*>(n->getPrivData());
    // With deletion not allowed the backspace is dropped altogether: it neither removes the B nor
    // enters a character.
    press(n, {'A', 'B', key::kBackspace});
    EXPECT_EQ(kept->enteredBuffer, L"AB");
    EXPECT_EQ(field(L"N", L"enteredText")->value().toString(), L"AB");
}

} // namespace
} // namespace vrml::test
