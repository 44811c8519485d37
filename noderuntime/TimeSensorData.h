// Runtime data of TimeSensor: its running state, stepped once per world step,
// and its input handler for start, stop, pause, resume and enable events.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;
class PWorld;

class TimeSensorData : public NodePrivData {
  public:
    explicit TimeSensorData(PNode* owner);

    // One step at world time now; false when the world is not running or
    // the sensor is disabled (nothing done, lastStepTime kept).
    bool tick(double now, PWorld* world);
    // The fraction at time t, also stored in lastFraction.
    float computeFraction(double t, float previousFraction);
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);
    // Hints for a loop over many sensors: ask memory for this data's lines,
    // then for the fields a step reads and sends. Nothing is read or changed.
    void prefetchData() const;
    void prefetchFields() const;
    // The same for what the fraction output's routes reach, level by level
    // (see PField::prefetchRoutes).
    void prefetchFractionRoutes(int level) const;

    double lastStepTime = 0.0;
    bool active = false;
    float lastFraction = 0.0F;

  private:
    void activate(double now, double pauseTime, double resumeTime);
    void stepActive(double now);

    const qwk::GenValue* enabledValue_;
    const qwk::GenValue* startTimeValue_;
    const qwk::GenValue* stopTimeValue_;
    const qwk::GenValue* loopValue_;
    const qwk::GenValue* cycleIntervalValue_;
    const qwk::GenValue* pauseTimeValue_;
    const qwk::GenValue* resumeTimeValue_;
    const qwk::GenValue* elapsedTimeValue_;
    const qwk::GenValue* isPausedValue_;

    PField* isActive_;
    PField* time_;
    PField* fraction_;
    PField* cycleTime_;
    PField* elapsedTime_;
    PField* isPaused_;
    PField* startTime_;
    PField* stopTime_;
    PField* cycleInterval_;
    PField* pauseTime_;
    PField* resumeTime_;
    PField* enabled_;
};

} // namespace vrml
