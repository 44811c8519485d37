#include "runtime/EventMan.h"

#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/ScriptData.h"
#include "noderuntime/TimeSensorData.h"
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

// The data a member steps: its own, or for an instance its body's. A body
// node that is itself a member is stepped in its own turn, so the instance
// skips it: every data is stepped once a step.
NodePrivData* dataToStep(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = node->getPrivData();
    if (data && node->isProtoInstance() && set.contains(data->owner()))
        return nullptr;
    return data;
}

TimeSensorData* timeSensorData(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = dataToStep(node, set);
    return data && data->owner() && data->owner()->typeId() == kTimeSensor
               ? static_cast<TimeSensorData*>(data)
               : nullptr;
}

MovieTextureData* movieTextureData(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = dataToStep(node, set);
    return data && data->owner() && data->owner()->typeId() == kMovieTexture
               ? static_cast<MovieTextureData*>(data)
               : nullptr;
}

LoadSensorData* loadSensorData(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = dataToStep(node, set);
    return data && data->owner() && data->owner()->typeId() == kLoadSensor
               ? static_cast<LoadSensorData*>(data)
               : nullptr;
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
    rootsFiled_ = false;
    if (!node)
        return;
    ++setChanges_;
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
    rootsFiled_ = false;
    if (!node || node->useCount() > 1)
        return;
    ++setChanges_;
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
    rootsFiled_ = false;
    ++setChanges_;
    scripts.clearList();
    timeSensors.clearList();
    movieTextures.clearList();
    loadSensors.clearList();
    keySensors.clearList();
    activeKeySensor = nullptr;
}

void EventMan::setKeySensorFocus(PNode* sensor)
{
    rootsFiled_ = false;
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

void EventMan::processEvents(double time, PWorld* world)
{
    if (busy)
        return;
    busy = true;
    try {
        if (time <= 0)
            time = qwk::PWorldTime::now();
        stepTime = time;
        PWorld* stepped = world ? world : world_;
        stepMembers(timeSensors, [&](PNode* node) {
            if (TimeSensorData* sensor = timeSensorData(node, timeSensors))
                sensor->tick(time, stepped);
        });
        stepMembers(scripts, [&](PNode* node) {
            if (auto* script = asScriptData(dataToStep(node, scripts)))
                script->eventsProcessed(time, stepped);
        });
        stepMembers(movieTextures, [&](PNode* node) {
            if (MovieTextureData* movie = movieTextureData(node, movieTextures))
                movie->step(time, stepped);
        });
        stepMembers(loadSensors, [&](PNode* node) {
            if (LoadSensorData* sensor = loadSensorData(node, loadSensors))
                sensor->tick(time, stepped);
        });
        deliverDeferred();
        stack_.takeIncoming();
    } catch (const std::exception& failure) {
        // The step ends here; entries not yet taken wait for the next step.
        if (world_ && world_->locale() && world_->locale()->errorHandler())
            world_->locale()->errorHandler()->addError(
                L"Time step failed: " +
                std::wstring(failure.what(), failure.what() + std::strlen(failure.what())));
    }
    busy = false;
}

template <class Step> void EventMan::stepMembers(const PNodeSet& set, Step step)
{
    // The members are held for the loop: a member's events may file nodes
    // into the set or withdraw them, and a withdrawn one may lose its last
    // reference. Once the sets have changed, withdrawn members are skipped.
    members_.assign(set.items().begin(), set.items().end());
    for (PNode* node : members_)
        node->addRef();
    struct Release {
        std::vector<PNode*>& held;
        ~Release()
        {
            for (PNode* node : held)
                node->unref();
            held.clear();
        }
    } release{members_};
    const unsigned long changesBefore = setChanges_;
    for (PNode* node : members_)
        if (setChanges_ == changesBefore || set.contains(node))
            step(node);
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
