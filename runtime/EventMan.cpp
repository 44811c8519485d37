#include "runtime/EventMan.h"

#include "runtime/PNode.h"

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

} // namespace vrml
