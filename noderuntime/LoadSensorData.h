// Runtime data of LoadSensor: each world step it reports how far the watched
// nodes' url loads have come, and whether they finished or timed out.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenAttrEvent;
class GenValue;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;
class PWorld;

class LoadSensorData : public NodePrivData {
  public:
    explicit LoadSensorData(PNode* owner);

    // One world step at time now; always false (the caller ignores it).
    bool tick(double now, PWorld* world);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);
    // The reaction to the Locale's world-lifecycle attributes.
    void worldEvent(const qwk::GenAttrEvent& event);

    // The world time the timeout counts from.
    double timeoutStart = 0.0;

  private:
    bool boolOf(const qwk::GenValue* value) const;

    const qwk::GenValue* enabledValue_;
    const qwk::GenValue* isActiveValue_;
    const qwk::GenValue* timeoutValue_;
    PField* isLoaded_;
    PField* loadTime_;
    PField* progress_;
    PField* isActive_;
    PField* watchList_;
    PField* enabled_;
};

} // namespace vrml
