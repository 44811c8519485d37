#include "runtime/EventMan.h"

#include "base/PWorldTime.h"
#include "formats/RaisedFailure.h"
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/ScriptData.h"
#include "noderuntime/TimeSensorData.h"
#include "runtime/FieldEvent.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypes.h"

#include <memory>
#include <string>

namespace vrml {

namespace {

// Node types (own or abstract) of the five sets.

bool isKeySensor(const PNode* node)
{
    return node->isOfType(kKeyDeviceSensorNodeAbstract) || node->isOfType(typeIdOf(NodeType::KeySensor)) ||
           node->isOfType(typeIdOf(NodeType::StringSensor));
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
    return data && data->owner() && data->owner()->typeId() == NodeType::TimeSensor
               ? static_cast<TimeSensorData*>(data)
               : nullptr;
}

MovieTextureData* movieTextureData(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = dataToStep(node, set);
    return data && data->owner() && data->owner()->typeId() == NodeType::MovieTexture
               ? static_cast<MovieTextureData*>(data)
               : nullptr;
}

LoadSensorData* loadSensorData(const PNode* node, const PNodeSet& set)
{
    NodePrivData* data = dataToStep(node, set);
    return data && data->owner() && data->owner()->typeId() == NodeType::LoadSensor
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
    if (node->isOfType(typeIdOf(NodeType::TimeSensor)))
        timeSensors.insert(node);
    if (node->isOfType(kScriptNodeAbstract))
        scripts.insert(node);
    if (node->isOfType(typeIdOf(NodeType::MovieTexture)))
        movieTextures.insert(node);
    if (node->isOfType(typeIdOf(NodeType::LoadSensor)))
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
    if (node->isOfType(typeIdOf(NodeType::TimeSensor)))
        timeSensors.remove(node);
    if (node->isOfType(kScriptNodeAbstract))
        scripts.remove(node);
    if (node->isOfType(typeIdOf(NodeType::MovieTexture)))
        movieTextures.remove(node);
    if (node->isOfType(typeIdOf(NodeType::LoadSensor)))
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
    // Cleared however the step ends, or one failure would refuse every later step.
    struct Ready {
        bool& busy;
        ~Ready() { busy = false; }
    } ready{busy};
    try {
        if (time <= 0)
            time = qwk::PWorldTime::now();
        stepTime = time;
        PWorld* stepped = world ? world : world_;
        stepTimeSensors(time, stepped);
        stepMembers(scripts, scriptMembers_, [&](PNode* node, std::size_t) {
            if (auto* script = asScriptData(dataToStep(node, scripts)))
                script->eventsProcessed(time, stepped);
        });
        stepMembers(movieTextures, movieTextureMembers_, [&](PNode* node, std::size_t) {
            if (MovieTextureData* movie = movieTextureData(node, movieTextures))
                movie->step(time, stepped);
        });
        stepMembers(loadSensors, loadSensorMembers_, [&](PNode* node, std::size_t) {
            if (LoadSensorData* sensor = loadSensorData(node, loadSensors))
                sensor->tick(time, stepped);
        });
        deliverDeferred();
        stack_.takeIncoming();
    } catch (...) {
        // The step ends here, whatever was raised; entries not yet taken wait
        // for the next step.
        Locale* locale = world_ ? world_->locale() : nullptr;
        reportRaised(locale ? locale->errorHandler() : nullptr, L"Time step");
    }
}

void EventMan::stepTimeSensors(double time, PWorld* stepped)
{
    // A large animated scene spreads each sensor's node, data, fields and
    // routes over memory: each level is a wait for the next pointer. Asking
    // for the levels of the coming sensors ahead of time overlaps the waits.
    // Only live objects are read: every member is held during the loop, and
    // each level is looked up again from its node.
    // Node, data, fields, then the fraction's route list, its entries,
    // their destinations and what those read: one level per coming sensor
    // (an interpolator's data, fields, key lists and items, then its
    // output's route list down to the animated node's data).
    constexpr std::size_t kAhead = 14;
    const std::vector<PNode*>& held = timeSensorMembers_.nodes;
    auto warm = [&](std::size_t index) {
        for (std::size_t level = 0; level < kAhead; ++level) {
            const std::size_t ahead = index + kAhead - level;
            if (ahead >= held.size())
                continue;
            PNode* node = held[ahead];
            // The node's first line holds what its step reads; the next one
            // (its reference count) is read only by the hold and its release.
            if (level == 0) {
                __builtin_prefetch(node);
            } else if (TimeSensorData* sensor = timeSensorData(node, timeSensors)) {
                if (level == 1)
                    sensor->prefetchData();
                else if (level == 2)
                    sensor->prefetchFields();
                else
                    sensor->prefetchFractionRoutes(static_cast<int>(level) - 3);
            }
        }
    };
    stepMembers(timeSensors, timeSensorMembers_, [&](PNode* node, std::size_t index) {
        warm(index);
        if (TimeSensorData* sensor = timeSensorData(node, timeSensors))
            sensor->tick(time, stepped);
    });
}

template <class Step> void EventMan::stepMembers(const PNodeSet& set, Members& members, Step step)
{
    // The set holds a reference to each member, so a copy taken at the
    // set's current version names only live nodes.
    if (!members.taken || members.version != set.version()) {
        members.nodes.assign(set.items().begin(), set.items().end());
        members.version = set.version();
        members.taken = true;
    }
    // The members are held for the loop: a member's events may file nodes
    // into the set or withdraw them, and a withdrawn one may lose its last
    // reference. Once the sets have changed, withdrawn members are skipped.
    // The copy stays as it is until the next step, which takes it again
    // when the set changed.
    const std::vector<PNode*>& held = members.nodes;
    for (PNode* node : held)
        node->addRef();
    struct Release {
        const std::vector<PNode*>& held;
        ~Release()
        {
            for (PNode* node : held)
                node->unref();
        }
    } release{held};
    const unsigned long changesBefore = setChanges_;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (setChanges_ == changesBefore || set.contains(held[i]))
            step(held[i], i);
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
        // Held through the delivery, and let go even when it fails.
        node->addRef();
        struct Release {
            PNode* node;
            ~Release() { node->unref(); }
        } release{node};
        node->receiveEvent(field->nameRef(), *value, &event);
        stepEvent = std::make_unique<FieldEvent>(nullptr);
        stepEvent->copyVisited(event);
    }
}

} // namespace vrml
