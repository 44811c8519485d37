/*
 * Turns key codes into field events for the two key sensors and collects the typed text of a
 * string sensor. The enabled and active states live in the node's fields, not in members, so the
 * handlers read them back from there. A key down must pass takesKeyDown, raises isActive if it is
 * not set, and then goes out by kind of key; a key up needs only an enabled sensor. Events on
 * "enabled" switch both flags together.
 */
#include "noderuntime/KeySensorData.h"

#include "base/KeyCodes.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/EventMan.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"

namespace vrml {

namespace {

// Null for a null node or one without a scope; takesKeyDown then refuses the key and processEvent
// leaves the focus alone.
PWorld* worldOf(const PNode* node)
{
    return node && node->scope() ? node->scope()->findWorld() : nullptr;
}

// Every output goes out with a new event; a field the node lacks is skipped.
void sendBool(PField* field, bool v)
{
    if (field)
        field->setBool(v);
}

void sendInt(PField* field, int v)
{
    if (field)
        field->setInt(v);
}

void sendString(PField* field, const std::wstring& v)
{
    if (field)
        field->setString(v);
}

// The code itself becomes the character: 65 gives "A", with no regard to shift here.
std::wstring charOf(int key)
{
    return std::wstring(1, static_cast<wchar_t>(key));
}

} // namespace

// The subtraction relies on consecutive codes from kF1 to kF12, giving 1 to 12; the navigation
// keys follow as 13 to 20. Since 0 stands for no action key, callers can test the result directly
// in an if.
int mapActionKey(int key)
{
    using namespace qwk::key;
    if (key >= kF1 && key <= kF12)
        return key - kF1 + 1;
    switch (key) {
    case kHome:
        return 13;
    case kEnd:
        return 14;
    case kPageUp:
        return 15;
    case kPageDown:
        return 16;
    case kUp:
        return 17;
    case kDown:
        return 18;
    case kLeft:
        return 19;
    case kRight:
        return 20;
    default:
        return 0;
    }
}

X3DKeyDeviceSensorData::X3DKeyDeviceSensorData(PNode* owner)
    : NodePrivData(owner), enabled_(cacheField(owner, L"enabled")), isActive_(cacheField(owner, L"isActive")),
      controlKey_(cacheField(owner, L"controlKey")), shiftKey_(cacheField(owner, L"shiftKey")),
      keyPress_(cacheField(owner, L"keyPress")), keyRelease_(cacheField(owner, L"keyRelease")),
      actionKeyPress_(cacheField(owner, L"actionKeyPress")),
      actionKeyRelease_(cacheField(owner, L"actionKeyRelease"))
{
}

// A missing field counts as disabled, so such a sensor takes no keys.
bool X3DKeyDeviceSensorData::enabled() const
{
    return enabled_ && enabled_->value().getBool();
}

bool X3DKeyDeviceSensorData::active() const
{
    return isActive_ && isActive_->value().getBool();
}

bool X3DKeyDeviceSensorData::takesKeyDown() const
{
    PWorld* world = worldOf(owner());
    Locale* locale = world ? world->locale() : nullptr;
    return locale && locale->isRunning() && enabled();
}

void X3DKeyDeviceSensorData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                          FieldEvent* fieldEvent)
{
    // The name is compared without its event affixes, but the default handling receives it in
    // full.
    if (qwk::stripEventAffixes(eventName) != L"enabled") {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
        return;
    }
    // Enabling activates the sensor and claims the focus even if it was enabled before.
    if (value.getBool()) {
        sendBool(enabled_, true);
        sendBool(isActive_, true);
        // Only one key sensor of a world takes the keys at a time.
        if (PWorld* world = worldOf(owner()); world && world->eventMan())
            world->eventMan()->setKeySensorFocus(owner());
        return;
    }
    // Going off, isActive falls before enabled, and a flag that is already false sends nothing, so
    // a repeated FALSE has no effect.
    if (active())
        sendBool(isActive_, false);
    if (enabled())
        sendBool(enabled_, false);
}

