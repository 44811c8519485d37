/*
 * Turns clock ticks into the output events of a time sensor. Each tick either tests whether an
 * idle sensor should start or advances an active one, which sends fraction, time, cycle and pause
 * events and ends the run at the stop time or cycle end. Incoming events take a separate path that
 * refuses some changes while the sensor is active. Both paths share the active flag, the time of
 * the last step and the last fraction, so the order in which these are read and written matters.
 */
#include "noderuntime/TimeSensorData.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <cmath>

namespace vrml {

namespace {

constexpr double kTolerance = 1e-5;

double doubleOf(const qwk::GenValue* value)
{
    return value ? value->getDouble() : 0.0;
}

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

void sendBool(PField* field, bool v, FieldEvent* event = nullptr)
{
    if (field)
        field->setBool(v, event);
}

void sendDouble(PField* field, double v, FieldEvent* event = nullptr)
{
    if (field)
        field->setDouble(v, event);
}

} // namespace

// Inputs are cached as values for reading and outputs as fields for sending. elapsedTime and
// isPaused are cached both ways, because each step reads back what the sensor last sent.
TimeSensorData::TimeSensorData(PNode* owner)
    : NodePrivData(owner), enabledValue_(cacheValue(owner, L"enabled")),
      startTimeValue_(cacheValue(owner, L"startTime")), stopTimeValue_(cacheValue(owner, L"stopTime")),
      loopValue_(cacheValue(owner, L"loop")), cycleIntervalValue_(cacheValue(owner, L"cycleInterval")),
      pauseTimeValue_(cacheValue(owner, L"pauseTime")), resumeTimeValue_(cacheValue(owner, L"resumeTime")),
      elapsedTimeValue_(cacheValue(owner, L"elapsedTime")), isPausedValue_(cacheValue(owner, L"isPaused")),
      isActive_(cacheField(owner, L"isActive")), time_(cacheField(owner, L"time")),
      fraction_(cacheField(owner, L"fraction")), cycleTime_(cacheField(owner, L"cycleTime")),
      elapsedTime_(cacheField(owner, L"elapsedTime")), isPaused_(cacheField(owner, L"isPaused")),
      startTime_(cacheField(owner, L"startTime")), stopTime_(cacheField(owner, L"stopTime")),
      cycleInterval_(cacheField(owner, L"cycleInterval")), pauseTime_(cacheField(owner, L"pauseTime")),
      resumeTime_(cacheField(owner, L"resumeTime")), enabled_(cacheField(owner, L"enabled"))
{
}

// Issues one cache hint per 64 bytes of this object; it changes no state and affects speed only.
void TimeSensorData::prefetchData() const
{
    const char* bytes = reinterpret_cast<const char*>(this);
    for (std::size_t offset = 0; offset < sizeof(*this); offset += 64)
        __builtin_prefetch(bytes + offset);
}

void TimeSensorData::prefetchFields() const
{
    // These are the values that tick and stepActive read. Reaching them loads pointers from this
    // object, so the call gains from an earlier prefetchData.
    for (const qwk::GenValue* value :
         {enabledValue_, startTimeValue_, stopTimeValue_, loopValue_, cycleIntervalValue_, pauseTimeValue_,
          resumeTimeValue_, elapsedTimeValue_, isPausedValue_})
        if (value) {
            __builtin_prefetch(value);
            __builtin_prefetch(reinterpret_cast<const char*>(value) + 16);
        }
    for (const PField* field : {fraction_, time_, elapsedTime_})
        if (field) {
            __builtin_prefetch(field);
            __builtin_prefetch(reinterpret_cast<const char*>(field) + 64);
        }
}

void TimeSensorData::prefetchFractionRoutes(int level) const
{
    if (fraction_)
        fraction_->prefetchRoutes(level);
}

// Gives the position within the cycle from 0 to 1 and stores it for the next wrap test. With start
// 10 and cycle 5, time 17 gives 0.4, and time 15 gives 1 because the remainder 0 is read as a
// completed cycle.
float TimeSensorData::computeFraction(double t, float previousFraction)
{
    const double start = doubleOf(startTimeValue_);
    const double cycle = doubleOf(cycleIntervalValue_);
    double r = 0.0;
    if (cycle > 0.0 && t > start)
        r = std::fmod(t - start, cycle);
    // A cycle length of practically zero would divide by zero, so it counts as complete.
    double f = std::fabs(cycle) <= kTolerance ? 1.0 : r / cycle;
    // A cycle that has just been completed reports its end, not the next start.
    if (std::fabs(f) <= kTolerance && start < t)
        f = 1.0;
    // So does a step that wrapped past the end of a cycle.
    if (previousFraction > 0.8F && previousFraction < 0.999F && f < 0.2)
        f = 1.0;
    lastFraction = static_cast<float>(f);
    return lastFraction;
}

// Returns false, leaving all state untouched, when the world is not running or the sensor is
// disabled.
bool TimeSensorData::tick(double now, PWorld* world)
{
    Locale* locale = world ? world->locale() : nullptr;
    if (!locale || !locale->isRunning())
        return false;
    if (!boolOf(enabledValue_))
        return false;
    // A clock that went backwards restarts the elapsed-time count from now.
    if (lastStepTime > now)
        lastStepTime = now;
    if (!active) {
        const double start = doubleOf(startTimeValue_);
        const double stop = doubleOf(stopTimeValue_);
        const double cycle = doubleOf(cycleIntervalValue_);
        // A stop time counts only if it is later than the start. With start 10, stop 0, cycle 5
        // and no loop, the sensor starts at any tick from 10 up to but not including 15.
        if (start <= now && (stop <= start || now < stop) && (boolOf(loopValue_) || now < start + cycle))
            activate(now, doubleOf(pauseTimeValue_), doubleOf(resumeTimeValue_));
    } else {
        stepActive(now);
    }
    // Written last, because stepActive measures the elapsed time from the previous step.
    lastStepTime = now;
    return true;
}

// The flag is set before the first send, so an event that comes back to processEvent meanwhile
// meets the rules for an active sensor.
void TimeSensorData::activate(double now, double pauseTime, double resumeTime)
{
    active = true;
    sendBool(isActive_, true);
    sendDouble(time_, now);
    sendDouble(fraction_, 0.0);
    sendDouble(cycleTime_, now);
    sendDouble(elapsedTime_, 0.0);
    sendBool(isPaused_, pauseTime <= now && now < resumeTime);
}

void TimeSensorData::stepActive(double now)
{
    const double start = doubleOf(startTimeValue_);
    const double stop = doubleOf(stopTimeValue_);
    const bool loop = boolOf(loopValue_);
    const double cycle = doubleOf(cycleIntervalValue_);
    const double pauseTime = doubleOf(pauseTimeValue_);
    const double resumeTime = doubleOf(resumeTimeValue_);
    double elapsed = doubleOf(elapsedTimeValue_);
    const bool wasPaused = boolOf(isPausedValue_);

    const bool endsAtStop = stop > start && now >= stop;
    const bool endsAtCycle = !loop && now >= start + cycle;
    const bool ending = endsAtStop || endsAtCycle;
    double w = now;
    if (ending) {
        // The last step is moved back to the exact end: with start 10, cycle 5 and no loop, a tick
        // at 15.3 reports time 15 and fraction 1.
        w = (start < stop && stop <= now) ? stop : start + cycle;
        active = false;
    }
    // A resume time before the pause time belongs to an earlier pause, so the sensor stays paused.
    // Equal times, such as both 0, do not pause it.
    const bool pausedNow = pauseTime <= w && (w < resumeTime || resumeTime < pauseTime);

    // Must be read before computeFraction, which overwrites it; the cycle test below needs the old
    // value.
    const float previous = lastFraction;
    const float f = computeFraction(w, previous);
    sendDouble(fraction_, f);

    // The step that enters a pause counts only up to the pause time: last step 9.8, pause 10 and
    // now 10.1 add 0.2 and report time 10. Later paused steps add nothing.
    if (!wasPaused && pausedNow && !ending) {
        elapsed += pauseTime - lastStepTime;
        w = pauseTime;
    } else if (!pausedNow) {
        elapsed += w - lastStepTime;
    }
    sendDouble(time_, w);
    // A drop of more than 0.2 marks a new cycle. After a reported 1, a fraction of 0.09 passes the
    // test, so cycleTime follows the end of the cycle by one step.
    if (f + 0.2F < previous && std::fabs(cycle) > kTolerance)
        sendDouble(cycleTime_, w);
    // The final step returns here, so it sends neither elapsedTime nor isPaused.
    if (ending) {
        sendDouble(stopTime_, stop);
        sendBool(isActive_, false);
        return;
    }
    sendDouble(elapsedTime_, elapsed);
    if (pausedNow && !wasPaused)
        sendBool(isPaused_, true);
    else if (!pausedNow && wasPaused)
        sendBool(isPaused_, false);
}

// Compares the name without its event affixes, but hands the original name to the owner for fields
// not treated here.
void TimeSensorData::processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                                  FieldEvent* fieldEvent)
{
    const std::wstring name = qwk::stripEventAffixes(eventName);
    auto accept = [&](PField* field) {
        if (field)
            field->assignValue(value, fieldEvent, false);
    };
    if (name == L"cycleInterval" || name == L"startTime") {
        // An active sensor drops new start times and cycle lengths, which would shift the fraction
        // in mid-run.
        if (active)
            return;
        lastStepTime = eventTime;
        accept(name == L"startTime" ? startTime_ : cycleInterval_);
    } else if (name == L"enabled") {
        // Disabling an active sensor sends its final time and fraction and ends the run before
        // enabled itself changes.
        if (active && !value.getBool()) {
            active = false;
            sendDouble(time_, eventTime, fieldEvent);
            sendDouble(fraction_, computeFraction(eventTime, lastFraction), fieldEvent);
            sendBool(isActive_, false, fieldEvent);
        }
        accept(enabled_);
    } else if (name == L"stopTime") {
        // While active, only a stop time after the start is taken: with start 10, 8 is dropped and
        // 12 accepted.
        if (!active || doubleOf(startTimeValue_) < value.getDouble())
            accept(stopTime_);
    } else if (name == L"pauseTime") {
        // While active, a pause must be later than the stored resume time, and a resume later than
        // the stored pause. With pause 20 and resume 0, resume 25 is accepted; a pause of 22 is
        // then dropped.
        if (!active || doubleOf(resumeTimeValue_) < value.getDouble())
            accept(pauseTime_);
    } else if (name == L"resumeTime") {
        if (!active || doubleOf(pauseTimeValue_) < value.getDouble())
            accept(resumeTime_);
    } else {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
    }
}

} // namespace vrml
