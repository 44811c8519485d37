// The world-lifecycle hook shared by the sensors that end an active state when
// their world stops: the attributes they listen to and the events they act on.
#pragma once

namespace qwk {
class GenAttrEvent;
}

namespace vrml {

class PNode;

// What a world-lifecycle attribute event asks of a listening node.
enum class WorldLifecycle { kNone, kRestart, kStop };

// Attaches the node's attribute listener to its world's five lifecycle
// attributes ("afterStartWorld", "beforeStopWorld", "worldHalted",
// "worldWillBeDestroyed", "afterResetWorld"); nothing when the node's scope
// has no world.
void attachToWorldLifecycle(PNode* node);
// A start or reset restarts; a stop, halt or destruction stops; any other
// attribute, or an event other than a value change, is nothing.
WorldLifecycle classifyWorldEvent(const qwk::GenAttrEvent& event);
// Whether the node's world is running as the event arrives.
bool worldIsRunning(const PNode* node);

} // namespace vrml
