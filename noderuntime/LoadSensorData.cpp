/*
 * Each world step, tick counts how many watched nodes have loaded and sends the outcome through
 * the sensor's output fields. processEvent starts the timeout clock when the sensor is switched
 * on, and worldEvent can set it back to zero on a restart or stop. The three share timeoutStart
 * and reach the node's fields through pointers that the constructor looks up once.
 */
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/WorldLifecycle.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/FieldValue.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

namespace vrml {

namespace {

// Every output goes out with a new event; a field the node lacks is skipped.
void sendBool(PField* field, bool v)
{
    if (field)
        field->setBool(v);
}

void sendDouble(PField* field, double v)
{
    if (field)
        field->setDouble(v);
}

} // namespace

LoadSensorData::LoadSensorData(PNode* owner)
    : NodePrivData(owner), enabledValue_(cacheValue(owner, L"enabled")),
      isActiveValue_(cacheValue(owner, L"isActive")), timeoutValue_(cacheValue(owner, L"timeout")),
      isLoaded_(cacheField(owner, L"isLoaded")), loadTime_(cacheField(owner, L"loadTime")),
      progress_(cacheField(owner, L"progress")), isActive_(cacheField(owner, L"isActive")),
      watchList_(cacheField(owner, L"watchList")), enabled_(cacheField(owner, L"enabled"))
{
    attachToWorldLifecycle(owner);
}

bool LoadSensorData::boolOf(const qwk::GenValue* value) const
{
    return value && value->getBool();
}

bool LoadSensorData::tick(double now, PWorld* world)
{
    Locale* locale = world ? world->locale() : nullptr;
    // A missing world, a stopped locale or a disabled sensor ends the step before anything is
    // sent, so the outputs keep their last values.
    if (!locale || !locale->isRunning() || !boolOf(enabledValue_))
        return false;
    const PNodeList* watched = watchList_ ? FieldValue::getMFNode(watchList_->value()) : nullptr;
    if (!watched || watched->count() == 0)
        return false;
    const int n = watched->count();
    int loaded = 0;
    bool failed = false;
    for (PNode* node : watched->items()) {
        // A node whose load was not tried yet counts neither as loaded nor as failed; it only
        // holds progress back.
        if (!node->urlLoadAttempted)
            continue;
        if (node->urlLoaded)
            ++loaded;
        else
            failed = true;
    }
    const double timeout = timeoutValue_ ? timeoutValue_->getDouble() : 0.0;
    // Full success is tested first, so it wins even if the timeout ran out by the same step. With
    // timeout 10 and timeoutStart 5, an unfinished load gives up once now is past 15; a timeout of
    // zero or less never expires.
    if (loaded == n) {
        sendBool(isLoaded_, true);
        sendDouble(loadTime_, now);
        sendDouble(progress_, 1.0);
        sendBool(isActive_, false);
    } else if ((timeout > 0 && timeoutStart + timeout < now) || failed) {
        sendBool(isLoaded_, false);
        sendBool(isActive_, false);
    } else {
        // The cast avoids integer division: 1 of 4 loaded gives 0.25, not 0. An empty list has
        // returned earlier, so n is not zero.
        sendDouble(progress_, static_cast<double>(loaded) / n);
    }
    return false;
}

void LoadSensorData::processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                                  FieldEvent* fieldEvent)
{
    if (qwk::stripEventAffixes(eventName) != L"enabled") {
        owner()->setFieldFromEvent(eventName, value, fieldEvent);
        return;
    }
    // Only a TRUE event moves the clock; switching off leaves timeoutStart as it was.
    if (value.getBool())
        timeoutStart = eventTime;
    if (enabled_)
        enabled_->assignValue(value, fieldEvent, false);
}

void LoadSensorData::worldEvent(const qwk::GenAttrEvent& event)
{
    switch (classifyWorldEvent(event)) {
    case WorldLifecycle::kRestart:
        timeoutStart = 0.0;
        break;
    case WorldLifecycle::kStop:
        if (boolOf(enabledValue_) && boolOf(isActiveValue_)) {
            sendBool(isActive_, false);
            timeoutStart = 0.0;
        }
        break;
    case WorldLifecycle::kNone:
        break;
    }
}

} // namespace vrml
