#include "runtime/EventMan.h"

#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "runtime/FieldEvent.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace vrml {

namespace {

// Node types (own or abstract) of the five sets.
constexpr int kTimeSensor = 116;
constexpr int kScriptKind = 372;
constexpr int kMovieTexture = 70;
constexpr int kLoadSensor = 62;
constexpr int kKeyDeviceSensor = 366;
constexpr int kKeySensor = 59;
constexpr int kStringSensor = 109;

bool isKeySensor(const PNode* node)
{
    return node->isOfType(kKeyDeviceSensor) || node->isOfType(kKeySensor) || node->isOfType(kStringSensor);
}

} // namespace

EventMan::EventMan(PWorld* world) : world_(world) {}

EventMan::~EventMan()
{
    stack_.clear();
    clearAllTypes();
    busy = false;
}

void EventMan::registerNode(PNode* node, PNode*)
{
    if (!node)
        return;
    if (node->isOfType(kTimeSensor))
        timeSensors.insert(node);
    if (node->isOfType(kScriptKind))
        scripts.insert(node);
    if (node->isOfType(kMovieTexture))
        movieTextures.insert(node);
    if (node->isOfType(kLoadSensor))
        loadSensors.insert(node);
    if (isKeySensor(node))
        keySensors.insert(node);
}

void EventMan::unregisterNode(PNode* node, PNode*)
{
    if (!node || node->useCount() > 1)
        return;
    if (node->isOfType(kTimeSensor))
        timeSensors.remove(node);
    if (node->isOfType(kScriptKind))
        scripts.remove(node);
    if (node->isOfType(kMovieTexture))
        movieTextures.remove(node);
    if (node->isOfType(kLoadSensor))
        loadSensors.remove(node);
    if (isKeySensor(node))
        keySensors.remove(node);
}

void EventMan::clearAllTypes()
{
    scripts.clearList();
    timeSensors.clearList();
    movieTextures.clearList();
    loadSensors.clearList();
    keySensors.clearList();
    activeKeySensor = nullptr;
}

void EventMan::setKeySensorFocus(PNode* sensor)
{
    activeKeySensor = sensor;
    // Copied first: the events sent below may file or withdraw nodes.
    const std::vector<PNode*> members(keySensors.items().begin(), keySensors.items().end());
    for (PNode* member : members) {
        if (member == sensor || !keySensors.contains(member))
            continue;
        PField* enabled = member->getField(L"enabled");
        if (!enabled || !enabled->value().getBool())
            continue;
        enabled->setBool(false);
        if (PField* active = member->getField(L"isActive"))
            active->setBool(false);
    }
}

void EventMan::processEvents(double time, PWorld*)
{
    if (busy)
        return;
    busy = true;
    try {
        if (time <= 0)
            time = qwk::PWorldTime::now();
        stepTime = time;
        // The time-driven nodes' own steps (time sensors, then scripts, movie
        // textures and load sensors) attach here with their runtime data.
        deliverDeferred();
        stack_.takeIncoming();
    } catch (const std::exception& failure) {
        // The step ends here; entries not yet taken wait for the next step.
        if (world_ && world_->locale() && world_->locale()->errorHandler())
            world_->locale()->errorHandler()->addError(L"Time step failed: " +
                                                       std::wstring(failure.what(), failure.what() + std::strlen(failure.what())));
    }
    busy = false;
}

void EventMan::deliverDeferred()
{
    // Carries the pairs a failed cascade left visited over to the next delivery.
    auto stepEvent = std::make_unique<FieldEvent>(nullptr);
    while (StackFieldEvent* entry = stack_.pop()) {
        PField* field = entry->field;
        const qwk::GenValue* value = entry->value;
        delete entry;
        PNode* node = field ? field->owner() : nullptr;
        if (!node || !value || stepEvent->isVisited(node, field))
            continue;
        FieldEvent event(field);
        event.copyVisited(*stepEvent);
        node->addRef();
        node->receiveEvent(field->nameRef(), *value, &event);
        stepEvent = std::make_unique<FieldEvent>(nullptr);
        stepEvent->copyVisited(event);
        node->unref();
    }
}

} // namespace vrml
