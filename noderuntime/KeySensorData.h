// Runtime data of KeySensor and StringSensor: preview-mode key presses and
// releases turned into the nodes' output events.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;

// The action-key number of a key code (1 to 20), or 0 for any other key.
int mapActionKey(int key);

class X3DKeyDeviceSensorData : public NodePrivData {
  public:
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  protected:
    explicit X3DKeyDeviceSensorData(PNode* owner);
    // Whether key downs are taken: the world runs and the sensor is enabled.
    bool takesKeyDown() const;
    bool enabled() const;
    bool active() const;

    PField* enabled_;
    PField* isActive_;
    PField* controlKey_;
    PField* shiftKey_;
    PField* keyPress_;
    PField* keyRelease_;
    PField* actionKeyPress_;
    PField* actionKeyRelease_;
};

class KeySensorData : public X3DKeyDeviceSensorData {
  public:
    explicit KeySensorData(PNode* owner);
    void keyDown(int key);
    void keyUp(int key);
};

class StringSensorData : public X3DKeyDeviceSensorData {
  public:
    explicit StringSensorData(PNode* owner);
    void keyDown(int key);
    void keyUp(int key);

    std::wstring enteredBuffer;

  private:
    bool deletionAllowed() const;
    // Enter and line feed end the string.
    static bool terminates(int key);

    PField* enteredText_;
    PField* finalText_;
    const qwk::GenValue* deletionAllowedValue_;
};

} // namespace vrml
