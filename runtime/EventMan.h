// A world's event manager: the deferred-event queue and the sets of nodes
// that act on time or take key input, filed as nodes enter the world.
#pragma once

#include "runtime/EventStack.h"
#include "runtime/NodeContainers.h"

namespace vrml {

class PNode;
class PWorld;

class EventMan {
  public:
    explicit EventMan(PWorld* world);
    EventMan(const EventMan&) = delete;
    EventMan& operator=(const EventMan&) = delete;
    virtual ~EventMan();

    // Files the node into every set whose type it has.
    void registerNode(PNode* node, PNode* parent);
    // Withdraws a node that has no other use.
    void unregisterNode(PNode* node, PNode* parent);
    void clearAllTypes();

    EventStack& eventStack() { return stack_; }
    PWorld* world() const { return world_; }
    bool busy = false;
    PNode* activeKeySensor = nullptr;

    PNodeSet scripts;
    PNodeSet timeSensors;
    PNodeSet movieTextures;
    PNodeSet loadSensors;
    PNodeSet keySensors;

  private:
    EventStack stack_;
    PWorld* world_;
};

} // namespace vrml