KeySensorData::KeySensorData(PNode* owner) : X3DKeyDeviceSensorData(owner) {}

void KeySensorData::keyDown(int key)
{
    if (!takesKeyDown())
        return;
    if (!active())
        sendBool(isActive_, true);
    // Modifiers and action keys must be tested before the last branch, which sends whatever code
    // is left as a character.
    if (key == qwk::key::kControl)
        sendBool(controlKey_, true);
    else if (key == qwk::key::kShift)
        sendBool(shiftKey_, true);
    else if (const int action = mapActionKey(key))
        sendInt(actionKeyPress_, action);
    else
        sendString(keyPress_, charOf(key));
}

void KeySensorData::keyUp(int key)
{
    // Releases are taken in a stopped world too, so no key stays down.
    if (!enabled())
        return;
    // One release ends the active state even while other keys are held; the next key down raises
    // it again.
    if (active())
        sendBool(isActive_, false);
    if (key == qwk::key::kControl)
        sendBool(controlKey_, false);
    else if (key == qwk::key::kShift)
        sendBool(shiftKey_, false);
    else if (const int action = mapActionKey(key))
        sendInt(actionKeyRelease_, action);
    else
        sendString(keyRelease_, charOf(key));
}

StringSensorData::StringSensorData(PNode* owner)
    : X3DKeyDeviceSensorData(owner), enteredText_(cacheField(owner, L"enteredText")),
      finalText_(cacheField(owner, L"finalText")),
      deletionAllowedValue_(cacheValue(owner, L"deletionAllowed"))
{
}

// A node without the field does not allow deletion, so backspace then leaves the text as it is.
bool StringSensorData::deletionAllowed() const
{
    return deletionAllowedValue_ && deletionAllowedValue_->getBool();
}

bool StringSensorData::terminates(int key)
{
    return key == qwk::key::kEnter || key == qwk::key::kLineFeed;
}

// With deletion allowed, the keys a, b, backspace, c, Enter send "a", "ab" and "ac" on
// enteredText, then "ac" on finalText.
void StringSensorData::keyDown(int key)
{
    if (!takesKeyDown())
        return;
    if (!active())
        sendBool(isActive_, true);
    if (key == qwk::key::kControl) {
        sendBool(controlKey_, true);
    } else if (key == qwk::key::kShift) {
        sendBool(shiftKey_, true);
    } else if (key == qwk::key::kBackspace) {
        // Deletion sends nothing; the text is sent with the next key.
        if (deletionAllowed() && !enteredBuffer.empty())
            enteredBuffer.pop_back();
    } else if (terminates(key)) {
        // The text has to go out before the buffer is cleared. Enter on an empty buffer still
        // sends an empty finalText. isActive falls here because keyUp of this class does not lower
        // it, and the next key down starts a new string.
        sendString(finalText_, enteredBuffer);
        enteredBuffer.clear();
        sendBool(isActive_, false);
    } else if (const int action = mapActionKey(key)) {
        // Action keys send their number but add nothing to the text.
        sendInt(actionKeyPress_, action);
    } else {
        // Appended before the sends, so enteredText already contains the character that keyPress
        // reports.
        enteredBuffer += charOf(key);
        sendString(keyPress_, charOf(key));
        sendString(enteredText_, enteredBuffer);
    }
}

// Leaves isActive alone, unlike KeySensorData::keyUp: a string spans many presses and ends with a
// terminator or a disabling event. Backspace and terminators send no keyRelease, matching their
// key down, which sends no keyPress.
void StringSensorData::keyUp(int key)
{
    if (!enabled())
        return;
    if (key == qwk::key::kControl)
        sendBool(controlKey_, false);
    else if (key == qwk::key::kShift)
        sendBool(shiftKey_, false);
    else if (key == qwk::key::kBackspace || terminates(key))
        return;
    else if (const int action = mapActionKey(key))
        sendInt(actionKeyRelease_, action);
    else
        sendString(keyRelease_, charOf(key));
}

} // namespace vrml
